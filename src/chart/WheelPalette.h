#pragma once

#include <QColor>
#include <QList>
#include <QPen>
#include <QString>

namespace zenta {

struct AuInit;

// Slots of the colour tables with a use on the wheel. Aspects take slots 13
// to 19 (WheelPalette::aspectColorSlot); the chart tab's lists use more.
enum WheelSlot : int {
    SlotDisc = 0,
    SlotFire = 1, // fire, earth, air, water: slots 1 to 4
    SlotText = 5,
    SlotCircle = 6,
    SlotAxis = 7,
    SlotTic = 8,
    SlotPartnerTic = 9,
    SlotPlanet = 10,
    SlotPartnerPlanet = 11,
    SlotCusp = 12,
};

// The colours the chart wheel is drawn in: one colour per slot of the
// settings' colour tables, one per body, and the few drawing choices that
// belong to a look (aspect line width, how a highlighted glyph stands out).
// ChartWheel draws every target through one palette, so the screen, an
// exported file and the printout differ only in palette and device.
class WheelPalette
{
public:
    enum Kind {
        // The screen colours of the settings; bodies in their planet colours.
        Screen,
        // The print colours of the settings. That table has one colour for
        // chart bodies (slot 10): the planet colours are screen colours, and a
        // printout in the print table's colours shows every body in it.
        Print,
        // Black structure on a white disc; every other colour of the screen
        // table darkened until it reads on white.
        Contrast,
        // The modern look: a light disc, the sign ring tinted by element,
        // every glyph and label colour readable on the disc.
        Modern,
        // The same on a dark disc, for a system in dark colours.
        ModernDark,
    };

    // The built-in screen colours.
    WheelPalette();

    static WheelPalette screen(const AuInit &settings);
    static WheelPalette print(const AuInit &settings);
    static WheelPalette contrast(const AuInit &settings);
    static WheelPalette ofKind(Kind kind, const AuInit &settings);
    static WheelPalette modern(const AuInit &settings, bool dark);
    // The look the settings choose for the screen and for exported pictures:
    // the wheel style picks the screen colours, high contrast or the modern
    // colours, these dark when the system's palette is.
    static WheelPalette forStyle(const AuInit &settings);
    static WheelPalette forStyle(const AuInit &settings, bool dark);
    // Whether the application's palette is a dark one.
    static bool systemIsDark();

    Kind kind() const { return m_kind; }

    // Colour of a slot of the colour tables; an invalid colour for an index
    // outside them.
    QColor slot(int index) const { return m_slots.value(index); }
    // Colour of a chart body's glyph.
    QColor body(int index) const;
    // Colour of a sign's symbol, by its element.
    QColor element(int sign) const;
    // Fill of a sign's field on the sign ring; invalid when the look has none.
    QColor elementFill(int sign) const;
    bool isModern() const { return m_kind == Modern || m_kind == ModernDark; }
    // Pen of an aspect line: slot and style by aspect code.
    QPen aspectPen(int code) const;
    // Pen of an aspect line of the modern look: solid for the major kinds,
    // dashed for the minor ones, wider the tighter the orb (degrees). Other
    // looks keep their pen by code.
    QPen aspectPen(int code, double orb) const;
    static bool isMajorAspect(int code);
    // Fill behind a highlighted glyph, and whether the glyph itself is lightened.
    QColor highlightFill() const;
    bool lightensHighlight() const { return m_kind != Contrast; }

    static int aspectColorSlot(int code);
    // Darkens a colour until it reads on white (contrast ratio 4.5 or more).
    static QColor readableOnWhite(const QColor &color);
    // Darkens (on a light ground) or lightens (on a dark one) a colour until
    // its contrast ratio against the ground reaches 4.5.
    static QColor readableOn(const QColor &color, const QColor &ground);

    // The names of the kinds on the command line: "screen", "print", "contrast".
    static QString kindId(Kind kind);
    static bool kindFromId(const QString &id, Kind &kind);

private:
    explicit WheelPalette(Kind kind)
        : m_kind(kind)
    {}

    Kind m_kind = Screen;
    QList<QColor> m_slots;
    QList<QColor> m_bodies;
    QList<QColor> m_elementFills;
    QColor m_bodyFallback;
    double m_aspectWidth = 1.0;
};

} // namespace zenta
