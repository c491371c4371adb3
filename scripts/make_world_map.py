#!/usr/bin/env python3
"""Converts Natural Earth coastlines and country borders into the compact
world map file the map window and velmora-cli draw (resources/map/world.vmap).

Source: the npm package "world-atlas" (version 2.0.2, ISC licence, by Mike
Bostock), which carries Natural Earth's "Admin 0 - Countries" at 1:110m and
1:50m scale as TopoJSON. Natural Earth itself is in the public domain
(https://www.naturalearthdata.com/about/terms-of-use/). Fetch the package with
the ordinary npm client, e.g.

    npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
    scripts/make_world_map.py package/countries-50m.json resources/map/world.vmap

The file only needs making again when the source changes; the result is
committed in the repository.

TopoJSON stores each piece of boundary once as an "arc" and lets the
countries refer to it. An arc used by one country only is coast (the edge of
land); an arc shared by two countries is a border between them.

Format of the output, all numbers little-endian:
    4 bytes   "VMAP"
    uint16    version (1)
    uint32    number of lines
    per line: uint8 kind (0 coast, 1 border), uint32 number of points,
              then per point int16 longitude and int16 latitude in
              hundredths of a degree.
"""

import json
import struct
import sys


def decode_arcs(topology):
    transform = topology.get("transform")
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for p in arc:
            if transform:
                x += p[0]
                y += p[1]
                lon = x * transform["scale"][0] + transform["translate"][0]
                lat = y * transform["scale"][1] + transform["translate"][1]
            else:
                lon, lat = p[0], p[1]
            points.append((lon, lat))
        arcs.append(points)
    return arcs


def arc_indices(geometry):
    """Every arc index a country's rings use (negative: reversed, ~i)."""
    kind = geometry.get("type")
    arcs = geometry.get("arcs", [])
    if kind == "Polygon":
        rings = arcs
    elif kind == "MultiPolygon":
        rings = [ring for polygon in arcs for ring in polygon]
    else:
        rings = []
    for ring in rings:
        for index in ring:
            yield index if index >= 0 else ~index


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_world_map.py countries-50m.json OUT.vmap")
    with open(sys.argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    arcs = decode_arcs(topology)
    users = [set() for _ in arcs]
    for number, geometry in enumerate(topology["objects"]["countries"]["geometries"]):
        for index in arc_indices(geometry):
            users[index].add(number)
    lines = []
    for index, points in enumerate(arcs):
        if not users[index]:
            continue
        kind = 1 if len(users[index]) > 1 else 0
        quantized = []
        for lon, lat in points:
            q = (round(lon * 100), round(lat * 100))
            q = (max(-18000, min(18000, q[0])), max(-9000, min(9000, q[1])))
            if not quantized or quantized[-1] != q:
                quantized.append(q)
        if len(quantized) >= 2:
            lines.append((kind, quantized))
    out = bytearray(b"VMAP")
    out += struct.pack("<HI", 1, len(lines))
    for kind, points in lines:
        out += struct.pack("<BI", kind, len(points))
        for lon, lat in points:
            out += struct.pack("<hh", lon, lat)
    with open(sys.argv[2], "wb") as f:
        f.write(out)
    coast = sum(1 for k, _ in lines if k == 0)
    print(f"{len(lines)} lines ({coast} coast, {len(lines) - coast} border), {len(out)} bytes")


if __name__ == "__main__":
    main()
