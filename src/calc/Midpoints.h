#pragma once

#include <QList>
#include <QString>

namespace zenta {

class Radix;

// The eight Uranian (transneptunian) points, computed by the ephemeris
// library as its fictitious bodies. Optional points: they are never part of a
// stored chart.
namespace UranianPoints {

constexpr int COUNT = 8;
// "cupido" .. "poseidon": the names of the command line and the JSON output.
QString id(int index);
// The shown name: "Cupido" .. "Poseidon".
QString name(int index);
// The longitudes at a moment in this thread's zodiac; false with the
// library's words in *error when one cannot be computed.
bool compute(double jdUt, QList<double> &longitudes, QString *error = nullptr);
// The same for a harmonic chart N (harmonic > 1: each longitude N times).
bool compute(double jdUt, int harmonic, QList<double> &longitudes, QString *error = nullptr);

} // namespace UranianPoints

// One point of the midpoint work: a body of the chart (body >= 0) or a point
// named by its key ("asc", "mc", "aries", a Uranian point's id).
struct MidpointPoint
{
    int body = -1;
    QString key;
    double longitude = 0.0;

    QString id() const { return body >= 0 ? QString::number(body) : key; }
};

struct Midpoint
{
    int a = 0; // indices into the point list
    int b = 0;
    double longitude = 0.0;
};

struct TreeHit
{
    int a = 0;
    int b = 0;
    double orb = 0.0; // distance to the tree's point modulo the dial, degrees
};

struct MidpointTree
{
    int point = 0;       // index into the point list
    QList<TreeHit> hits; // closest first
};

// Midpoints as cosmobiology reads them: on a dial of 90° (or 45°, 22.5°,
// 360°), where a midpoint and its opposite fall together.
namespace Midpoints {

// The dial sizes offered.
constexpr double DIAL_SIZES[] = {90.0, 45.0, 22.5, 360.0};
bool isDialSize(double size);

// The points of a chart: the ten planets, the true node, ASC and MC, and with
// uranian (the eight longitudes of UranianPoints::compute) those and the Aries
// point.
QList<MidpointPoint> points(const Radix &chart, const QList<double> &uranian = {});

// The middle of the shorter arc between a and b; for exactly opposite points
// the one 90° ahead of a.
double midpoint(double a, double b);
// A longitude's place on the dial, 0 <= result < dialSize.
double onDial(double longitude, double dialSize);
// The distance of two longitudes on the dial (0 .. dialSize / 2).
double dialDistance(double x, double y, double dialSize);

// Every pair's midpoint, sorted by its place on the dial.
QList<Midpoint> list(const QList<MidpointPoint> &points, double dialSize);
// The tree of every point: the midpoints of the other points within orb of
// it on the dial.
QList<MidpointTree> trees(const QList<MidpointPoint> &points, double dialSize, double orb);
// The tree of the point at index: the midpoints of two other points within orb
// of it.
MidpointTree tree(const QList<MidpointPoint> &points, int index, double dialSize, double orb);
// The tree of any longitude (a pointer on the dial): the points and
// midpoints within orb of it. Points come as pairs with a == b.
QList<TreeHit> axis(const QList<MidpointPoint> &points, double longitude, double dialSize, double orb);
// The points alone (no midpoints) within orb of a longitude on the dial, as
// pairs with a == b: a second chart's points on the pointer of the first's.
QList<TreeHit> pointsOnAxis(const QList<MidpointPoint> &points, double longitude, double dialSize, double orb);

} // namespace Midpoints
} // namespace zenta
