#include "WheelPalette.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "Radix.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

// A table of the settings, completed from the built-in one where it is short
// (the file reader always gives all slots; a record built by hand may not).
QList<QColor> fullTable(const QList<QColor> &table, const QColor *defaults)
{
    QList<QColor> colors = table.mid(0, COLOR_SLOTS);
    for (qsizetype i = colors.size(); i < COLOR_SLOTS; ++i)
        colors.append(defaults[i]);
    return colors;
}

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

WheelPalette::WheelPalette()
    : WheelPalette(screen(AuInit()))
{}

WheelPalette WheelPalette::screen(const AuInit &settings)
{
    WheelPalette palette(Screen);
    palette.m_slots = fullTable(settings.bildschirmFarben, sColorDefault);
    palette.m_bodyFallback = palette.m_slots.at(SlotPlanet);
    // A body without a valid colour of its own takes the planet slot.
    for (const QColor &color : settings.planetFarben)
        palette.m_bodies.append(color.isValid() ? color : palette.m_bodyFallback);
    return palette;
}

WheelPalette WheelPalette::print(const AuInit &settings)
{
    WheelPalette palette(Print);
    palette.m_slots = fullTable(settings.druckFarben, pColorDefault);
    palette.m_bodyFallback = palette.m_slots.at(SlotPlanet);
    return palette;
}

WheelPalette WheelPalette::contrast(const AuInit &settings)
{
    WheelPalette palette = screen(settings);
    palette.m_kind = Contrast;
    palette.m_aspectWidth = 1.5;
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        QColor &c = palette.m_slots[i];
        switch (i) {
        case SlotDisc: c = Qt::white; break;
        case SlotText:
        case SlotAxis: c = Qt::black; break;
        case SlotCircle: c = QColor(64, 64, 64); break;
        case SlotCusp: c = QColor(96, 96, 96); break;
        // The four element colours are set apart on white by choice, not
        // darkened from the screen's.
        case SlotFire: c = QColor(190, 0, 0); break;
        case SlotFire + 1: c = QColor(0, 110, 0); break;
        case SlotFire + 2: c = QColor(140, 95, 0); break;
        case SlotFire + 3: c = QColor(0, 0, 170); break;
        default: c = readableOnWhite(c); break;
        }
    }
    // Bodies are darkened from their screen colours; the fallback from the
    // screen's planet slot, as the slot itself is.
    for (QColor &c : palette.m_bodies)
        c = readableOnWhite(c);
    palette.m_bodyFallback = readableOnWhite(palette.m_bodyFallback);
    return palette;
}

WheelPalette WheelPalette::modern(const AuInit &settings, bool dark)
{
    WheelPalette palette(dark ? ModernDark : Modern);
    const QColor disc = dark ? QColor(30, 33, 39) : QColor(252, 251, 247);
    auto readable = [&disc](const QColor &c) { return readableOn(c, disc); };
    // Tints of the sign ring: fire, earth, air, water.
    const QColor lightFills[4] = {{248, 218, 208}, {221, 234, 208}, {244, 236, 200}, {210, 226, 242}};
    const QColor darkFills[4] = {{74, 42, 38}, {44, 62, 40}, {72, 64, 31}, {34, 53, 74}};
    const QColor elements[4] = {{190, 40, 30}, {50, 110, 30}, {150, 100, 0}, {30, 80, 160}};
    for (int e = 0; e < 4; ++e)
        palette.m_elementFills.append(dark ? darkFills[e] : lightFills[e]);

    palette.m_slots = fullTable({}, sColorDefault);
    for (int i = 0; i < COLOR_SLOTS; ++i)
        palette.m_slots[i] = readable(palette.m_slots.at(i));
    const QColor ink = dark ? QColor(235, 235, 230) : QColor(34, 34, 38);
    const QColor line = dark ? QColor(170, 172, 178) : QColor(88, 90, 96);
    palette.m_slots[SlotDisc] = disc;
    for (int e = 0; e < 4; ++e) {
        // Readable on the element's own field as on the disc.
        const QColor onFill = readableOn(elements[e], palette.m_elementFills.at(e));
        palette.m_slots[SlotFire + e] = readable(onFill);
    }
    palette.m_slots[SlotText] = ink;
    palette.m_slots[SlotCircle] = line;
    palette.m_slots[SlotAxis] = ink;
    palette.m_slots[SlotTic] = line;
    palette.m_slots[SlotPartnerTic] = readable(QColor(0, 110, 140));
    palette.m_slots[SlotPlanet] = ink;
    palette.m_slots[SlotPartnerPlanet] = readable(QColor(0, 110, 140));
    palette.m_slots[SlotCusp] = line;
    // Aspects: conjunction, sextile, square, trine, opposition, semi-sextile, quincunx.
    palette.m_slots[aspectColorSlot(0)] = readable(QColor(150, 110, 0));
    palette.m_slots[aspectColorSlot(60)] = readable(QColor(30, 110, 200));
    palette.m_slots[aspectColorSlot(90)] = readable(QColor(210, 40, 40));
    palette.m_slots[aspectColorSlot(120)] = readable(QColor(30, 110, 200));
    palette.m_slots[aspectColorSlot(180)] = readable(QColor(210, 40, 40));
    palette.m_slots[aspectColorSlot(30)] = readable(QColor(40, 140, 70));
    palette.m_slots[aspectColorSlot(150)] = readable(QColor(40, 140, 70));
    // The bodies keep the colours the settings give them, made readable on the disc.
    palette.m_bodyFallback = ink;
    for (const QColor &c : settings.planetFarben)
        palette.m_bodies.append(c.isValid() ? readable(c) : ink);
    palette.m_aspectWidth = 1.2;
    return palette;
}

bool WheelPalette::systemIsDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette system = QGuiApplication::palette();
    return system.color(QPalette::Window).lightness() < system.color(QPalette::WindowText).lightness();
}

WheelPalette WheelPalette::ofKind(Kind kind, const AuInit &settings)
{
    switch (kind) {
    case Print: return print(settings);
    case Contrast: return contrast(settings);
    case Modern: return modern(settings, false);
    case ModernDark: return modern(settings, true);
    case Screen: break;
    }
    return screen(settings);
}

WheelPalette WheelPalette::forStyle(const AuInit &settings)
{
    return forStyle(settings, systemIsDark());
}

WheelPalette WheelPalette::forStyle(const AuInit &settings, bool dark)
{
    switch (settings.radixStil) {
    case RADIX_STIL_KONTRAST: return contrast(settings);
    case RADIX_STIL_MODERN: return modern(settings, dark);
    default: break;
    }
    return screen(settings);
}

QColor WheelPalette::body(int index) const
{
    return index >= 0 ? m_bodies.value(index, m_bodyFallback) : m_bodyFallback;
}

QColor WheelPalette::element(int sign) const
{
    return slot(SlotFire + ((sign % 12) + 12) % 12 % 4);
}

QColor WheelPalette::elementFill(int sign) const
{
    return m_elementFills.value(((sign % 12) + 12) % 12 % 4);
}

bool WheelPalette::isMajorAspect(int code)
{
    switch (code) {
    case 0:
    case 60:
    case 90:
    case 120:
    case 180: return true;
    default: return false;
    }
}

QPen WheelPalette::aspectPen(int code, double orb) const
{
    if (!isModern())
        return aspectPen(code);
    // Exact: three times as wide as at an orb of eight degrees or more.
    const double tightness = std::clamp(1.0 - std::fabs(orb) / 8.0, 0.0, 1.0);
    const double width = m_aspectWidth * (0.7 + 1.4 * tightness);
    return QPen(QBrush(slot(aspectColorSlot(code))), width, isMajorAspect(code) ? Qt::SolidLine : Qt::DashLine,
                Qt::FlatCap, Qt::BevelJoin);
}

QPen WheelPalette::aspectPen(int code) const
{
    Qt::PenStyle style = Qt::SolidLine;
    switch (code) {
    case 30: style = Qt::DotLine; break;
    case 60: style = Qt::DashLine; break;
    case 120: style = Qt::DashDotLine; break;
    case 150: style = Qt::DashDotDotLine; break;
    default: break;
    }
    QPen pen(QBrush(slot(aspectColorSlot(code))), m_aspectWidth, style, Qt::SquareCap, Qt::BevelJoin);
    // The minor kinds in short dashes, unlike every stored kind's line.
    if (AspectRules::isMinor(code))
        pen.setDashPattern({3.0, 3.0});
    return pen;
}

QColor WheelPalette::highlightFill() const
{
    // On the white disc of high contrast a faint yellow would vanish.
    return QColor(255, 255, 0, m_kind == Contrast ? 140 : 80);
}

int WheelPalette::aspectColorSlot(int code)
{
    switch (code) {
    case 0: return 13;
    case 30: return 18;
    case 60: return 14;
    case 90: return 15;
    case 120: return 16;
    case 150: return 19;
    case 180: return 17;
    // The minor kinds have no colour of their own in the legacy tables: the
    // square's family takes the square's, the quintiles the sextile's.
    case 45:
    case 135: return 15;
    case 72:
    case 144: return 14;
    default: return SlotText;
    }
}

QColor WheelPalette::readableOnWhite(const QColor &color)
{
    // Contrast ratio (1.05) / (L + 0.05) of at least 4.5 against white.
    QColor c = color.toRgb();
    for (int step = 0; step < 40 && luminance(c) > 1.05 / 4.5 - 0.05; ++step)
        c = QColor(int(c.red() * 0.85), int(c.green() * 0.85), int(c.blue() * 0.85));
    return c;
}

QColor WheelPalette::readableOn(const QColor &color, const QColor &ground)
{
    QColor c = color.toRgb();
    const bool lightGround = luminance(ground) > 0.18;
    for (int step = 0; step < 60 && contrastRatio(c, ground) < 4.5; ++step) {
        if (lightGround)
            c = QColor(int(c.red() * 0.9), int(c.green() * 0.9), int(c.blue() * 0.9));
        else
            c = QColor(std::min(255, c.red() + (255 - c.red()) / 8 + 1),
                       std::min(255, c.green() + (255 - c.green()) / 8 + 1),
                       std::min(255, c.blue() + (255 - c.blue()) / 8 + 1));
    }
    return c;
}

QString WheelPalette::kindId(Kind kind)
{
    switch (kind) {
    case Print: return QStringLiteral("print");
    case Contrast: return QStringLiteral("contrast");
    case Modern: return QStringLiteral("modern");
    case ModernDark: return QStringLiteral("modern-dark");
    case Screen: break;
    }
    return QStringLiteral("screen");
}

bool WheelPalette::kindFromId(const QString &id, Kind &kind)
{
    for (Kind k : {Screen, Print, Contrast}) {
        if (id.compare(kindId(k), Qt::CaseInsensitive) == 0) {
            kind = k;
            return true;
        }
    }
    return false;
}

} // namespace zenta
