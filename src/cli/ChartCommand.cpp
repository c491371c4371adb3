#include "ChartCommand.h"
#include "DateText.h"

#include "AnalysisOutput.h"
#include "AspectRules.h"
#include "AuInit.h"
#include "BatchCommand.h"
#include "BirthInput.h"
#include "BirthTimeZone.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "MethodInput.h"
#include "Names.h"
#include "Radix.h"
#include "TechniqueInput.h"
#include "TimeScale.h"
#include "ZodiacNames.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ChartCommand)
};

// The "name" of each body in the JSON output: a key for programs, so it stays
// German and spelled as it is, whatever the language or the displayed names do.
const char *const JSON_BODY_KEYS[BODY_COUNT] = {"Sonne",  "Mond",   "Merkur", "Venus", "Mars",       "Jupiter",
                                                "Saturn", "Uranus", "Neptun", "Pluto", "Mondknoten", "Lilith",
                                                "Chiron", "Ceres",  "Pallas", "Juno",  "Vesta"};

// The birth as given: its calendar and zone id from the options.
RadixFix echoed(const RadixFix &fix, const BirthOrigin &origin)
{
    RadixFix given = fix;
    if (origin.julianInput)
        given.calendar = QStringLiteral("julian");
    if (given.zoneId.isEmpty())
        given.zoneId = origin.tzId;
    return given;
}

QString chartUsage()
{
    return Text::tr(
               "Aufruf: velmora-cli chart GEBURTSDATEN [--type 0|1|2] [--json] [--data VERZ] [--ephe VERZ]\n\n"
               "Berechnet das Horoskop wie das Programm: Positionen der %1 Himmelskörper, Häuserspitzen,\n"
               "Aspekte und Aspekte zu den Häuserspitzen mit den Orben und Schaltern aus \"zentaini.dat\"\n"
               "bzw. \"default.dat\" des Daten-Verzeichnisses (eingebaute Voreinstellungen, wenn keine da sind).\n\n"
               "  --type 0|1|2          Horoskoptyp: 0 Radix (Voreinstellung), 1 Synastrie, 2 Transit;\n"
               "                        nur mit --technique radix\n\n")
               .arg(BODY_COUNT) +
           CliContext::minorAspectsHelp() + TechniqueInput::help() + MethodInput::help() + BirthInput::help() +
           Text::tr("\n  --batch DATEI|-       Geburtsdaten aus AAF, CSV oder JSON Lines (- für die Standardeingabe):\n"
                    "                        ein JSON-Horoskop je Zeile, in der Reihenfolge der Eingabe; ein\n"
                    "                        Datensatz, der nicht rechenbar ist, gibt eine Zeile mit \"error\"\n"
                    "  --threads N           Rechen-Threads für --batch (Voreinstellung: alle Prozessorkerne)\n") +
           Text::tr(
               "  --no-fixed-stars      ohne die 53 Fixsterne der Auswertung (spart bei --batch gut ein Viertel)\n");
}

} // namespace

AnalysisScope ChartCommand::analysisScope(CliContext &ctx)
{
    return ctx.has(QStringLiteral("no-fixed-stars")) ? AnalysisScope::WithoutFixedStars : AnalysisScope::Everything;
}

ChartAnalysis ChartCommand::analysis(const Radix &chart, const ChartOptions &options, AnalysisScope scope)
{
    ChartAnalysis result = analyse(chart, options, scope);
    if (scope == AnalysisScope::WithoutFixedStars)
        result.fixedStarError = Text::tr("nicht berechnet (--no-fixed-stars)");
    return result;
}

void ChartCommand::addAnalysisJson(QJsonObject &root, const ChartAnalysis &analysis, AnalysisScope scope)
{
    AnalysisOutput::addJson(root, analysis);
    if (scope == AnalysisScope::WithoutFixedStars)
        root.remove(QStringLiteral("fixedStars"));
}

QString ChartCommand::chartTypeName(int type)
{
    // The command computes only these three; any other code reads as a birth chart.
    return Names::chartType(type >= HoroRadix && type <= HoroTransit ? type : int(HoroRadix));
}

QString ChartCommand::personName(const Radix &chart)
{
    const QString name =
        QStringList{chart.fix.vorname.trimmed(), chart.fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? Text::tr("(ohne Namen)") : name;
}

bool ChartCommand::compute(CliContext &ctx, Radix &chart, const AuInit &ini, int type, CliContext::FailedPart part)
{
    ChartRequest request;
    request.chartType = type;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    ChartService service;
    const ChartService::Outcome outcome = service.computeChart(request, ini, chart);
    if (outcome.failed()) {
        ctx.calculationFailure(part, outcome.reason);
        return false;
    }
    // The aspects the window shows for the same settings, no others.
    AspectRules::keepShown(chart, ini);
    return true;
}

QJsonObject ChartCommand::toJson(const Radix &chart, const BirthOrigin *origin)
{
    const int n = chart.anzahl;
    QJsonObject root;
    root.insert(QStringLiteral("jd"), chart.jd);
    root.insert(QStringLiteral("deltaT"), chart.deltaT);
    root.insert(QStringLiteral("siderealTime"), chart.sternzeit);
    root.insert(QStringLiteral("ramc"), chart.ramc);
    root.insert(QStringLiteral("obliquity"), chart.ekliptik);
    root.insert(QStringLiteral("asc"), chart.asc);
    root.insert(QStringLiteral("mc"), chart.mc);
    root.insert(QStringLiteral("houseSystem"), int(chart.hausSystem));
    // Differs from houseSystem where Porphyry stood in (Placidus, Koch inside the polar circles).
    root.insert(QStringLiteral("houseSystemUsed"), chart.hausSystemUsed());
    root.insert(QStringLiteral("chartType"), int(chart.horoTyp));
    root.insert(QStringLiteral("zodiac"), MethodInput::zodiacJson(chart));
    if (origin)
        addOrigin(root, chart, *origin);

    QJsonArray bodies;
    for (int i = 0; i < n; ++i) {
        QJsonObject body;
        body.insert(QStringLiteral("index"), i);
        body.insert(QStringLiteral("name"), QString::fromUtf8(i < BODY_COUNT ? JSON_BODY_KEYS[i] : ""));
        body.insert(QStringLiteral("longitude"), chart.planetPos.value(i));
        body.insert(QStringLiteral("sign"), int(chart.planetZeichen.value(i)));
        body.insert(QStringLiteral("house"), int(chart.planetHaus.value(i)) + 1);
        body.insert(QStringLiteral("retrograde"), (chart.planetTyp.value(i) & PLANET_RETROGRADE) != 0);
        bodies.append(body);
    }
    root.insert(QStringLiteral("bodies"), bodies);

    QJsonArray cusps;
    for (int h = 0; h < HOUSE_COUNT; ++h)
        cusps.append(chart.hausPos.value(h));
    root.insert(QStringLiteral("cusps"), cusps);

    QJsonArray aspects;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int code = chart.planetAspekt(i, j);
            if (code == NO_ASPECT)
                continue;
            QJsonObject aspect;
            aspect.insert(QStringLiteral("body1"), i);
            aspect.insert(QStringLiteral("body2"), j);
            aspect.insert(QStringLiteral("angle"), code);
            aspect.insert(QStringLiteral("separation"), chart.planetWinkel.value(i * n + j));
            aspect.insert(QStringLiteral("orb"),
                          AspectRules::orb(chart.planetPos.value(i), chart.planetPos.value(j), code));
            aspect.insert(QStringLiteral("applying"),
                          AspectRules::applying(chart.planetPos.value(i), chart.planetSpeed.value(i),
                                                chart.planetPos.value(j), chart.planetSpeed.value(j), code));
            aspects.append(aspect);
        }
    }
    root.insert(QStringLiteral("aspects"), aspects);

    QJsonArray cuspAspects;
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            const int code = chart.hausAspekt(i, h);
            if (code == NO_ASPECT)
                continue;
            QJsonObject aspect;
            aspect.insert(QStringLiteral("body"), i);
            aspect.insert(QStringLiteral("house"), h + 1);
            aspect.insert(QStringLiteral("angle"), code);
            aspect.insert(QStringLiteral("separation"), chart.hausWinkel.value(i * HOUSE_COUNT + h));
            aspect.insert(QStringLiteral("orb"),
                          AspectRules::orb(chart.planetPos.value(i), chart.hausPos.value(h), code));
            // A cusp of the chart's moment stands still.
            aspect.insert(QStringLiteral("applying"),
                          AspectRules::applying(chart.planetPos.value(i), chart.planetSpeed.value(i),
                                                chart.hausPos.value(h), 0.0, code));
            cuspAspects.append(aspect);
        }
    }
    root.insert(QStringLiteral("cuspAspects"), cuspAspects);

    root.insert(QStringLiteral("elements"), QJsonObject{{QStringLiteral("fire"), chart.anzFeuer},
                                                        {QStringLiteral("earth"), chart.anzErde},
                                                        {QStringLiteral("air"), chart.anzLuft},
                                                        {QStringLiteral("water"), chart.anzWasser}});
    root.insert(QStringLiteral("modes"), QJsonObject{{QStringLiteral("cardinal"), chart.anzKardinal},
                                                     {QStringLiteral("fixed"), chart.anzFix},
                                                     {QStringLiteral("mutable"), chart.anzBeweglich}});
    root.insert(QStringLiteral("polarity"), QJsonObject{{QStringLiteral("masculine"), chart.anzMaennlich},
                                                        {QStringLiteral("feminine"), chart.anzWeiblich}});
    return root;
}

void ChartCommand::addOrigin(QJsonObject &root, const Radix &chart, const BirthOrigin &origin)
{
    root.insert(QStringLiteral("tz"), origin.tzId.isEmpty() ? QJsonValue() : QJsonValue(origin.tzId));
    root.insert(QStringLiteral("offsetSource"), origin.sourceName());
    root.insert(QStringLiteral("zone"), double(chart.fix.zeitzone));
    root.insert(QStringLiteral("dst"), chart.fix.sommerzeit);
}

QString ChartCommand::toText(const Radix &chart, const QString &title, const BirthOrigin *origin)
{
    const RadixFix &fix = chart.fix;
    const int n = chart.anzahl;
    short hours = 0, minutes = 0;
    Calculations::decimalToTime(fix.zeit, hours, minutes);
    const double ut = TimeScale::universalHours(chart.fix);

    QString text;
    if (title.isEmpty())
        text += Text::tr("%1 für %2\n").arg(chartTypeName(chart.horoTyp), personName(chart));
    else
        text += title + QLatin1Char('\n');
    text +=
        (title.isEmpty() ? Text::tr("Geburt: %1 %2:%3 Ortszeit, Zeitzone %4, Sommerzeit %5 (Weltzeit %6 Stunden)\n")
                         : Text::tr("Zeitpunkt: %1 %2:%3 Ortszeit, Zeitzone %4, Sommerzeit %5 (Weltzeit %6 Stunden)\n"))
            .arg(CliFormat::date(QDate(fix.jahr, fix.monat, fix.tag)))
            .arg(hours, 2, 10, QLatin1Char('0'))
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(TimeScale::formatOffset(fix.zeitzone), TimeScale::formatOffset(fix.sommerzeit),
                 CliFormat::number(ut, 4));
    if (origin) {
        const QDate date(fix.jahr, fix.monat, fix.tag);
        if (origin->julianInput || date < CalendarConversion::gregorianStart())
            text += Text::tr("Kalender: gregorianisch %1, julianisch %2\n")
                        .arg(CliFormat::date(date), DateText::date(date, QCalendar(QCalendar::System::Julian)));
        BirthOffset offset;
        offset.source = origin->source;
        offset.tzId = origin->tzId;
        offset.laenge = fix.laenge;
        offset.zeitzone = fix.zeitzone;
        offset.sommerzeit = fix.sommerzeit;
        QString from;
        if (origin->source == OffsetSource::Lmt)
            from = Text::tr("Ortszeit der Länge (%1)").arg(offset.describe());
        else if (origin->source == OffsetSource::Tz)
            from = Text::tr("berechnet aus %1").arg(origin->tzId);
        else
            from = Text::tr("angegeben");
        text += Text::tr("Zeitzone und Sommerzeit: %1 (gesamt %2)\n")
                    .arg(from, TimeScale::formatOffset(fix.zeitzone + fix.sommerzeit));
    }
    QString place = fix.ort.trimmed();
    if (!fix.land.trimmed().isEmpty())
        place += QStringLiteral(" (%1)").arg(fix.land.trimmed());
    text += Text::tr("Ort: %1 Länge %2° %3, Breite %4° %5\n")
                .arg(place.isEmpty() ? Text::tr("(ohne Namen)") : place)
                .arg(CliFormat::number(std::fabs(fix.laenge), 4), fix.laenge < 0 ? Text::tr("West") : Text::tr("Ost"))
                .arg(CliFormat::number(std::fabs(fix.breite), 4), fix.breite < 0 ? Text::tr("Süd") : Text::tr("Nord"));
    text += Text::tr("Julianisches Datum (Weltzeit): %1\n").arg(CliFormat::number(chart.jd, 6));
    text += Text::tr("Delta T: %1 Sekunden\n").arg(CliFormat::number(chart.deltaT * 86400.0, 2));
    text += Text::tr("Sternzeit (RAMC): %1°\n").arg(CliFormat::number(chart.sternzeit, 4));
    text += Text::tr("Schiefe der Ekliptik: %1°\n").arg(CliFormat::number(chart.ekliptik, 4));
    text += Text::tr("Häusersystem: %1 (%2)\n").arg(ChartCalc::houseSystemText(chart)).arg(chart.hausSystemUsed());
    text += Text::tr("Tierkreis: %1\n").arg(ZodiacNames::chartZodiacText(chart));
    text += Text::tr("Aszendent: %1\n").arg(CliFormat::longitude(chart.asc));
    text += Text::tr("Medium Coeli: %1\n").arg(CliFormat::longitude(chart.mc));

    text += Text::tr("\nPlaneten:\n");
    for (int i = 0; i < n; ++i) {
        const bool retro = (chart.planetTyp.value(i) & PLANET_RETROGRADE) != 0;
        const QString house = Text::tr("Haus %1").arg(chart.planetHaus.value(i) + 1);
        text += QStringLiteral("  %1 %2 %3\n")
                    .arg(CliFormat::bodyName(i), -11)
                    .arg(CliFormat::longitude(chart.planetPos.value(i)), -24)
                    .arg(retro ? QStringLiteral("%1 %2").arg(house, -7).arg(Text::tr("rückläufig")) : house);
    }

    text += Text::tr("\nHäuserspitzen:\n");
    for (int h = 0; h < HOUSE_COUNT; ++h)
        text += QStringLiteral("  %1 %2\n")
                    .arg(CliFormat::houseName(h), -13)
                    .arg(CliFormat::longitude(chart.hausPos.value(h)));

    text += Text::tr("\nAspekte:\n");
    int count = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const int code = chart.planetAspekt(i, j);
            if (code == NO_ASPECT)
                continue;
            ++count;
            text += Text::tr("  %1 %2 %3 Abstand %4°\n")
                        .arg(CliFormat::bodyName(i), -11)
                        .arg(CliFormat::aspectName(code), -12)
                        .arg(CliFormat::bodyName(j), -11)
                        .arg(CliFormat::number(chart.planetWinkel.value(i * n + j), 2));
        }
    }
    if (count == 0)
        text += Text::tr("  keine\n");

    text += Text::tr("\nAspekte zu den Häuserspitzen:\n");
    count = 0;
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            const int code = chart.hausAspekt(i, h);
            if (code == NO_ASPECT)
                continue;
            ++count;
            text += Text::tr("  %1 %2 %3 Abstand %4°\n")
                        .arg(CliFormat::bodyName(i), -11)
                        .arg(CliFormat::aspectName(code), -12)
                        .arg(CliFormat::houseName(h), -13)
                        .arg(CliFormat::number(chart.hausWinkel.value(i * HOUSE_COUNT + h), 2));
        }
    }
    if (count == 0)
        text += Text::tr("  keine (im Aspekt-Dialog abgeschaltet oder nicht im Orbis)\n");

    text += Text::tr("\nElemente: Feuer %1, Erde %2, Luft %3, Wasser %4\n")
                .arg(chart.anzFeuer)
                .arg(chart.anzErde)
                .arg(chart.anzLuft)
                .arg(chart.anzWasser);
    text += Text::tr("Qualitäten: kardinal %1, fix %2, beweglich %3\n")
                .arg(chart.anzKardinal)
                .arg(chart.anzFix)
                .arg(chart.anzBeweglich);
    text += Text::tr("Polarität: männlich %1, weiblich %2\n").arg(chart.anzMaennlich).arg(chart.anzWeiblich);
    return text;
}

int runChartCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("type")});
    options.append(CliContext::minorAspectsOption());
    options += TechniqueInput::options(true);
    options.append({QStringLiteral("batch")});
    options.append({QStringLiteral("threads")});
    options.append({QStringLiteral("no-fixed-stars"), false});
    options += MethodInput::options();
    const int parsed = ctx.parseOptions(options, chartUsage());
    if (parsed != CliContext::Continue)
        return parsed;
    if (ctx.has(QStringLiteral("batch")))
        return BatchCommand::run(ctx);

    const int type = ctx.integer(QStringLiteral("type"), 0, 2, HoroRadix);
    Radix chart;
    BirthOrigin origin;
    if (ctx.failed() || !BirthInput::read(ctx, chart, &origin))
        return ctx.exitCode();
    ChartRequest request;
    if (!TechniqueInput::read(ctx, chart, false, request))
        return ctx.exitCode();
    if (!TechniqueInput::checkTypeOption(ctx, request))
        return ctx.exitCode();
    if (!ctx.prepareEphemeris())
        return ctx.exitCode();
    if (!ctx.loadSettings())
        return ctx.exitCode();
    if (!MethodInput::read(ctx, ctx.app().settings().options))
        return ctx.exitCode();
    const AuInit &ini = ctx.app().settings();
    const AnalysisScope scope = ChartCommand::analysisScope(ctx);

    if (request.technique != Technique::Radix) {
        ChartResult result;
        if (!TechniqueInput::compute(ctx, request, ini, result))
            return ctx.exitCode();
        if (ctx.json()) {
            // The birth the technique starts from, with the origin of its offsets.
            QJsonObject root = TechniqueInput::toJson(result, request);
            ChartCommand::addOrigin(root, chart, origin);
            root.insert(QStringLiteral("input"), BatchCommand::inputJson(echoed(chart.fix, origin)));
            if (!MethodInput::addJson(ctx, result, ini.options, root))
                return ctx.exitCode();
            ChartCommand::addAnalysisJson(root, ChartCommand::analysis(result.chart, ini.options, scope), scope);
            ctx.printJson(QJsonDocument(root));
        } else {
            ctx.print(TechniqueInput::toText(result, request) +
                      AnalysisOutput::toText(ChartCommand::analysis(result.chart, ini.options, scope), result.chart));
        }
        return CliContext::Ok;
    }

    if (!ChartCommand::compute(ctx, chart, ini, type))
        return ctx.exitCode();
    if (ctx.json()) {
        ChartResult result;
        result.chart = chart;
        result.jd = chart.jd;
        QJsonObject root = TechniqueInput::toJson(result, request);
        ChartCommand::addOrigin(root, chart, origin);
        root.insert(QStringLiteral("input"), BatchCommand::inputJson(echoed(chart.fix, origin)));
        if (!MethodInput::addJson(ctx, result, ini.options, root))
            return ctx.exitCode();
        ChartCommand::addAnalysisJson(root, ChartCommand::analysis(chart, ini.options, scope), scope);
        ctx.printJson(QJsonDocument(root));
    } else {
        ctx.print(ChartCommand::toText(chart, QString(), &origin) +
                  AnalysisOutput::toText(ChartCommand::analysis(chart, ini.options, scope), chart));
    }
    return CliContext::Ok;
}

} // namespace zenta
