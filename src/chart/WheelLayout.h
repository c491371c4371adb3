#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

namespace zenta {

// Where the body glyphs of a wheel go, computed without painting so that it
// can be checked on its own.
//
// Every body has a glyph on a ring: the chart's bodies on the inner ring, a
// partner's (second person, transit chart) on a ring of their own outside it.
// Glyphs closer than their own width are spread apart along their ring, each
// cluster centred on the mean of its true longitudes and kept in zodiac order,
// so a short line from the glyph back to the true degree stays readable. Under
// each glyph, towards the centre, its degree and minute within the sign is
// written when that label touches no other glyph or label: "where there is
// room".
namespace WheelLayout {

// Spreads longitudes so that neighbours on the circle stand at least gap
// degrees apart, moving each as little as clusters allow. When the circle is
// too small for all of them at that gap, the gap shrinks to 360 / count.
// Returns the shown longitude of each input, in input order, in [0, 360).
QList<double> spread(const QList<double> &longitudes, double gap);

struct Input
{
    QPointF centre;
    double rotation = 0.0;    // degrees added to every longitude (minus the ascendant)
    double outer = 0.0;       // outermost radius the glyphs may reach (inner edge of the tick ring)
    double inner = 0.0;       // innermost radius (clear of the house labels)
    double glyph = 20.0;      // edge of a glyph's square
    QSizeF label{30.0, 10.0}; // size of the widest degree label
    QList<double> chart;      // true longitudes of the chart's bodies
    QList<double> partner;    // of the partner's bodies; empty without a partner
};

struct Glyph
{
    bool partner = false;
    int body = -1;
    double longitude = 0.0; // true longitude
    double shown = 0.0;     // longitude the glyph is drawn at
    double radius = 0.0;    // radius of the glyph's centre
    QPointF centre;
    QPolygonF box; // the glyph's square, turned with the ring
    bool labelled = false;
    QPointF labelCentre;
    QPolygonF labelBox;      // the label's rectangle, along the ring; empty when not labelled
    double labelAngle = 0.0; // degrees to turn the label text by (counter-clockwise on screen is negative)
};

struct Result
{
    double glyph = 0.0;         // glyph edge actually used (smaller when the rings had no room)
    double chartRadius = 0.0;   // glyph centre radius of the chart ring
    double partnerRadius = 0.0; // of the partner ring; 0 without a partner
    QList<Glyph> glyphs;        // chart bodies first, then the partner's
};

Result compute(const Input &input);

// Screen point of a longitude at a radius, with the wheel's angle mapping.
QPointF pointAt(const QPointF &centre, double rotation, double longitude, double radius);

} // namespace WheelLayout
} // namespace zenta
