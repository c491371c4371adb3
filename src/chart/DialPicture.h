#pragma once

#include "Midpoints.h"
#include "WheelPalette.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace zenta {

// The cosmobiology dial drawn once for every target (screen, exported file,
// printout): the chart's points at their place modulo the dial's size around
// the full circle, a second chart's points on an outer ring, the scale with
// the cardinal, fixed and mutable sectors, and the pointer with its orb. It
// computes no astrology: the points and the dial come from the caller (the
// calc library's Midpoints), and it only lays them out and paints them.
class DialPicture
{
public:
    void setPoints(const QList<MidpointPoint> &inner, const QList<MidpointPoint> &outer = {});
    void setDialSize(double size);
    void setOrb(double orb);
    // The pointer's place on the dial, 0 <= pointer < dial size; any value is
    // taken modulo the dial.
    void setPointer(double position);
    void setPalette(const WheelPalette &palette) { m_palette = palette; }
    // The point drawn marked (its tree is shown), or -1.
    void setSelected(int index, bool outer);
    void setRect(const QRectF &rect);
    // Texts and glyphs as filled outlines, for a vector file whose viewer
    // lacks the symbol font.
    void setTextAsPaths(bool paths) { m_textAsPaths = paths; }
    const WheelPalette &palette() const { return m_palette; }

    const QList<MidpointPoint> &innerPoints() const { return m_inner; }
    const QList<MidpointPoint> &outerPoints() const { return m_outer; }
    double dialSize() const { return m_dialSize; }
    double orb() const { return m_orb; }
    double pointer() const { return m_pointer; }
    bool hasOuterRing() const { return !m_outer.isEmpty(); }

    void paint(QPainter &painter) const;

    // Where a point's label is drawn, after the crowded ones were spread.
    QPointF labelCentre(int index, bool outer) const;
    // The point whose label is under pos: false when there is none.
    bool pointAt(const QPointF &pos, int &index, bool &outer) const;
    // Whether pos lies on the rim, where a press or drag turns the pointer.
    bool onRim(const QPointF &pos) const;
    // The dial position (0 .. dial size) in the direction of pos from the centre.
    double positionAt(const QPointF &pos) const;

    // The short text of a point on the dial: a body's glyph, "AS", "MC", the
    // Aries point's sign and two letters for a Uranian point.
    static QString label(const MidpointPoint &point);
    // The name of a point in the lists: a body's name, "Aszendent", ...
    static QString name(const MidpointPoint &point);
    // Spreads angles (degrees on the circle, any order) so that no two lie
    // closer than minGap, each moved as little as its crowd needs; the result
    // keeps the input's order. A circle too small for all of them spaces them
    // evenly.
    static QList<double> spread(const QList<double> &angles, double minGap);

private:
    struct Geometry
    {
        QPointF centre;
        double radius = 0.0;    // the whole picture
        double rim = 0.0;       // the scale's outer edge
        double band = 0.0;      // the scale's inner edge
        double innerRing = 0.0; // the inner points' labels
        double outerRing = 0.0; // the outer points' labels
        double glyph = 0.0;     // a label's size
    };
    Geometry geometry() const;
    // The screen angle of a dial position: 0 at the top, counter-clockwise.
    double screenAngle(double position) const;
    static QPointF polar(const QPointF &centre, double radius, double angleDeg);
    void layout();
    void paintScale(QPainter &painter, const Geometry &g) const;
    void paintPoints(QPainter &painter, const Geometry &g, bool outer) const;
    void paintPointer(QPainter &painter, const Geometry &g) const;
    void drawLabel(QPainter &p, const QRectF &box, int flags, const QString &text) const;

    QList<MidpointPoint> m_inner;
    QList<MidpointPoint> m_outer;
    QList<double> m_innerAngles; // spread screen angles of the labels
    QList<double> m_outerAngles;
    double m_dialSize = 90.0;
    double m_orb = 1.5;
    double m_pointer = 0.0;
    int m_selected = -1;
    bool m_selectedOuter = false;
    QRectF m_rect;
    WheelPalette m_palette;
    bool m_textAsPaths = false;
};

} // namespace zenta
