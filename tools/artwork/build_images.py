#!/usr/bin/python3
"""Renders the panel's images from the SVG sources in svg/ into
src/resources/Image/img/ (PNG at 1x plus an @2x variant, and ico.ico).

Needs rsvg-convert (Debian: librsvg2-bin) and Pillow (python3-pil).
Usage: tools/artwork/build_images.py [output-dir]
"""
import io
import os
import struct
import subprocess
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(HERE, "svg")
DEFAULT_OUT = os.path.join(HERE, "..", "..", "src", "resources", "Image", "img")

# name: size in device-independent pixels (the size the program shows it at).
PNGS = {
    "white_min": (20, 15),
    "white_max": (20, 15),
    "white_restore": (20, 15),
    "white_close": (20, 15),
    "off": (64, 64),
    "on": (64, 64),
    "error1": (41, 41),
    "devices1": (41, 41),
    "false": (26, 12),
    "true": (26, 12),
}

# The program icon: (pixel size, source). The 16-pixel image has its own
# drawing on the pixel grid; the larger ones are scaled from one drawing.
ICO_SOURCES = [(48, "ico.svg"), (32, "ico.svg"), (16, "ico16.svg")]


def render(svg_name, width, height):
    svg = os.path.join(SVG_DIR, svg_name)
    png = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", svg],
        check=True, stdout=subprocess.PIPE).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def save_png(image, path):
    image.save(path, format="PNG", optimize=True)


def and_mask_rows(image):
    """1-bit transparency mask, bottom-up, rows padded to 32 bits."""
    width, height = image.size
    alpha = image.getchannel("A").load()
    stride = ((width + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if alpha[x, y] < 128:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def bmp_header(width, height, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def dib_32(image):
    width, height = image.size
    pixels = image.load()
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b, a = pixels[x, y]
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    return bmp_header(width, height, 32, 0) + b"".join(rows) + and_mask_rows(image)


def dib_8(image):
    width, height = image.size
    # Edge pixels are laid on the title bar's dark grey before quantising, so
    # the hard 1-bit mask of an 8-bit icon does not leave a light fringe.
    ground = Image.new("RGBA", image.size, (57, 57, 57, 255))
    flat = Image.alpha_composite(ground, image).convert("RGB")
    indexed = flat.quantize(colors=256, method=Image.Quantize.MEDIANCUT)
    palette = indexed.getpalette()[:256 * 3]
    palette += [0] * (256 * 3 - len(palette))
    quad = bytearray()
    for i in range(256):
        r, g, b = palette[3 * i:3 * i + 3]
        quad += bytes((b, g, r, 0))
    index = indexed.load()
    alpha = image.getchannel("A").load()
    stride = ((width + 3) // 4) * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            row[x] = index[x, y] if alpha[x, y] >= 128 else 0
        rows.append(bytes(row))
    return bmp_header(width, height, 8, 256) + bytes(quad) + b"".join(rows) + and_mask_rows(image)


def write_ico(images, path):
    """One icon group: each size as a 32-bit image and as an 8-bit image."""
    entries = []
    for image in images:
        entries.append((image.size[0], 32, dib_32(image)))
    for image in images:
        entries.append((image.size[0], 8, dib_8(image)))
    offset = 6 + 16 * len(entries)
    head = struct.pack("<HHH", 0, 1, len(entries))
    directory = b""
    blobs = b""
    for size, bits, blob in entries:
        colours = 0  # 0 means 256 (8-bit) or none (32-bit)
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                                 len(blob), offset + len(blobs))
        blobs += blob
    with open(path, "wb") as f:
        f.write(head + directory + blobs)


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    os.makedirs(out, exist_ok=True)
    for name, (w, h) in PNGS.items():
        save_png(render(name + ".svg", w, h), os.path.join(out, name + ".png"))
        save_png(render(name + ".svg", 2 * w, 2 * h), os.path.join(out, name + "@2x.png"))
    write_ico([render(svg, size, size) for size, svg in ICO_SOURCES], os.path.join(out, "ico.ico"))
    print("images written to", out)


if __name__ == "__main__":
    main()
