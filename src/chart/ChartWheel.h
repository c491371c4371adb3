#pragma once

#include "AuInit.h"
#include "Radix.h"
#include "WheelColumns.h"
#include "WheelLayout.h"
#include "WheelPalette.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace zenta {

// Radii of the wheel in device pixels, from the outside in.
struct WheelGeometry
{
    QPointF centre;
    double R = 0.0;  // outer edge of the sign ring
    double Rz = 0.0; // inner edge of the sign ring
    double Rd = 0.0; // inner edge of the 10° ring
    double Rn = 0.0; // inner edge of the 3°20' ring
    double Rt = 0.0; // inner edge of the degree-tick ring
    double Rp = 0.0; // planet base radius
    double Ra = 0.0; // aspect circle
    double Rh = 0.0; // outer edge of the house-number ring (modern style)
};

// The chart wheel without a widget: its state, geometry, drawing and hit
// tests. ChartWidget paints through it on screen and exportWheel into image,
// SVG and PDF files, so both show one and the same drawing.
class ChartWheel
{
    Q_DECLARE_TR_FUNCTIONS(ChartWheel)

public:
    using Selection = QList<QList<bool>>;

    ChartWheel();

    // Takes the settings and the palette of their wheel style (screen
    // colours or high contrast); a caller that wants another palette sets it
    // afterwards.
    void setSettings(const AuInit &settings);
    const AuInit &settings() const { return m_settings; }
    void setPalette(const WheelPalette &palette) { m_palette = palette; }
    const WheelPalette &palette() const { return m_palette; }
    // Point-sized fonts are set at this many dots per inch instead of the
    // device's own; 0, the default, leaves them to the device. The printout
    // draws the wheel in units of its reference page, where a point is one
    // unit, and scales it to the printer.
    void setPointResolution(int dpi) { m_pointResolution = dpi; }
    void setRadix(const Radix &chart);
    const Radix &radix() const { return m_chart; }
    // Not owned: the chart's shared partner reference keeps it alive. The
    // partner aspects drawn are the chart's own table (Radix::partnerAspekte,
    // filled by the chart service); the wheel decides none of them.
    void setPartner(const Radix *partner) { m_partner = partner; }
    const Radix *partner() const { return m_partner; }
    // The partner's own cusps (the directed or progressed houses of a two-ring
    // technique) drawn across the sign ring, their angles named outside it.
    void setPartnerHousesShown(bool shown) { m_partnerHouses = shown; }
    bool partnerHousesShown() const { return m_partnerHouses; }
    void setShowSynastrieAspects(bool show) { m_showPartnerAspects = show; }
    bool showSynastrieAspects() const { return m_showPartnerAspects; }
    void setTransitSelection(const Selection &selection) { m_selection = selection; }
    const Selection &transitSelection() const { return m_selection; }
    void setAspectCircleShown(bool shown) { m_aspectCircle = shown; }
    // Texts and glyphs drawn as filled outlines instead of text: a vector
    // file then shows them where its viewer lacks the symbol font.
    void setTextAsPaths(bool paths) { m_textAsPaths = paths; }
    bool textAsPaths() const { return m_textAsPaths; }
    bool aspectCircleShown() const { return m_aspectCircle; }

    bool tenDegreeRingShown() const { return m_tenRing; }
    bool thirdRingShown() const { return m_thirdRing; }
    double rotation() const { return m_rotation; }

    void highlightPlanet(int index, bool partner);
    void highlightAspect(int first, int second);
    void highlightTransitAspect(int partnerPlanet, int chartPlanet);
    // A group of the chart's bodies (an aspect pattern): their glyphs and the
    // aspect lines among them drawn highlighted. Empty clears it.
    void highlightGroup(const QList<int> &bodies);
    const QList<int> &highlightedGroup() const { return m_hlGroup; }
    int highlightedPlanet() const { return m_hlPlanet; }
    bool highlightedPlanetIsPartner() const { return m_hlPlanetPartner; }
    QPoint highlightedAspect() const { return m_hlAspect; }
    QPoint highlightedTransitAspect() const { return m_hlTransit; }

    void calculateRadii(const QSizeF &size);
    const WheelGeometry &geometry() const { return m_geo; }
    QPointF degreeToPoint(double longitude, double radius) const;
    double pointToDegree(const QPointF &point) const;

    // The one drawing routine: rings, signs, degree marks, houses, planets,
    // aspects and, when shown, the aspect circle, for a device of that size.
    void paint(QPainter &painter, const QSizeF &size);

    bool findPlanetAtPoint(const QPointF &point, int &index, bool &partner) const;
    int findHouseAtPoint(const QPointF &point) const;
    bool findAspectAtPoint(const QPointF &point, int &first, int &second, bool &partner) const;

    // Where the body glyphs go at the current geometry (calculateRadii first):
    // chart bodies on the inner ring, partner bodies on their own ring outside.
    WheelLayout::Result glyphLayout() const;
    // Centre of a body's glyph in that layout; a null point when it has none.
    QPointF glyphCentre(int body, bool partner) const;
    // The layout's input: radii, glyph edge and label size for this geometry.
    WheelLayout::Input glyphLayoutInput() const;

    // The modern style: radial columns instead of glyphs with a label.
    bool modernLayout() const { return m_settings.radixStil == RADIX_STIL_MODERN; }
    WheelColumns::Input columnLayoutInput() const;
    WheelColumns::Result columnLayout() const;
    // Text at the rim of the modern wheel: each angle's name with its degree
    // and minute, "AC 12°34'", along the ring outside the sign ring.
    struct RimLabel
    {
        int house = 0;
        QString text;
        QPointF centre;
        double angle = 0.0;
        QPolygonF box;
    };
    QList<RimLabel> rimLabels() const;
    // A house number of the modern wheel in its ring: where and how large it
    // is drawn, and the box its digits take. A house too narrow near the
    // polar circles may go without one.
    struct HouseNumber
    {
        int house = 0;
        double pixels = 0.0;
        QPointF centre;
        QRectF box;
    };
    QList<HouseNumber> houseNumbers() const;

    // Rules shared with the chart tab's lists.
    static QList<int> stackingLevels(const QList<double> &positions, int count);
    static bool selectionAllows(const Selection &selection, int partnerPlanet, int chartPlanet);
    // The aspect of a pair as the wheel draws it, its hit test finds it and
    // the lists list it; NO_ASPECT when none or hidden by the aspect switches
    // (and, between the partner's and the chart's bodies, by the selection).
    static int shownAspect(const Radix &chart, const AuInit &settings, int first, int second);
    static int shownPartnerAspect(const Radix &chart, const AuInit &settings, const Selection &selection,
                                  int partnerPlanet, int chartPlanet);
    static QFont unicodeSymbolFont(int pointSize);
    // A text as its filled outline in the pen's colour, placed as drawText
    // would place it in box: vector files then need no font.
    static void drawTextOutline(QPainter &p, const QRectF &box, int flags, const QString &text);
    static int planetCount(const Radix &chart);

private:
    struct PaintFonts;

    void drawRadix(QPainter &p) const;
    void drawZodiacSigns(QPainter &p, const PaintFonts &fonts) const;
    void drawDegreeMarks(QPainter &p) const;
    void drawHouses(QPainter &p, const PaintFonts &fonts) const;
    void drawPartnerHouses(QPainter &p, const PaintFonts &fonts) const;
    void drawPlanets(QPainter &p, const PaintFonts &fonts) const;
    void drawGlyph(QPainter &p, const PaintFonts &fonts, const WheelLayout::Glyph &glyph, double edge,
                   const QColor &color, bool highlighted, bool retrograde) const;
    QFont sizedForTarget(QFont font) const;
    void drawAspects(QPainter &p) const;
    void drawAspectLine(QPainter &p, double a, double b) const;
    // Pen of a highlighted aspect line of that code.
    QPen highlightPen(int code) const;
    void drawAspectCircle(QPainter &p) const;
    QLineF radialLine(double longitude, double outer, double inner) const;
    // Pen of an aspect line between two longitudes, by the palette's rule.
    QPen aspectPenFor(int code, double a, double b) const;

    // The modern style.
    void calculateModernRadii(const QSizeF &size);
    void paintModern(QPainter &p, const QSizeF &size) const;
    void drawModernRings(QPainter &p, const QSizeF &size) const;
    void drawModernSigns(QPainter &p) const;
    void drawModernScale(QPainter &p) const;
    void drawModernHouses(QPainter &p) const;
    void drawModernPartnerCusps(QPainter &p) const;
    void drawModernColumns(QPainter &p) const;
    QFont modernTextFont(double pixels) const;
    void drawTurned(QPainter &p, const QPointF &centre, double angle, double box, const QString &text) const;
    // drawText, or the text's outlines when texts go as paths.
    void drawTextIn(QPainter &p, const QRectF &box, int flags, const QString &text) const;
    QFont modernSymbolFont(double pixels) const;

    Radix m_chart;
    const Radix *m_partner = nullptr;
    AuInit m_settings;
    WheelPalette m_palette;
    int m_pointResolution = 0;
    WheelGeometry m_geo;
    double m_rotation = 0.0;
    QFont m_labelFont;
    bool m_tenRing = false;
    bool m_thirdRing = false;
    bool m_aspectCircle = false;
    bool m_textAsPaths = false;
    Selection m_selection;
    bool m_showPartnerAspects = false;
    bool m_partnerHouses = false;
    int m_hlPlanet = -1;
    bool m_hlPlanetPartner = false;
    QPoint m_hlAspect{-1, -1};
    QPoint m_hlTransit{-1, -1};
    QList<int> m_hlGroup;
};

} // namespace zenta
