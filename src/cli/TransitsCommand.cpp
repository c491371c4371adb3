#include "AuInit.h"
#include "BirthInput.h"
#include "BirthTimeZone.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartCommand.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "CompletePeriods.h"
#include "DateText.h"
#include "DisplayZone.h"
#include "MethodInput.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TransitsCommand)
};

QString transitsUsage()
{
    return Text::tr("Aufruf: velmora-cli transits GEBURTSDATEN --from ZEITPUNKT --to ZEITPUNKT\n"
                    "                            [--step day|week|month|year] [--periods] [--threads N]\n"
                    "                            [--display-tz IANA-ID|birth|system] [--json] [--data VERZ]\n"
                    "                            [--ephe VERZ]\n\n"
                    "Sucht die Zeiträume, in denen die laufenden Himmelskörper im Aspekt zu den Planeten und\n"
                    "Häuserspitzen des Geburtshoroskops stehen, mit den Transit-Orben aus \"zentaini.dat\"\n"
                    "bzw. \"default.dat\" des Daten-Verzeichnisses.\n\n"
                    "  --from ZEITPUNKT      Beginn, JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM (ohne Uhrzeit 12:00) in der\n"
                    "                        Zeitzone von --display-tz; ein angehängtes Z (UTC) oder ein Versatz\n"
                    "                        wie +02:00 gilt stattdessen\n"
                    "  --to ZEITPUNKT        Ende, ebenso; das Ende wird noch berechnet\n"
                    "  --step EINHEIT        Schrittweite: day (Voreinstellung), week, month, year\n"
                    "  --periods             Zeiträume mit Beginn, exakten Zeitpunkten und Ende (auf die Sekunde)\n"
                    "                        statt der Treffer je Schritt\n"
                    "  --threads N           Rechen-Threads (Voreinstellung: alle Prozessorkerne)\n"
                    "  --display-tz ZONE     Zeitzone der ausgegebenen Zeiten: system (Voreinstellung, die Zeitzone\n"
                    "                        des Rechners mit Sommerzeit), birth (die Zone des Geburtsortes mit\n"
                    "                        Sommerzeit) oder eine IANA-Zone wie Europe/Berlin; JSON bleibt in UTC\n\n"
                    "Die Ausgabe wird geschrieben, während die Suche läuft; Strg+C beendet sie mit gültiger\n"
                    "Ausgabe bis zum letzten vollständigen Eintrag.\n\n") +
           CliContext::minorAspectsHelp() +
           Text::tr("Tierkreis (nur für diesen Aufruf, die Einstellungen bleiben):\n"
                    "  --zodiac tropical|sidereal  --ayanamsa NAME\n"
                    "                        wie beim Befehl chart; Geburts- und Transitpositionen siderisch\n\n") +
           BirthInput::help();
}

struct StepUnit
{
    const char *name;
    int unit;
    const char *label;
};

const StepUnit STEP_UNITS[] = {
    {"day", TransitCalc::Days, QT_TRANSLATE_NOOP("TransitsCommand", "Tag")},
    {"week", TransitCalc::Weeks, QT_TRANSLATE_NOOP("TransitsCommand", "Woche")},
    {"month", TransitCalc::Months, QT_TRANSLATE_NOOP("TransitsCommand", "Monat")},
    {"year", TransitCalc::Years, QT_TRANSLATE_NOOP("TransitsCommand", "Jahr")},
};

// Shows "Transite werden berechnet... 42 %" on a terminal, rewriting one line,
// and only when the percentage changes, so a long search is not slowed by output.
class ProgressLine
{
public:
    ProgressLine(CliContext &ctx, qint64 total)
        : m_ctx(ctx)
        , m_total(total)
    {}
    void update(int step)
    {
        const int percent = m_total > 0 ? int(qMin<qint64>(100, (qint64(step) + 1) * 100 / m_total)) : 100;
        if (percent == m_shown)
            return;
        m_shown = percent;
        m_ctx.printProgress(Text::tr("\rTransite werden berechnet... %1 %").arg(percent, 3));
    }
    void finish()
    {
        if (m_shown >= 0)
            m_ctx.printProgress(QStringLiteral("\r%1\r").arg(QString(), 40));
    }

private:
    CliContext &m_ctx;
    qint64 m_total;
    int m_shown = -1;
};

QString objectName(int object, bool isHouse)
{
    return isHouse ? CliFormat::houseName(object) : CliFormat::bodyName(object);
}

// Ctrl+C asks the search to stop; what was written stays valid and the JSON
// is closed. A second Ctrl+C ends the process at once (the handler resets).
std::atomic<bool> g_interrupted{false};
constexpr int INTERRUPTED_EXIT_CODE = 130;

extern "C" void onInterrupt(int)
{
    g_interrupted.store(true);
}

class InterruptGuard
{
public:
    InterruptGuard()
    {
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previous);
        g_interrupted.store(false);
    }
    ~InterruptGuard() { sigaction(SIGINT, &m_previous, nullptr); }
    InterruptGuard(const InterruptGuard &) = delete;
    InterruptGuard &operator=(const InterruptGuard &) = delete;

private:
    struct sigaction m_previous = {};
};

// Writes the result while the search runs: each hit or period as soon as it is
// known, through stdout's own buffer (a file gets large blocks, a terminal
// whole lines). Nothing of the answer is collected in memory but the moments
// of the steps, which the hits refer to.
class StreamingOutput : public TransitCalc::Sink
{
public:
    StreamingOutput(CliContext &ctx, const Radix &radix, const AuInit &ini, bool json, bool periods,
                    ProgressLine *progress, double plannedEnd, const DisplayZone &zone)
        : m_ctx(ctx)
        , m_radix(radix)
        , m_planetOrbs(ChartService::transitSearchOrbs(ini).planets)
        , m_houseOrbs(ChartService::transitSearchOrbs(ini).houses)
        , m_minorOrbs(ChartService::transitSearchOrbs(ini).minor)
        , m_json(json)
        , m_periods(periods)
        , m_progress(progress)
        , m_plannedEnd(plannedEnd)
        , m_zone(zone)
    {}

    // A failed write ends the search as well: nobody reads the rest.
    bool cancelled() override { return g_interrupted.load(std::memory_order_relaxed) || m_ctx.outputFailed(); }
    // The moments are written from the steps' own dates and times.
    bool wantsHitMoments() const override { return false; }

    void hit(const TransitAspekt &hit) override
    {
        if (m_periods)
            m_pending.append(hit); // its periods once the next step is known
        else
            writeHit(hit);
    }

    void step(int index, const QDate &date, const QTime &time, Radix &chart) override
    {
        ++m_stepsSeen;
        // Until the search ends, a period can reach at most to the planned end.
        if (index == 0)
            m_finder = std::make_unique<TransitPeriodFinder>(m_radix, m_planetOrbs, m_houseOrbs, chart.jd, m_plannedEnd,
                                                             m_minorOrbs);
        if (m_periods) {
            m_jd.append(chart.jd);
            writePendingPeriods();
        } else if (m_json) {
            appendIsoMoment(date, time);
        } else {
            m_stepJd.append(chart.jd);
        }
        if (m_progress)
            m_progress->update(index);
    }

    void begin(const QString &header)
    {
        if (m_json)
            write(m_periods ? "{\n  \"periods\": [" : "{\n  \"hits\": [");
        else
            write(header.toUtf8());
    }

    // After the search: the periods still open at the last step, then the
    // closing of the output.
    void finish(int steps, bool interrupted)
    {
        if (m_ctx.outputFailed())
            return;
        // A failed step ends the search with its error code; the output then
        // holds the steps before it.
        if (steps < 0)
            steps = m_stepsSeen;
        if (m_periods && !m_jd.isEmpty()) {
            m_finder = std::make_unique<TransitPeriodFinder>(m_radix, m_planetOrbs, m_houseOrbs, m_jd.constFirst(),
                                                             m_jd.constLast(), m_minorOrbs);
            writePendingPeriods();
        }
        if (m_json) {
            QByteArray tail = m_records > 0 ? "\n  ],\n" : "],\n";
            tail += "  \"steps\": " + QByteArray::number(steps);
            if (interrupted)
                tail += ",\n  \"interrupted\": true";
            const QStringList notes = CliContext::warnings();
            if (!notes.isEmpty()) {
                tail += ",\n  \"warnings\": " +
                        QJsonDocument(QJsonArray::fromStringList(notes)).toJson(QJsonDocument::Compact);
            }
            tail += "\n}\n";
            write(tail);
        } else {
            QString text = m_periods ? Text::tr("%1 Schritte, %2 Zeiträume\n").arg(steps).arg(m_records)
                                     : Text::tr("%1 Schritte, %2 Transite\n").arg(steps).arg(m_records);
            if (interrupted)
                text += Text::tr("Abgebrochen (Strg+C): Ausgabe bis zum letzten berechneten Schritt.\n");
            write((QLatin1Char('\n') + text).toUtf8());
        }
        m_ctx.flushOutput();
    }

    // Why the ephemeris failed on a period, empty when it did not.
    QString periodFailure() const { return m_failure; }

    // Periods found apart from the steps, in the order given.
    void writePeriods(const QList<TransitPeriod> &periods)
    {
        for (const TransitPeriod &p : periods)
            writePeriod(p);
        m_ctx.flushOutput();
    }

private:
    void write(const QByteArray &bytes) { m_ctx.writeOutput(bytes); }
    void write(const char *text) { m_ctx.writeOutput(text, qsizetype(std::strlen(text))); }

    // A step's moment on the display zone's clock.
    QString moment(int index) const
    {
        if (index < 0 || index >= m_stepJd.size())
            return QString();
        return DateText::dateTime(m_zone.toLocal(m_stepJd.at(index)));
    }
    // CliFormat::isoMinutes of every step, written digit by digit once per
    // step and kept side by side: a century of daily steps gives about
    // 190,000 hits with two moments each, copied from here.
    void appendIsoMoment(const QDate &d, const QTime &t)
    {
        m_isoStart.append(int(m_isoText.size()));
        if (!d.isValid() || d.year() < 0 || d.year() > 9999 || !t.isValid()) {
            m_isoText.append(CliFormat::isoMinutes(d, t).toLatin1());
            return;
        }
        int year = 0, month = 0, day = 0;
        d.getDate(&year, &month, &day);
        char text[16];
        const auto put = [&text](int at, int value, int digits) {
            for (int k = digits - 1; k >= 0; --k, value /= 10)
                text[at + k] = char('0' + value % 10);
        };
        put(0, year, 4);
        text[4] = '-';
        put(5, month, 2);
        text[7] = '-';
        put(8, day, 2);
        text[10] = 'T';
        put(11, t.hour(), 2);
        text[13] = ':';
        put(14, t.minute(), 2);
        m_isoText.append(text, sizeof text);
    }
    // The moment of a step as appendIsoMoment wrote it; empty for a step
    // never seen.
    QByteArrayView isoMoment(int index) const
    {
        if (index < 0 || index >= m_isoStart.size())
            return {};
        const qsizetype from = m_isoStart.at(index);
        const qsizetype to = index + 1 < m_isoStart.size() ? m_isoStart.at(index + 1) : m_isoText.size();
        return QByteArrayView(m_isoText.constData() + from, to - from);
    }
    QString localText(double jd) const { return m_zone.dateTimeText(jd); }
    static QByteArray jsonMoment(double jd, bool open)
    {
        return open ? QByteArrayLiteral("null") : '"' + TimeScale::isoText(jd).toLatin1() + '"';
    }

    void separator()
    {
        if (m_json)
            write(m_records > 0 ? ",\n    " : "\n    ");
        else if (m_records == 0)
            write(m_periods ? QStringLiteral("\n  %1 %2 %3 %4\n")
                                  .arg(Text::tr("Transit"), -11)
                                  .arg(Text::tr("Aspekt"), -12)
                                  .arg(Text::tr("Radix"), -13)
                                  .arg(Text::tr("Beginn / exakt / Ende"))
                                  .toUtf8()
                            : QStringLiteral("\n  %1 %2 %3 %4 %5\n")
                                  .arg(Text::tr("Transit"), -11)
                                  .arg(Text::tr("Aspekt"), -12)
                                  .arg(Text::tr("Radix"), -13)
                                  .arg(Text::tr("Beginn"), -17)
                                  .arg(Text::tr("Ende"))
                                  .toUtf8());
        ++m_records;
    }

    void writeHit(const TransitAspekt &hit)
    {
        separator();
        if (m_json) {
            // The fields are numbers, booleans and fixed-form moments: no
            // escaping needed. A century gives about 190,000 hits; each record
            // is put together by hand in a buffer kept from hit to hit and
            // written in one call; number() gives the digits QByteArray::number
            // gives, without a list per field.
            char digits[12];
            const auto number = [&digits](int value) {
                char *end = digits + sizeof digits;
                char *p = end;
                unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
                do {
                    *--p = char('0' + magnitude % 10);
                    magnitude /= 10;
                } while (magnitude != 0);
                if (value < 0)
                    *--p = '-';
                return QByteArrayView(p, end - p);
            };
            std::string &r = m_record;
            const auto add = [&r](QByteArrayView text) { r.append(text.data(), size_t(text.size())); };
            r.clear();
            add("{\"transitBody\": ");
            add(number(hit.transitPlanet));
            add(", \"natalObject\": ");
            add(number(hit.radixObject));
            add(hit.isHouse ? ", \"isHouse\": true" : ", \"isHouse\": false");
            add(", \"angle\": ");
            add(number(hit.aspect));
            add(", \"startIndex\": ");
            add(number(hit.startIndex));
            add(", \"endIndex\": ");
            add(number(hit.endIndex));
            add(", \"start\": \"");
            add(isoMoment(hit.startIndex));
            add("\", \"end\": \"");
            add(isoMoment(hit.endIndex));
            add("\"}");
            m_ctx.writeOutput(r.data(), qsizetype(r.size()));
            return;
        }
        write(QStringLiteral("  %1 %2 %3 %4 %5\n")
                  .arg(CliFormat::bodyName(hit.transitPlanet), -11)
                  .arg(CliFormat::aspectName(hit.aspect), -12)
                  .arg(objectName(hit.radixObject, hit.isHouse), -13)
                  .arg(moment(hit.startIndex), -17)
                  .arg(moment(hit.endIndex))
                  .toUtf8());
    }

    void writePendingPeriods()
    {
        for (const TransitAspekt &hit : std::as_const(m_pending)) {
            QList<TransitPeriod> periods;
            if (!m_finder->periodsOf(
                    hit, [this](int k) { return m_jd.value(k); }, &periods) &&
                m_failure.isEmpty())
                m_failure = m_finder->failure();
            for (const TransitPeriod &p : std::as_const(periods))
                writePeriod(p);
        }
        m_pending.clear();
    }

    void writePeriod(const TransitPeriod &p)
    {
        separator();
        if (m_json) {
            QByteArray o = "{\"transitBody\": " + QByteArray::number(p.transitPlanet) +
                           ", \"angle\": " + QByteArray::number(p.aspect) +
                           ", \"natalObject\": " + QByteArray::number(p.radixObject) +
                           ", \"isHouse\": " + (p.isHouse ? "true" : "false") +
                           ", \"begin\": " + jsonMoment(p.begin, p.openBegin) +
                           ", \"end\": " + jsonMoment(p.end, p.openEnd) + ", \"exact\": [";
            for (qsizetype k = 0; k < p.exact.size(); ++k)
                o += (k ? ", " : "") + jsonMoment(p.exact.at(k), false);
            o += "]}";
            write(o);
            return;
        }
        QStringList exact;
        for (double t : p.exact)
            exact.append(localText(t));
        const QString begin = p.openBegin ? Text::tr("offen (vor %1)").arg(localText(p.begin)) : localText(p.begin);
        const QString end = p.openEnd ? Text::tr("offen (nach %1)").arg(localText(p.end)) : localText(p.end);
        write(
            QStringLiteral("  %1 %2 %3 %4\n")
                .arg(CliFormat::bodyName(p.transitPlanet), -11)
                .arg(CliFormat::aspectName(p.aspect), -12)
                .arg(objectName(p.radixObject, p.isHouse), -13)
                .arg(Text::tr("%1 / %2 / %3")
                         .arg(begin, exact.isEmpty() ? Text::tr("nicht exakt") : exact.join(QStringLiteral(", ")), end))
                .toUtf8());
    }

    CliContext &m_ctx;
    const Radix &m_radix;
    const QList<float> m_planetOrbs;
    const QList<float> m_houseOrbs;
    const AspectRules::MinorOrbs m_minorOrbs;
    bool m_json;
    bool m_periods;
    ProgressLine *m_progress;
    double m_plannedEnd;
    DisplayZone m_zone;
    std::unique_ptr<TransitPeriodFinder> m_finder;
    QList<double> m_stepJd;
    QByteArray m_isoText;
    QList<int> m_isoStart;
    std::string m_record;
    QList<double> m_jd;
    QList<TransitAspekt> m_pending;
    qint64 m_records = 0;
    int m_stepsSeen = 0;
    QString m_failure;
};

// A moment of --from or --to: a clock time, read in the display zone unless
// the text names its own offset.
struct TypedMoment
{
    QDate date;
    QTime time;
    bool hasOffset = false;
    int offsetSeconds = 0;

    double julianDay(const DisplayZone &zone) const
    {
        if (!hasOffset)
            return zone.julianDay(date, time);
        return TimeScale::julianDay(QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds));
    }
};

bool readMoment(CliContext &ctx, const QString &name, TypedMoment &moment)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
    const QString text = ctx.value(name).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    bool valid = m.hasMatch();
    if (valid) {
        moment.date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        moment.time = m.captured(4).isEmpty()
                          ? QTime(12, 0)
                          : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        const QString offset = m.captured(7);
        moment.hasOffset = !offset.isEmpty();
        if (offset.size() > 1) {
            const QString digits = offset.mid(1).remove(QLatin1Char(':'));
            const int hours = digits.left(2).toInt();
            const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
            valid = hours <= 14 && minutes < 60;
            moment.offsetSeconds = (offset.at(0) == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
        }
        valid = valid && moment.date.isValid() && moment.time.isValid();
    }
    if (!valid) {
        ctx.usageError(Text::tr("Ungültiger Zeitpunkt für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM, "
                                "wahlweise mit Z oder Versatz wie +02:00)")
                           .arg(name, text));
        return false;
    }
    return true;
}

} // namespace
int runTransitsCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("from")});
    options.append({QStringLiteral("to")});
    options.append({QStringLiteral("step")});
    options.append({QStringLiteral("threads")});
    options.append({QStringLiteral("periods"), false});
    options.append({QStringLiteral("display-tz")});
    options.append(CliContext::minorAspectsOption());
    options.append({QStringLiteral("zodiac")});
    options.append({QStringLiteral("ayanamsa")});
    const int parsed = ctx.parseOptions(options, transitsUsage());
    if (parsed != CliContext::Continue)
        return parsed;
    for (const char *required : {"from", "to"}) {
        if (!ctx.has(QLatin1String(required)))
            return ctx.usageError(Text::tr("Die Option --%1 fehlt").arg(QLatin1String(required)));
    }

    TypedMoment from;
    TypedMoment to;
    if (!readMoment(ctx, QStringLiteral("from"), from) || !readMoment(ctx, QStringLiteral("to"), to))
        return ctx.exitCode();

    const StepUnit *step = &STEP_UNITS[0];
    if (ctx.has(QStringLiteral("step"))) {
        step = nullptr;
        for (const StepUnit &candidate : STEP_UNITS) {
            if (ctx.value(QStringLiteral("step")) == QLatin1String(candidate.name))
                step = &candidate;
        }
        if (!step)
            return ctx.usageError(Text::tr("Ungültige Schrittweite: „%1“ (erlaubt: day, week, month, year)")
                                      .arg(ctx.value(QStringLiteral("step"))));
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
    // Like the transit dialog: the end may equal the start, but not precede it.
    const double startJd = from.julianDay(zone);
    const double plannedEnd = to.julianDay(zone);
    if (plannedEnd < startJd)
        return ctx.usageError(Text::tr("Start-Datum/Zeit muss vor End-Datum/Zeit liegen"));
    // The steps are counted in the birth's standard time.
    QDate fromDate, toDate;
    QTime fromTime, toTime;
    TransitCalc::standardClock(radix, startJd, fromDate, fromTime);
    TransitCalc::standardClock(radix, plannedEnd, toDate, toTime);
    if (!ctx.loadSettings())
        return ctx.exitCode();
    // The zodiac of this call reaches the workers through the ephemeris
    // configuration, read from these settings.
    if (!MethodInput::read(ctx, ctx.app().settings().options))
        return ctx.exitCode();
    const AuInit &ini = ctx.app().settings();

    // The birth chart as the transit command of the program computes it.
    if (!ChartCommand::compute(ctx, radix, ini, HoroRadix, CliContext::BaseChart))
        return ctx.exitCode();

    const bool periods = ctx.has(QStringLiteral("periods"));
    const int threads = ctx.integer(QStringLiteral("threads"), 1, 256, qMax(1, QThread::idealThreadCount()));
    if (ctx.failed())
        return ctx.exitCode();

    const bool showProgress = !ctx.json() && CliContext::stderrIsTerminal();
    // No limit on the number of steps here, unlike the transit dialog's bar:
    // the output is written as it comes and the progress line shows the way.
    const qint64 total = showProgress ? TransitCalc::countSteps(fromDate, fromTime, toDate, toTime, step->unit,
                                                                std::numeric_limits<int>::max())
                                      : 0;
    ProgressLine progress(ctx, total);
    StreamingOutput output(ctx, radix, ini, ctx.json(), periods, showProgress ? &progress : nullptr, plannedEnd, zone);

    const auto clock = [&zone](double jd) { return DateText::dateTime(zone.toLocal(jd)); };
    QString header = Text::tr("Transite für %1\n").arg(ChartCommand::personName(radix));
    header += Text::tr("Zeitraum: %1 bis %2, Schrittweite: %3\n")
                  .arg(clock(startJd), clock(plannedEnd), Text::tr(step->label));
    header += Text::tr("Zeiten in %1\n").arg(zone.name());
    output.begin(header);

    InterruptGuard interruptGuard;
    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(ini);
    if (periods) {
        // Every period of the range on the bodies' own motion, whatever the
        // step; the step only counts the steps the range holds.
        double reached = startJd;
        const CalcStatus found = CompletePeriodFinder::stream(
            radix, orbs.planets, orbs.houses, startJd, plannedEnd, threads, ctx.app().ephemeris(), &g_interrupted,
            [&output, &ctx](const QList<TransitPeriod> &closed) {
                output.writePeriods(closed);
                return !ctx.outputFailed();
            },
            &reached, nullptr, orbs.minor);
        progress.finish();
        const bool interrupted = g_interrupted.load();
        QDate reachedDate = toDate;
        QTime reachedTime = toTime;
        if (reached < plannedEnd)
            TransitCalc::standardClock(radix, reached, reachedDate, reachedTime);
        const qint64 steps = TransitCalc::countSteps(fromDate, fromTime, reachedDate, reachedTime, step->unit,
                                                     std::numeric_limits<int>::max());
        output.finish(int(steps), interrupted);
        if (found.failed())
            return ctx.failure(Text::tr("Fehler bei der Berechnung der Zeiträume: %1").arg(found.reason));
        return interrupted ? INTERRUPTED_EXIT_CODE : int(CliContext::Ok);
    }
    const CalcStatus searched =
        TransitCalc::search(radix, fromDate, fromTime, toDate, toTime, step->unit, orbs.planets, orbs.houses, threads,
                            ctx.app().ephemeris(), output, nullptr, orbs.minor);
    progress.finish();
    // A failed step ends the output as well, so that what was written stays
    // readable; the error line and the exit code tell that it is incomplete.
    output.finish(searched.code, g_interrupted.load());
    if (searched.failed())
        return ctx.calculationFailure(CliContext::TransitSearch, searched.reason);
    if (!output.periodFailure().isEmpty())
        return ctx.failure(Text::tr("Fehler bei der Berechnung der Zeiträume: %1").arg(output.periodFailure()));
    // The shell's code for a run ended by Ctrl+C (128 + SIGINT), so that a
    // script can tell a complete answer from a cut one.
    return g_interrupted.load() ? INTERRUPTED_EXIT_CODE : int(CliContext::Ok);
}

} // namespace zenta
