#!/usr/bin/env bash
# Makes the picture fixtures of the graphics tests with ImageMagick (run once; the results
# are committed). The pixel formulas here are repeated in tests/platform/graphics.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$tmp" <<'PY'
import sys
out = sys.argv[1]

def ppm(name, w, h, f):
    with open(f"{out}/{name}", "wb") as fh:
        fh.write(f"P6 {w} {h} 255\n".encode())
        for y in range(h):
            for x in range(w):
                fh.write(bytes(f(x, y)))

# 5 x 4, 20 distinct colours: 24 and 8 bits per pixel.
ppm("rgb.ppm", 5, 4, lambda x, y: (40 * x + 10, 60 * y + 5, (x * y * 37) % 256))

# 5 x 3 over the 16 standard colours: 4 bits per pixel.
std16 = [(0,0,0),(128,0,0),(0,128,0),(128,128,0),(0,0,128),(128,0,128),(0,128,128),(192,192,192),
         (128,128,128),(255,0,0),(0,255,0),(255,255,0),(0,0,255),(255,0,255),(0,255,255),(255,255,255)]
ppm("pal16.ppm", 5, 3, lambda x, y: std16[(x + 5 * y) % 16])

# 11 x 3 black and white: 1 bit per pixel (odd width, padded rows).
ppm("bw.ppm", 11, 3, lambda x, y: (255, 255, 255) if (x + y) % 3 == 0 else (0, 0, 0))

# 32 x 16, left half red, right half blue: the JPEG fixtures.
ppm("halves.ppm", 32, 16, lambda x, y: (255, 0, 0) if x < 16 else (0, 0, 255))
PY

convert "$tmp/rgb.ppm" -type TrueColor -compress None BMP3:rgb24.bmp
convert "$tmp/rgb.ppm" -type Palette -compress None BMP3:pal8.bmp
convert "$tmp/pal16.ppm" -type Palette -compress None BMP3:pal4.bmp
convert "$tmp/bw.ppm" -type Bilevel -compress None BMP3:bw1.bmp
convert "$tmp/halves.ppm" -quality 95 -sampling-factor 1x1 -interlace None baseline.jpg
convert "$tmp/halves.ppm" -quality 95 -sampling-factor 1x1 -interlace JPEG progressive.jpg
