// The modern style of the chart wheel: a light disc, the sign ring tinted by
// element, a degree scale, every body in a radial column, the aspects inside
// a wide inner circle.
#include "ChartWheel.h"

#include "Calculations.h"
#include "Names.h"
#include "ZentaFontProvider.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <cmath>

namespace zenta {

namespace {

constexpr double GLYPH_CELL = 1.45; // glyph cell edge per pixel of column text

QPen modernPen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(QBrush(color), width, style, Qt::FlatCap, Qt::BevelJoin);
}

// Degree and minute within the sign, truncated as the position lists show them.
void degreeAndMinute(double longitude, int &degree, int &minute)
{
    const double within = Calculations::mod360(longitude) - 30.0 * Calculations::getZeichen(longitude);
    const int minutes = int(within * 60.0);
    degree = minutes / 60;
    minute = minutes % 60;
}

// Text angle along the ring at a screen angle, never upside down.
double uprightAngle(double longitude, double rotation)
{
    double angle = 90.0 - Calculations::mod360(longitude + rotation + 180.0);
    while (angle >= 90.0)
        angle -= 180.0;
    while (angle < -90.0)
        angle += 180.0;
    return angle;
}

double rimTextPixels(double R)
{
    return qBound(7.0, R * 0.042, 18.0);
}

} // namespace

void ChartWheel::drawTurned(QPainter &p, const QPointF &centre, double angle, double box, const QString &text) const
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    drawTextIn(p, QRectF(-box / 2.0, -box / 2.0, box, box), Qt::AlignCenter, text);
    p.restore();
}

QFont ChartWheel::modernTextFont(double pixels) const
{
    QFont font(QGuiApplication::font().family());
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

QFont ChartWheel::modernSymbolFont(double pixels) const
{
    QFont font = unicodeSymbolFont(12);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    return font;
}

void ChartWheel::calculateModernRadii(const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    m_geo.centre = QPointF(w * 0.5, h * 0.5);
    const double half = std::min(w, h) * 0.5;
    // Room outside the sign ring for the angles' degrees: a line of their
    // text, at least 7 pixels high, and its distance from the ring.
    const double margin = qBound(16.0, half * 0.07, 44.0);
    const double R = half - margin;
    // Two rings of columns take room from the sign ring and the aspect
    // circle, which keeps at least 40 % of the radius.
    const bool twoRings = m_partner != nullptr;
    m_geo.R = R;
    m_geo.Rz = R * (twoRings ? 0.9 : 0.88);
    m_geo.Rd = m_geo.Rz;
    m_geo.Rn = m_geo.Rz;
    m_geo.Rt = m_geo.Rz - R * 0.045;
    m_geo.Rp = m_geo.Rt;
    m_geo.Ra = R * (twoRings ? 0.4 : 0.42);
    m_geo.Rh = m_geo.Ra + R * (twoRings ? 0.06 : 0.07);
}

WheelColumns::Input ChartWheel::columnLayoutInput() const
{
    WheelColumns::Input in;
    in.centre = m_geo.centre;
    in.rotation = m_rotation;
    in.outer = m_geo.Rt;
    in.leader = std::max(4.0, m_geo.R * 0.03);
    in.inner = m_geo.Rh + 2.0;
    in.largestText = m_geo.R * 0.055;
    in.smallestText = 4.0;
    const QFontMetricsF metrics(modernTextFont(100.0));
    const double widest =
        std::max(metrics.horizontalAdvance(QStringLiteral("00°")), metrics.horizontalAdvance(QStringLiteral("00'")));
    in.textWidth = widest / 100.0 + 0.1;
    in.glyphEdge = GLYPH_CELL;
    if (m_chart.hausPos.size() >= HOUSE_COUNT) {
        for (int i = 0; i < HOUSE_COUNT; i += 3)
            in.axes.append(m_chart.hausPos.at(i));
    }
    in.chart = m_chart.planetPos.mid(0, planetCount(m_chart));
    if (m_partner)
        in.partner = m_partner->planetPos.mid(0, planetCount(*m_partner));
    return in;
}

WheelColumns::Result ChartWheel::columnLayout() const
{
    return WheelColumns::compute(columnLayoutInput());
}

QList<ChartWheel::RimLabel> ChartWheel::rimLabels() const
{
    QList<RimLabel> labels;
    if (m_chart.hausPos.size() < HOUSE_COUNT)
        return labels;
    const QFontMetricsF metrics(modernTextFont(rimTextPixels(m_geo.R)));
    const double height = metrics.height();
    const double radius = m_geo.R + 3.0 + height / 2.0;
    QList<double> at;
    QList<double> half; // half a label's width, in degrees along the rim
    for (int i = 0; i < HOUSE_COUNT; i += 3) {
        RimLabel label;
        label.house = i;
        const double cusp = m_chart.hausPos.at(i);
        int degree = 0;
        int minute = 0;
        degreeAndMinute(cusp, degree, minute);
        label.text = QStringLiteral("%1 %2°%3'")
                         .arg(Names::angle(i))
                         .arg(degree, 2, 10, QLatin1Char('0'))
                         .arg(minute, 2, 10, QLatin1Char('0'));
        labels.append(label);
        at.append(cusp);
        half.append((metrics.horizontalAdvance(label.text) + 2.0) / 2.0 / radius * 180.0 / M_PI);
    }
    // Angles close together (ASC beside MC near the polar circles) would
    // write one label over the other: each pair too close is pushed apart
    // about its middle, until every label has its room.
    constexpr double GAP_DEGREES = 1.0;
    for (int round = 0; round < 50; ++round) {
        bool moved = false;
        for (int a = 0; a < at.size(); ++a) {
            for (int b = a + 1; b < at.size(); ++b) {
                const double need = half.at(a) + half.at(b) + GAP_DEGREES;
                const double apart = std::fabs(Calculations::minDist(at.at(a), at.at(b)));
                if (apart >= need - 1e-9)
                    continue;
                // Forward from a to b, or backward.
                const double sign = Calculations::mod360(at.at(b) - at.at(a)) <= 180.0 ? 1.0 : -1.0;
                const double push = (need - apart) / 2.0 + 1e-6;
                at[a] = Calculations::mod360(at.at(a) - sign * push);
                at[b] = Calculations::mod360(at.at(b) + sign * push);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    for (int k = 0; k < labels.size(); ++k) {
        RimLabel &label = labels[k];
        const double width = 2.0 * half.at(k) * M_PI / 180.0 * radius;
        label.centre = degreeToPoint(at.at(k), radius);
        label.angle = uprightAngle(at.at(k), m_rotation);
        const double theta = (at.at(k) + m_rotation + 180.0) * M_PI / 180.0;
        const QPointF u(std::cos(theta), -std::sin(theta));
        const QPointF t(std::sin(theta), std::cos(theta));
        const QPointF c = label.centre;
        label.box << c + u * height / 2.0 + t * width / 2.0 << c + u * height / 2.0 - t * width / 2.0
                  << c - u * height / 2.0 - t * width / 2.0 << c - u * height / 2.0 + t * width / 2.0;
    }
    return labels;
}

void ChartWheel::paintModern(QPainter &p, const QSizeF &size) const
{
    p.save();
    drawModernRings(p, size);
    drawModernSigns(p);
    drawModernScale(p);
    drawModernHouses(p);
    drawModernPartnerCusps(p);
    drawModernColumns(p);
    drawAspects(p);
    if (m_aspectCircle)
        drawAspectCircle(p);
    p.restore();
}

void ChartWheel::drawModernRings(QPainter &p, const QSizeF &size) const
{
    const QPointF c = m_geo.centre;
    // The disc reaches into the margin, so the angles' degrees stand on it.
    const double disc = std::min(size.width(), size.height()) * 0.5 - 1.0;
    p.setPen(Qt::NoPen);
    p.setBrush(m_palette.slot(SlotDisc));
    p.drawEllipse(c, disc, disc);

    // The sign fields, tinted by element.
    for (int sign = 0; sign < 12; ++sign) {
        const QColor fill = m_palette.elementFill(sign);
        if (!fill.isValid())
            continue;
        QPainterPath field;
        const double start = 30.0 * sign;
        field.moveTo(degreeToPoint(start, m_geo.R));
        for (int k = 1; k <= 30; ++k)
            field.lineTo(degreeToPoint(start + k, m_geo.R));
        for (int k = 30; k >= 0; --k)
            field.lineTo(degreeToPoint(start + k, m_geo.Rz));
        field.closeSubpath();
        p.setBrush(fill);
        p.drawPath(field);
    }

    p.setBrush(Qt::NoBrush);
    const QColor line = m_palette.slot(SlotCircle);
    p.setPen(modernPen(line, 1.5));
    p.drawEllipse(c, m_geo.R, m_geo.R);
    p.setPen(modernPen(line, 1.0));
    p.drawEllipse(c, m_geo.Rz, m_geo.Rz);
    p.drawEllipse(c, m_geo.Rt, m_geo.Rt);
    p.drawEllipse(c, m_geo.Rh, m_geo.Rh);
    p.drawEllipse(c, m_geo.Ra, m_geo.Ra);
    if (m_partner) {
        // The border between the partner's ring and the chart's.
        const WheelColumns::Result columns = columnLayout();
        const double between = (columns.chartMark + columns.partnerInner) / 2.0;
        QColor faint = line;
        faint.setAlphaF(0.5);
        p.setPen(modernPen(faint, 1.0));
        p.drawEllipse(c, between, between);
    }
}

void ChartWheel::drawModernSigns(QPainter &p) const
{
    QVarLengthArray<QLineF, 12> bounds;
    for (int i = 0; i < 12; ++i)
        bounds.append(radialLine(30.0 * i, m_geo.R, m_geo.Rz));
    p.setPen(modernPen(m_palette.slot(SlotCircle), 1.0));
    p.drawLines(bounds.constData(), int(bounds.size()));

    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const double depth = m_geo.R - m_geo.Rz;
    QFont font = provider.hasLegacyFont() ? provider.getSymbolFont(12) : modernSymbolFont(12);
    font.setPixelSize(std::max(6, int(depth * 0.72)));
    p.setFont(font);
    const double radius = (m_geo.R + m_geo.Rz) / 2.0;
    for (int i = 0; i < 12; ++i) {
        p.setPen(m_palette.element(i));
        drawTurned(p, degreeToPoint(30.0 * i + 15.0, radius), 0.0, depth * 1.4, provider.sternzeichenSymbol(i));
    }
}

void ChartWheel::drawModernScale(QPainter &p) const
{
    const double depth = m_geo.Rz - m_geo.Rt;
    QVarLengthArray<QLineF, 360> fine;
    QVarLengthArray<QLineF, 72> coarse;
    for (int d = 0; d < 360; ++d) {
        if (d % 10 == 0)
            coarse.append(radialLine(d, m_geo.Rz, m_geo.Rt));
        else if (d % 5 == 0)
            coarse.append(radialLine(d, m_geo.Rz, m_geo.Rz - depth * 0.6));
        else
            fine.append(radialLine(d, m_geo.Rz, m_geo.Rz - depth * 0.35));
    }
    p.setPen(modernPen(m_palette.slot(SlotTic), 0.7));
    p.drawLines(fine.constData(), int(fine.size()));
    p.setPen(modernPen(m_palette.slot(SlotTic), 1.0));
    p.drawLines(coarse.constData(), int(coarse.size()));
}

void ChartWheel::drawModernHouses(QPainter &p) const
{
    if (m_chart.hausPos.size() < HOUSE_COUNT)
        return;
    const QList<double> &cusp = m_chart.hausPos;
    QColor cuspLine = m_palette.slot(SlotCusp);
    cuspLine.setAlphaF(0.55);
    // Other cusps leave the columns' band free, so no text stands on a line:
    // they cross the house numbers' ring and the room under the degree scale.
    const WheelColumns::Result columns = columnLayout();
    const double upperEnd = columns.partnerOuter > 0.0 ? columns.partnerOuter : columns.chartOuter;
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        if (i % 3 == 0)
            continue;
        p.setPen(modernPen(cuspLine, 1.0));
        p.drawLine(radialLine(cusp.at(i), m_geo.Rt, upperEnd));
        p.drawLine(radialLine(cusp.at(i), m_geo.Rh, m_geo.Ra));
    }
    for (int i = 0; i < HOUSE_COUNT; i += 3) {
        p.setPen(modernPen(m_palette.slot(SlotAxis), 2.0));
        p.drawLine(radialLine(cusp.at(i), m_geo.R + 2.0, m_geo.Ra));
    }

    const double depth = m_geo.Rh - m_geo.Ra;
    p.setPen(m_palette.slot(SlotText));
    for (const HouseNumber &number : houseNumbers()) {
        p.setFont(modernTextFont(number.pixels));
        drawTurned(p, number.centre, 0.0, depth * 2.0, QString::number(number.house + 1));
    }

    p.setFont(modernTextFont(rimTextPixels(m_geo.R)));
    for (const RimLabel &label : rimLabels()) {
        const QRectF box = label.box.boundingRect();
        p.setPen(m_palette.slot(SlotAxis));
        drawTurned(p, label.centre, label.angle, std::max(box.width(), box.height()) + 4.0, label.text);
    }
}

QList<ChartWheel::HouseNumber> ChartWheel::houseNumbers() const
{
    QList<HouseNumber> numbers;
    if (m_chart.hausPos.size() < HOUSE_COUNT)
        return numbers;
    const QList<double> &cusp = m_chart.hausPos;
    const double depth = m_geo.Rh - m_geo.Ra;
    const double radius = (m_geo.Ra + m_geo.Rh) / 2.0;
    const double largest = std::max(6.0, depth * 0.55);
    const double smallest = std::min(largest, 5.0);
    const double toDegrees = 180.0 / M_PI / radius;
    // Width of the widest number per pixel of text, and the room kept from
    // each axis line and between numbers, in pixels.
    const QFontMetricsF metrics(modernTextFont(100.0));
    const double perPixel = metrics.horizontalAdvance(QStringLiteral("00")) / 100.0;
    const double clearance = 3.0;
    const double gapPixels = 2.0;
    // Each quadrant's three numbers share the room between its axes: in the
    // middle of their houses where that is free, moved apart where houses
    // are narrow, smaller where the quadrant is narrow, and only as many as
    // fit at the smallest size where it is narrower still (near the polar
    // circles), the widest houses first.
    for (int q = 0; q < HOUSE_COUNT; q += 3) {
        const double start = cusp.at(q);
        const double span = Calculations::mod360(cusp.at((q + 3) % HOUSE_COUNT) - start);
        const double low = clearance * toDegrees;
        const double room = span - 2.0 * low;
        const auto need = [&](double pixels, int count) {
            return (count * pixels * perPixel + (count - 1) * gapPixels) * toDegrees;
        };
        double pixels = largest;
        if (need(pixels, 3) > room)
            pixels = std::max(smallest, largest * room / need(largest, 3));
        int count = 3;
        while (count > 0 && need(pixels, count) > room)
            --count;
        QList<int> houses{q, q + 1, q + 2};
        std::stable_sort(houses.begin(), houses.end(), [&](int a, int b) {
            return Calculations::mod360(cusp.at((a + 1) % HOUSE_COUNT) - cusp.at(a)) >
                   Calculations::mod360(cusp.at((b + 1) % HOUSE_COUNT) - cusp.at(b));
        });
        houses = houses.mid(0, count);
        std::sort(houses.begin(), houses.end());
        if (houses.isEmpty())
            continue;
        const double width = pixels * perPixel * toDegrees;
        QList<double> middles;
        for (int h : houses) {
            const double from = Calculations::mod360(cusp.at(h) - start);
            const double to = h % 3 == 2 ? span : Calculations::mod360(cusp.at(h + 1) - start);
            middles.append((from + to) / 2.0);
        }
        const QList<double> shown = WheelColumns::spreadWithin(middles, low + width / 2.0, span - low - width / 2.0,
                                                               width + gapPixels * toDegrees);
        const QFontMetricsF sized(modernTextFont(pixels));
        for (int k = 0; k < houses.size(); ++k) {
            HouseNumber number;
            number.house = houses.at(k);
            number.pixels = pixels;
            number.centre = degreeToPoint(start + shown.at(k), radius);
            const QString text = QString::number(number.house + 1);
            const QSizeF size(sized.horizontalAdvance(text), sized.ascent());
            number.box = QRectF(number.centre - QPointF(size.width() / 2.0, size.height() / 2.0), size);
            numbers.append(number);
        }
    }
    return numbers;
}

void ChartWheel::drawModernPartnerCusps(QPainter &p) const
{
    if (!m_partner || m_partner->hausPos.size() < HOUSE_COUNT)
        return;
    // Short dashed ticks across the degree scale, in the partner's colour
    // (dashed as in every style: the outer chart's cusps); its angles wider.
    const QColor color = m_palette.slot(SlotPartnerPlanet);
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const bool axis = i % 3 == 0;
        QPen pen = modernPen(color, axis ? 2.5 : 1.5);
        pen.setDashPattern({2.0, 1.0});
        p.setPen(pen);
        p.drawLine(radialLine(m_partner->hausPos.at(i), m_geo.Rz + (axis ? 3.0 : 0.0), m_geo.Rt));
    }
}

void ChartWheel::drawModernColumns(QPainter &p) const
{
    if (m_chart.planetPos.isEmpty())
        return;
    const WheelColumns::Result layout = columnLayout();
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const QFont text = modernTextFont(layout.text);
    const QFont glyphFont = modernSymbolFont(layout.glyph * 0.82);
    QFont signFont = provider.hasLegacyFont() ? provider.getSymbolFont(12) : modernSymbolFont(12);
    signFont.setPixelSize(std::max(1, int(std::lround(layout.text * 1.05))));
    const double cellBox = layout.glyph * 2.0;

    auto bodyColor = [this](const WheelColumns::Column &c) {
        if (c.partner || (m_chart.planetTyp.value(c.body) & PLANET_TRANSIT) != 0)
            return m_palette.slot(SlotPartnerPlanet);
        return m_palette.body(c.body);
    };

    // The true degree: a mark on its ring, and a line on to the column.
    for (const WheelColumns::Column &c : layout.columns) {
        const double mark = c.partner ? layout.partnerMark : layout.chartMark;
        const QColor color = bodyColor(c);
        p.setPen(modernPen(color, 1.5));
        p.drawLine(radialLine(c.longitude, mark, mark - 2.5));
        p.setPen(modernPen(color, 0.8));
        p.drawLine(QLineF(degreeToPoint(c.longitude, mark - 2.5), degreeToPoint(c.shown, c.outerRadius)));
    }

    for (const WheelColumns::Column &c : layout.columns) {
        const Radix &owner = c.partner ? *m_partner : m_chart;
        const QColor color = bodyColor(c);
        const bool highlighted = c.partner
                                     ? ((c.body == m_hlPlanet && m_hlPlanetPartner) || c.body == m_hlTransit.x())
                                     : ((c.body == m_hlPlanet && !m_hlPlanetPartner) || c.body == m_hlAspect.x() ||
                                        c.body == m_hlAspect.y() || c.body == m_hlTransit.y());
        if (highlighted) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_palette.highlightFill());
            p.drawPolygon(c.box);
            p.setBrush(Qt::NoBrush);
        }
        int degree = 0;
        int minute = 0;
        degreeAndMinute(c.longitude, degree, minute);
        p.setPen(color);
        p.setFont(glyphFont);
        if (c.body >= 0 && c.body < BODY_COUNT)
            drawTurned(p, c.cellCentres.at(WheelColumns::CellGlyph), 0.0, cellBox, provider.planetSymbol(c.body));
        p.setFont(text);
        p.setPen(m_palette.slot(SlotText));
        drawTurned(p, c.cellCentres.at(WheelColumns::CellDegree), c.textAngle, cellBox,
                   QStringLiteral("%1°").arg(degree, 2, 10, QLatin1Char('0')));
        p.setFont(signFont);
        const int sign = Calculations::getZeichen(c.longitude);
        p.setPen(m_palette.element(sign));
        drawTurned(p, c.cellCentres.at(WheelColumns::CellSign), 0.0, cellBox, provider.sternzeichenSymbol(sign));
        p.setFont(text);
        p.setPen(m_palette.slot(SlotText));
        drawTurned(p, c.cellCentres.at(WheelColumns::CellMinute), c.textAngle, cellBox,
                   QStringLiteral("%1'").arg(minute, 2, 10, QLatin1Char('0')));
        if ((owner.planetTyp.value(c.body) & PLANET_RETROGRADE) != 0) {
            p.setPen(color);
            drawTurned(p, c.cellCentres.at(WheelColumns::CellRetrograde), c.textAngle, cellBox, QStringLiteral("R"));
        }
    }
}

} // namespace zenta
