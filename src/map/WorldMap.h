#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QString>

namespace zenta {

// One line of the world map: a piece of coast or a border between two
// countries, as (longitude, latitude) points in degrees.
struct WorldLine
{
    bool border = false;
    QPolygonF points;
};

// The world map drawn under the astro-cartography lines: Natural Earth's
// coastlines and country borders at 1:50m, converted once by
// scripts/make_world_map.py and built into the program.
namespace WorldMap {

// Reads the map format (see the script); false with a German reason for a
// file that is not one or is cut short, and then no lines.
bool parse(const QByteArray &data, QList<WorldLine> &lines, QString *error = nullptr);
// The built-in map, read once.
const QList<WorldLine> &bundled();

} // namespace WorldMap
} // namespace zenta
