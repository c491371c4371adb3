#include "AuInit.h"
#include "BirthInput.h"
#include "CalendarEvents.h"
#include "ChartCommand.h"
#include "ChartService.h"
#include "CliCommands.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "CompletePeriods.h"
#include "DateText.h"
#include "DisplayZone.h"
#include "ICalendarExport.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CalendarCommand)
};

QString calendarUsage()
{
    return Text::tr("Aufruf: velmora-cli calendar GEBURTSDATEN --from DATUM --to DATUM\n"
                    "                            [--events ingress,station,lunation,eclipse,void,return]\n"
                    "                            [--threads N] [--display-tz IANA-ID|birth|system] [--json]\n"
                    "                            [--ics DATEI [--ics-periods timed|all-day]]\n"
                    "                            [--data VERZ] [--ephe VERZ]\n\n"
                    "Der astrologische Kalender eines Zeitraums: alle Transit-Zeiträume zum Geburtshoroskop\n"
                    "(unabhängig von einer Schrittweite) und die Ereignisse der laufenden Himmelskörper.\n\n"
                    "  --from DATUM          Beginn, JJJJ-MM-TT (0:00) oder JJJJ-MM-TTTHH:MM in der Zeitzone von\n"
                    "                        --display-tz; ein angehängtes Z gilt als UTC\n"
                    "  --to DATUM            Ende, ebenso\n"
                    "  --events ARTEN        nur diese Ereignisse (durch Kommas getrennt): ingress (Zeichenwechsel),\n"
                    "                        station (Stillstand), lunation (Mondphase), eclipse (Finsternis),\n"
                    "                        void (Mond ohne Kurs), return (Solar- und Lunar-Return);\n"
                    "                        Voreinstellung: alle\n"
                    "  --threads N           Rechen-Threads (Voreinstellung: alle Prozessorkerne)\n"
                    "  --display-tz ZONE     Zeitzone der ausgegebenen Zeiten; JSON bleibt in UTC\n"
                    "  --ics DATEI           den Kalender als iCalendar-Datei (RFC 5545) schreiben, statt ihn\n"
                    "                        auszugeben; eine vorhandene Datei wird ersetzt\n"
                    "  --ics-periods ART     Zeiträume als timed (von Beginn bis Ende) oder all-day (ganztägig);\n"
                    "                        Voreinstellung aus den Einstellungen (calendarPeriodsAllDay)\n\n") +
           BirthInput::help();
}

const char *const SIGN_KEYS[12] = {"aries", "taurus",  "gemini",      "cancer",    "leo",      "virgo",
                                   "libra", "scorpio", "sagittarius", "capricorn", "aquarius", "pisces"};
const char *const TYPE_KEYS[6] = {"ingress", "station", "lunation", "eclipse", "void", "return"};
const char *const PHASE_KEYS[4] = {"new-moon", "first-quarter", "full-moon", "last-quarter"};
const char *const KIND_KEYS[5] = {"total", "annular", "hybrid", "partial", "penumbral"};

bool readMoment(CliContext &ctx, const QString &name, const DisplayZone &zone, double &jd)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(Z)?)?$"));
    const QString text = ctx.value(name).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    const QDate date =
        m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    const QTime time = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid()) {
        ctx.usageError(
            Text::tr("Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM)").arg(name, text));
        return false;
    }
    jd = m.captured(7).isEmpty() ? zone.julianDay(date, time) : TimeScale::julianDay(QDateTime(date, time, Qt::UTC));
    return true;
}

QJsonValue moment(double jd)
{
    return TimeScale::isoText(jd);
}

QJsonObject eventJson(const CalendarEvent &e)
{
    QJsonObject o;
    o.insert(QStringLiteral("type"), QLatin1String(TYPE_KEYS[e.type]));
    if (e.type == CalendarEvent::Void) {
        o.insert(QStringLiteral("begin"), moment(e.moment));
        o.insert(QStringLiteral("end"), moment(e.end));
    } else {
        o.insert(QStringLiteral("moment"), moment(e.moment));
    }
    o.insert(QStringLiteral("body"), e.body);
    if (e.type == CalendarEvent::Ingress || e.type == CalendarEvent::Void)
        o.insert(QStringLiteral("sign"), QLatin1String(SIGN_KEYS[qBound(0, e.sign, 11)]));
    if (e.type == CalendarEvent::Ingress || e.type == CalendarEvent::Station)
        o.insert(QStringLiteral("direction"), e.direction < 0 ? QLatin1String("retrograde") : QLatin1String("direct"));
    if (e.type == CalendarEvent::Lunation)
        o.insert(QStringLiteral("phase"), QLatin1String(PHASE_KEYS[qBound(0, e.phase, 3)]));
    if (e.type == CalendarEvent::Eclipse)
        o.insert(QStringLiteral("kind"), QLatin1String(KIND_KEYS[qBound(0, e.kind, 4)]));
    if (e.type != CalendarEvent::Void)
        o.insert(QStringLiteral("longitude"), e.longitude);
    return o;
}

QString eventText(const CalendarEvent &e, const DisplayZone &zone)
{
    QString when = zone.dateTimeText(e.moment);
    const QString body = CliFormat::bodyName(e.body);
    switch (e.type) {
    case CalendarEvent::Ingress:
        return Text::tr("%1  %2 tritt in %3 ein%4")
            .arg(when, body, CliFormat::signName(e.sign), e.direction < 0 ? Text::tr(" (rückläufig)") : QString());
    case CalendarEvent::Station:
        return Text::tr("%1  %2 wird %3 bei %4")
            .arg(when, body, e.direction < 0 ? Text::tr("rückläufig") : Text::tr("direktläufig"),
                 CliFormat::longitude(e.longitude));
    case CalendarEvent::Lunation: {
        const QString phases[4] = {Text::tr("Neumond"), Text::tr("Erstes Viertel"), Text::tr("Vollmond"),
                                   Text::tr("Letztes Viertel")};
        return Text::tr("%1  %2 bei %3").arg(when, phases[qBound(0, e.phase, 3)], CliFormat::longitude(e.longitude));
    }
    case CalendarEvent::Eclipse: {
        const QString kinds[5] = {Text::tr("totale"), Text::tr("ringförmige"), Text::tr("hybride"),
                                  Text::tr("partielle"), Text::tr("Halbschatten-")};
        return Text::tr("%1  %2 %3 bei %4")
            .arg(when, kinds[qBound(0, e.kind, 4)],
                 e.body == 0 ? Text::tr("Sonnenfinsternis") : Text::tr("Mondfinsternis"),
                 CliFormat::longitude(e.longitude));
    }
    case CalendarEvent::Void:
        return Text::tr("%1  Mond ohne Kurs bis %2 (Eintritt in %3)")
            .arg(when, zone.dateTimeText(e.end), CliFormat::signName(e.sign));
    case CalendarEvent::Return:
        return Text::tr("%1  %2").arg(when, e.body == 0 ? Text::tr("Solar-Return") : Text::tr("Lunar-Return"));
    }
    return when;
}

} // namespace

int runCalendarCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("from")});
    options.append({QStringLiteral("to")});
    options.append({QStringLiteral("events")});
    options.append({QStringLiteral("threads")});
    options.append({QStringLiteral("display-tz")});
    options.append({QStringLiteral("ics")});
    options.append({QStringLiteral("ics-periods")});
    const int parsed = ctx.parseOptions(options, calendarUsage());
    if (parsed != CliContext::Continue)
        return parsed;
    for (const char *required : {"from", "to"}) {
        if (!ctx.has(QLatin1String(required)))
            return ctx.usageError(Text::tr("Die Option --%1 fehlt").arg(QLatin1String(required)));
    }
    CalendarEventOptions chosen;
    if (ctx.has(QStringLiteral("events"))) {
        bool *flags[6] = {&chosen.ingresses, &chosen.stations, &chosen.lunations,
                          &chosen.eclipses,  &chosen.voidMoon, &chosen.returns};
        for (bool *flag : flags)
            *flag = false;
        const QStringList kinds = ctx.value(QStringLiteral("events")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &kind : kinds) {
            bool known = false;
            for (int k = 0; k < 6; ++k) {
                if (kind.trimmed() == QLatin1String(TYPE_KEYS[k])) {
                    *flags[k] = true;
                    known = true;
                }
            }
            if (!known)
                return ctx.usageError(
                    Text::tr("Unbekannte Ereignisart: „%1“ (erlaubt: ingress, station, lunation, eclipse, void, "
                             "return)")
                        .arg(kind));
        }
    }

    const bool ics = ctx.has(QStringLiteral("ics"));
    if (ics && ctx.value(QStringLiteral("ics")).trimmed().isEmpty())
        return ctx.usageError(Text::tr("Die Zieldatei fehlt: --ics DATEI"));
    const QString periodStyle = ctx.value(QStringLiteral("ics-periods"));
    if (ctx.has(QStringLiteral("ics-periods"))) {
        if (!ics)
            return ctx.usageError(Text::tr("--ics-periods gilt nur mit --ics"));
        if (periodStyle != QLatin1String("timed") && periodStyle != QLatin1String("all-day"))
            return ctx.usageError(
                Text::tr("Unbekannte Art für --ics-periods: „%1“ (erlaubt: timed, all-day)").arg(periodStyle));
    }

    Radix radix;
    BirthOrigin origin;
    if (!BirthInput::read(ctx, radix, &origin) || !ctx.prepareEphemeris())
        return ctx.exitCode();
    const QString zoneChoice =
        ctx.has(QStringLiteral("display-tz")) ? ctx.value(QStringLiteral("display-tz")) : QStringLiteral("system");
    const DisplayZone zone = DisplayZone::fromOption(zoneChoice, origin.tzId, double(radix.fix.zeitzone));
    if (!zone.isValid())
        return ctx.usageError(
            Text::tr("Unbekannte Zeitzone für --display-tz: „%1“ (erlaubt: system, birth oder eine IANA-Zone)")
                .arg(zoneChoice));
    double begin = 0.0, end = 0.0;
    if (!readMoment(ctx, QStringLiteral("from"), zone, begin) || !readMoment(ctx, QStringLiteral("to"), zone, end))
        return ctx.exitCode();
    if (end < begin)
        return ctx.usageError(Text::tr("Start-Datum/Zeit muss vor End-Datum/Zeit liegen"));
    if (!ctx.loadSettings())
        return ctx.exitCode();
    const AuInit &ini = ctx.app().settings();
    if (!ChartCommand::compute(ctx, radix, ini, HoroRadix, CliContext::BaseChart))
        return ctx.exitCode();
    chosen.voidWithModernPlanets = ini.options.voidWithModernPlanets;
    const int threads = ctx.integer(QStringLiteral("threads"), 1, 256, qMax(1, QThread::idealThreadCount()));
    if (ctx.failed())
        return ctx.exitCode();

    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(ini);
    QList<TransitPeriod> periods;
    // The events are searched on the positions the period scan computed.
    SkyTrack track;
    const CalcStatus found =
        CompletePeriodFinder::find(radix, orbs.planets, orbs.houses, begin, end, threads, ctx.app().ephemeris(),
                                   nullptr, &periods, nullptr, &track, orbs.minor);
    if (found.failed())
        return ctx.failure(Text::tr("Fehler bei der Berechnung der Zeiträume: %1").arg(found.reason));
    QList<CalendarEvent> events;
    swissEph()->apply(ctx.app().ephemeris());
    const CalcStatus listed = CalendarEvents::find(radix, begin, end, chosen, &events, &track);
    if (listed.failed())
        return ctx.failure(Text::tr("Fehler bei der Berechnung der Ereignisse: %1").arg(listed.reason));

    if (ics) {
        ICalendarExport::Content content;
        content.events = events;
        content.periods = periods;
        content.begin = begin;
        content.end = end;
        content.periodsAllDay = ctx.has(QStringLiteral("ics-periods")) ? periodStyle == QLatin1String("all-day")
                                                                       : ini.options.calendarPeriodsAllDay;
        content.zone = &zone;
        QString error;
        const QString file = ctx.value(QStringLiteral("ics"));
        if (!ICalendarExport::write(file, radix, content, &error))
            return ctx.failure(error);
        qsizetype entries = events.size() + periods.size();
        for (const TransitPeriod &p : std::as_const(periods))
            entries += p.exact.size();
        const QString path = QFileInfo(file).absoluteFilePath();
        if (ctx.json()) {
            ctx.printJson(QJsonDocument(QJsonObject{{QStringLiteral("file"), path},
                                                    {QStringLiteral("entries"), double(entries)},
                                                    {QStringLiteral("periodsAllDay"), content.periodsAllDay}}));
            return CliContext::Ok;
        }
        ctx.writeOutput(Text::tr("Kalender mit %1 Einträgen geschrieben: %2\n").arg(entries).arg(path).toUtf8());
        ctx.flushOutput();
        return CliContext::Ok;
    }

    if (ctx.json()) {
        // Ten years hold some 65,000 periods: each is written by hand (numbers,
        // booleans and fixed-form moments need no escaping), since building
        // them as JSON objects cost more than finding them.
        QByteArray out;
        out.reserve(256 + periods.size() * 160);
        const auto putMoment = [&out](double jd) {
            out.append('"');
            TimeScale::appendIsoText(out, jd);
            out.append('"');
        };
        out.append("{\n  \"from\": ");
        putMoment(begin);
        out.append(",\n  \"to\": ");
        putMoment(end);
        out.append(",\n  \"periods\": [");
        for (qsizetype k = 0; k < periods.size(); ++k) {
            const TransitPeriod &p = periods.at(k);
            out.append(k == 0 ? "\n    {\"transitBody\": " : ",\n    {\"transitBody\": ");
            out.append(QByteArray::number(p.transitPlanet));
            out.append(", \"angle\": ");
            out.append(QByteArray::number(p.aspect));
            out.append(", \"natalObject\": ");
            out.append(QByteArray::number(p.radixObject));
            out.append(p.isHouse ? ", \"isHouse\": true, \"begin\": " : ", \"isHouse\": false, \"begin\": ");
            if (p.openBegin)
                out.append("null");
            else
                putMoment(p.begin);
            out.append(", \"end\": ");
            if (p.openEnd)
                out.append("null");
            else
                putMoment(p.end);
            out.append(", \"exact\": [");
            for (qsizetype x = 0; x < p.exact.size(); ++x) {
                if (x > 0)
                    out.append(", ");
                putMoment(p.exact.at(x));
            }
            out.append("]}");
        }
        out.append(periods.isEmpty() ? "],\n  \"events\": [" : "\n  ],\n  \"events\": [");
        for (qsizetype k = 0; k < events.size(); ++k) {
            out.append(k == 0 ? "\n    " : ",\n    ");
            out.append(QJsonDocument(eventJson(events.at(k))).toJson(QJsonDocument::Compact));
        }
        out.append(events.isEmpty() ? "]" : "\n  ]");
        const QStringList notes = CliContext::warnings();
        if (!notes.isEmpty()) {
            out.append(",\n  \"warnings\": ");
            out.append(QJsonDocument(QJsonArray::fromStringList(notes)).toJson(QJsonDocument::Compact));
        }
        out.append("\n}\n");
        ctx.writeOutput(out);
        ctx.flushOutput();
        return CliContext::Ok;
    }

    QString text = Text::tr("Kalender für %1\n").arg(ChartCommand::personName(radix));
    text += Text::tr("Zeitraum: %1 bis %2, Zeiten in %3\n\n")
                .arg(zone.dateTimeText(begin), zone.dateTimeText(end), zone.name());
    text += Text::tr("Ereignisse (%1)\n").arg(events.size());
    for (const CalendarEvent &e : std::as_const(events))
        text += QStringLiteral("  ") + eventText(e, zone) + QLatin1Char('\n');
    text += Text::tr("\nTransit-Zeiträume (%1)\n").arg(periods.size());
    for (const TransitPeriod &p : std::as_const(periods)) {
        QStringList exact;
        for (double t : p.exact)
            exact.append(zone.dateTimeText(t));
        const QString from =
            p.openBegin ? Text::tr("offen (vor %1)").arg(zone.dateTimeText(p.begin)) : zone.dateTimeText(p.begin);
        const QString to =
            p.openEnd ? Text::tr("offen (nach %1)").arg(zone.dateTimeText(p.end)) : zone.dateTimeText(p.end);
        text +=
            QStringLiteral("  %1 %2 %3 %4\n")
                .arg(CliFormat::bodyName(p.transitPlanet), -11)
                .arg(CliFormat::aspectName(p.aspect), -12)
                .arg(p.isHouse ? CliFormat::houseName(p.radixObject) : CliFormat::bodyName(p.radixObject), -13)
                .arg(Text::tr("%1 / %2 / %3")
                         .arg(from, exact.isEmpty() ? Text::tr("nicht exakt") : exact.join(QStringLiteral(", ")), to));
    }
    ctx.writeOutput(text.toUtf8());
    ctx.flushOutput();
    return CliContext::Ok;
}

} // namespace zenta
