#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>

namespace zenta {

// Where the radial columns of the modern wheel go, computed without painting
// so that it can be checked on its own.
//
// Every body gets a column along its radius, from the outside in: glyph,
// degree, sign glyph, minute and, when retrograde, "R". Columns are spread
// along their ring so that none touches another, and none crosses an axis
// line (ASC, IC, DSC, MC): a column stays between the two axes its true
// longitude lies between. Where a ring is too crowded for the largest text,
// the text of all columns shrinks until it fits. A partner's columns stand on
// a ring of their own outside the chart's.
namespace WheelColumns {

// The cells of a column, from the outside in.
enum Cell { CellGlyph, CellDegree, CellSign, CellMinute, CellRetrograde, CellCount };

struct Input
{
    QPointF centre;
    double rotation = 0.0;     // degrees added to every longitude (minus the ascendant)
    double outer = 0.0;        // where the true positions are marked (inner edge of the degree scale)
    double leader = 0.0;       // room for the lines from the marks to the columns
    double inner = 0.0;        // innermost radius (outside the house numbers)
    double largestText = 14.0; // pixel size of the text at most
    double smallestText = 4.0; // and at least, before the axes are given up
    // Widths per pixel of text size: the widest degree or minute text, and
    // the glyph's square (which also sets the glyph's cell height).
    double textWidth = 1.6;
    double glyphEdge = 1.4;
    QList<double> axes; // longitudes no column may cross; empty for none
    QList<double> chart;
    QList<double> partner; // empty without a partner
};

struct Column
{
    bool partner = false;
    int body = -1;
    double longitude = 0.0; // true longitude
    double shown = 0.0;     // longitude the column stands at
    double outerRadius = 0.0;
    double innerRadius = 0.0;
    QPolygonF box;              // the whole column, along its radius
    QList<QPointF> cellCentres; // CellCount entries
    QList<QPolygonF> cells;     // CellCount entries
    double textAngle = 0.0;     // degrees to turn the cell texts by, never upside down
};

struct Result
{
    double text = 0.0;  // pixel size of the degree and minute text
    double glyph = 0.0; // edge of a glyph's cell
    // Per ring: the radius of the true-position marks, and the radial
    // extent of its columns. The partner's are 0 without a partner.
    double chartMark = 0.0;
    double chartOuter = 0.0;
    double chartInner = 0.0;
    double partnerMark = 0.0;
    double partnerOuter = 0.0;
    double partnerInner = 0.0;
    bool axesKept = true;  // false when the crowd was too dense to keep off the axes
    QList<Column> columns; // chart bodies first, then the partner's
};

Result compute(const Input &input);

// Spreads values on a line segment [low, high] so that neighbours stand at
// least gap apart and every value keeps half a gap from both ends, each
// cluster centred on the mean of its members as far as the ends allow.
// Returns the values in input order; when they cannot fit, they are spaced
// evenly over the segment.
QList<double> spreadWithin(const QList<double> &values, double low, double high, double gap);

// Degrees a column of that width at that inner radius covers, with the
// clearance each side.
double columnWedge(double width, double innerRadius);

} // namespace WheelColumns
} // namespace zenta
