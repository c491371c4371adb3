#include "DialPicture.h"

#include "ChartWheel.h"
#include "Names.h"
#include "ZentaFontProvider.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DialPicture)
};

constexpr double PI = 3.14159265358979323846;
constexpr double FULL_CIRCLE = 360.0;
constexpr double SIGN_ARC = 30.0;
constexpr int MODALITIES = 3;

// Pale tints of the cardinal, fixed and mutable sectors: light enough that
// the scale and the labels read on them in every palette's ink.
const QColor SECTOR_TINTS[MODALITIES] = {QColor(248, 222, 214), QColor(222, 238, 214), QColor(214, 226, 246)};
const QColor POINTER_COLOUR(196, 30, 30);

const char *const URANIAN_LABELS[UranianPoints::COUNT] = {"Cu", "Ha", "Ze", "Kr", "Ap", "Ad", "Vu", "Po"};

int uranianIndex(const QString &key)
{
    for (int i = 0; i < UranianPoints::COUNT; ++i)
        if (UranianPoints::id(i) == key)
            return i;
    return -1;
}

double normalized(double angle)
{
    double a = std::fmod(angle, FULL_CIRCLE);
    if (a < 0.0)
        a += FULL_CIRCLE;
    return a >= FULL_CIRCLE ? 0.0 : a;
}

// The modality (0 cardinal, 1 fixed, 2 mutable) of a dial position, where the
// dial keeps it: on the 90° dial each third is one modality, on the 360°
// circle each sign. The 45° and 22.5° dials fold a cardinal and a fixed
// degree (or more) onto one place and have no sectors.
int modalityAt(double position, double dialSize)
{
    if (dialSize == 90.0 || dialSize == FULL_CIRCLE)
        return int(position / SIGN_ARC) % MODALITIES;
    return -1;
}

bool hasSectors(double dialSize)
{
    return dialSize == 90.0 || dialSize == FULL_CIRCLE;
}

QString modalityName(int modality)
{
    switch (modality) {
    case 0: return Text::tr("kardinal");
    case 1: return Text::tr("fix");
    default: return Text::tr("beweglich");
    }
}

// The four signs of a modality: Aries, Cancer, Libra, Capricorn for cardinal.
QString modalitySigns(int modality)
{
    QString text;
    for (int sign = modality; sign < 12; sign += MODALITIES)
        text += QString::fromUtf8(STERNZEICHEN_SYMBOLS[sign]);
    return text;
}

QString scaleNumber(double value)
{
    return QString::number(value, 'g', 4);
}

} // namespace

void DialPicture::setPoints(const QList<MidpointPoint> &inner, const QList<MidpointPoint> &outer)
{
    m_inner = inner;
    m_outer = outer;
    if (m_selected >= (m_selectedOuter ? m_outer.size() : m_inner.size()))
        m_selected = -1;
    layout();
}

void DialPicture::setDialSize(double size)
{
    if (!Midpoints::isDialSize(size))
        return;
    m_dialSize = size;
    m_pointer = Midpoints::onDial(m_pointer, m_dialSize);
    layout();
}

void DialPicture::setOrb(double orb)
{
    m_orb = std::max(0.0, orb);
}

void DialPicture::setPointer(double position)
{
    m_pointer = Midpoints::onDial(position, m_dialSize);
}

void DialPicture::setSelected(int index, bool outer)
{
    m_selected = index;
    m_selectedOuter = outer;
}

void DialPicture::setRect(const QRectF &rect)
{
    m_rect = rect;
    layout();
}

DialPicture::Geometry DialPicture::geometry() const
{
    Geometry g;
    g.centre = m_rect.center();
    g.radius = std::min(m_rect.width(), m_rect.height()) * 0.5 * 0.97;
    const double r = g.radius;
    g.rim = hasOuterRing() ? 0.82 * r : r;
    g.outerRing = 0.91 * r;
    g.band = g.rim - 0.08 * r;
    g.innerRing = g.band - 0.11 * r;
    g.glyph = std::max(9.0, 0.062 * r);
    return g;
}

double DialPicture::screenAngle(double position) const
{
    return Midpoints::onDial(position, m_dialSize) / m_dialSize * FULL_CIRCLE;
}

QPointF DialPicture::polar(const QPointF &centre, double radius, double angleDeg)
{
    const double a = angleDeg * PI / 180.0;
    return {centre.x() - radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

void DialPicture::layout()
{
    const Geometry g = geometry();
    auto anglesOf = [this](const QList<MidpointPoint> &points) {
        QList<double> angles;
        for (const MidpointPoint &p : points)
            angles.append(screenAngle(p.longitude));
        return angles;
    };
    // The gap two labels need on their ring, as an angle; a little air
    // between neighbours keeps them apart at every size.
    auto gapOn = [&g](double ring) { return ring > 0.0 ? 1.15 * g.glyph / ring * 180.0 / PI : 0.0; };
    m_innerAngles = spread(anglesOf(m_inner), gapOn(g.innerRing));
    m_outerAngles = spread(anglesOf(m_outer), gapOn(g.outerRing));
}

QList<double> DialPicture::spread(const QList<double> &angles, double minGap)
{
    const int n = int(angles.size());
    QList<double> result;
    for (double a : angles)
        result.append(normalized(a));
    if (n < 2 || minGap <= 0.0)
        return result;

    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&result](int x, int y) { return result.at(x) < result.at(y); });

    // Not enough room for all: evenly spaced in their order.
    if (n * minGap >= FULL_CIRCLE) {
        const double step = FULL_CIRCLE / n;
        const double start = result.at(order.first());
        for (int k = 0; k < n; ++k)
            result[order.at(k)] = normalized(start + k * step);
        return result;
    }

    // Cut the circle open at its widest gap, so the crowds lie on a line.
    int cut = 0;
    double widest = -1.0;
    for (int k = 0; k < n; ++k) {
        const double here = result.at(order.at(k));
        const double next = k + 1 < n ? result.at(order.at(k + 1)) : result.at(order.first()) + FULL_CIRCLE;
        if (next - here > widest) {
            widest = next - here;
            cut = (k + 1) % n;
        }
    }
    QList<double> wanted;
    QList<int> ids;
    for (int k = 0; k < n; ++k) {
        const int id = order.at((cut + k) % n);
        double a = result.at(id);
        if (!wanted.isEmpty() && a < wanted.last())
            a += FULL_CIRCLE;
        wanted.append(a);
        ids.append(id);
    }

    // Blocks of labels set minGap apart, each block centred on what its
    // members want; a block that reaches its neighbour merges with it.
    struct Block
    {
        int first = 0;
        int count = 0;
        double sum = 0.0; // of wanted[i] - (i - first) * minGap
        double start() const { return sum / count; }
    };
    QList<Block> blocks;
    for (int i = 0; i < n; ++i) {
        blocks.append({i, 1, wanted.at(i)});
        while (blocks.size() > 1) {
            const Block &prev = blocks.at(blocks.size() - 2);
            const Block &last = blocks.last();
            if (last.start() >= prev.start() + prev.count * minGap)
                break;
            Block merged = prev;
            merged.sum = prev.sum + last.sum - last.count * prev.count * minGap;
            merged.count += last.count;
            blocks.removeLast();
            blocks.last() = merged;
        }
    }
    QList<double> placed(n);
    for (const Block &b : blocks)
        for (int j = 0; j < b.count; ++j)
            placed[b.first + j] = b.start() + j * minGap;
    // The ends of the line meet again on the circle: when they crowd there,
    // space the whole circle evenly from where the first label wants to be.
    if (placed.last() - placed.first() > FULL_CIRCLE - minGap) {
        const double step = FULL_CIRCLE / n;
        for (int i = 0; i < n; ++i)
            placed[i] = placed.first() + i * step;
    }
    for (int i = 0; i < n; ++i)
        result[ids.at(i)] = normalized(placed.at(i));
    return result;
}

QPointF DialPicture::labelCentre(int index, bool outer) const
{
    const QList<double> &angles = outer ? m_outerAngles : m_innerAngles;
    if (index < 0 || index >= angles.size())
        return {};
    const Geometry g = geometry();
    return polar(g.centre, outer ? g.outerRing : g.innerRing, angles.at(index));
}

bool DialPicture::pointAt(const QPointF &pos, int &index, bool &outer) const
{
    const Geometry g = geometry();
    double best = g.glyph * 0.75;
    bool found = false;
    for (int ring = 0; ring < 2; ++ring) {
        const bool isOuter = ring == 1;
        const int count = int((isOuter ? m_outerAngles : m_innerAngles).size());
        for (int i = 0; i < count; ++i) {
            const QPointF d = labelCentre(i, isOuter) - pos;
            const double distance = std::hypot(d.x(), d.y());
            if (distance <= best) {
                best = distance;
                index = i;
                outer = isOuter;
                found = true;
            }
        }
    }
    return found;
}

bool DialPicture::onRim(const QPointF &pos) const
{
    const Geometry g = geometry();
    const QPointF d = pos - g.centre;
    const double distance = std::hypot(d.x(), d.y());
    return distance >= g.band - 0.02 * g.radius && distance <= g.radius;
}

double DialPicture::positionAt(const QPointF &pos) const
{
    const Geometry g = geometry();
    const QPointF d = pos - g.centre;
    const double angle = normalized(std::atan2(-d.x(), -d.y()) * 180.0 / PI);
    return Midpoints::onDial(angle / FULL_CIRCLE * m_dialSize, m_dialSize);
}

QString DialPicture::label(const MidpointPoint &point)
{
    if (point.body >= 0)
        return ZentaFontProvider::instance().planetSymbol(point.body);
    if (point.key == QLatin1String("asc"))
        return QStringLiteral("AS");
    if (point.key == QLatin1String("mc"))
        return QStringLiteral("MC");
    if (point.key == QLatin1String("aries"))
        return QString::fromUtf8(STERNZEICHEN_SYMBOLS[0]);
    const int u = uranianIndex(point.key);
    return u >= 0 ? QString::fromLatin1(URANIAN_LABELS[u]) : point.key;
}

QString DialPicture::name(const MidpointPoint &point)
{
    if (point.body >= 0)
        return Names::body(point.body);
    if (point.key == QLatin1String("asc"))
        return Text::tr("Aszendent");
    if (point.key == QLatin1String("mc"))
        return Text::tr("Medium Coeli");
    if (point.key == QLatin1String("aries"))
        return Text::tr("Widderpunkt");
    const int u = uranianIndex(point.key);
    return u >= 0 ? UranianPoints::name(u) : point.key;
}

void DialPicture::drawLabel(QPainter &p, const QRectF &box, int flags, const QString &text) const
{
    if (m_textAsPaths)
        ChartWheel::drawTextOutline(p, box, flags, text);
    else
        p.drawText(box, flags, text);
}

void DialPicture::paint(QPainter &painter) const
{
    if (m_rect.isEmpty())
        return;
    const Geometry g = geometry();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    paintScale(painter, g);
    paintPoints(painter, g, false);
    if (hasOuterRing())
        paintPoints(painter, g, true);
    paintPointer(painter, g);
    painter.restore();
}

void DialPicture::paintScale(QPainter &p, const Geometry &g) const
{
    const QColor ink = m_palette.slot(SlotText);
    const QColor line = m_palette.slot(SlotCircle);
    const QColor disc = m_palette.slot(SlotDisc);
    p.setPen(QPen(line, 1.0));
    p.setBrush(disc);
    p.drawEllipse(g.centre, g.radius, g.radius);
    if (hasOuterRing()) {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(g.centre, g.rim, g.rim);
    }

    // The sectors as tinted parts of the scale band.
    const QRectF rimBox(g.centre.x() - g.rim, g.centre.y() - g.rim, 2 * g.rim, 2 * g.rim);
    const QRectF bandBox(g.centre.x() - g.band, g.centre.y() - g.band, 2 * g.band, 2 * g.band);
    if (hasSectors(m_dialSize)) {
        for (double from = 0.0; from < m_dialSize; from += SIGN_ARC) {
            const int modality = modalityAt(from, m_dialSize);
            const double a0 = screenAngle(from);
            const double span = SIGN_ARC / m_dialSize * FULL_CIRCLE;
            // Qt's angles run counter-clockwise from 3 o'clock; the dial's
            // from 12 o'clock.
            QPainterPath band;
            band.arcMoveTo(rimBox, 90.0 + a0);
            band.arcTo(rimBox, 90.0 + a0, span);
            band.arcTo(bandBox, 90.0 + a0 + span, -span);
            band.closeSubpath();
            p.fillPath(band, SECTOR_TINTS[modality]);
            p.setPen(QPen(line, 1.2));
            p.drawLine(polar(g.centre, g.rim, a0), polar(g.centre, 0.22 * g.radius, a0));
        }
    }
    p.setPen(QPen(line, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(g.centre, g.rim, g.rim);
    p.drawEllipse(g.centre, g.band, g.band);

    // Ticks every degree (half degree on the small dials), longer every
    // five, and the numbers; the full circle names its signs instead.
    const double tickStep = m_dialSize <= 22.5 ? 0.5 : 1.0;
    const double depth = g.rim - g.band;
    QFont numberFont = p.font();
    numberFont.setPixelSize(std::max(7, int(depth * 0.42)));
    p.setFont(numberFont);
    const int ticks = int(std::lround(m_dialSize / tickStep));
    for (int t = 0; t < ticks; ++t) {
        const double value = t * tickStep;
        const double a = screenAngle(value);
        const bool five = std::fmod(value, 5.0) == 0.0;
        const double length = five ? 0.32 * depth : 0.16 * depth;
        p.setPen(QPen(ink, five ? 1.2 : 0.8));
        p.drawLine(polar(g.centre, g.rim, a), polar(g.centre, g.rim - length, a));
        if (m_dialSize != FULL_CIRCLE && five) {
            const QPointF c = polar(g.centre, g.rim - 0.68 * depth, a);
            const QRectF box(c.x() - depth, c.y() - depth * 0.3, 2 * depth, depth * 0.6);
            drawLabel(p, box, Qt::AlignCenter, scaleNumber(value));
        }
    }
    if (m_dialSize == FULL_CIRCLE) {
        QFont signFont = ChartWheel::unicodeSymbolFont(12);
        signFont.setPixelSize(std::max(7, int(depth * 0.5)));
        p.setFont(signFont);
        for (int sign = 0; sign < 12; ++sign) {
            const QPointF c = polar(g.centre, g.rim - 0.66 * depth, screenAngle(sign * SIGN_ARC + SIGN_ARC / 2));
            p.setPen(ink);
            drawLabel(p, QRectF(c.x() - depth, c.y() - depth * 0.4, 2 * depth, depth * 0.8), Qt::AlignCenter,
                      QString::fromUtf8(STERNZEICHEN_SYMBOLS[sign]));
        }
    }

    // The modality of each sector of the 90° dial, inside the circle where no
    // label reaches.
    if (m_dialSize == 90.0) {
        QFont font = ChartWheel::unicodeSymbolFont(12);
        font.setPixelSize(std::max(7, int(g.radius * 0.045)));
        p.setFont(font);
        QColor faint = ink;
        faint.setAlphaF(0.55);
        p.setPen(faint);
        for (int m = 0; m < MODALITIES; ++m) {
            const QPointF c = polar(g.centre, 0.42 * g.radius, screenAngle(m * SIGN_ARC + SIGN_ARC / 2));
            const double w = 0.4 * g.radius;
            const double h = w / 4;
            drawLabel(p, QRectF(c.x() - w / 2, c.y() - h, w, h), Qt::AlignCenter, modalityName(m));
            drawLabel(p, QRectF(c.x() - w / 2, c.y(), w, h), Qt::AlignCenter, modalitySigns(m));
        }
    }
}

void DialPicture::paintPoints(QPainter &p, const Geometry &g, bool outer) const
{
    const QList<MidpointPoint> &points = outer ? m_outer : m_inner;
    const QList<double> &angles = outer ? m_outerAngles : m_innerAngles;
    const QFont glyphFont = [&g] {
        QFont f = ChartWheel::unicodeSymbolFont(12);
        f.setPixelSize(std::max(8, int(g.glyph * 0.82)));
        return f;
    }();
    QFont letterFont = p.font();
    letterFont.setPixelSize(std::max(7, int(g.glyph * 0.55)));
    letterFont.setBold(true);

    const double ring = outer ? g.outerRing : g.innerRing;
    for (int i = 0; i < points.size() && i < angles.size(); ++i) {
        const MidpointPoint &point = points.at(i);
        const double exact = screenAngle(point.longitude);
        QColor colour = point.body >= 0 ? m_palette.body(point.body) : m_palette.slot(SlotCusp);
        if (outer)
            colour = m_palette.slot(SlotPartnerPlanet);
        // The exact place on the scale, and a line from it to the label.
        p.setPen(QPen(colour, 1.4));
        if (outer) {
            p.drawLine(polar(g.centre, g.rim, exact), polar(g.centre, g.rim + 0.025 * g.radius, exact));
            p.setPen(QPen(colour, 0.7));
            p.drawLine(polar(g.centre, g.rim + 0.025 * g.radius, exact),
                       polar(g.centre, ring - g.glyph * 0.55, angles.at(i)));
        } else {
            p.drawLine(polar(g.centre, g.band, exact), polar(g.centre, g.band - 0.025 * g.radius, exact));
            p.setPen(QPen(colour, 0.7));
            p.drawLine(polar(g.centre, g.band - 0.025 * g.radius, exact),
                       polar(g.centre, ring + g.glyph * 0.55, angles.at(i)));
        }
        const QPointF c = polar(g.centre, ring, angles.at(i));
        const QRectF box(c.x() - g.glyph / 2, c.y() - g.glyph / 2, g.glyph, g.glyph);
        if (i == m_selected && outer == m_selectedOuter) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_palette.highlightFill());
            p.drawEllipse(box.adjusted(-2, -2, 2, 2));
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(colour);
        p.setFont(point.body >= 0 || point.key == QLatin1String("aries") ? glyphFont : letterFont);
        drawLabel(p, box, Qt::AlignCenter, label(point));
    }
}

void DialPicture::paintPointer(QPainter &p, const Geometry &g) const
{
    const double a = screenAngle(m_pointer);
    // The orb on both sides of the pointer.
    if (m_orb > 0.0) {
        const double span = 2.0 * m_orb / m_dialSize * FULL_CIRCLE;
        QColor wedge = POINTER_COLOUR;
        wedge.setAlphaF(0.12);
        const QRectF box(g.centre.x() - g.rim, g.centre.y() - g.rim, 2 * g.rim, 2 * g.rim);
        p.setPen(Qt::NoPen);
        p.setBrush(wedge);
        p.drawPie(box, int(std::lround((90.0 + a - span / 2) * 16)), int(std::lround(span * 16)));
    }
    // The far end marks the point half the dial away: a guide in the
    // scale's ink, so that the pointer's own end stays the one in colour.
    QPen thin(m_palette.slot(SlotText), 1.0, Qt::DashLine);
    p.setPen(thin);
    p.drawLine(g.centre, polar(g.centre, g.band, a + 180.0));
    p.setPen(QPen(POINTER_COLOUR, std::max(1.5, g.radius * 0.008)));
    const QPointF tip = polar(g.centre, g.rim, a);
    p.drawLine(g.centre, tip);
    const double head = 0.04 * g.radius;
    QPolygonF arrow;
    arrow << tip << polar(g.centre, g.rim - head, a - head / g.rim * 180.0 / PI * 0.5)
          << polar(g.centre, g.rim - head, a + head / g.rim * 180.0 / PI * 0.5);
    p.setBrush(POINTER_COLOUR);
    p.drawPolygon(arrow);
    p.drawEllipse(g.centre, 0.012 * g.radius, 0.012 * g.radius);
}

} // namespace zenta
