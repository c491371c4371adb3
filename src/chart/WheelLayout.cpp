#include "WheelLayout.h"

#include "Calculations.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace zenta::WheelLayout {

namespace {

constexpr double LABEL_GAP = 1.0; // between a glyph and its label
constexpr double RING_GAP = 3.0;  // between the partner's band and the chart's
constexpr double SPACING = 1.0;   // extra room between neighbouring glyphs

// Half the angle (degrees) a rectangle along the ring covers: its tangential
// half-width seen from the centre at its innermost edge, where it is widest.
double halfWedge(double radius, double radialHalf, double tangentialHalf)
{
    const double innerEdge = std::max(radius - radialHalf, 1.0);
    return qRadiansToDegrees(std::atan(tangentialHalf / innerEdge));
}

// A rectangle centred at a longitude and radius, its sides along and across the ring.
QPolygonF ringRect(const QPointF &centre, double rotation, double longitude, double radius, double radialHalf,
                   double tangentialHalf)
{
    const double theta = qDegreesToRadians(longitude + rotation + 180.0);
    const QPointF c = pointAt(centre, rotation, longitude, radius);
    const QPointF u(std::cos(theta), -std::sin(theta)); // outward
    const QPointF t(std::sin(theta), std::cos(theta));  // along the ring
    QPolygonF box;
    box << c + u * radialHalf + t * tangentialHalf << c + u * radialHalf - t * tangentialHalf
        << c - u * radialHalf - t * tangentialHalf << c - u * radialHalf + t * tangentialHalf;
    return box;
}

struct Cluster
{
    double sum = 0.0; // of the members' unwrapped longitudes
    int first = 0;    // position of the first member in the sorted order
    int count = 0;
    double centre() const { return sum / count; }
    double start(double gap) const { return centre() - (count - 1) * gap / 2.0; }
    double end(double gap) const { return centre() + (count - 1) * gap / 2.0; }
};

struct Ring
{
    double radius = 0.0;
    bool labels = false;
};

} // namespace

QPointF pointAt(const QPointF &centre, double rotation, double longitude, double radius)
{
    const double theta = qDegreesToRadians(longitude + rotation + 180.0);
    return QPointF(centre.x() + radius * std::cos(theta), centre.y() - radius * std::sin(theta));
}

QList<double> spread(const QList<double> &longitudes, double gap)
{
    const int n = int(longitudes.size());
    QList<double> shown(n);
    if (n == 0)
        return shown;
    gap = std::min(gap, 360.0 / n);

    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Calculations::mod360(longitudes.at(a)) < Calculations::mod360(longitudes.at(b));
    });

    // Cut the circle at its widest empty stretch, so that the run from there
    // on can be treated as a line; a cluster may still grow across the cut.
    int cut = 0;
    double widest = -1.0;
    for (int k = 0; k < n; ++k) {
        const double here = Calculations::mod360(longitudes.at(order.at(k)));
        const double before = Calculations::mod360(longitudes.at(order.at((k + n - 1) % n)));
        const double empty = n == 1 ? 360.0 : Calculations::mod360(here - before);
        if (empty > widest) {
            widest = empty;
            cut = k;
        }
    }
    QList<int> seq(n);
    QList<double> value(n);
    const double base = Calculations::mod360(longitudes.at(order.at(cut)));
    for (int k = 0; k < n; ++k) {
        seq[k] = order.at((cut + k) % n);
        value[k] = base + Calculations::mod360(Calculations::mod360(longitudes.at(seq.at(k))) - base);
    }

    QList<Cluster> clusters;
    for (int k = 0; k < n; ++k)
        clusters.append(Cluster{value.at(k), k, 1});

    constexpr double EPS = 1e-9;
    bool merged = true;
    while (merged && clusters.size() > 1) {
        merged = false;
        for (int c = 0; c + 1 < clusters.size(); ++c) {
            if (clusters.at(c + 1).start(gap) - clusters.at(c).end(gap) < gap - EPS) {
                clusters[c].sum += clusters.at(c + 1).sum;
                clusters[c].count += clusters.at(c + 1).count;
                clusters.removeAt(c + 1);
                merged = true;
                break;
            }
        }
        if (merged || clusters.size() < 2)
            continue;
        // Across the cut: the last cluster and the first one, a turn later.
        const Cluster last = clusters.constLast();
        const Cluster first = clusters.constFirst();
        if (first.start(gap) + 360.0 - last.end(gap) < gap - EPS) {
            Cluster joined = last;
            joined.sum += first.sum + 360.0 * first.count;
            joined.count += first.count;
            // The first cluster's members now follow the last one's, a turn on.
            for (int k = first.first; k < first.first + first.count; ++k)
                value[k] += 360.0;
            std::rotate(seq.begin(), seq.begin() + first.count, seq.end());
            std::rotate(value.begin(), value.begin() + first.count, value.end());
            clusters.removeFirst();
            clusters.removeLast();
            for (Cluster &c : clusters)
                c.first -= first.count;
            joined.first -= first.count;
            clusters.append(joined);
            merged = true;
        }
    }

    for (const Cluster &c : clusters) {
        for (int m = 0; m < c.count; ++m)
            shown[seq.at(c.first + m)] = Calculations::mod360(c.start(gap) + m * gap);
    }
    return shown;
}

Result compute(const Input &in)
{
    Result result;
    const bool twoRings = !in.partner.isEmpty();
    const double available = std::max(0.0, in.outer - in.inner);
    double g = in.glyph;
    const double lh = in.label.height();
    const double band = g + LABEL_GAP + lh;

    Ring chartRing;
    Ring partnerRing;
    if (twoRings) {
        if (2.0 * band + RING_GAP <= available) {
            partnerRing = {in.outer - g / 2.0, true};
            chartRing = {in.outer - band - RING_GAP - g / 2.0, true};
        } else {
            g = std::min(g, std::max(4.0, (available - RING_GAP) / 2.0));
            partnerRing = {in.outer - g / 2.0, false};
            chartRing = {partnerRing.radius - g - RING_GAP, false};
        }
    } else {
        if (band <= available) {
            chartRing = {in.outer - g / 2.0, true};
        } else {
            g = std::min(g, std::max(4.0, available));
            chartRing = {in.outer - g / 2.0, false};
        }
    }
    result.glyph = g;
    result.chartRadius = chartRing.radius;
    result.partnerRadius = twoRings ? partnerRing.radius : 0.0;

    auto place = [&](const QList<double> &longitudes, const Ring &ring, bool partner) {
        const double glyphWedge = 2.0 * halfWedge(ring.radius, g / 2.0, g / 2.0 + SPACING / 2.0);
        const QList<double> shown = spread(longitudes, glyphWedge);
        const double labelRadius = ring.radius - g / 2.0 - LABEL_GAP - lh / 2.0;
        const double labelHalf = halfWedge(labelRadius, lh / 2.0, in.label.width() / 2.0 + SPACING / 2.0);
        QList<double> taken; // shown longitudes of the labels placed on this ring
        const int start = int(result.glyphs.size());
        for (int i = 0; i < longitudes.size(); ++i) {
            Glyph glyph;
            glyph.partner = partner;
            glyph.body = i;
            glyph.longitude = Calculations::mod360(longitudes.at(i));
            glyph.shown = shown.at(i);
            glyph.radius = ring.radius;
            glyph.centre = pointAt(in.centre, in.rotation, glyph.shown, ring.radius);
            glyph.box = ringRect(in.centre, in.rotation, glyph.shown, ring.radius, g / 2.0, g / 2.0);
            result.glyphs.append(glyph);
        }
        if (!ring.labels)
            return;
        // Labels in body order, so the Sun and Moon keep theirs in a crowd.
        for (int i = 0; i < longitudes.size(); ++i) {
            Glyph &glyph = result.glyphs[start + i];
            const bool free = std::none_of(taken.cbegin(), taken.cend(), [&](double other) {
                return Calculations::separation(other, glyph.shown) < 2.0 * labelHalf;
            });
            if (!free)
                continue;
            taken.append(glyph.shown);
            glyph.labelled = true;
            glyph.labelCentre = pointAt(in.centre, in.rotation, glyph.shown, labelRadius);
            glyph.labelBox =
                ringRect(in.centre, in.rotation, glyph.shown, labelRadius, lh / 2.0, in.label.width() / 2.0);
            // Text runs along the ring and is never upside down.
            double angle = 90.0 - Calculations::mod360(glyph.shown + in.rotation + 180.0);
            while (angle >= 90.0)
                angle -= 180.0;
            while (angle < -90.0)
                angle += 180.0;
            glyph.labelAngle = angle;
        }
    };
    place(in.chart, chartRing, false);
    if (twoRings)
        place(in.partner, partnerRing, true);
    return result;
}

} // namespace zenta::WheelLayout
