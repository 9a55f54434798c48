#!/usr/bin/python3
"""Contact sheet of the built images on the grounds the program shows them on:
each image at 1x, at 1x enlarged 4 times (pixel for pixel) and its @2x variant.

Usage: tools/artwork/preview.py OUT.png [image-dir]
"""
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "..", "src", "resources", "Image", "img")

TITLE_BAR = (57, 57, 57)
PROMPT = (232, 232, 232)
STRIP = (65, 65, 65)
GROOVE = (203, 203, 203)

ROWS = [
    ("white_min", TITLE_BAR), ("white_max", TITLE_BAR), ("white_restore", TITLE_BAR),
    ("white_close", TITLE_BAR), ("off", STRIP), ("on", STRIP), ("error1", PROMPT),
    ("devices1", PROMPT), ("false", GROOVE), ("true", GROOVE),
]


def main():
    out = sys.argv[1]
    src = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_DIR
    cells = []
    for name, ground in ROWS:
        one = Image.open(os.path.join(src, name + ".png")).convert("RGBA")
        two = Image.open(os.path.join(src, name + "@2x.png")).convert("RGBA")
        big = one.resize((one.width * 4, one.height * 4), Image.NEAREST)
        cells.append((name, ground, [one, big, two]))
    ico = Image.open(os.path.join(src, "ico.ico"))
    icons = []
    for size in sorted(ico.info.get("sizes", [])):
        ico.size = size
        icons.append(ico.copy().convert("RGBA"))
    cells.append(("ico.ico", TITLE_BAR, icons))

    pad = 8
    width = 900
    height = sum(max(i.height for i in imgs) + 2 * pad for _, _, imgs in cells)
    sheet = Image.new("RGBA", (width, height), (30, 30, 30, 255))
    draw = ImageDraw.Draw(sheet)
    y = 0
    for name, ground, imgs in cells:
        row_h = max(i.height for i in imgs) + 2 * pad
        draw.rectangle([110, y, width, y + row_h - 1], fill=ground + (255,))
        draw.text((4, y + row_h // 2 - 5), name, fill=(220, 220, 220, 255))
        x = 120
        for img in imgs:
            sheet.alpha_composite(img, (x, y + pad))
            x += img.width + 24
        y += row_h
    sheet.save(out)


if __name__ == "__main__":
    main()
