#!/usr/bin/python3
"""Builds the panel's icon font src/resources/form/form/iconfont.ttf from
outlines drawn here (Debian: python3-fonttools).

Glyphs (code point: drawing):
  U+E54B  speaker, silenced (speaker with a cross)
  U+E60E  speaker, sounding (speaker with two sound waves)
  U+E614  upload arrow (arrow rising out of a tray)
  U+E73C  export arrow (arrow leaving an open box)
  U+E67B  gear (eight teeth, round hole)

The em is 1024 units; every icon fills the box x 64..960, y -64..832 and is
1024 units wide, so it lines up with the text that follows it on a button.
The output is reproducible: the same script gives the same bytes.
Usage: tools/artwork/build_iconfont.py [out.ttf]
"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "..", "src", "resources", "form", "form", "iconfont.ttf")

UPM = 1024
ADVANCE = 1024
FAMILY = "PanelIcons"
VERSION = "1.000"
FIXED_TIME = 3_786_912_000  # seconds since 1904-01-01: a fixed date keeps builds byte-identical

# ---------------------------------------------------------------- geometry


def signed_area(points):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1])) / 2


def oriented(points, hole=False):
    """TrueType fills clockwise contours; holes run counter-clockwise (y up)."""
    clockwise = signed_area(points) < 0
    if clockwise == hole:
        points = list(reversed(points))
    return points


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]


def circle(cx, cy, r, steps=72):
    return [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]


def arc_band(cx, cy, r_in, r_out, deg0, deg1, steps=24):
    """A ring segment with round ends, from angle deg0 to deg1 (degrees)."""
    a0, a1 = math.radians(deg0), math.radians(deg1)
    outer = [(cx + r_out * math.cos(a0 + (a1 - a0) * i / steps), cy + r_out * math.sin(a0 + (a1 - a0) * i / steps))
             for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(a1 - (a1 - a0) * i / steps), cy + r_in * math.sin(a1 - (a1 - a0) * i / steps))
             for i in range(steps + 1)]
    half = (r_out - r_in) / 2
    mid = (r_out + r_in) / 2

    def cap(angle, start):
        ex, ey = cx + mid * math.cos(angle), cy + mid * math.sin(angle)
        pts = []
        for i in range(1, 12):
            t = start + math.pi * i / 12
            pts.append((ex + half * math.cos(t), ey + half * math.sin(t)))
        return pts

    return outer + cap(a1, a1) + inner + cap(a0, a0 + math.pi)


def bar(x0, y0, x1, y1, width):
    """A straight stroke of the given width between two points, square ends."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


# ---------------------------------------------------------------- drawings


def speaker_body():
    return [(80, 240), (80, 528), (272, 528), (488, 752), (488, 16), (272, 240)]


def glyph_speaker():
    return [(speaker_body(), False),
            (arc_band(512, 384, 120, 208, -50, 50), False),
            (arc_band(512, 384, 276, 364, -54, 54), False)]


def glyph_speaker_muted():
    return [(speaker_body(), False),
            (bar(600, 232, 904, 536, 104), False),
            (bar(600, 536, 904, 232, 104), False)]


def glyph_upload():
    tray = [(96, 288), (176, 288), (176, 16), (848, 16), (848, 288), (928, 288), (928, -64), (96, -64)]
    shaft = rect(472, 120, 552, 560)
    head = [(272, 520), (512, 832), (752, 520)]
    return [(tray, False), (shaft, False), (head, False)]


def glyph_export():
    box = [(560, 832), (64, 832), (64, -64), (560, -64), (560, 16), (144, 16), (144, 752), (560, 752)]
    shaft = rect(320, 344, 760, 424)
    head = [(720, 176), (960, 384), (720, 592)]
    return [(box, False), (shaft, False), (head, False)]


def glyph_gear():
    cx, cy = 512, 384
    teeth = 8
    r_root, r_tip = 330, 448
    outline = []
    for k in range(teeth):
        centre = 2 * math.pi * k / teeth
        half_base = math.radians(15)
        half_tip = math.radians(10)
        gap = 2 * math.pi / teeth
        # root arc up to this tooth, then the tooth's flank, tip and flank
        for i in range(6):
            a = centre - gap / 2 + (gap / 2 - half_base) * i / 6
            outline.append((cx + r_root * math.cos(a), cy + r_root * math.sin(a)))
        outline.append((cx + r_root * math.cos(centre - half_base), cy + r_root * math.sin(centre - half_base)))
        outline.append((cx + r_tip * math.cos(centre - half_tip), cy + r_tip * math.sin(centre - half_tip)))
        outline.append((cx + r_tip * math.cos(centre + half_tip), cy + r_tip * math.sin(centre + half_tip)))
        outline.append((cx + r_root * math.cos(centre + half_base), cy + r_root * math.sin(centre + half_base)))
        for i in range(1, 6):
            a = centre + half_base + (gap / 2 - half_base) * i / 6
            outline.append((cx + r_root * math.cos(a), cy + r_root * math.sin(a)))
    return [(outline, False), (circle(cx, cy, 150), True)]


GLYPHS = {
    0xE54B: ("uniE54B", glyph_speaker_muted),
    0xE60E: ("uniE60E", glyph_speaker),
    0xE614: ("uniE614", glyph_upload),
    0xE73C: ("uniE73C", glyph_export),
    0xE67B: ("uniE67B", glyph_gear),
}

# ---------------------------------------------------------------- font


def draw(contours):
    pen = TTGlyphPen(None)
    for points, hole in contours:
        pts = [(round(x), round(y)) for x, y in oriented(points, hole)]
        # drop repeated points that rounding may produce
        clean = [p for i, p in enumerate(pts) if p != pts[i - 1]]
        pen.moveTo(clean[0])
        for p in clean[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def notdef():
    return draw([(rect(128, -64, 896, 832), False), (rect(208, 16, 816, 752), True)])


def empty():
    return TTGlyphPen(None).glyph()


def build(path):
    order = [".notdef", "space"] + [name for _, (name, _) in sorted(GLYPHS.items())]
    glyphs = {".notdef": notdef(), "space": empty()}
    cmap = {0x20: "space"}
    for code, (name, drawing) in GLYPHS.items():
        glyphs[name] = draw(drawing())
        cmap[code] = name

    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    metrics = {}
    glyf = fb.font["glyf"]
    for name in order:
        advance = 384 if name == "space" else ADVANCE
        metrics[name] = (advance, getattr(glyf[name], "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=896, descent=-128)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular-" + VERSION,
        "fullName": FAMILY + " Regular",
        "psName": FAMILY + "-Regular",
        "version": "Version " + VERSION,
    })
    fb.setupOS2(sTypoAscender=896, sTypoDescender=-128, sTypoLineGap=0,
                usWinAscent=960, usWinDescent=160, achVendID="NONE")
    fb.setupPost()
    fb.font["head"].created = FIXED_TIME
    fb.font["head"].modified = FIXED_TIME
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    fb.save(path)
    print("icon font written to", os.path.abspath(path))


if __name__ == "__main__":
    build(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
