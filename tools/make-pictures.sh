#!/usr/bin/env bash
# Draws the program's pictures, glyphs, icon and dither pattern into resources/.
# The results are committed; run this again only to change them.
# Needs ImageMagick's convert, python3 and the DejaVu and Liberation fonts (tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

res=resources
bold_sans=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
icon_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
ground='#000162'   # the picture column's dark blue ($620100)

for f in "$bold_sans" "$icon_font"; do
  [ -f "$f" ] || { echo "make-pictures: font $f is missing (run tools/setup.sh)" >&2; exit 1; }
done
mkdir -p "$res/pictures" "$res/icons"

# No dates or other metadata in the files, so that a rerun gives the same bytes.
strip=(-strip -define 'png:exclude-chunks=date,time')

# A four-pointed sparkle as an MVG polygon: centre x, centre y, radius.
star() {
  awk -v cx="$1" -v cy="$2" -v r="$3" 'BEGIN {
    pi = atan2(0, -1); s = "polygon"
    for (i = 0; i < 8; i++) {
      a = i * pi / 4 - pi / 2; d = (i % 2) ? r * 0.22 : r
      s = s sprintf(" %.1f,%.1f", cx + d * cos(a), cy + d * sin(a))
    }
    print s
  }'
}

# Image1: a magic wand with sparkles, 188 x 500, baseline JPEG. The lower part lies
# under Image2, so the motif keeps to the upper 420 rows.
sparkles_big="$(star 132 118 34) $(star 62 96 16) $(star 160 200 14) $(star 96 58 10)"
sparkles_small="$(star 40 168 8) $(star 150 52 7) $(star 176 262 6) $(star 172 138 6) \
$(star 24 250 5) $(star 122 336 6) $(star 150 300 5) $(star 30 60 5) $(star 165 380 7)"
convert -size 188x500 "xc:$ground" \
  \( -size 188x500 xc:none -fill '#4a6cff' -draw 'circle 132,118 132,188' -blur 0x26 \) \
  -composite \
  -stroke none \
  -fill '#1a1a1a' -draw 'polygon 36,402 50,410 132,142 118,134' \
  -fill '#5a5a5a' -draw 'polygon 40,400 44,403 124,140 121,138' \
  -fill '#f4f4f4' -draw 'polygon 110,160 124,168 132,142 118,134' \
  -fill '#fff6b0' -draw "$sparkles_big" \
  -fill '#ffffff' -draw "$sparkles_small" \
  -fill '#ffe680' -draw 'circle 100,150 100,152.5' -draw 'circle 86,130 86,132' \
  -draw 'circle 150,160 150,162' -draw 'circle 120,84 120,86' -draw 'circle 58,220 58,222' \
  -draw 'circle 134,250 134,252' -draw 'circle 92,260 92,261.5' \
  "${strip[@]}" -quality 90 -sampling-factor 1x1 -interlace none "$res/pictures/image1.jpg"

# Image2: the New Year's greeting, 188 x 142, progressive JPEG.
convert -size 188x142 "xc:$ground" \
  -fill '#fff6b0' -draw "$(star 18 16 7) $(star 170 20 6) $(star 172 124 7) $(star 14 126 5)" \
  -font "$bold_sans" -density 72 -pointsize 17 -fill white -gravity center \
  -annotate +0-30 'Einen guten Rutsch' \
  -annotate +0-8 'ins neue Jahr' \
  -annotate +0+14 'und erfolgreiche' \
  -annotate +0+36 'Geschäfte!' \
  "${strip[@]}" -quality 90 -sampling-factor 1x1 -interlace JPEG "$res/pictures/image2.jpg"

# The application icon: a white "7%" on blue, 64 x 64.
convert -size 64x64 gradient:'#3a6ee8-#0c2c8c' \
  -stroke '#081c60' -strokewidth 2 -fill none -draw 'rectangle 1,1 62,62' -stroke none \
  -font "$icon_font" -density 72 -pointsize 30 -fill white -gravity center -annotate +0+1 '7%' \
  "${strip[@]}" -type TrueColor "PNG24:$res/icons/mainicon.png"

# Glyphs and the dither pattern, byte for byte.
python3 tools/make-bitmaps.py "$res"

# Check the formats the program relies on.
python3 - "$res" <<'EOF'
import struct, sys
from pathlib import Path
res = Path(sys.argv[1])

def jpeg_frame(path):
    data = path.read_bytes()
    i = 2
    while i < len(data):
        marker = data[i + 1]
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return marker, w, h
        i += 2 + length
    raise SystemExit(f"{path}: no frame header")

for name, marker, size in [("image1.jpg", 0xC0, (188, 500)), ("image2.jpg", 0xC2, (188, 142))]:
    got = jpeg_frame(res / "pictures" / name)
    assert got == (marker, *size), f"{name}: frame {got}"

for name, size, bits in [("umstellen.bmp", 32, 24), ("testlauf.bmp", 32, 4), ("beenden.bmp", 24, 4)]:
    data = (res / "glyphs" / name).read_bytes()
    w, h, planes, bpp, comp = struct.unpack("<iiHHI", data[18:34])
    assert data[:2] == b"BM" and (w, h, planes, bpp, comp) == (size, size, 1, bits, 0), f"{name}: {w}x{h} {bpp} bit"

dib = (res / "bitmaps" / "clrbtnpattern.dib").read_bytes()
assert len(dib) == 136 and struct.unpack("<IiiHHI", dib[:20]) == (40, 8, 8, 1, 4, 0), "clrbtnpattern.dib"

png = (res / "icons" / "mainicon.png").read_bytes()
assert png[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", png[16:24]) == (64, 64), "mainicon.png"
EOF
echo "make-pictures: resources written and checked"
