#!/usr/bin/env python3
"""Writes the button glyphs (BMP files) and the dither pattern (a DIB without file
header) byte for byte. Called by tools/make-pictures.sh with the resources folder.

Glyphs are drawn as pixel art from character maps; their bottom-left pixel is olive,
the colour the buttons draw transparent.
"""

import struct
import sys
from pathlib import Path

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 gray
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
BLACK, MAROON, OLIVE, NAVY, SILVER, GRAY, RED, BLUE, WHITE = 0, 1, 3, 4, 7, 8, 9, 12, 15


def info_header(width, height, bits, image_size):
    # BITMAPINFOHEADER: size, width, height (positive: bottom-up), planes, bit count,
    # compression, image size, x/y resolution, colours used, colours important.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, 0, 0)


def colour_table():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)


def pack_rows_4bit(pixels):
    """Rows of palette indices, top row first, to bottom-up 4-bit rows padded to 4 bytes."""
    out = bytearray()
    for row in reversed(pixels):
        data = bytearray()
        for x in range(0, len(row), 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < len(row) else 0
            data.append((hi << 4) | lo)
        data.extend(b"\0" * (-len(data) % 4))
        out.extend(data)
    return bytes(out)


def pack_rows_24bit(pixels):
    """Rows of (r, g, b), top row first, to bottom-up BGR rows padded to 4 bytes."""
    out = bytearray()
    for row in reversed(pixels):
        data = bytearray()
        for (r, g, b) in row:
            data.extend((b, g, r))
        data.extend(b"\0" * (-len(data) % 4))
        out.extend(data)
    return bytes(out)


def bmp_file(width, height, bits, table, image):
    offset = 14 + 40 + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return file_header + info_header(width, height, bits, len(image)) + table + image


def bmp_4bit(pixels):
    return bmp_file(len(pixels[0]), len(pixels), 4, colour_table(), pack_rows_4bit(pixels))


def bmp_24bit(pixels):
    return bmp_file(len(pixels[0]), len(pixels), 24, b"", pack_rows_24bit(pixels))


def from_map(rows, legend):
    """A character map (one string per row) to rows of legend values."""
    width = len(rows[0])
    assert all(len(r) == width for r in rows), "ragged map"
    return [[legend[c] for c in r] for r in rows]


def blit(canvas, x0, y0, rows, value):
    """Sets the '#' cells of a small character map on the canvas."""
    for dy, r in enumerate(rows):
        for dx, c in enumerate(r):
            if c == "#":
                canvas[y0 + dy][x0 + dx] = value


# Capitals five pixels high (three wide, N four) for the small lettering.
FONT_SMALL = {
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "J": ["..#", "..#", "..#", "#.#", ".#."],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
}


def text_small(canvas, x, y, text, value):
    for ch in text:
        glyph = FONT_SMALL[ch]
        blit(canvas, x, y, glyph, value)
        x += len(glyph[0]) + 1


SEVEN = [
    "########",
    "########",
    "......##",
    ".....##.",
    ".....##.",
    "....##..",
    "....##..",
    "...##...",
    "...##...",
    "..##....",
    "..##....",
    "..##....",
    "..##....",
]

PERCENT = [
    ".##.....##",
    "#..#....#.",
    "#..#...##.",
    "#..#...#..",
    ".##...##..",
    "......#...",
    ".....##...",
    "....##....",
    "...##..##.",
    "..##..#..#",
    "..#...#..#",
    ".##...#..#",
    ".#.....##.",
]


def umstellen_glyph():
    """32 x 32, 24-bit: a red sign reading STEUER above "7%"."""
    olive = PALETTE[OLIVE]
    px = [[olive] * 32 for _ in range(32)]
    left, top, right, bottom = 2, 2, 29, 29  # inclusive
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            # Rounded corners: cut the outermost corner pixel and its neighbours.
            cx = min(x - left, right - x)
            cy = min(y - top, bottom - y)
            if cx + cy < 2:
                continue
            edge = cx == 0 or cy == 0 or cx + cy == 2
            if edge:
                px[y][x] = (0x80, 0x00, 0x00)
            else:
                # Light at the top, darker towards the bottom.
                shade = (y - top) / (bottom - top)
                px[y][x] = (int(round(238 - 58 * shade)), int(round(40 - 40 * shade)), int(round(36 - 36 * shade)))
    # A light edge along the top and the left inside the border.
    for x in range(left + 2, right - 1):
        px[top + 1][x] = (0xFF, 0x80, 0x80)
    for y in range(top + 2, bottom - 1):
        px[y][left + 1] = (0xFF, 0x80, 0x80)
    white = (0xFF, 0xFF, 0xFF)
    text_small(px, 5, 6, "STEUER", white)
    blit(px, 6, 14, SEVEN, white)
    blit(px, 16, 14, PERCENT, white)
    return px


TESTLAUF = [
    "................................",
    ".........#..........#...........",
    "........#7#........#7#..........",
    "........#7#........#7#..........",
    "...######7##########7######.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#999999999999999999999#8.....",
    "...#111111111111111111111#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#fffffffffffffffffffff#8.....",
    "...#ffffffffffffffffff7777#8....",
    "...#fffffffffffffffff7ff7#8.....",
    "...#ffffffffffffffff7ff7#8......",
    "...#fffffffffffffff7ff7#8.......",
    "...#################777#8.......",
    "....88888888888888888888........",
    "................................",
]

ONE = [
    "..##.",
    ".###.",
    "####.",
    "..##.",
    "..##.",
    "..##.",
    "..##.",
    "..##.",
    "..##.",
    "..##.",
    "#####",
]


def testlauf_glyph():
    """32 x 32, 16 colours: a tear-off calendar page showing 1 January."""
    legend = {".": OLIVE, "#": BLACK, "7": SILVER, "8": GRAY, "9": RED, "1": MAROON, "f": WHITE}
    px = from_map(TESTLAUF, legend)
    text_small(px, 9, 7, "JAN", WHITE)
    blit(px, 12, 14, ONE, BLACK)
    return px


def beenden_glyph():
    """24 x 24, 16 colours: a blue diagonal cross."""
    px = [[OLIVE] * 24 for _ in range(24)]
    for y in range(3, 21):
        for x in range(3, 21):
            d = min(abs(x - y), abs(x + y - 23))
            if d <= 1:
                px[y][x] = BLUE
            elif d == 2:
                px[y][x] = NAVY
    # Round the four arm ends off in navy.
    for (x, y) in [(3, 3), (20, 20), (20, 3), (3, 20)]:
        px[y][x] = NAVY
    return px


def dither_pattern():
    """8 x 8, 4 bits per pixel, no file header: black and white checkerboard, black at
    the top-left pixel."""
    pixels = [[BLACK if (x + y) % 2 == 0 else WHITE for x in range(8)] for y in range(8)]
    image = pack_rows_4bit(pixels)
    data = info_header(8, 8, 4, len(image)) + colour_table() + image
    assert len(data) == 136
    return data


def main():
    res = Path(sys.argv[1])
    (res / "glyphs").mkdir(parents=True, exist_ok=True)
    (res / "bitmaps").mkdir(parents=True, exist_ok=True)
    files = {
        res / "glyphs" / "umstellen.bmp": bmp_24bit(umstellen_glyph()),
        res / "glyphs" / "testlauf.bmp": bmp_4bit(testlauf_glyph()),
        res / "glyphs" / "beenden.bmp": bmp_4bit(beenden_glyph()),
        res / "bitmaps" / "clrbtnpattern.dib": dither_pattern(),
    }
    for path, data in files.items():
        path.write_bytes(data)


if __name__ == "__main__":
    main()
