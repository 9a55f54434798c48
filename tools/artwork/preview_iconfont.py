#!/usr/bin/python3
"""Sheet of the icon font's glyphs at the sizes the control strip uses
(10 and 11 points, about 13 and 15 pixels), twice that, and large.

Usage: tools/artwork/preview_iconfont.py OUT.png [font.ttf]
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_FONT = os.path.join(HERE, "..", "..", "src", "resources", "form", "form", "iconfont.ttf")
CODES = [0xE54B, 0xE60E, 0xE614, 0xE73C, 0xE67B]
SIZES = [13, 15, 30, 96]


def main():
    out = sys.argv[1]
    font_path = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_FONT
    rows = []
    for size in SIZES:
        font = ImageFont.truetype(font_path, size)
        rows.append((size, font))
    width = 80 + sum(0 for _ in CODES) + len(CODES) * 130
    height = sum(max(s, 16) + 24 for s in SIZES)
    sheet = Image.new("RGB", (width, height), (57, 57, 57))
    draw = ImageDraw.Draw(sheet)
    y = 8
    for size, font in rows:
        draw.text((6, y), "%d px" % size, fill=(208, 208, 208))
        for i, code in enumerate(CODES):
            x = 80 + i * 130
            draw.text((x, y), chr(code), font=font, fill=(0, 171, 251))
        y += max(size, 16) + 24
    sheet.save(out)


if __name__ == "__main__":
    main()
