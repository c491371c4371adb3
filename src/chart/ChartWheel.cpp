#include "ChartWheel.h"

#include "AspectRules.h"
#include "Calculations.h"
#include "ChartTechniques.h"
#include "Names.h"
#include "ZentaFontProvider.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <cmath>
#include <limits>

namespace zenta {

namespace {

constexpr double DEG = M_PI / 180.0;
constexpr double STACK_DISTANCE = 6.0; // planets closer than this push later ones inward
constexpr double ASPECT_HIT_DISTANCE = 8.0;
constexpr double HOUSE_HIT_DEGREES = 6.0;

QPen linePen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

int mod12(int v)
{
    return ((v % 12) + 12) % 12;
}

QRectF boxAround(const QPointF &centre, double w, double h)
{
    return QRectF(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
}

double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    if (len2 > 0.0)
        t = qBound(0.0, ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 1.0);
    const double cx = a.x() + t * dx - p.x();
    const double cy = a.y() + t * dy - p.y();
    return std::sqrt(cx * cx + cy * cy);
}

} // namespace

struct ChartWheel::PaintFonts
{
    QFont sign;      // signs of the outer ring
    QFont tenRing;   // signs of the 10° ring
    QFont thirdRing; // signs of the 3°20' ring
    QFont label;     // house labels
    QString symbolFamily;
};

namespace {

// Glyph edge in pixels for a wheel of outer radius R: a fixed share of the
// wheel, within sizes that stay legible and leave room for two rings.
double glyphEdge(double R)
{
    return qBound(14.0, R * 0.075, 30.0);
}

// Degree labels are set in pixels so that the layout's sizes hold on every device.
QFont labelFontFor(double glyph)
{
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(std::max(8, int(std::lround(glyph * 0.42))));
    return font;
}

QString degreeLabel(double longitude)
{
    const double within = Calculations::mod360(longitude) - 30.0 * Calculations::getZeichen(longitude);
    int minutes = int(within * 60.0); // truncated, as the position lists show it
    return QStringLiteral("%1°%2'")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

WheelLayout::Input ChartWheel::glyphLayoutInput() const
{
    WheelLayout::Input in;
    in.centre = m_geo.centre;
    in.rotation = m_rotation;
    // Inside the tick ring, and clear of the house labels (boxes up to 24 x 16
    // around Ra + 22).
    in.outer = m_geo.Rt - 2.0;
    in.inner = m_geo.Ra + 22.0 + 14.0;
    in.glyph = glyphEdge(m_geo.R);
    const QFontMetricsF metrics(labelFontFor(in.glyph));
    in.label = QSizeF(metrics.horizontalAdvance(QStringLiteral("00°00'")) + 2.0, metrics.height());
    const int n = planetCount(m_chart);
    in.chart = m_chart.planetPos.mid(0, n);
    if (m_partner)
        in.partner = m_partner->planetPos.mid(0, planetCount(*m_partner));
    return in;
}

QPointF ChartWheel::glyphCentre(int body, bool partner) const
{
    for (const WheelLayout::Glyph &g : glyphLayout().glyphs) {
        if (g.body == body && g.partner == partner)
            return g.centre;
    }
    return QPointF();
}

WheelLayout::Result ChartWheel::glyphLayout() const
{
    if (!modernLayout())
        return WheelLayout::compute(glyphLayoutInput());
    // The columns' glyphs as the glyphs of the wheel, the rest of each column
    // as its label, so the hit tests and the lists see one layout.
    const WheelColumns::Result columns = columnLayout();
    WheelLayout::Result result;
    result.glyph = columns.glyph;
    result.chartRadius = columns.chartOuter - columns.glyph / 2.0;
    result.partnerRadius = columns.partnerOuter > 0.0 ? columns.partnerOuter - columns.glyph / 2.0 : 0.0;
    for (const WheelColumns::Column &c : columns.columns) {
        WheelLayout::Glyph g;
        g.partner = c.partner;
        g.body = c.body;
        g.longitude = c.longitude;
        g.shown = c.shown;
        g.radius = c.outerRadius - columns.glyph / 2.0;
        g.centre = c.cellCentres.at(WheelColumns::CellGlyph);
        g.box = c.cells.at(WheelColumns::CellGlyph);
        g.labelled = true;
        g.labelCentre = c.cellCentres.at(WheelColumns::CellSign);
        const QPolygonF &first = c.cells.at(WheelColumns::CellDegree);
        const QPolygonF &last = c.cells.at(WheelColumns::CellRetrograde);
        g.labelBox = QPolygonF{first.at(0), first.at(1), last.at(2), last.at(3)};
        g.labelAngle = c.textAngle;
        result.glyphs.append(g);
    }
    return result;
}

ChartWheel::ChartWheel()
    : m_labelFont(QGuiApplication::font().family(), 10)
{}

void ChartWheel::setSettings(const AuInit &settings)
{
    m_settings = settings;
    m_palette = WheelPalette::forStyle(settings);
    m_tenRing = (settings.teilungFlags & TEILUNG_3ER) != 0;
    m_thirdRing = (settings.teilungFlags & TEILUNG_9ER) != 0;
}

void ChartWheel::setRadix(const Radix &chart)
{
    m_chart = chart;
    m_rotation = -chart.asc;
}

void ChartWheel::highlightGroup(const QList<int> &bodies)
{
    m_hlPlanet = -1;
    m_hlAspect = QPoint(-1, -1);
    m_hlTransit = QPoint(-1, -1);
    m_hlGroup = bodies;
}

void ChartWheel::highlightPlanet(int index, bool partner)
{
    m_hlGroup.clear();
    m_hlPlanet = index;
    m_hlPlanetPartner = partner;
    m_hlAspect = QPoint(-1, -1);
    m_hlTransit = QPoint(-1, -1);
}

void ChartWheel::highlightAspect(int first, int second)
{
    m_hlGroup.clear();
    m_hlPlanet = -1;
    m_hlTransit = QPoint(-1, -1);
    m_hlAspect = QPoint(first, second);
}

void ChartWheel::highlightTransitAspect(int partnerPlanet, int chartPlanet)
{
    m_hlGroup.clear();
    m_hlPlanet = -1;
    m_hlAspect = QPoint(-1, -1);
    m_hlTransit = QPoint(partnerPlanet, chartPlanet);
}

void ChartWheel::calculateRadii(const QSizeF &size)
{
    if (modernLayout()) {
        calculateModernRadii(size);
        return;
    }
    const double w = size.width();
    const double h = size.height();
    m_geo.centre = QPointF(w * 0.5, h * 0.5);
    const double R = std::min(w, h) * 0.5 - 20.0;
    double fz, fd, fn, ft, fp;
    if (m_tenRing && m_thirdRing) {
        fz = 0.882, fd = 0.824, fn = 0.765, ft = 0.735, fp = 0.677;
    } else if (m_tenRing || m_thirdRing) {
        fz = 0.882, fd = 0.824, fn = 0.824, ft = 0.794, fp = 0.734;
    } else {
        fz = 0.872, fd = 0.872, fn = 0.872, ft = 0.83, fp = 0.765;
    }
    m_geo.R = R;
    m_geo.Rz = R * fz;
    m_geo.Rd = R * fd;
    m_geo.Rn = R * fn;
    m_geo.Rt = R * ft;
    m_geo.Rp = R * fp;
    m_geo.Ra = R * 0.3;
}

QPointF ChartWheel::degreeToPoint(double longitude, double radius) const
{
    const double theta = (longitude + m_rotation + 180.0) * DEG;
    return QPointF(m_geo.centre.x() + radius * std::cos(theta), m_geo.centre.y() - radius * std::sin(theta));
}

double ChartWheel::pointToDegree(const QPointF &point) const
{
    const double theta = std::atan2(m_geo.centre.y() - point.y(), point.x() - m_geo.centre.x()) / DEG;
    return Calculations::mod360(theta - 180.0 - m_rotation);
}

QLineF ChartWheel::radialLine(double longitude, double outer, double inner) const
{
    return QLineF(degreeToPoint(longitude, outer), degreeToPoint(longitude, inner));
}

// ---------------------------------------------------------------------------
// Shared rules

int ChartWheel::planetCount(const Radix &chart)
{
    return std::max(0, int(std::min<qsizetype>(chart.anzahl, chart.planetPos.size())));
}

QList<int> ChartWheel::stackingLevels(const QList<double> &positions, int count)
{
    const int n = int(std::min<qsizetype>(count, positions.size()));
    QList<int> level(std::max(0, n), 0);
    for (int j = 1; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            if (Calculations::separation(positions.at(j), positions.at(i)) < STACK_DISTANCE)
                level[j] = std::max(level[j], level[i] + 1);
        }
    }
    return level;
}

bool ChartWheel::selectionAllows(const Selection &selection, int partnerPlanet, int chartPlanet)
{
    // Rows beyond the selection are not filtered.
    if (selection.isEmpty() || partnerPlanet >= selection.size())
        return true;
    const QList<bool> &row = selection.at(partnerPlanet);
    return chartPlanet < row.size() && row.at(chartPlanet);
}

int ChartWheel::shownAspect(const Radix &chart, const AuInit &settings, int first, int second)
{
    const int code = chart.planetAspekt(first, second);
    return code != NO_ASPECT && AspectRules::shows(settings, code, first, second) ? code : int(NO_ASPECT);
}

int ChartWheel::shownPartnerAspect(const Radix &chart, const AuInit &settings, const Selection &selection,
                                   int partnerPlanet, int chartPlanet)
{
    if (!selectionAllows(selection, partnerPlanet, chartPlanet))
        return NO_ASPECT;
    const int code = chart.partnerAspekt(partnerPlanet, chartPlanet);
    return code != NO_ASPECT && AspectRules::shows(settings, code, partnerPlanet, chartPlanet) ? code : int(NO_ASPECT);
}

QFont ChartWheel::unicodeSymbolFont(int pointSize)
{
    static const char *const CANDIDATES[] = {"Segoe UI Symbol", "Apple Symbols", "Noto Sans Symbols2", "DejaVu Sans"};
    for (const char *candidate : CANDIDATES) {
        const QString family = QString::fromLatin1(candidate);
        QFont font(family, pointSize);
        if (QFontInfo(font).family().contains(family.left(5), Qt::CaseInsensitive))
            return font;
    }
    return QFont(QStringLiteral("DejaVu Sans"), pointSize);
}

// ---------------------------------------------------------------------------
// Drawing

void ChartWheel::drawTextIn(QPainter &p, const QRectF &box, int flags, const QString &text) const
{
    if (!m_textAsPaths) {
        p.drawText(box, flags, text);
        return;
    }
    drawTextOutline(p, box, flags, text);
}

void ChartWheel::drawTextOutline(QPainter &p, const QRectF &box, int flags, const QString &text)
{
    // The glyphs' outlines, placed as drawText would place the text, filled
    // in the pen's colour: a file then shows them without the font.
    const QFont font = p.font();
    const QFontMetricsF metrics(font, p.device());
    const double width = metrics.horizontalAdvance(text);
    double x = box.center().x() - width / 2.0;
    if (flags & Qt::AlignRight)
        x = box.right() - width;
    else if (flags & Qt::AlignLeft)
        x = box.left();
    double baseline = box.center().y() - (metrics.ascent() + metrics.descent()) / 2.0 + metrics.ascent();
    if (flags & Qt::AlignBottom)
        baseline = box.bottom() - metrics.descent();
    else if (flags & Qt::AlignTop)
        baseline = box.top() + metrics.ascent();
    QPainterPath path;
    path.addText(x, baseline, font, text);
    // A centred text is centred by its outline: a glyph taken from a
    // fallback font has other metrics than the font asked for.
    if ((flags & Qt::AlignCenter) == Qt::AlignCenter && !path.isEmpty())
        path.translate(box.center() - path.boundingRect().center());
    const QColor color = p.pen().color();
    // In the device's own coordinates: the outline then needs no transform
    // of the file, which viewers read alike.
    const QPainterPath placed = p.worldTransform().map(path);
    p.save();
    p.resetTransform();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(placed);
    p.restore();
}

QFont ChartWheel::sizedForTarget(QFont font) const
{
    if (m_pointResolution > 0 && font.pointSizeF() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * m_pointResolution / 72.0))));
    return font;
}

void ChartWheel::paint(QPainter &painter, const QSizeF &size)
{
    calculateRadii(size);
    if (modernLayout()) {
        paintModern(painter, size);
        return;
    }

    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    PaintFonts fonts;
    const QFont symbolFont = unicodeSymbolFont(18);
    fonts.symbolFamily = symbolFont.family();
    fonts.sign = provider.hasLegacyFont() ? provider.getSymbolFont(18) : symbolFont;
    fonts.tenRing = fonts.sign;
    fonts.tenRing.setPointSize(11);
    if (provider.hasLegacyFont()) {
        fonts.thirdRing = provider.getSymbolFont(9);
    } else {
        fonts.thirdRing = fonts.sign;
        fonts.thirdRing.setPointSize(9);
    }
    fonts.sign = sizedForTarget(fonts.sign);
    fonts.tenRing = sizedForTarget(fonts.tenRing);
    fonts.thirdRing = sizedForTarget(fonts.thirdRing);
    fonts.label = sizedForTarget(m_labelFont);

    painter.save();
    drawRadix(painter);
    drawZodiacSigns(painter, fonts);
    drawDegreeMarks(painter);
    drawHouses(painter, fonts);
    if (m_partnerHouses)
        drawPartnerHouses(painter, fonts);
    drawPlanets(painter, fonts);
    drawAspects(painter);
    if (m_aspectCircle)
        drawAspectCircle(painter);
    painter.restore();
}

void ChartWheel::drawRadix(QPainter &p) const
{
    const QPointF c = m_geo.centre;
    p.setPen(Qt::NoPen);
    p.setBrush(m_palette.slot(SlotDisc));
    p.drawEllipse(c, m_geo.R, m_geo.R);

    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(m_palette.slot(SlotCircle), 2.0));
    p.drawEllipse(c, m_geo.R, m_geo.R);

    p.setPen(linePen(m_palette.slot(SlotCircle), 1.0));
    p.drawEllipse(c, m_geo.Rz, m_geo.Rz);
    if (m_tenRing)
        p.drawEllipse(c, m_geo.Rd, m_geo.Rd);
    if (m_thirdRing)
        p.drawEllipse(c, m_geo.Rn, m_geo.Rn);
    p.drawEllipse(c, m_geo.Rt, m_geo.Rt);
    p.drawEllipse(c, m_geo.Ra, m_geo.Ra);
}

void ChartWheel::drawZodiacSigns(QPainter &p, const PaintFonts &fonts) const
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();

    QVarLengthArray<QLineF, 12> bounds;
    for (int i = 0; i < 12; ++i)
        bounds.append(radialLine(30.0 * i, m_geo.R, m_geo.Rd));
    p.setPen(linePen(m_palette.slot(SlotCircle), 1.0));
    p.drawLines(bounds.constData(), int(bounds.size()));

    p.setFont(fonts.sign);
    const double signRadius = (m_geo.R + m_geo.Rz) / 2.0;
    for (int i = 0; i < 12; ++i) {
        p.setPen(m_palette.slot(SlotFire + mod12(i) % 4));
        drawTextIn(p, boxAround(degreeToPoint(30.0 * i + 15.0, signRadius), 24, 24), Qt::AlignCenter,
                   provider.sternzeichenSymbol(i));
    }

    const double start = m_chart.teilungStart;
    // A sign index kept in a qint8 field, never a character.
    const int s0 = m_chart.teilungZeichen; // NOLINT(bugprone-signed-char-misuse)

    if (m_tenRing) {
        p.setFont(fonts.tenRing);
        const double r = m_geo.Rz - (m_geo.Rz - m_geo.Rd) / 2.0;
        for (int n = 0; n < 18; ++n) {
            const int sign = mod12(s0 + n / 3 + 4 * (n % 3));
            const double lon = start + 10.0 * n + 5.0;
            for (int half = 0; half < 2; ++half) {
                const int s = mod12(sign + 6 * half);
                p.setPen(m_palette.slot(SlotFire + mod12(s) % 4));
                drawTextIn(p, boxAround(degreeToPoint(lon + 180.0 * half, r), 16, 16), Qt::AlignCenter,
                           provider.sternzeichenSymbol(s));
            }
        }
    }

    if (m_thirdRing) {
        p.setFont(fonts.thirdRing);
        const double outer = m_tenRing ? m_geo.Rd : m_geo.Rz;
        const double r = outer - (outer - m_geo.Rn) / 2.0;
        int g = 0;
        switch (s0) {
        case 1:
        case 5:
        case 9: g = 9; break;
        case 3:
        case 7:
        case 11: g = 3; break;
        case 2:
        case 6:
        case 10: g = 6; break;
        default: g = 0; break;
        }
        for (int n = 0; n < 54; ++n) {
            const double lon = start + 10.0 / 3.0 * n + 5.0 / 3.0;
            for (int half = 0; half < 2; ++half) {
                const int s = (g + 6 * half) % 12;
                p.setPen(m_palette.slot(SlotFire + mod12(s) % 4));
                drawTextIn(p, boxAround(degreeToPoint(lon + 180.0 * half, r), 12, 12), Qt::AlignCenter,
                           QString::fromUtf8(STERNZEICHEN_SYMBOLS[s]));
            }
            g = (g + 1) % 12;
        }
    }
}

void ChartWheel::drawDegreeMarks(QPainter &p) const
{
    QVarLengthArray<QLineF, 512> lines;
    for (int i = 0; i < 12; ++i)
        lines.append(radialLine(30.0 * i, m_geo.R, m_geo.Rd));
    if (m_tenRing) {
        for (int j = 0; j < 36; ++j) {
            if (j % 3 != 0)
                lines.append(radialLine(10.0 * j, m_geo.Rz, m_geo.Rd));
        }
    }
    if (m_thirdRing) {
        const double outer = m_tenRing ? m_geo.Rd : m_geo.Rz;
        for (int k = 0; k < 108; ++k)
            lines.append(radialLine(10.0 / 3.0 * k, outer, m_geo.Rn));
    }
    const double inner = m_thirdRing ? m_geo.Rn : (m_tenRing ? m_geo.Rd : m_geo.Rz);
    for (int k = 0; k < 180; ++k)
        lines.append(radialLine(2.0 * k, inner, m_geo.Rt));
    p.setPen(linePen(m_palette.slot(SlotCircle), 1.0));
    p.drawLines(lines.constData(), int(lines.size()));
}

void ChartWheel::drawHouses(QPainter &p, const PaintFonts &fonts) const
{
    // A chart without its twelve cusps draws no houses at all.
    if (m_chart.hausPos.size() < HOUSE_COUNT)
        return;
    const QList<double> &cusp = m_chart.hausPos;

    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const bool axis = i % 3 == 0;
        p.setPen(axis ? linePen(m_palette.slot(SlotAxis), 2.0) : linePen(m_palette.slot(SlotCusp), 1.0));
        p.drawLine(radialLine(cusp.at(i), axis ? m_geo.R : m_geo.Rz, m_geo.Ra));
    }

    p.setFont(fonts.label);
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const double d = Calculations::minDist(cusp.at(i), cusp.at((i + 1) % HOUSE_COUNT));
        const QPointF at = degreeToPoint(Calculations::mod360(cusp.at(i) + 0.25 * d), m_geo.Ra + 22.0);
        QString text = Names::angle(i);
        double width = 16.0;
        switch (i) {
        case 0:
        case 6: width = 24.0; break;
        case 9: width = 20.0; break;
        default: break;
        }
        if (text.isEmpty())
            text = QString::number(i + 1);
        p.setPen(i % 3 == 0 ? m_palette.slot(SlotAxis) : m_palette.slot(SlotText));
        drawTextIn(p, boxAround(at, width, 16.0), Qt::AlignCenter, text);
    }
}

void ChartWheel::drawPartnerHouses(QPainter &p, const PaintFonts &fonts) const
{
    if (!m_partner || m_partner->hausPos.size() < HOUSE_COUNT)
        return;
    // Dashed in the partner's colour across the sign ring, so they stand
    // apart from the birth chart's cusps, which run inside it.
    const QColor color = m_palette.slot(SlotPartnerPlanet);
    p.setFont(fonts.label);
    const QFontMetricsF metrics(fonts.label);
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const bool axis = i % 3 == 0;
        const double cusp = m_partner->hausPos.at(i);
        p.setPen(linePen(color, axis ? 2.0 : 1.0, Qt::DashLine));
        p.drawLine(radialLine(cusp, m_geo.R + (axis ? 4.0 : 0.0), m_geo.Rz));
        if (!axis)
            continue;
        // The angle's name just outside the wheel, in the margin around it.
        const QString text = Names::angle(i);
        const double width = metrics.horizontalAdvance(text) + 2.0;
        const double height = metrics.height();
        const QPointF unit = degreeToPoint(cusp, 1.0) - m_geo.centre;
        const double reach = std::fabs(unit.x()) * width / 2.0 + std::fabs(unit.y()) * height / 2.0;
        p.setPen(color);
        drawTextIn(p, boxAround(degreeToPoint(cusp, m_geo.R + 4.0 + reach), width, height), Qt::AlignCenter, text);
    }
}

void ChartWheel::drawGlyph(QPainter &p, const PaintFonts &fonts, const WheelLayout::Glyph &glyph, double edge,
                           const QColor &color, bool highlighted, bool retrograde) const
{
    const QPointF centre = glyph.centre;
    QColor textColor = color;
    if (highlighted) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_palette.highlightFill());
        p.drawEllipse(centre, edge / 2.0 + 3.0, edge / 2.0 + 3.0);
        p.setBrush(Qt::NoBrush);
        if (m_palette.lightensHighlight())
            textColor = color.lighter(150);
    }
    p.setPen(textColor);
    if (glyph.body >= 0 && glyph.body < BODY_COUNT) {
        QFont font(fonts.symbolFamily);
        font.setPixelSize(std::max(6, int(edge * (retrograde ? 0.72 : 0.8))));
        p.setFont(font);
        drawTextIn(p, boxAround(centre, edge, edge), Qt::AlignCenter,
                   ZentaFontProvider::instance().planetSymbol(glyph.body));
    }
    if (retrograde) {
        // Inside the glyph's square, at its lower right, so it takes no room of its neighbours.
        QFont font = m_labelFont;
        font.setPixelSize(std::max(7, int(edge * 0.45)));
        p.setFont(font);
        drawTextIn(p, QRectF(centre.x(), centre.y(), edge / 2.0, edge / 2.0), Qt::AlignRight | Qt::AlignBottom,
                   ZentaFontProvider::instance().retrogradeSymbol());
    }
    if (glyph.labelled) {
        p.setFont(labelFontFor(edge));
        p.save();
        p.translate(glyph.labelCentre);
        p.rotate(glyph.labelAngle);
        const QRectF box = glyph.labelBox.boundingRect();
        const double w = std::max(box.width(), box.height());
        drawTextIn(p, QRectF(-w / 2.0, -w / 2.0, w, w), Qt::AlignCenter, degreeLabel(glyph.longitude));
        p.restore();
    }
}

void ChartWheel::drawPlanets(QPainter &p, const PaintFonts &fonts) const
{
    if (m_chart.planetPos.isEmpty())
        return;
    const WheelLayout::Result layout = glyphLayout();
    const double edge = layout.glyph;

    // A chart planet computed as a transit chart is drawn like a partner planet.
    auto drawnAsPartner = [this](const WheelLayout::Glyph &g) {
        return g.partner || (m_chart.planetTyp.value(g.body) & PLANET_TRANSIT) != 0;
    };

    // The true degree: a tic through the degree ring, then a line on to the
    // glyph wherever the spreading has put it.
    for (const WheelLayout::Glyph &g : layout.glyphs) {
        p.setPen(linePen(m_palette.slot(drawnAsPartner(g) ? SlotPartnerTic : SlotTic), 1.0));
        const QPointF tickEnd = degreeToPoint(g.longitude, m_geo.Rt);
        p.drawLine(QLineF(degreeToPoint(g.longitude, m_geo.Rz), tickEnd));
        p.drawLine(QLineF(tickEnd, degreeToPoint(g.shown, g.radius + edge / 2.0)));
    }

    for (const WheelLayout::Glyph &g : layout.glyphs) {
        const int i = g.body;
        if (!g.partner) {
            const bool asPartner = drawnAsPartner(g);
            const bool highlighted = (i == m_hlPlanet && !m_hlPlanetPartner) || i == m_hlAspect.x() ||
                                     i == m_hlAspect.y() || i == m_hlTransit.y() || m_hlGroup.contains(i);
            const QColor color = asPartner ? m_palette.slot(SlotPartnerPlanet) : m_palette.body(i);
            const bool retro = (m_chart.planetTyp.value(i) & PLANET_RETROGRADE) != 0;
            drawGlyph(p, fonts, g, edge, color, highlighted, retro);
        } else {
            const bool highlighted = (i == m_hlPlanet && m_hlPlanetPartner) || i == m_hlTransit.x();
            // The partner's own motion decides its retrograde mark.
            const bool retro = (m_partner->planetTyp.value(i) & PLANET_RETROGRADE) != 0;
            drawGlyph(p, fonts, g, edge, m_palette.slot(SlotPartnerPlanet), highlighted, retro);
        }
    }
}

QPen ChartWheel::aspectPenFor(int code, double a, double b) const
{
    return m_palette.aspectPen(code, AspectRules::orb(a, b, code));
}

void ChartWheel::drawAspectLine(QPainter &p, double a, double b) const
{
    p.drawLine(QLineF(degreeToPoint(a, m_geo.Ra), degreeToPoint(b, m_geo.Ra)));
}

QPen ChartWheel::highlightPen(int code) const
{
    // The aspect's own colour, lightened and wide; outside every aspect the
    // palette falls back to the text colour.
    return linePen(m_palette.slot(WheelPalette::aspectColorSlot(code)).lighter(150), 4.0);
}

void ChartWheel::drawAspects(QPainter &p) const
{
    if (m_chart.planetAspekte.isEmpty())
        return;
    const int n = planetCount(m_chart);
    const int stride = m_chart.anzahl;
    const bool matrixComplete = m_chart.planetAspekte.size() >= stride * stride;

    if (m_showPartnerAspects && m_partner) {
        const int pn = planetCount(*m_partner);
        for (int i = 0; i < pn; ++i) {
            for (int j = 0; j < n; ++j) {
                const int code = shownPartnerAspect(m_chart, m_settings, m_selection, i, j);
                if (code == NO_ASPECT || QPoint(i, j) == m_hlTransit)
                    continue;
                p.setPen(aspectPenFor(code, m_partner->planetPos.at(i), m_chart.planetPos.at(j)));
                drawAspectLine(p, m_partner->planetPos.at(i), m_chart.planetPos.at(j));
            }
        }
    } else if (matrixComplete) {
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const int code = shownAspect(m_chart, m_settings, i, j);
                if (code == NO_ASPECT || QPoint(i, j) == m_hlAspect || QPoint(j, i) == m_hlAspect)
                    continue;
                p.setPen(aspectPenFor(code, m_chart.planetPos.at(i), m_chart.planetPos.at(j)));
                drawAspectLine(p, m_chart.planetPos.at(i), m_chart.planetPos.at(j));
            }
        }
    }

    if (m_hlAspect.x() >= 0 && m_hlAspect.y() >= 0 && !m_showPartnerAspects && matrixComplete) {
        const int lo = std::min(m_hlAspect.x(), m_hlAspect.y());
        const int hi = std::max(m_hlAspect.x(), m_hlAspect.y());
        if (hi < n) {
            const int code = m_chart.planetAspekt(lo, hi);
            if (code != NO_ASPECT) {
                p.setPen(highlightPen(code));
                drawAspectLine(p, m_chart.planetPos.at(lo), m_chart.planetPos.at(hi));
            }
        }
    }

    if (!m_hlGroup.isEmpty() && !m_showPartnerAspects && matrixComplete) {
        for (int a = 0; a < m_hlGroup.size(); ++a) {
            for (int b = a + 1; b < m_hlGroup.size(); ++b) {
                const int i = m_hlGroup.at(a);
                const int j = m_hlGroup.at(b);
                const int code = i < n && j < n ? m_chart.planetAspekt(i, j) : int(NO_ASPECT);
                if (code == NO_ASPECT)
                    continue;
                p.setPen(highlightPen(code));
                drawAspectLine(p, m_chart.planetPos.at(i), m_chart.planetPos.at(j));
            }
        }
    }

    const int hp = m_hlTransit.x();
    const int hc = m_hlTransit.y();
    if (hp >= 0 && hc >= 0 && m_partner && hp < m_partner->planetPos.size() && hc < n) {
        // The pair is coloured by the aspect the chart's partner aspects give
        // it, as the lists name it; a pair without one is drawn in the text colour.
        p.setPen(highlightPen(m_chart.partnerAspekt(hp, hc)));
        drawAspectLine(p, m_partner->planetPos.at(hp), m_chart.planetPos.at(hc));
    }
}

void ChartWheel::drawAspectCircle(QPainter &p) const
{
    p.setPen(linePen(m_palette.slot(SlotCircle), 2.0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(m_geo.centre, m_geo.Ra, m_geo.Ra);
}

// ---------------------------------------------------------------------------
// Hit tests

bool ChartWheel::findPlanetAtPoint(const QPointF &point, int &index, bool &partner) const
{
    index = -1;
    partner = false;
    if (m_chart.planetPos.isEmpty())
        return false;
    // A glyph is hit inside its square (its label is not part of it); the
    // closest centre wins, and on a tie the chart body before the partner's.
    const WheelLayout::Result layout = glyphLayout();
    double best = std::numeric_limits<double>::max();
    for (const WheelLayout::Glyph &g : layout.glyphs) {
        if (!g.box.containsPoint(point, Qt::OddEvenFill))
            continue;
        const double e = QLineF(point, g.centre).length();
        if (e < best) {
            index = g.body;
            partner = g.partner;
            best = e;
        }
    }
    return index >= 0;
}

int ChartWheel::findHouseAtPoint(const QPointF &point) const
{
    if (m_chart.hausPos.isEmpty())
        return -1;
    const double lon = pointToDegree(point);
    const double r = QLineF(point, m_geo.centre).length();
    if (r < 0.7 * m_geo.Ra || r > m_geo.R + 12.0)
        return -1;
    int found = -1;
    double best = std::numeric_limits<double>::max();
    const int houses = int(std::min<qsizetype>(HOUSE_COUNT, m_chart.hausPos.size()));
    for (int h = 0; h < houses; ++h) {
        const double d = std::fabs(Calculations::minDist(lon, m_chart.hausPos.at(h)));
        if (d < best) {
            best = d;
            found = h;
        }
    }
    return best <= HOUSE_HIT_DEGREES ? found : -1;
}

bool ChartWheel::findAspectAtPoint(const QPointF &point, int &first, int &second, bool &partner) const
{
    first = second = -1;
    partner = false;
    double best = std::numeric_limits<double>::max();
    const int n = planetCount(m_chart);

    auto consider = [&](double a, double b, int i, int j, bool isPartner) {
        const double e = distanceToSegment(point, degreeToPoint(a, m_geo.Ra), degreeToPoint(b, m_geo.Ra));
        if (e < ASPECT_HIT_DISTANCE && e < best) {
            first = i;
            second = j;
            partner = isPartner;
            best = e;
        }
    };

    if (m_showPartnerAspects && m_partner) {
        // Only the partner aspects the wheel draws can be hit: same selection,
        // same partner-aspect table. An undrawn pair under the pointer is an empty spot.
        const int pn = planetCount(*m_partner);
        for (int i = 0; i < pn; ++i) {
            for (int j = 0; j < n; ++j) {
                if (shownPartnerAspect(m_chart, m_settings, m_selection, i, j) == NO_ASPECT)
                    continue;
                consider(m_partner->planetPos.at(i), m_chart.planetPos.at(j), i, j, true);
            }
        }
    } else if (m_chart.planetAspekte.size() >= m_chart.anzahl * m_chart.anzahl) {
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                if (shownAspect(m_chart, m_settings, i, j) == NO_ASPECT)
                    continue;
                consider(m_chart.planetPos.at(i), m_chart.planetPos.at(j), i, j, false);
            }
        }
    }
    return first >= 0 && second >= 0;
}

} // namespace zenta
