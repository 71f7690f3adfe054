#!/usr/bin/env python3
"""Draws the program's icon: a page with a blue title bar and "</>" on it, for code snippets.

The picture is 32 x 32 pixels in 256 colours, written as an 8-bit palette PNG with the
standard library alone. Edges are smoothed by sampling each pixel on a fine grid; the colours
that come out are then gathered into the palette. Run it again after a change of the drawing:

    tools/make-icon.py [desktop/murelik.png]
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 32
SUBSAMPLES = 6  # per pixel and axis

TRANSPARENT = (0, 0, 0, 0)
PAGE = (253, 253, 250, 255)
PAGE_EDGE = (84, 96, 112, 255)
TITLE_BAR = (47, 101, 202, 255)
TITLE_DOT = (220, 232, 255, 255)
BRACKET = (38, 50, 66, 255)
SLASH = (232, 112, 26, 255)

PAGE_BOX = (3.0, 2.0, 29.0, 30.0)  # left, top, right, bottom
PAGE_RADIUS = 2.5
TITLE_BOTTOM = 9.0
DOTS = [(7.5, 5.5), (11.0, 5.5), (14.5, 5.5)]
DOT_RADIUS = 1.3
STROKE = 2.2
LESS_THAN = [(11.5, 13.5), (6.5, 19.0), (11.5, 24.5)]
SLASH_LINE = [(18.0, 12.5), (14.0, 25.5)]
GREATER_THAN = [(20.5, 13.5), (25.5, 19.0), (20.5, 24.5)]


def inside_rounded_box(x, y, box, radius):
    left, top, right, bottom = box
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def distance_to_segment(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy))


def on_polyline(x, y, points, width):
    return any(distance_to_segment(x, y, a, b) <= width / 2
               for a, b in zip(points, points[1:]))


def colour_at(x, y):
    """The colour of the drawing at one point; later layers lie above earlier ones."""
    if not inside_rounded_box(x, y, PAGE_BOX, PAGE_RADIUS):
        return TRANSPARENT
    left, top, right, bottom = PAGE_BOX
    inner = (left + 1, top + 1, right - 1, bottom - 1)
    if not inside_rounded_box(x, y, inner, PAGE_RADIUS - 1):
        return PAGE_EDGE
    if y < TITLE_BOTTOM:
        for cx, cy in DOTS:
            if (x - cx) ** 2 + (y - cy) ** 2 <= DOT_RADIUS ** 2:
                return TITLE_DOT
        return TITLE_BAR
    if on_polyline(x, y, SLASH_LINE, STROKE):
        return SLASH
    if on_polyline(x, y, LESS_THAN, STROKE) or on_polyline(x, y, GREATER_THAN, STROKE):
        return BRACKET
    return PAGE


def render():
    """Each pixel as the average of its samples, premultiplied so that edges blend cleanly."""
    pixels = []
    step = 1.0 / SUBSAMPLES
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            sums = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    r, g, b, a = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    sums[0] += r * a
                    sums[1] += g * a
                    sums[2] += b * a
                    sums[3] += a
            alpha = sums[3] / SUBSAMPLES ** 2
            if alpha < 1:
                row.append(TRANSPARENT)
                continue
            colour = tuple(round(c / sums[3]) for c in sums[:3])
            row.append(colour + (round(alpha),))
        pixels.append(row)
    return pixels


def quantise(pixels, levels):
    """Rounds every channel to one of `levels` steps, fewer steps until the palette fits."""
    while True:
        unit = 255 / (levels - 1)
        rounded = [[tuple(round(round(c / unit) * unit) for c in p) if p[3] else TRANSPARENT
                    for p in row] for row in pixels]
        colours = {p for row in rounded for p in row}
        if len(colours) <= 256:
            return rounded, colours
        levels -= 1


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_png(path, pixels):
    rounded, colours = quantise(pixels, 64)
    # Transparent entries first, so that the tRNS chunk stays short; the rest are opaque.
    palette = sorted(colours, key=lambda c: (c[3] == 255, c))
    palette += [(0, 0, 0, 255)] * (256 - len(palette))
    index = {c: i for i, c in enumerate(palette)}
    translucent = sum(1 for c in palette if c[3] < 255)

    raw = b"".join(b"\x00" + bytes(index[p] for p in row) for row in rounded)
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 3, 0, 0, 0))
    png += png_chunk(b"PLTE", b"".join(bytes(c[:3]) for c in palette))
    png += png_chunk(b"tRNS", bytes(c[3] for c in palette[:translucent]))
    png += png_chunk(b"IDAT", zlib.compress(raw, 9))
    png += png_chunk(b"IEND", b"")
    Path(path).write_bytes(png)
    return len(colours)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "desktop" / "murelik.png")
    used = write_png(out, render())
    print(f"{out}: {SIZE}x{SIZE}, {used} of 256 palette entries used")


if __name__ == "__main__":
    main()
