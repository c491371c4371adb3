#!/usr/bin/env python3
"""Draws Velmora's icon: the window icon, the desktop icon theme files.

The picture is a small horoscope wheel: a night-blue disc with a golden rim,
twelve house spokes, an inner ring and a golden sun in the centre. One
geometry (the radii below) drives every output, so the files cannot drift
apart:

  resources/icons/kirevan.ico                         legacy ICO, 16..128 px
  resources/icons/hicolor/scalable/apps/APP_ID.svg    vector form of the wheel
  resources/icons/hicolor/NxN/apps/APP_ID.png         PNG sizes of the theme

The bitmaps are drawn per pixel with 4 x 4 supersampling and PNG/ICO are
written by hand (zlib, struct), so nothing beyond the standard library is
needed. The build embeds the PNGs in the program (window icon) and installs
the SVG and PNGs into the hicolor theme.

Usage: scripts/make_icon.py [OUTPUT_DIR]   (default: resources/icons)
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128)
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
APP_ID = "de.velmora.Velmora"
SAMPLES = 4

NIGHT = (22, 34, 84)
NIGHT_EDGE = (12, 18, 48)
GOLD = (240, 190, 60)
SPOKE = (150, 170, 230)

# Radii and widths in units of the icon's edge (centre at 0.5, 0.5).
R_OUTER = 0.48        # outer edge of the golden rim
R_RIM = 0.42          # inner edge of the rim = edge of the night disc
R_SUN = 0.075         # golden sun
R_SUN_HALO = 0.095    # dark ring around the sun
R_INNER = (0.20, 0.225)   # inner ring of the wheel
R_SIGNS = (0.385, 0.40)   # light ring of sign ticks inside the rim
SPOKE_HALF = 0.012    # half width of a house spoke


def shade(u, v):
    """Colour (r, g, b, a) of the point (u, v) in the unit square, centre 0.5."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > R_OUTER:
        return None
    if r > R_RIM:
        return GOLD  # outer rim
    # Sun in the centre: a disc with a thin dark ring around it.
    if r < R_SUN:
        return GOLD
    if r < R_SUN_HALO:
        return NIGHT
    # Inner ring of the wheel.
    if R_INNER[0] < r < R_INNER[1]:
        return SPOKE
    # Twelve spokes from the inner ring out to the rim.
    if r > R_INNER[0]:
        angle = math.atan2(y, x) % (math.pi / 6)
        dist = min(angle, math.pi / 6 - angle) * r
        if dist < SPOKE_HALF:
            return SPOKE
    # Sign ticks just inside the rim, a light ring.
    if R_SIGNS[0] < r < R_SIGNS[1]:
        return SPOKE
    t = r / R_RIM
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


def png_image(size):
    """A PNG file (8-bit RGBA, no interlace) of the icon at one size."""
    rows = render(size)
    raw = b"".join(b"\x00" + bytes(c for b, g, r, a in row for c in (r, g, b, a)) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg_image():
    """The same wheel as vector graphics, on a 256-unit canvas."""
    u = 256.0

    def hexc(c):
        return "#%02x%02x%02x" % c

    def ring(r0, r1, colour):
        mid, width = (r0 + r1) / 2 * u, (r1 - r0) * u
        return '<circle cx="128" cy="128" r="%.2f" fill="none" stroke="%s" stroke-width="%.2f"/>' % (
            mid, hexc(colour), width)

    spokes = []
    for k in range(12):
        a = k * math.pi / 6
        x0, y0 = 128 + R_INNER[0] * u * math.cos(a), 128 + R_INNER[0] * u * math.sin(a)
        x1, y1 = 128 + R_RIM * u * math.cos(a), 128 + R_RIM * u * math.sin(a)
        spokes.append('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f"/>' % (x0, y0, x1, y1))
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '<defs><radialGradient id="night" cx="128" cy="128" r="%.2f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient></defs>'
        % (R_RIM * u, hexc(NIGHT), hexc(NIGHT_EDGE)),
        '<circle cx="128" cy="128" r="%.2f" fill="url(#night)"/>' % (R_RIM * u),
        ring(R_SIGNS[0], R_SIGNS[1], SPOKE),
        '<g stroke="%s" stroke-width="%.2f">%s</g>' % (hexc(SPOKE), 2 * SPOKE_HALF * u, "".join(spokes)),
        ring(R_INNER[0], R_INNER[1], SPOKE),
        '<circle cx="128" cy="128" r="%.2f" fill="%s"/>' % (R_SUN_HALO * u, hexc(NIGHT)),
        '<circle cx="128" cy="128" r="%.2f" fill="%s"/>' % (R_SUN * u, hexc(GOLD)),
        ring(R_RIM, R_OUTER, GOLD),
        '</svg>',
    ]
    return ("\n".join(parts) + "\n").encode("utf-8")


def ico_file():
    images = [bmp_image(s) for s in SIZES]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip(SIZES, images):
        dim = size if size < 256 else 0
        data += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return data + b"".join(images)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (path, len(data)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "icons")
    write(os.path.join(out, "kirevan.ico"), ico_file())
    theme = os.path.join(out, "hicolor")
    write(os.path.join(theme, "scalable", "apps", APP_ID + ".svg"), svg_image())
    for size in PNG_SIZES:
        write(os.path.join(theme, "%dx%d" % (size, size), "apps", APP_ID + ".png"), png_image(size))


if __name__ == "__main__":
    main()
