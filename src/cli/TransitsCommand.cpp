#include "AuInit.h"
#include "BirthInput.h"
#include "ChartCalc.h"
#include "ChartCommand.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "Radix.h"
#include "TransitCalc.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace zenta {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TransitsCommand", text);
}

QString transitsUsage()
{
    return tr("Aufruf: velmora-cli transits GEBURTSDATEN --from ZEITPUNKT --to ZEITPUNKT\n"
              "                            [--step day|week|month|year] [--json] [--data VERZ] [--ephe VERZ]\n\n"
              "Sucht die Zeiträume, in denen die laufenden Himmelskörper im Aspekt zu den Planeten und\n"
              "Häuserspitzen des Geburtshoroskops stehen, mit den Transit-Orben aus \"zentaini.dat\"\n"
              "bzw. \"default.dat\" des Daten-Verzeichnisses.\n\n"
              "  --from ZEITPUNKT      Beginn, JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM (ohne Uhrzeit 12:00),\n"
              "                        Ortszeit des Geburtsortes ohne Sommerzeit\n"
              "  --to ZEITPUNKT        Ende, ebenso; das Ende wird noch berechnet\n"
              "  --step EINHEIT        Schrittweite: day (Voreinstellung), week, month, year\n\n") +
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
        m_ctx.printProgress(tr("\rTransite werden berechnet... %1 %").arg(percent, 3));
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

QString objectName(const TransitAspekt &hit)
{
    return hit.isHouse ? CliFormat::houseName(hit.radixObject) : CliFormat::bodyName(hit.radixObject);
}

} // namespace

int runTransitsCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("from")});
    options.append({QStringLiteral("to")});
    options.append({QStringLiteral("step")});
    const int parsed = ctx.parseOptions(options, transitsUsage());
    if (parsed != CliContext::Continue)
        return parsed;
    if (!ctx.positional().isEmpty())
        return ctx.usageError(tr("Unerwartetes Argument: „%1“").arg(ctx.positional().first()));
    for (const char *required : {"from", "to"}) {
        if (!ctx.has(QLatin1String(required)))
            return ctx.usageError(tr("Die Option --%1 fehlt").arg(QLatin1String(required)));
    }

    QDate fromDate, toDate;
    QTime fromTime, toTime;
    if (!ctx.dateTime(QStringLiteral("from"), fromDate, fromTime) ||
        !ctx.dateTime(QStringLiteral("to"), toDate, toTime))
        return ctx.exitCode();
    // Like the transit dialog: the end may equal the start, but not precede it.
    if (toDate < fromDate || (toDate == fromDate && toTime < fromTime))
        return ctx.usageError(tr("Start-Datum/Zeit muss vor End-Datum/Zeit liegen"));

    const StepUnit *step = &STEP_UNITS[0];
    if (ctx.has(QStringLiteral("step"))) {
        step = nullptr;
        for (const StepUnit &candidate : STEP_UNITS) {
            if (ctx.value(QStringLiteral("step")) == QLatin1String(candidate.name))
                step = &candidate;
        }
        if (!step)
            return ctx.usageError(tr("Ungültige Schrittweite: „%1“ (erlaubt: day, week, month, year)")
                                      .arg(ctx.value(QStringLiteral("step"))));
    }

    Radix radix;
    if (!BirthInput::read(ctx, radix) || !ctx.prepareEphemeris())
        return ctx.exitCode();
    AuInit ini;
    ctx.loadSettings(ini);

    // The birth chart as the transit command of the program computes it.
    radix.horoTyp = HoroRadix;
    const int rc = ChartCalc::calculate(radix, nullptr, HoroRadix);
    if (rc != ChartCalc::Ok)
        return ctx.failure(tr("Fehler bei der Berechnung des Basis-Radix (Code: %1)").arg(rc));
    ChartCalc::calcAspects(radix, ini.orbenRadix);

    // The hits carry step indices; the moments of the steps are kept here
    // instead of every transit chart, so a search over a century stays small.
    QList<std::pair<QDate, QTime>> moments;
    const bool showProgress = !ctx.json() && CliContext::stderrIsTerminal();
    const qint64 total =
        showProgress ? TransitCalc::countSteps(fromDate, fromTime, toDate, toTime, step->unit, 10'000'000) : 0;
    ProgressLine progress(ctx, total);
    QList<TransitAspekt> hits;
    const int steps = TransitCalc::calcMultiTransit(radix, fromDate, fromTime, toDate, toTime, step->unit, nullptr,
                                                    &hits, ini.orbenTransit, ini.orbenTransitHaus, nullptr,
                                                    [&](int index, const QDate &date, const QTime &time) {
                                                        moments.append({date, time});
                                                        if (showProgress)
                                                            progress.update(index);
                                                    });
    progress.finish();
    if (steps < 0)
        return ctx.failure(tr("Fehler bei der Transit-Berechnung (Code: %1)").arg(steps));

    auto momentAt = [&](int index) {
        const std::pair<QDate, QTime> m = moments.value(index);
        return CliFormat::isoMinutes(m.first, m.second);
    };

    if (ctx.json()) {
        QJsonArray list;
        for (const TransitAspekt &hit : std::as_const(hits)) {
            QJsonObject o;
            o.insert(QStringLiteral("transitBody"), hit.transitPlanet);
            o.insert(QStringLiteral("natalObject"), hit.radixObject);
            o.insert(QStringLiteral("isHouse"), hit.isHouse);
            o.insert(QStringLiteral("angle"), hit.aspect);
            o.insert(QStringLiteral("startIndex"), hit.startIndex);
            o.insert(QStringLiteral("endIndex"), hit.endIndex);
            o.insert(QStringLiteral("start"), momentAt(hit.startIndex));
            o.insert(QStringLiteral("end"), momentAt(hit.endIndex));
            list.append(o);
        }
        ctx.printJson(QJsonDocument(QJsonObject{{QStringLiteral("steps"), steps}, {QStringLiteral("hits"), list}}));
        return CliContext::Ok;
    }

    QString text = tr("Transite für %1\n").arg(ChartCommand::personName(radix));
    text += tr("Zeitraum: %1 bis %2, Schrittweite: %3\n")
                .arg(CliFormat::dateTime(fromDate, fromTime), CliFormat::dateTime(toDate, toTime), tr(step->label));
    text += tr("%1 Schritte, %2 Transite\n").arg(steps).arg(hits.size());
    if (!hits.isEmpty()) {
        text += QStringLiteral("\n  %1 %2 %3 %4 %5\n")
                    .arg(tr("Transit"), -11)
                    .arg(tr("Aspekt"), -12)
                    .arg(tr("Radix"), -13)
                    .arg(tr("Beginn"), -17)
                    .arg(tr("Ende"));
    }
    for (const TransitAspekt &hit : std::as_const(hits)) {
        const std::pair<QDate, QTime> start = moments.value(hit.startIndex);
        const std::pair<QDate, QTime> end = moments.value(hit.endIndex);
        text += QStringLiteral("  %1 %2 %3 %4 %5\n")
                    .arg(CliFormat::bodyName(hit.transitPlanet), -11)
                    .arg(CliFormat::aspectName(hit.aspect), -12)
                    .arg(objectName(hit), -13)
                    .arg(CliFormat::dateTime(start.first, start.second), -17)
                    .arg(CliFormat::dateTime(end.first, end.second));
    }
    ctx.print(text);
    return CliContext::Ok;
}

} // namespace zenta
