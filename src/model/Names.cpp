#include "Names.h"

#include "Radix.h"

#include <QCoreApplication>
#include <iterator>

namespace zenta {

namespace {

// QT_TRANSLATE_NOOP needs the context as a literal; it must equal Names::CONTEXT.
const char *const BODIES[] = {
    QT_TRANSLATE_NOOP("Names", "Sonne"),      QT_TRANSLATE_NOOP("Names", "Mond"),
    QT_TRANSLATE_NOOP("Names", "Merkur"),     QT_TRANSLATE_NOOP("Names", "Venus"),
    QT_TRANSLATE_NOOP("Names", "Mars"),       QT_TRANSLATE_NOOP("Names", "Jupiter"),
    QT_TRANSLATE_NOOP("Names", "Saturn"),     QT_TRANSLATE_NOOP("Names", "Uranus"),
    QT_TRANSLATE_NOOP("Names", "Neptun"),     QT_TRANSLATE_NOOP("Names", "Pluto"),
    QT_TRANSLATE_NOOP("Names", "Mondknoten"), QT_TRANSLATE_NOOP("Names", "Lilith"),
    QT_TRANSLATE_NOOP("Names", "Chiron"),     QT_TRANSLATE_NOOP("Names", "Ceres"),
    QT_TRANSLATE_NOOP("Names", "Pallas"),     QT_TRANSLATE_NOOP("Names", "Juno"),
    QT_TRANSLATE_NOOP("Names", "Vesta"),
};

const char *const SIGNS[] = {
    QT_TRANSLATE_NOOP("Names", "Widder"),     QT_TRANSLATE_NOOP("Names", "Stier"),
    QT_TRANSLATE_NOOP("Names", "Zwillinge"),  QT_TRANSLATE_NOOP("Names", "Krebs"),
    QT_TRANSLATE_NOOP("Names", "Löwe"),       QT_TRANSLATE_NOOP("Names", "Jungfrau"),
    QT_TRANSLATE_NOOP("Names", "Waage"),      QT_TRANSLATE_NOOP("Names", "Skorpion"),
    QT_TRANSLATE_NOOP("Names", "Schütze"),    QT_TRANSLATE_NOOP("Names", "Steinbock"),
    QT_TRANSLATE_NOOP("Names", "Wassermann"), QT_TRANSLATE_NOOP("Names", "Fische"),
};

const char *const ASPECTS[] = {
    QT_TRANSLATE_NOOP("Names", "Konjunktion"),
    QT_TRANSLATE_NOOP("Names", "Halbsextil"),
    QT_TRANSLATE_NOOP("Names", "Sextil"),
    QT_TRANSLATE_NOOP("Names", "Quadrat"),
    QT_TRANSLATE_NOOP("Names", "Trigon"),
    QT_TRANSLATE_NOOP("Names", "Quincunx"),
    QT_TRANSLATE_NOOP("Names", "Opposition"),
    QT_TRANSLATE_NOOP("Names", "Halbquadrat"),
    QT_TRANSLATE_NOOP("Names", "Anderthalbquadrat"),
    QT_TRANSLATE_NOOP("Names", "Quintil"),
    QT_TRANSLATE_NOOP("Names", "Biquintil"),
};

// The four angles carry their point's name, abbreviated as in ANGLES.
const char *const HOUSES[] = {
    QT_TRANSLATE_NOOP("Names", "Haus 1 (ASC)"), QT_TRANSLATE_NOOP("Names", "Haus 2"),
    QT_TRANSLATE_NOOP("Names", "Haus 3"),       QT_TRANSLATE_NOOP("Names", "Haus 4 (IC)"),
    QT_TRANSLATE_NOOP("Names", "Haus 5"),       QT_TRANSLATE_NOOP("Names", "Haus 6"),
    QT_TRANSLATE_NOOP("Names", "Haus 7 (DSC)"), QT_TRANSLATE_NOOP("Names", "Haus 8"),
    QT_TRANSLATE_NOOP("Names", "Haus 9"),       QT_TRANSLATE_NOOP("Names", "Haus 10 (MC)"),
    QT_TRANSLATE_NOOP("Names", "Haus 11"),      QT_TRANSLATE_NOOP("Names", "Haus 12"),
};

// Ascendant, imum coeli, descendant, medium coeli: the cusps of houses 1, 4, 7, 10.
const char *const ANGLES[] = {
    QT_TRANSLATE_NOOP("Names", "ASC"),
    QT_TRANSLATE_NOOP("Names", "IC"),
    QT_TRANSLATE_NOOP("Names", "DSC"),
    QT_TRANSLATE_NOOP("Names", "MC"),
};
constexpr int ANGLE_COUNT = int(std::size(ANGLES));
constexpr int HOUSES_PER_ANGLE = HOUSE_COUNT / ANGLE_COUNT;

// By stored chart-type code. Codes 3..5 come from settings and chart records
// of the older file format; the program computes only 0..2 itself.
const char *const CHART_TYPES[] = {
    QT_TRANSLATE_NOOP("Names", "Radix"),   QT_TRANSLATE_NOOP("Names", "Synastrie"),
    QT_TRANSLATE_NOOP("Names", "Transit"), QT_TRANSLATE_NOOP("Names", "Composit"),
    QT_TRANSLATE_NOOP("Names", "Combine"), QT_TRANSLATE_NOOP("Names", "Direkt"),
};
constexpr int CHART_TYPE_COUNT = int(std::size(CHART_TYPES));

// By chart technique. "Radix" and "Composit" are the same texts as the chart
// types, so each has one translation.
const char *const TECHNIQUES[] = {
    QT_TRANSLATE_NOOP("Names", "Radix"),
    QT_TRANSLATE_NOOP("Names", "Sekundärprogression"),
    QT_TRANSLATE_NOOP("Names", "Solarbogen-Direktion"),
    QT_TRANSLATE_NOOP("Names", "Solar"),
    QT_TRANSLATE_NOOP("Names", "Lunar"),
    QT_TRANSLATE_NOOP("Names", "Composit"),
    QT_TRANSLATE_NOOP("Names", "Davison"),
    QT_TRANSLATE_NOOP("Names", "Relocation"),
    QT_TRANSLATE_NOOP("Names", "Harmonische"),
};
constexpr int TECHNIQUE_NAME_COUNT = int(std::size(TECHNIQUES));

// The spelling of the house-system choice in the chart-type dialog.
const char *const HOUSE_SYSTEMS[] = {
    QT_TRANSLATE_NOOP("Names", "Koch"),           QT_TRANSLATE_NOOP("Names", "Placidus"),
    QT_TRANSLATE_NOOP("Names", "Äqual (ASC)"),    QT_TRANSLATE_NOOP("Names", "Äqual (MC)"),
    QT_TRANSLATE_NOOP("Names", "Ganze Zeichen"),  QT_TRANSLATE_NOOP("Names", "Topozentrisch"),
    QT_TRANSLATE_NOOP("Names", "Campanus"),       QT_TRANSLATE_NOOP("Names", "Meridian"),
    QT_TRANSLATE_NOOP("Names", "Regiomontanus"),  QT_TRANSLATE_NOOP("Names", "Porphyry"),
    QT_TRANSLATE_NOOP("Names", "Porphyry (neu)"), QT_TRANSLATE_NOOP("Names", "Morinus"),
    QT_TRANSLATE_NOOP("Names", "Alcabitius"),     QT_TRANSLATE_NOOP("Names", "Keine Häuser"),
};

// Abbreviations of the same, for a chart's title; a name that is short
// already stays whole and so shares its translation with the long form.
const char *const HOUSE_SYSTEMS_SHORT[] = {
    QT_TRANSLATE_NOOP("Names", "Koch"),         QT_TRANSLATE_NOOP("Names", "Placidus"),
    QT_TRANSLATE_NOOP("Names", "Äqual"),        QT_TRANSLATE_NOOP("Names", "Äqual (MC)"),
    QT_TRANSLATE_NOOP("Names", "Ganze Z."),     QT_TRANSLATE_NOOP("Names", "Topoz."),
    QT_TRANSLATE_NOOP("Names", "Campanus"),     QT_TRANSLATE_NOOP("Names", "Meridian"),
    QT_TRANSLATE_NOOP("Names", "Regiom."),      QT_TRANSLATE_NOOP("Names", "Porphyry"),
    QT_TRANSLATE_NOOP("Names", "Porph. (neu)"), QT_TRANSLATE_NOOP("Names", "Morinus"),
    QT_TRANSLATE_NOOP("Names", "Alcab."),       QT_TRANSLATE_NOOP("Names", "Keine Häuser"),
};

const char16_t *const BODY_SYMBOLS[] = {u"☉", u"☽", u"☿", u"♀", u"♂", u"♃", u"♄", u"♅", u"♆",
                                        u"♇", u"☊", u"⚸", u"⚷", u"⚳", u"⚴", u"⚵", u"⚶"};

static_assert(std::size(BODIES) == BODY_COUNT);
static_assert(std::size(BODY_SYMBOLS) == BODY_COUNT);
static_assert(std::size(SIGNS) == SIGN_COUNT);
static_assert(std::size(ASPECTS) == ALL_ASPECT_KINDS);
static_assert(std::size(HOUSES) == HOUSE_COUNT);
static_assert(std::size(HOUSE_SYSTEMS) == HOUSE_SYSTEM_COUNT);
static_assert(std::size(HOUSE_SYSTEMS_SHORT) == HOUSE_SYSTEM_COUNT);
static_assert(HOUSES_PER_ANGLE * ANGLE_COUNT == HOUSE_COUNT);

bool inRange(int index, int count)
{
    return index >= 0 && index < count;
}

} // namespace

int Names::count(Kind kind)
{
    switch (kind) {
    case Body: return BODY_COUNT;
    case Sign: return SIGN_COUNT;
    case Aspect: return ALL_ASPECT_KINDS;
    case House: return HOUSE_COUNT;
    case HouseSystem:
    case HouseSystemShort: return HOUSE_SYSTEM_COUNT;
    case Angle: return ANGLE_COUNT;
    case ChartType: return CHART_TYPE_COUNT;
    case ChartTechnique: return TECHNIQUE_NAME_COUNT;
    }
    return 0;
}

const char *Names::source(Kind kind, int index)
{
    if (!inRange(index, count(kind)))
        return nullptr;
    switch (kind) {
    case Body: return BODIES[index];
    case Sign: return SIGNS[index];
    case Aspect: return ASPECTS[index];
    case House: return HOUSES[index];
    case HouseSystem: return HOUSE_SYSTEMS[index];
    case HouseSystemShort: return HOUSE_SYSTEMS_SHORT[index];
    case Angle: return ANGLES[index];
    case ChartType: return CHART_TYPES[index];
    case ChartTechnique: return TECHNIQUES[index];
    }
    return nullptr;
}

QString Names::name(Kind kind, int index)
{
    const char *text = source(kind, index);
    if (!text)
        return QString();
    return QCoreApplication::translate(CONTEXT, text);
}

QString Names::angle(int house)
{
    if (!inRange(house, HOUSE_COUNT) || house % HOUSES_PER_ANGLE != 0)
        return QString();
    return name(Angle, house / HOUSES_PER_ANGLE);
}

int Names::aspectKind(int angle)
{
    for (int k = 0; k < ALL_ASPECT_KINDS; ++k)
        if (ALL_ASPECT_ANGLES[k] == angle)
            return k;
    return -1;
}

QString Names::bodySymbol(int body)
{
    return inRange(body, BODY_COUNT) ? QString::fromUtf16(BODY_SYMBOLS[body]) : QString();
}

QString Names::bodyWithSymbol(int body)
{
    return inRange(body, BODY_COUNT) ? bodySymbol(body) + QLatin1Char(' ') + Names::body(body) : QString();
}

} // namespace zenta
