#!/usr/bin/env python3
"""Writes data/zentanam.dat: a few historical persons with published birth data.

Birth data as published in Astro-Databank (astro.com), which gives the source
of each time and rates it; the times are widely quoted in biographies. Times
are local mean time, so the zone is the longitude divided by 15 and there is
no summer time.

The record layout (73-byte head, then surname, first name, occupation, place
as Latin-1) is documented in docs/persons.md.

Usage: make_persons.py [OUTPUT]   (default: data/zentanam.dat beside this script)
"""
import os
import struct
import sys

HEAD = struct.Struct("<Bi2xi2xi2xhhhhdf4sdddhhh")
assert HEAD.size == 73


def dms(degrees, minutes):
    return degrees + minutes / 60.0


# first name, surname, occupation, place, country, day, month, year, time (h),
# latitude, longitude (east positive); source in the comment.
PERSONS = [
    # birth register of Ulm
    ("Albert", "Einstein", "Physiker", "Ulm", "DE", 14, 3, 1879, 11.5, dms(48, 24), dms(10, 0)),
    # "mit dem Glockenschlage zwölf", Dichtung und Wahrheit, book 1
    ("Johann Wolfgang von", "Goethe", "Dichter", "Frankfurt am Main", "DE", 28, 8, 1749, 12.0,
     dms(50, 7), dms(8, 41)),
    # the father's letter announcing the birth ("8 Uhr abends")
    ("Wolfgang Amadeus", "Mozart", "Komponist", "Salzburg", "AT", 27, 1, 1756, 20.0, dms(47, 48), dms(13, 2)),
    ("Sigmund", "Freud", "Psychoanalytiker", "Freiberg in Mähren", "CZ", 6, 5, 1856, 18.5, dms(49, 38),
     dms(18, 9)),
    ("Hermann", "Hesse", "Schriftsteller", "Calw", "DE", 2, 7, 1877, 18.5, dms(48, 43), dms(8, 44)),
    ("Friedrich", "Nietzsche", "Philosoph", "Röcken", "DE", 15, 10, 1844, 10.0, dms(51, 15), dms(12, 7)),
]


def record(index, p):
    vorname, name, beruf, ort, land, tag, monat, jahr, zeit, breite, laenge = p
    strings = [s.encode("latin-1") for s in (vorname, name, beruf, ort)]
    assert all(1 <= len(s) <= 99 for s in strings)
    head = HEAD.pack(1, index, 0, 0, len(strings[0]), len(strings[1]), len(strings[2]), len(strings[3]),
                     0.0, laenge / 15.0, land.encode("latin-1"), laenge, breite, zeit, tag, monat, jahr)
    return head + strings[1] + strings[0] + strings[2] + strings[3]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "zentanam.dat")
    with open(out_path, "wb") as f:
        for i, p in enumerate(PERSONS):
            f.write(record(i, p))


if __name__ == "__main__":
    main()
