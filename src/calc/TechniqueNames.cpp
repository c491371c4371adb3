#include "TechniqueNames.h"
#include "DateText.h"

#include "Names.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace zenta {

namespace {

// The texts keep the translation context they have always had.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ChartTechniques)
};

const char *const TECHNIQUE_IDS[TECHNIQUE_COUNT] = {"radix",        "progression",  "solar-arc",
                                                    "solar-return", "lunar-return", "composite",
                                                    "davison",      "relocation",   "harmonic"};

// The place a chart was relocated to, for a title: its name, or its
// coordinates when it has none (a point picked on the map).
QString relocatedPlace(const RadixFix &fix)
{
    const QString name = fix.ort.trimmed();
    return name.isEmpty() ? TechniqueNames::placeText(fix) : name;
}

} // namespace

QString TechniqueNames::id(Technique technique)
{
    const int i = int(technique);
    return i >= 0 && i < TECHNIQUE_COUNT ? QLatin1String(TECHNIQUE_IDS[i]) : QString();
}

bool TechniqueNames::fromId(const QString &id, Technique &technique)
{
    for (int i = 0; i < TECHNIQUE_COUNT; ++i) {
        if (id == QLatin1String(TECHNIQUE_IDS[i])) {
            technique = Technique(i);
            return true;
        }
    }
    return false;
}

QString TechniqueNames::name(Technique technique)
{
    const int i = int(technique);
    return i >= 0 && i < TECHNIQUE_COUNT ? Names::technique(i) : QString();
}

QString TechniqueNames::chartTitle(const ChartRequest &request, const ChartResult &result)
{
    auto nameOf = [](const RadixFix &person) {
        const QString name =
            QStringList{person.vorname.trimmed(), person.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
        return name.isEmpty() ? Names::chartType(HoroRadix) : name;
    };
    const auto dateOf = [](int day, int month, int year) { return DateText::date(day, month, year); };
    const QString technique = name(request.technique);
    QString person = nameOf(request.person);
    switch (request.technique) {
    case Technique::Progression:
    case Technique::SolarArc: {
        // The target date in the standard time of the birth place.
        int year = 0, month = 0, day = 0;
        double hours = 0.0;
        TimeScale::toLocal(request.targetJd, request.person.zeitzone, year, month, day, hours);
        return Text::tr("%1: %2 (%3)").arg(technique, person, dateOf(day, month, year));
    }
    case Technique::SolarReturn:
    case Technique::LunarReturn:
        return Text::tr("%1: %2 (%3)")
            .arg(technique, person, dateOf(result.chart.fix.tag, result.chart.fix.monat, result.chart.fix.jahr));
    case Technique::Composite: return Text::tr("%1: %2 / %3").arg(technique, person, nameOf(request.partner));
    case Technique::Davison:
        return Text::tr("%1: %2 / %3 (%4)")
            .arg(technique, person, nameOf(request.partner),
                 dateOf(result.chart.fix.tag, result.chart.fix.monat, result.chart.fix.jahr));
    case Technique::Relocation: return Text::tr("%1: %2 (%3)").arg(technique, person, relocatedPlace(result.chart.fix));
    case Technique::Harmonic: return Text::tr("%1 %2: %3").arg(technique).arg(request.harmonic).arg(person);
    case Technique::Radix: break;
    }
    return person;
}

QString TechniqueNames::placeText(const RadixFix &fix)
{
    QString name = fix.ort.trimmed();
    if (!fix.land.trimmed().isEmpty())
        name += QStringLiteral(" (%1)").arg(fix.land.trimmed());
    const QLocale locale;
    const QString coordinates =
        Text::tr("%1° %2, %3° %4")
            .arg(locale.toString(std::fabs(fix.laenge), 'f', 4), fix.laenge < 0 ? Text::tr("W") : Text::tr("O"),
                 locale.toString(std::fabs(fix.breite), 'f', 4), fix.breite < 0 ? Text::tr("S") : Text::tr("N"));
    return name.isEmpty() ? coordinates : name + QStringLiteral(", ") + coordinates;
}

QString TechniqueNames::returnPlaceNote(const ChartRequest &request, const ChartResult &result)
{
    if (request.technique == Technique::Relocation)
        return Text::tr("Horoskop versetzt nach: %1").arg(placeText(result.chart.fix));
    if (request.technique != Technique::SolarReturn && request.technique != Technique::LunarReturn)
        return QString();
    return Text::tr("Ort der Wiederkehr: %1").arg(placeText(result.chart.fix));
}

} // namespace zenta
