#include "WheelColumns.h"

#include "Calculations.h"
#include "WheelLayout.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace zenta::WheelColumns {

namespace {

constexpr double TEXT_CELL = 0.95;   // height of a text cell per pixel of text size
constexpr double COLUMN_SPACE = 1.0; // pixels kept free on each side of a column
constexpr double AXIS_SPACE = 2.5;   // pixels between a column and an axis line's middle
constexpr double RING_GAP = 4.0;     // between the partner's ring and the chart's
constexpr double SHRINK = 0.95;

double columnLength(const Input &in, double text)
{
    return in.glyphEdge * text + 4.0 * TEXT_CELL * text;
}

double columnWidth(const Input &in, double text)
{
    return std::max(in.textWidth, in.glyphEdge) * text;
}

QPolygonF ringRect(const Input &in, double longitude, double radius, double radialHalf, double tangentialHalf)
{
    const double theta = qDegreesToRadians(longitude + in.rotation + 180.0);
    const QPointF c = WheelLayout::pointAt(in.centre, in.rotation, longitude, radius);
    const QPointF u(std::cos(theta), -std::sin(theta)); // outward
    const QPointF t(std::sin(theta), std::cos(theta));  // along the ring
    QPolygonF box;
    box << c + u * radialHalf + t * tangentialHalf << c + u * radialHalf - t * tangentialHalf
        << c - u * radialHalf - t * tangentialHalf << c - u * radialHalf + t * tangentialHalf;
    return box;
}

struct Band
{
    double outer = 0.0;
    double inner = 0.0;
};

// The axes as sorted longitudes in [0, 360), duplicates dropped.
QList<double> sortedAxes(const QList<double> &axes)
{
    QList<double> sorted;
    for (double a : axes) {
        const double v = Calculations::mod360(a);
        if (std::none_of(sorted.cbegin(), sorted.cend(), [v](double o) { return std::fabs(o - v) < 1e-9; }))
            sorted.append(v);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Index of the arc (from axes[k] to the next axis) a longitude lies in, and
// the longitude unwrapped to lie after axes[k].
int arcOf(const QList<double> &axes, double longitude, double &unwrapped)
{
    const double v = Calculations::mod360(longitude);
    for (int k = int(axes.size()) - 1; k >= 0; --k) {
        if (v >= axes.at(k)) {
            unwrapped = v;
            return k;
        }
    }
    unwrapped = v + 360.0;
    return int(axes.size()) - 1;
}

double arcLength(const QList<double> &axes, int k)
{
    const double next = k + 1 < axes.size() ? axes.at(k + 1) : axes.constFirst() + 360.0;
    return next - axes.at(k);
}

double axisClearance(double innerRadius)
{
    return qRadiansToDegrees(std::atan(AXIS_SPACE / std::max(innerRadius, 1.0)));
}

// Whether every arc holds its bodies at that wedge and clearance.
bool arcsHold(const QList<double> &axes, const QList<double> &longitudes, double wedge, double clearance)
{
    QList<int> counts(axes.size(), 0);
    for (double l : longitudes) {
        double unwrapped = 0.0;
        ++counts[arcOf(axes, l, unwrapped)];
    }
    for (int k = 0; k < axes.size(); ++k) {
        if (counts.at(k) > 0 && counts.at(k) * wedge > arcLength(axes, k) - 2.0 * clearance)
            return false;
    }
    return true;
}

QList<double> placeOnRing(const QList<double> &longitudes, const QList<double> &axes, double wedge, double clearance,
                          bool keepAxes)
{
    if (!keepAxes || axes.size() < 2)
        return WheelLayout::spread(longitudes, wedge);
    QList<double> shown(longitudes.size());
    for (int k = 0; k < axes.size(); ++k) {
        QList<int> members;
        QList<double> values;
        for (int i = 0; i < longitudes.size(); ++i) {
            double unwrapped = 0.0;
            if (arcOf(axes, longitudes.at(i), unwrapped) == k) {
                members.append(i);
                values.append(unwrapped);
            }
        }
        if (members.isEmpty())
            continue;
        const double low = axes.at(k) + clearance;
        const double high = axes.at(k) + arcLength(axes, k) - clearance;
        const QList<double> placed = spreadWithin(values, low, high, wedge);
        for (int m = 0; m < members.size(); ++m)
            shown[members.at(m)] = Calculations::mod360(placed.at(m));
    }
    return shown;
}

} // namespace

double columnWedge(double width, double innerRadius)
{
    return 2.0 * qRadiansToDegrees(std::atan((width / 2.0 + COLUMN_SPACE) / std::max(innerRadius, 1.0)));
}

QList<double> spreadWithin(const QList<double> &values, double low, double high, double gap)
{
    const int n = int(values.size());
    QList<double> result(n);
    if (n == 0)
        return result;
    const double first = low + gap / 2.0;
    const double last = high - gap / 2.0;
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values.at(a) < values.at(b); });
    if (last - first < (n - 1) * gap - 1e-9) {
        // No room for all of them: evenly over the segment, in order.
        const double step = n > 1 ? (high - low) / n : 0.0;
        for (int k = 0; k < n; ++k)
            result[order.at(k)] = n > 1 ? low + step * (k + 0.5) : (low + high) / 2.0;
        return result;
    }

    struct Cluster
    {
        double sum = 0.0;
        int first = 0;
        int count = 0;
    };
    auto start = [&](const Cluster &c) {
        const double free = c.sum / c.count - (c.count - 1) * gap / 2.0;
        return std::clamp(free, first, last - (c.count - 1) * gap);
    };
    QList<Cluster> clusters;
    for (int k = 0; k < n; ++k)
        clusters.append(Cluster{values.at(order.at(k)), k, 1});
    bool merged = true;
    while (merged) {
        merged = false;
        for (int c = 0; c + 1 < clusters.size(); ++c) {
            const double end = start(clusters.at(c)) + (clusters.at(c).count - 1) * gap;
            if (start(clusters.at(c + 1)) - end < gap - 1e-9) {
                clusters[c].sum += clusters.at(c + 1).sum;
                clusters[c].count += clusters.at(c + 1).count;
                clusters.removeAt(c + 1);
                merged = true;
                break;
            }
        }
    }
    for (const Cluster &c : clusters) {
        const double s = start(c);
        for (int m = 0; m < c.count; ++m)
            result[order.at(c.first + m)] = s + m * gap;
    }
    return result;
}

Result compute(const Input &in)
{
    Result result;
    const bool twoRings = !in.partner.isEmpty();
    const QList<double> axes = sortedAxes(in.axes);

    Band chartBand{in.outer, in.inner};
    Band partnerBand;
    if (twoRings) {
        const double middle = (in.outer + in.inner) / 2.0;
        partnerBand = {in.outer, middle + RING_GAP / 2.0};
        chartBand = {middle - RING_GAP / 2.0, in.inner};
    }
    // Columns start a leader below their ring's marks.
    chartBand.outer -= in.leader;
    partnerBand.outer -= in.leader;
    const double bandDepth = std::max(0.0, chartBand.outer - chartBand.inner);
    double text = std::min(in.largestText, bandDepth / (in.glyphEdge + 4.0 * TEXT_CELL));
    text = std::max(text, 1.0);

    // Wedge and axis clearance of a ring at a text size, seen from the
    // column's inner end, where the ring is narrowest.
    auto wedgeAt = [&](const Band &band, double size) {
        return columnWedge(columnWidth(in, size), band.outer - columnLength(in, size));
    };
    auto clearanceAt = [&](const Band &band, double size) {
        return axisClearance(band.outer - columnLength(in, size));
    };
    auto fits = [&](double size) {
        if (axes.size() < 2)
            return true;
        if (!arcsHold(axes, in.chart, wedgeAt(chartBand, size), clearanceAt(chartBand, size)))
            return false;
        return !twoRings || arcsHold(axes, in.partner, wedgeAt(partnerBand, size), clearanceAt(partnerBand, size));
    };
    while (!fits(text) && text * SHRINK >= in.smallestText)
        text *= SHRINK;
    result.axesKept = axes.size() < 2 || fits(text);
    result.text = text;
    result.glyph = in.glyphEdge * text;
    result.chartMark = chartBand.outer + in.leader;
    result.chartOuter = chartBand.outer;
    result.chartInner = chartBand.outer - columnLength(in, text);
    if (twoRings) {
        result.partnerMark = partnerBand.outer + in.leader;
        result.partnerOuter = partnerBand.outer;
        result.partnerInner = partnerBand.outer - columnLength(in, text);
    }

    const double width = columnWidth(in, text);
    const double glyphCell = in.glyphEdge * text;
    const double textCell = TEXT_CELL * text;
    auto place = [&](const QList<double> &longitudes, const Band &band, bool partner) {
        const QList<double> shown =
            placeOnRing(longitudes, axes, wedgeAt(band, text), clearanceAt(band, text), result.axesKept);
        const double length = columnLength(in, text);
        for (int i = 0; i < longitudes.size(); ++i) {
            Column column;
            column.partner = partner;
            column.body = i;
            column.longitude = Calculations::mod360(longitudes.at(i));
            column.shown = shown.at(i);
            column.outerRadius = band.outer;
            column.innerRadius = band.outer - length;
            column.box = ringRect(in, column.shown, band.outer - length / 2.0, length / 2.0, width / 2.0);
            double edge = band.outer;
            for (int cell = 0; cell < CellCount; ++cell) {
                const double height = cell == CellGlyph ? glyphCell : textCell;
                const double radius = edge - height / 2.0;
                column.cellCentres.append(WheelLayout::pointAt(in.centre, in.rotation, column.shown, radius));
                column.cells.append(ringRect(in, column.shown, radius, height / 2.0, width / 2.0));
                edge -= height;
            }
            // Text runs along the ring and is never upside down.
            double angle = 90.0 - Calculations::mod360(column.shown + in.rotation + 180.0);
            while (angle >= 90.0)
                angle -= 180.0;
            while (angle < -90.0)
                angle += 180.0;
            column.textAngle = angle;
            result.columns.append(column);
        }
    };
    place(in.chart, chartBand, false);
    if (twoRings)
        place(in.partner, partnerBand, true);
    return result;
}

} // namespace zenta::WheelColumns
