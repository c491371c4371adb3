#!/usr/bin/env python3
"""Draws Velmora's window icon and writes resources/icons/kirevan.ico.

The picture is a small horoscope wheel: a night-blue disc with a golden rim,
twelve house spokes, an inner ring and a golden sun in the centre. It is drawn
per pixel with 4 x 4 supersampling, so it needs nothing beyond the standard
library, and it is stored as an ICO file with one 32-bit BMP image per size.

Usage: scripts/make_icon.py [OUTPUT]   (default: resources/icons/kirevan.ico)
"""
import math
import os
import struct
import sys

SIZES = (16, 24, 32, 48, 64, 128)
SAMPLES = 4

NIGHT = (22, 34, 84)
NIGHT_EDGE = (12, 18, 48)
GOLD = (240, 190, 60)
SPOKE = (150, 170, 230)


def shade(u, v):
    """Colour (r, g, b, a) of the point (u, v) in the unit square, centre 0.5."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.48:
        return None
    if r > 0.42:
        return GOLD  # outer rim
    # Sun in the centre: a disc with a thin dark ring around it.
    if r < 0.075:
        return GOLD
    if r < 0.095:
        return NIGHT
    # Inner ring of the wheel.
    if 0.20 < r < 0.225:
        return SPOKE
    # Twelve spokes from the inner ring out to the rim.
    if r > 0.2:
        angle = math.atan2(y, x) % (math.pi / 6)
        dist = min(angle, math.pi / 6 - angle) * r
        if dist < 0.012:
            return SPOKE
    # Sign ticks just inside the rim, a light ring.
    if 0.385 < r < 0.40:
        return SPOKE
    t = r / 0.42
    return tuple(int(a + (b - a) * t) for a, b in zip(NIGHT, NIGHT_EDGE))


def render(size):
    """Rows of (b, g, r, a) pixels, top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                r, g, b = (int(round(a / hits)) for a in acc)
                row.append((b, g, r, int(round(255 * hits / (SAMPLES * SAMPLES)))))
        rows.append(row)
    return rows


def bmp_image(size):
    """One ICO image: BITMAPINFOHEADER, 32-bit pixels bottom-up, AND mask."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes(c for px in row for c in px) for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "icons", "kirevan.ico")
    images = [bmp_image(s) for s in SIZES]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip(SIZES, images):
        dim = size if size < 256 else 0
        data += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    data += b"".join(images)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (out, len(data)))


if __name__ == "__main__":
    main()
