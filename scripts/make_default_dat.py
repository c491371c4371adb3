#!/usr/bin/env python3
"""Writes data/default.dat: the default orb sections and the colour block.

The orb text is read by LegacyIO::readDefaultOrben, which stores every number
multiplied by 0.5, so the file holds twice the orb in degrees. The colour
block sits at the fixed bytes 2856..3079 and holds the built-in screen and
print colours. Text sections of the full size do not fit in front of the
block, so the file starts with an explanation padded up to byte 2856 and the
21 sections follow the block; the reader searches the whole file for its
section headers and the colour writer touches only the block.

Usage: make_default_dat.py [OUTPUT]   (default: data/default.dat beside this script)
"""
import os
import struct
import sys

BODIES = ["Sonne", "Mond", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto",
          "Mondknoten", "Lilith", "Chiron", "Ceres", "Pallas", "Juno", "Vesta"]
# Orb class of each body: 0 lights, 1 personal planets, 2 Jupiter/Saturn,
# 3 outer planets, 4 node, Lilith, Chiron, 5 asteroids.
CLASS = [0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5]
ASPECTS = ["KONJUNKTION", "HALBSEXTIL", "SEXTIL", "QUADRAT", "TRIGON", "QUINCUNX", "OPPOSITION"]

# Orbs in degrees by aspect (0, 30, 60, 90, 120, 150, 180) and class.
RADIX = [[10, 8, 7, 6, 4, 2],
         [2, 2, 1.5, 1.5, 1, 1],
         [6, 5, 4, 4, 2, 1.5],
         [8, 7, 6, 5, 3, 2],
         [8, 7, 6, 5, 3, 2],
         [3, 2.5, 2, 2, 1, 1],
         [10, 8, 7, 6, 4, 2]]
SYNASTRIE = [[8, 6, 5, 4, 3, 1.5],
             [1.5, 1.5, 1, 1, 0.75, 0.5],
             [5, 4, 3, 3, 1.5, 1],
             [6, 5, 4, 4, 2, 1.5],
             [6, 5, 4, 4, 2, 1.5],
             [2, 2, 1.5, 1.5, 0.75, 0.5],
             [8, 6, 5, 4, 3, 1.5]]
# Transits: by aspect, to the natal lights / to every other natal body.
TRANSIT = [(1.5, 1), (0.5, 0.5), (1, 0.75), (1.5, 1), (1.5, 1), (0.5, 0.5), (1.5, 1)]
# Transits to the natal cusps: by aspect, axes / intermediate cusps.
TRANSIT_HAUS = [(0.75, 0.5), (0.25, 0.25), (0.5, 0.25), (0.75, 0.5), (0.75, 0.5), (0.25, 0.25), (0.75, 0.5)]

COLOR_OFFSET = 2856
S_COLOR = [(192, 192, 192), (255, 0, 0), (128, 64, 0), (255, 255, 0), (0, 0, 128), (0, 0, 0), (128, 128, 128),
           (255, 255, 255), (128, 0, 128), (255, 0, 255), (0, 0, 255), (0, 128, 128), (128, 128, 128),
           (128, 0, 0), (0, 128, 0), (128, 0, 0), (0, 128, 0), (128, 0, 128), (0, 255, 0), (255, 0, 0),
           (0, 0, 128), (0, 0, 128), (0, 0, 128), (255, 255, 255), (192, 192, 192), (128, 128, 128),
           (128, 128, 128), (0, 0, 128)]
P_COLOR = [(255, 255, 255)] + [(0, 0, 0)] * 23 + [(255, 255, 255)] * 4


def num(orb):
    """The file number for an orb: twice its value, written short."""
    return "%g" % (orb * 2)


def pair_orb(table, aspect, a, b):
    return max(table[aspect][CLASS[a]], table[aspect][CLASS[b]])


def section(name, first_column, planet, axes, others):
    lines = ["[%s]" % name,
             "; Spalten: %s, ASC, IC, DSC, MC, uebrige Haeuser" % ("Mond bis Vesta" if first_column else "Sonne bis Vesta")]
    for r, body in enumerate(BODIES):
        values = [num(planet(r, c)) for c in range(first_column, 17)]
        values += [num(axes(r))] * 4 + [num(others(r))]
        lines.append("%-10s %s" % (body, " ".join(values)))
    return "\n".join(lines) + "\n\n"


def sections():
    out = []
    for a, name in enumerate(ASPECTS):
        out.append(section(name, 1, lambda r, c, a=a: pair_orb(RADIX, a, r, c),
                           lambda r, a=a: RADIX[a][CLASS[r]] * 0.5, lambda r, a=a: RADIX[a][CLASS[r]] * 0.25))
    for a, name in enumerate(ASPECTS):
        out.append(section("T_" + name, 0, lambda r, c, a=a: TRANSIT[a][0 if c <= 1 else 1],
                           lambda r, a=a: TRANSIT_HAUS[a][0], lambda r, a=a: TRANSIT_HAUS[a][1]))
    for a, name in enumerate(ASPECTS):
        out.append(section("S_" + name, 0, lambda r, c, a=a: pair_orb(SYNASTRIE, a, r, c),
                           lambda r, a=a: SYNASTRIE[a][CLASS[r]] * 0.5,
                           lambda r, a=a: SYNASTRIE[a][CLASS[r]] * 0.25))
    return "".join(out)


PREAMBLE = """; Velmora - Standard-Orben und Farben
;
; Aufbau: Abschnitte mit eckig geklammertem Namen (KONJUNKTION bis OPPOSITION fuer
; das Radix, T_... fuer Transite, S_... fuer Synastrien). Danach eine Zeile je
; Koerper (Sonne bis Vesta): ein Name, dann die Zahlen. Jede Zahl ist das
; DOPPELTE des Orbis in Grad (das Programm nimmt sie mal 0,5). -1 laesst den
; Standardwert stehen. Radix-Zeilen beginnen mit der Spalte Mond, Transit- und
; Synastrie-Zeilen mit der Spalte Sonne; nach den 17 Koerpern folgen ASC, IC,
; DSC, MC und ein Wert fuer die acht uebrigen Haeuser.
;
; Ab Byte 2856 stehen die Bildschirm- und Druckfarben (56 Werte zu 4 Byte). Die
; Abschnitte folgen deshalb erst hinter diesem Farbblock; Text vor Byte 2856
; darf nicht in den Farbblock hineinreichen.
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "default.dat")
    head = PREAMBLE.encode("ascii")
    pad_line = b";" + b" " * 70 + b"\n"
    while len(head) + len(pad_line) <= COLOR_OFFSET:
        head += pad_line
    head += b";" + b" " * (COLOR_OFFSET - len(head) - 2) + b"\n"
    assert len(head) == COLOR_OFFSET
    block = b"".join(struct.pack("<I", r | (g << 8) | (b << 16)) for r, g, b in S_COLOR + P_COLOR)
    assert len(block) == 224
    tail = b"\n\n; Orben\n\n" + sections().encode("ascii")
    with open(out_path, "wb") as f:
        f.write(head + block + tail)


if __name__ == "__main__":
    main()
