#include "TechniqueInput.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "BirthInput.h"
#include "ChartCalc.h"
#include "ChartCommand.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "Radix.h"
#include "RelocationInput.h"
#include "TechniqueNames.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <cmath>

namespace zenta {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TechniqueInput)
};

const char *const PARTNER_OPTIONS[] = {"partner-person", "partner-date", "partner-time", "partner-zone",
                                       "partner-dst",    "partner-lon",  "partner-lat"};
const char *const RETURN_OPTIONS[] = {"return-lon", "return-lat", "return-zone"};

QString techniqueList()
{
    QStringList ids;
    for (int i = 0; i < TECHNIQUE_COUNT; ++i)
        ids.append(TechniqueNames::id(Technique(i)));
    return ids.join(QStringLiteral(", "));
}

bool hasReturnPlace(const CliContext &ctx)
{
    for (const char *name : RETURN_OPTIONS) {
        if (ctx.has(QLatin1String(name)))
            return true;
    }
    return false;
}

// A moment given in the standard time of the birth place (the zone without
// summer time, as for transits), as a Julian day in universal time.
double targetJd(const QDate &date, const QTime &time, const RadixFix &person)
{
    return TimeScale::standardJulianDay(date, time, person);
}

} // namespace

QList<CliOption> TechniqueInput::options(bool withPartner)
{
    QList<CliOption> list{{QStringLiteral("technique")},
                          {QStringLiteral("target")},
                          {QStringLiteral("year")},
                          {QStringLiteral("angles")},
                          {QStringLiteral("harmonic")}};
    for (const char *name : RETURN_OPTIONS)
        list.append({QLatin1String(name)});
    list += RelocationInput::options();
    if (withPartner) {
        for (const char *name : PARTNER_OPTIONS)
            list.append({QLatin1String(name)});
    }
    return list;
}

QString TechniqueInput::help()
{
    return Text::tr("Techniken:\n"
                    "  --technique NAME      radix (Voreinstellung), progression (Sekundärprogression),\n"
                    "                        solar-arc (Solarbogen-Direktion), solar-return (Solar),\n"
                    "                        lunar-return (Lunar), composite (Composit), davison (Davison),\n"
                    "                        relocation (Relocation)\n"
                    "  --target JJJJ-MM-TT[THH:MM]\n"
                    "                        progression, solar-arc: Zieldatum; lunar-return: Zeitpunkt, nach dem\n"
                    "                        gesucht wird; Normalzeit des Geburtsorts, ohne Uhrzeit 12:00\n"
                    "  --year JJJJ           solar-return: das Jahr\n"
                    "  --angles ra|true|naibod\n"
                    "                        progression: Achsen und Häuser nach dem Sonnenbogen in Rektaszension\n"
                    "                        (Voreinstellung), nach dem progressiven Zeitpunkt (true) oder nach dem\n"
                    "                        Naibod-Bogen\n"
                    "  --return-lon GRAD  --return-lat GRAD  --return-zone STUNDEN\n"
                    "                        solar-return, lunar-return: an einem anderen Ort als dem Geburtsort\n"
                    "  --partner-person TEXT oder --partner-date JJJJ-MM-TT --partner-time HH:MM\n"
                    "    --partner-zone STUNDEN [--partner-dst STUNDEN] --partner-lon GRAD --partner-lat GRAD\n"
                    "                        composite, davison: die zweite Person\n"
                    "  --technique harmonic --harmonic N\n"
                    "                        Harmonische: jede Länge mal N (1 bis 180)\n") +
           RelocationInput::help() + QLatin1Char('\n');
}

bool TechniqueInput::wantsPartner(const CliContext &ctx)
{
    for (const char *name : PARTNER_OPTIONS) {
        if (ctx.has(QLatin1String(name)))
            return true;
    }
    return false;
}

bool TechniqueInput::read(CliContext &ctx, const Radix &chart, bool allowSynastry, ChartRequest &request)
{
    request = ChartRequest();
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    const QString id = ctx.has(QStringLiteral("technique")) ? ctx.value(QStringLiteral("technique")).trimmed()
                                                            : QStringLiteral("radix");
    if (!TechniqueNames::fromId(id, request.technique)) {
        ctx.usageError(Text::tr("Unbekannte Technik für --technique: „%1“ (erlaubt: %2)").arg(id, techniqueList()));
        return false;
    }
    const Technique technique = request.technique;
    const bool usesTarget =
        technique == Technique::Progression || technique == Technique::SolarArc || technique == Technique::LunarReturn;
    const bool usesYear = technique == Technique::SolarReturn;
    const bool isReturn = technique == Technique::SolarReturn || technique == Technique::LunarReturn;
    const bool usesPartner =
        ChartTechniques::needsPartner(technique) || (allowSynastry && technique == Technique::Radix);

    // Options the technique does not use are refused, so a typo in the
    // technique's name never yields a silently different chart.
    if (ctx.has(QStringLiteral("target")) && !usesTarget) {
        ctx.usageError(Text::tr("--target gilt nur für --technique progression, solar-arc und lunar-return"));
        return false;
    }
    if (ctx.has(QStringLiteral("year")) && !usesYear) {
        ctx.usageError(Text::tr("--year gilt nur für --technique solar-return"));
        return false;
    }
    if (ctx.has(QStringLiteral("angles")) && technique != Technique::Progression) {
        ctx.usageError(Text::tr("--angles gilt nur für --technique progression"));
        return false;
    }
    if (ctx.has(QStringLiteral("angles"))) {
        const QString angles = ctx.value(QStringLiteral("angles")).trimmed();
        if (angles == QLatin1String("ra"))
            request.angles = ProgressedAngles::SolarArcInRa;
        else if (angles == QLatin1String("true"))
            request.angles = ProgressedAngles::TrueProgressed;
        else if (angles == QLatin1String("naibod"))
            request.angles = ProgressedAngles::Naibod;
        else {
            ctx.usageError(Text::tr("Ungültiger Wert für --angles: „%1“ (erlaubt: ra, true, naibod)").arg(angles));
            return false;
        }
    }
    if (ctx.has(QStringLiteral("harmonic")) && technique != Technique::Harmonic) {
        ctx.usageError(Text::tr("--harmonic gilt nur für --technique harmonic"));
        return false;
    }
    if (technique == Technique::Harmonic) {
        if (!ctx.has(QStringLiteral("harmonic"))) {
            ctx.usageError(Text::tr("Für --technique harmonic fehlt --harmonic N"));
            return false;
        }
        request.harmonic = ctx.integer(QStringLiteral("harmonic"), MIN_HARMONIC, MAX_HARMONIC, MIN_HARMONIC);
        if (ctx.failed())
            return false;
    }
    if (hasReturnPlace(ctx) && !isReturn) {
        ctx.usageError(Text::tr("--return-lon, --return-lat und --return-zone gelten nur für --technique solar-return "
                                "und lunar-return"));
        return false;
    }
    if (wantsPartner(ctx) && !usesPartner) {
        ctx.usageError(Text::tr("Die Angaben --partner-... gelten nur für --technique composite und davison"));
        return false;
    }

    if (usesTarget) {
        if (!ctx.has(QStringLiteral("target"))) {
            ctx.usageError(Text::tr("Für --technique %1 fehlt --target JJJJ-MM-TT[THH:MM]").arg(id));
            return false;
        }
        QDate date;
        QTime time;
        if (!ctx.dateTime(QStringLiteral("target"), date, time))
            return false;
        request.targetJd = targetJd(date, time, chart.fix);
    }
    if (usesYear) {
        if (!ctx.has(QStringLiteral("year"))) {
            ctx.usageError(Text::tr("Für --technique solar-return fehlt --year JJJJ"));
            return false;
        }
        request.year = ctx.integer(QStringLiteral("year"), -9999, 9999, 2000);
        if (ctx.failed())
            return false;
    }
    if (isReturn && hasReturnPlace(ctx)) {
        QStringList missing;
        for (const char *name : RETURN_OPTIONS) {
            if (!ctx.has(QLatin1String(name)))
                missing.append(QStringLiteral("--") + QLatin1String(name));
        }
        if (!missing.isEmpty()) {
            ctx.usageError(Text::tr("Für einen anderen Ort fehlen: %1").arg(missing.join(QStringLiteral(", "))));
            return false;
        }
        request.returnAtOtherPlace = true;
        request.returnLon = ctx.number(QStringLiteral("return-lon"), -180.0, 180.0, 0.0);
        request.returnLat = ctx.number(QStringLiteral("return-lat"), -90.0, 90.0, 0.0);
        request.returnZone = ctx.number(QStringLiteral("return-zone"), -14.0, 14.0, 0.0);
        if (ctx.failed())
            return false;
    }
    if (ChartTechniques::needsPartner(technique)) {
        if (!wantsPartner(ctx)) {
            ctx.usageError(Text::tr("Für --technique %1 fehlt die zweite Person: --partner-person TEXT oder "
                                    "--partner-date, --partner-time, --partner-zone, --partner-lon, --partner-lat")
                               .arg(id));
            return false;
        }
        if (!BirthInput::readPartner(ctx, request.partner))
            return false;
        request.hasPartner = true;
    }
    return RelocationInput::read(ctx, request);
}

bool TechniqueInput::checkTypeOption(CliContext &ctx, const ChartRequest &request)
{
    if (request.technique == Technique::Radix || !ctx.has(QStringLiteral("type")))
        return true;
    ctx.usageError(Text::tr("--type gilt nur für --technique radix"));
    return false;
}

bool TechniqueInput::compute(CliContext &ctx, const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    ChartTechniques techniques;
    const CalcStatus status = techniques.compute(request, settings, result);
    if (!status.failed()) {
        // The aspects the window shows for the same settings, no others.
        AspectRules::keepShown(result.chart, settings);
        return true;
    }
    ctx.failure(ChartCalc::failureMessage(status.reason));
    return false;
}

QJsonObject TechniqueInput::toJson(const ChartResult &result, const ChartRequest &request)
{
    QJsonObject root = ChartCommand::toJson(result.chart);
    QJsonObject technique;
    technique.insert(QStringLiteral("name"), TechniqueNames::id(result.technique));
    technique.insert(QStringLiteral("jd"), result.hasMoment ? QJsonValue(result.jd) : QJsonValue());
    technique.insert(QStringLiteral("utc"),
                     result.hasMoment ? QJsonValue(TimeScale::isoText(result.jd)) : QJsonValue());
    technique.insert(QStringLiteral("arc"), result.hasArc ? QJsonValue(result.arc) : QJsonValue());
    if (result.harmonic > 0)
        technique.insert(QStringLiteral("harmonic"), result.harmonic);
    const bool hasTarget = request.technique == Technique::Progression || request.technique == Technique::SolarArc ||
                           request.technique == Technique::LunarReturn;
    technique.insert(QStringLiteral("target"),
                     hasTarget ? QJsonValue(TimeScale::isoText(request.targetJd)) : QJsonValue());
    root.insert(QStringLiteral("technique"), technique);
    if (result.twoRing) {
        const QJsonObject natal = ChartCommand::toJson(result.natal);
        root.insert(QStringLiteral("natal"),
                    QJsonObject{{QStringLiteral("bodies"), natal.value(QStringLiteral("bodies"))},
                                {QStringLiteral("cusps"), natal.value(QStringLiteral("cusps"))}});
        QJsonArray ring;
        for (const RingAspect &a : result.ringAspects) {
            ring.append(QJsonObject{{QStringLiteral("body"), a.outerBody},
                                    {QStringLiteral("natalBody"), a.natalBody},
                                    {QStringLiteral("angle"), a.angle},
                                    {QStringLiteral("separation"), a.separation},
                                    {QStringLiteral("orb"), std::fabs(a.separation - a.angle)}});
        }
        root.insert(QStringLiteral("ringAspects"), ring);
    }
    return root;
}

QString TechniqueInput::title(const ChartResult &result, const ChartRequest &request)
{
    return TechniqueNames::chartTitle(request, result);
}

QString TechniqueInput::toText(const ChartResult &result, const ChartRequest &request)
{
    QString text = ChartCommand::toText(result.chart, title(result, request));
    // The moment and the arc go right below the title and place lines.
    QString extra;
    if (result.hasMoment)
        extra += Text::tr("Zeitpunkt der Positionen (UTC): %1\n").arg(TimeScale::isoText(result.jd));
    else
        extra +=
            Text::tr("Ein Composit hat keinen Zeitpunkt; die Zeile darunter zeigt die Geburt der ersten Person.\n");
    if (result.hasArc)
        extra += Text::tr("Solarbogen: %1°\n").arg(CliFormat::number(result.arc, 4));
    const qsizetype afterTitle = text.indexOf(QLatin1Char('\n')) + 1;
    text.insert(afterTitle, extra);
    if (result.twoRing) {
        text += Text::tr("\nAspekte zwischen den Ringen (außen / Radix):\n");
        for (const RingAspect &a : result.ringAspects) {
            text += Text::tr("  %1 %2 %3 Abstand %4°\n")
                        .arg(CliFormat::bodyName(a.outerBody), -11)
                        .arg(CliFormat::aspectName(a.angle), -12)
                        .arg(CliFormat::bodyName(a.natalBody), -11)
                        .arg(CliFormat::number(a.separation, 2));
        }
        if (result.ringAspects.isEmpty())
            text += Text::tr("  keine\n");
    }
    return text;
}

} // namespace zenta
