#include "BirthInput.h"
#include "BirthTimeZone.h"
#include "CliCommands.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "DateText.h"
#include "Orte.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TzCommand)
};

// Clock changes listed on each side of the birth.
constexpr int TRANSITIONS_EACH_SIDE = 3;

QString tzUsage()
{
    return Text::tr("Aufruf: velmora-cli tz (--tz ID | --at ORT) --date JJJJ-MM-TT --time HH:MM\n"
                    "                      [--lon GRAD] [--calendar gregorian|julian|auto] [--json] [--data VERZ]\n\n"
                    "Zeigt für eine Ortszeit die Zeitzone, die Sommerzeit und ihre Herkunft nach der\n"
                    "tz-Datenbank des Systems, und die Umstellungen der Zone vor und nach diesem Tag.\n"
                    "Vor der Zonenzeit gilt die Ortszeit der Länge (--lon oder die Länge des Orts von --at).\n"
                    "Eine übersprungene oder doppelte Uhrzeit zeigt beide möglichen Verschiebungen.\n");
}

QJsonObject offsetJson(const BirthOffset &o, qint64 localSecs)
{
    return QJsonObject{
        {QStringLiteral("zone"), o.zeitzone},
        {QStringLiteral("dst"), o.sommerzeit},
        {QStringLiteral("total"), o.totalHours()},
        {QStringLiteral("offsetSource"), o.source == OffsetSource::Lmt ? QStringLiteral("lmt") : QStringLiteral("tz")},
        {QStringLiteral("abbreviation"), o.abbreviation},
        {QStringLiteral("text"), o.describe()},
        {QStringLiteral("utc"), QDateTime::fromSecsSinceEpoch(localSecs - o.totalSeconds(), Qt::UTC)
                                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))}};
}

QString offsetText(const BirthOffset &o, qint64 localSecs)
{
    return Text::tr("Zeitzone %1, Sommerzeit %2, gesamt %3 – %4; Weltzeit %5")
        .arg(TimeScale::formatOffset(o.zeitzone), TimeScale::formatOffset(o.sommerzeit),
             TimeScale::formatOffset(o.totalHours()), o.describe(),
             DateText::dateTimeSeconds(QDateTime::fromSecsSinceEpoch(localSecs - o.totalSeconds(), Qt::UTC)));
}

} // namespace

int runTzCommand(CliContext &ctx)
{
    const int parsed = ctx.parseOptions({{QStringLiteral("tz")},
                                         {QStringLiteral("at")},
                                         {QStringLiteral("date")},
                                         {QStringLiteral("time")},
                                         {QStringLiteral("lon")},
                                         {QStringLiteral("calendar")}},
                                        tzUsage());
    if (parsed != CliContext::Continue)
        return parsed;
    if (!ctx.has(QStringLiteral("tz")) && !ctx.has(QStringLiteral("at")))
        return ctx.usageError(Text::tr("Es fehlt --tz ID oder --at ORT"));
    QStringList missing;
    for (const char *name : {"date", "time"}) {
        if (!ctx.has(QLatin1String(name)))
            missing.append(QStringLiteral("--") + QLatin1String(name));
    }
    if (!missing.isEmpty())
        return ctx.usageError(Text::tr("Es fehlt: %1").arg(missing.join(QStringLiteral(", "))));
    QString tzId = ctx.value(QStringLiteral("tz")).trimmed();
    if (ctx.has(QStringLiteral("tz")) && !BirthTimeZone::isKnownId(tzId))
        return ctx.usageError(
            Text::tr("Unbekannte Zeitzone für --tz: „%1“ (erwartet eine IANA-Kennung wie Europe/Berlin)").arg(tzId));
    bool julian = false;
    const QDate date = BirthInput::readDate(ctx, QString(), &julian);
    const QTime time = ctx.time(QStringLiteral("time"));
    const double lonOption = ctx.number(QStringLiteral("lon"), -180.0, 180.0, 0.0);
    if (ctx.failed())
        return ctx.exitCode();

    bool haveLon = ctx.has(QStringLiteral("lon"));
    double laenge = lonOption;
    QString placeName;
    if (ctx.has(QStringLiteral("at"))) {
        Orte place;
        if (!BirthInput::findPlace(ctx, ctx.value(QStringLiteral("at")).trimmed(), place))
            return ctx.exitCode();
        placeName = QStringLiteral("%1 (%2)").arg(place.name, place.land);
        if (!haveLon)
            laenge = place.laenge;
        haveLon = true;
        if (tzId.isEmpty())
            tzId = place.tzId;
        if (tzId.isEmpty())
            return ctx.failure(Text::tr("Der Ort %1 hat keine Zeitzone; bitte --tz angeben").arg(placeName));
    }

    BirthTimeZone zone(tzId);
    BirthOffset offset;
    const BirthTimeZone::Resolution resolved = zone.resolve(date, time, laenge, BirthTimeZone::Choice::None, offset);
    const int code = resolved.code;
    if (code != BirthTimeZone::Ok && code != BirthTimeZone::Skipped && code != BirthTimeZone::Repeated)
        return ctx.failure(resolved.reason);
    QList<BirthOffset> offsets = code == BirthTimeZone::Ok ? QList<BirthOffset>{offset} : resolved.candidates;
    for (const BirthOffset &o : std::as_const(offsets)) {
        if (o.source == OffsetSource::Lmt && !haveLon)
            return ctx.usageError(Text::tr("Am %1 galt in %2 Ortszeit (LMT): bitte --lon oder --at angeben")
                                      .arg(CliFormat::date(date), tzId));
    }
    const qint64 localSecs = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const QList<TzTransition> changes =
        zone.transitionsAround(QDateTime::fromSecsSinceEpoch(localSecs - offsets.first().totalSeconds(), Qt::UTC),
                               TRANSITIONS_EACH_SIDE, TRANSITIONS_EACH_SIDE);
    const QString kind = code == BirthTimeZone::Skipped    ? QStringLiteral("skipped")
                         : code == BirthTimeZone::Repeated ? QStringLiteral("repeated")
                                                           : QStringLiteral("ok");

    if (ctx.json()) {
        QJsonArray list;
        for (const BirthOffset &o : std::as_const(offsets))
            list.append(offsetJson(o, localSecs));
        QJsonArray transitions;
        for (const TzTransition &t : changes) {
            transitions.append(
                QJsonObject{{QStringLiteral("utc"), t.atUtc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
                            {QStringLiteral("zone"), t.standardSeconds / 3600.0},
                            {QStringLiteral("dst"), (t.offsetSeconds - t.standardSeconds) / 3600.0},
                            {QStringLiteral("total"), t.offsetSeconds / 3600.0},
                            {QStringLiteral("abbreviation"), t.abbreviation}});
        }
        QJsonObject root{{QStringLiteral("tz"), tzId},
                         {QStringLiteral("date"), date.toString(Qt::ISODate)},
                         {QStringLiteral("julianDate"), CalendarConversion::julianText(date)},
                         {QStringLiteral("time"), time.toString(QStringLiteral("HH:mm"))},
                         {QStringLiteral("kind"), kind},
                         {QStringLiteral("offsets"), list},
                         {QStringLiteral("transitions"), transitions}};
        if (!placeName.isEmpty())
            root.insert(QStringLiteral("place"), placeName);
        ctx.printJson(QJsonDocument(root));
        return CliContext::Ok;
    }

    QString text;
    text +=
        Text::tr("Zeitzone: %1%2\n").arg(tzId, placeName.isEmpty() ? QString() : Text::tr(" (Ort %1)").arg(placeName));
    text += Text::tr("Ortszeit: %1 %2 (gregorianisch; julianisch %3)\n")
                .arg(CliFormat::date(date), time.toString(QStringLiteral("HH:mm")),
                     DateText::date(date, QCalendar(QCalendar::System::Julian)));
    if (code == BirthTimeZone::Ok) {
        text += QStringLiteral("  %1\n").arg(offsetText(offsets.first(), localSecs));
    } else {
        text += BirthTimeZone::candidatesText(code, offsets) + QLatin1Char('\n');
        text += Text::tr("  vor der Umstellung (--ambiguous earlier): %1\n").arg(offsetText(offsets.at(0), localSecs));
        text += Text::tr("  nach der Umstellung (--ambiguous later): %1\n").arg(offsetText(offsets.at(1), localSecs));
    }
    text += Text::tr("Umstellungen (Weltzeit → neue Verschiebung):\n");
    for (const TzTransition &t : changes) {
        text += QStringLiteral("  %1  %2  (Zeitzone %3, Sommerzeit %4)  %5\n")
                    .arg(DateText::dateTimeSeconds(t.atUtc), TimeScale::formatOffset(t.offsetSeconds / 3600.0),
                         TimeScale::formatOffset(t.standardSeconds / 3600.0),
                         TimeScale::formatOffset((t.offsetSeconds - t.standardSeconds) / 3600.0), t.abbreviation);
    }
    if (changes.isEmpty())
        text += Text::tr("  keine\n");
    ctx.print(text);
    return CliContext::Ok;
}

} // namespace zenta
