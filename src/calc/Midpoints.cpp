#include "Midpoints.h"

#include "Calculations.h"
#include "ChartTechniques.h"
#include "Radix.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {
const char *const URANIAN_IDS[UranianPoints::COUNT] = {"cupido",  "hades",   "zeus",     "kronos",
                                                       "apollon", "admetos", "vulkanus", "poseidon"};

// The bodies of the midpoint work: the ten planets and the true node.
constexpr int MIDPOINT_BODIES = 11;

// An orb edge computed from longitudes that were themselves sums carries a
// rounding error far below any meaningful arc; it must not cut a hit that
// lies exactly on the edge.
constexpr double EDGE_TOLERANCE = 1e-9;
} // namespace

QString UranianPoints::id(int index)
{
    return index >= 0 && index < COUNT ? QString::fromLatin1(URANIAN_IDS[index]) : QString();
}

QString UranianPoints::name(int index)
{
    static const char *const names[COUNT] = {
        QT_TRANSLATE_NOOP("UranianPoints", "Cupido"),   QT_TRANSLATE_NOOP("UranianPoints", "Hades"),
        QT_TRANSLATE_NOOP("UranianPoints", "Zeus"),     QT_TRANSLATE_NOOP("UranianPoints", "Kronos"),
        QT_TRANSLATE_NOOP("UranianPoints", "Apollon"),  QT_TRANSLATE_NOOP("UranianPoints", "Admetos"),
        QT_TRANSLATE_NOOP("UranianPoints", "Vulkanus"), QT_TRANSLATE_NOOP("UranianPoints", "Poseidon")};
    return index >= 0 && index < COUNT ? QCoreApplication::translate("UranianPoints", names[index]) : QString();
}

bool UranianPoints::compute(double jdUt, QList<double> &longitudes, QString *error)
{
    longitudes.clear();
    for (int i = 0; i < COUNT; ++i) {
        double lon = 0.0;
        if (!swissEph()->calcUranian(i, jdUt, lon, error)) {
            longitudes.clear();
            return false;
        }
        longitudes.append(lon);
    }
    return true;
}

bool UranianPoints::compute(double jdUt, int harmonic, QList<double> &longitudes, QString *error)
{
    if (!compute(jdUt, longitudes, error))
        return false;
    if (harmonic > 1) {
        for (double &lon : longitudes)
            lon = ChartTechniques::harmonicLongitude(lon, harmonic);
    }
    return true;
}

bool Midpoints::isDialSize(double size)
{
    return std::any_of(std::begin(DIAL_SIZES), std::end(DIAL_SIZES), [size](double s) { return s == size; });
}

QList<MidpointPoint> Midpoints::points(const Radix &chart, const QList<double> &uranian)
{
    QList<MidpointPoint> list;
    for (int i = 0; i < MIDPOINT_BODIES && i < chart.planetPos.size(); ++i)
        list.append({i, QString(), chart.planetPos.at(i)});
    list.append({-1, QStringLiteral("asc"), chart.asc});
    list.append({-1, QStringLiteral("mc"), chart.mc});
    if (uranian.size() == UranianPoints::COUNT) {
        for (int i = 0; i < UranianPoints::COUNT; ++i)
            list.append({-1, UranianPoints::id(i), uranian.at(i)});
        list.append({-1, QStringLiteral("aries"), 0.0});
    }
    return list;
}

double Midpoints::midpoint(double a, double b)
{
    return ChartTechniques::midpoint(a, b);
}

double Midpoints::onDial(double longitude, double dialSize)
{
    double x = std::fmod(longitude, dialSize);
    if (x < 0.0)
        x += dialSize;
    return x >= dialSize ? 0.0 : x;
}

double Midpoints::dialDistance(double x, double y, double dialSize)
{
    const double d = onDial(x - y, dialSize);
    return std::min(d, dialSize - d);
}

QList<Midpoint> Midpoints::list(const QList<MidpointPoint> &points, double dialSize)
{
    QList<Midpoint> result;
    for (int a = 0; a < points.size(); ++a)
        for (int b = a + 1; b < points.size(); ++b)
            result.append({a, b, midpoint(points.at(a).longitude, points.at(b).longitude)});
    std::stable_sort(result.begin(), result.end(), [dialSize](const Midpoint &x, const Midpoint &y) {
        return onDial(x.longitude, dialSize) < onDial(y.longitude, dialSize);
    });
    return result;
}

QList<TreeHit> Midpoints::axis(const QList<MidpointPoint> &points, double longitude, double dialSize, double orb)
{
    QList<TreeHit> hits;
    for (int a = 0; a < points.size(); ++a) {
        const double d = dialDistance(points.at(a).longitude, longitude, dialSize);
        if (d <= orb + EDGE_TOLERANCE)
            hits.append({a, a, d});
        for (int b = a + 1; b < points.size(); ++b) {
            const double m = midpoint(points.at(a).longitude, points.at(b).longitude);
            const double dm = dialDistance(m, longitude, dialSize);
            if (dm <= orb + EDGE_TOLERANCE)
                hits.append({a, b, dm});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const TreeHit &x, const TreeHit &y) { return x.orb < y.orb; });
    return hits;
}

QList<TreeHit> Midpoints::pointsOnAxis(const QList<MidpointPoint> &points, double longitude, double dialSize,
                                       double orb)
{
    QList<TreeHit> hits;
    for (int a = 0; a < points.size(); ++a) {
        const double d = dialDistance(points.at(a).longitude, longitude, dialSize);
        if (d <= orb + EDGE_TOLERANCE)
            hits.append({a, a, d});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const TreeHit &x, const TreeHit &y) { return x.orb < y.orb; });
    return hits;
}

MidpointTree Midpoints::tree(const QList<MidpointPoint> &points, int index, double dialSize, double orb)
{
    MidpointTree tree;
    tree.point = index;
    if (index < 0 || index >= points.size())
        return tree;
    const double x = points.at(index).longitude;
    for (int a = 0; a < points.size(); ++a) {
        for (int b = a + 1; b < points.size(); ++b) {
            // A midpoint of the point itself with another says nothing new
            // about it.
            if (a == index || b == index)
                continue;
            const double d = dialDistance(midpoint(points.at(a).longitude, points.at(b).longitude), x, dialSize);
            if (d <= orb + EDGE_TOLERANCE)
                tree.hits.append({a, b, d});
        }
    }
    std::stable_sort(tree.hits.begin(), tree.hits.end(),
                     [](const TreeHit &l, const TreeHit &r) { return l.orb < r.orb; });
    return tree;
}

QList<MidpointTree> Midpoints::trees(const QList<MidpointPoint> &points, double dialSize, double orb)
{
    QList<MidpointTree> result;
    for (int i = 0; i < points.size(); ++i)
        result.append(tree(points, i, dialSize, orb));
    return result;
}

} // namespace zenta
