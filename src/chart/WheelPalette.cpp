#include "WheelPalette.h"

#include "AspectRules.h"
#include "AuInit.h"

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

WheelPalette WheelPalette::ofKind(Kind kind, const AuInit &settings)
{
    switch (kind) {
    case Print: return print(settings);
    case Contrast: return contrast(settings);
    case Screen: break;
    }
    return screen(settings);
}

WheelPalette WheelPalette::forStyle(const AuInit &settings)
{
    return settings.radixStil == RADIX_STIL_KONTRAST ? contrast(settings) : screen(settings);
}

QColor WheelPalette::body(int index) const
{
    return index >= 0 ? m_bodies.value(index, m_bodyFallback) : m_bodyFallback;
}

QColor WheelPalette::element(int sign) const
{
    return slot(SlotFire + ((sign % 12) + 12) % 12 % 4);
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

QString WheelPalette::kindId(Kind kind)
{
    switch (kind) {
    case Print: return QStringLiteral("print");
    case Contrast: return QStringLiteral("contrast");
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
