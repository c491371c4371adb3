#pragma once

#include <QString>

namespace zenta {

// Number of house systems, by the code stored in a chart (0 = Koch .. 13 = no houses).
constexpr int HOUSE_SYSTEM_COUNT = 14;

// The one table of the names the program shows for bodies, signs, aspect
// kinds, houses, angles, house systems, chart types and chart techniques. The source texts are German and are
// translated in the context Names::CONTEXT. Indices identify things; these
// names are for display only, so machine-readable output keeps keys of its own.
class Names
{
public:
    // The translation context of every name in the table.
    static constexpr const char *CONTEXT = "Names";

    enum Kind {
        Body,        // index scheme of Radix.h: 0..9 planets, 10 node, 11 Lilith, 12 Chiron, 13..16 asteroids
        Sign,        // 0 = Widder .. 11 = Fische
        Aspect,      // aspect kind index: 0°, 30°, 60°, 90°, 120°, 150°, 180°, then 45°, 135°, 72°, 144°
        House,       // 0 = house 1 (ASC) .. 11
        HouseSystem, // by house-system code
        HouseSystemShort, // the same, abbreviated for window and tab titles
        Angle,            // 0 = ASC, 1 = IC, 2 = DSC, 3 = MC (the cusps of houses 1, 4, 7, 10)
        ChartType,        // by the chart-type code a chart stores (HoroTyp 0..2, legacy codes 3..5)
        ChartTechnique,   // by chart technique: 0 = Radix, 1 = Sekundärprogression .. 6 = Davison
    };
    static constexpr int KIND_COUNT = ChartTechnique + 1;

    // How many names the kind has.
    static int count(Kind kind);
    // The German source text, or nullptr outside 0..count(kind)-1.
    static const char *source(Kind kind, int index);
    // The name in the installed language; empty outside the range, so each
    // caller keeps its own fallback.
    static QString name(Kind kind, int index);

    static QString body(int body) { return name(Body, body); }
    static QString sign(int sign) { return name(Sign, sign); }
    static QString aspect(int kind) { return name(Aspect, kind); }
    static QString house(int house) { return name(House, house); }
    static QString houseSystem(int code) { return name(HouseSystem, code); }
    static QString houseSystemShort(int code) { return name(HouseSystemShort, code); }
    static QString chartType(int code) { return name(ChartType, code); }
    static QString technique(int technique) { return name(ChartTechnique, technique); }

    // The abbreviation of the angle on the cusp of house index 0, 3, 6 or 9
    // ("ASC", "IC", "DSC", "MC"); empty for every other house.
    static QString angle(int house);

    // The aspect kind of an exact angle (0, 30, ..., 180, 45, 135, 72, 144), or -1.
    static int aspectKind(int angle);
    // The name of the aspect kind with this angle; empty for other angles.
    static QString aspectAt(int angle) { return aspect(aspectKind(angle)); }

    // The body's astrological symbol (Unicode), empty outside the scheme.
    static QString bodySymbol(int body);
    // "☉ Sonne": symbol and name, for body lists in dialogs.
    static QString bodyWithSymbol(int body);
};

} // namespace zenta
