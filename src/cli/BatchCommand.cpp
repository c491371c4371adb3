#include "BatchCommand.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "BirthInput.h"
#include "ChartAnalysis.h"
#include "ChartCalc.h"
#include "ChartCommand.h"
#include "ChartService.h"
#include "CliContext.h"
#include "ComputeThread.h"
#include "PersonImport.h"
#include "Radix.h"
#include "SafeFile.h"
#include "TechniqueInput.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BatchCommand)
};

// Progress on a terminal after so many charts: often enough to move, seldom
// enough to cost nothing.
constexpr int PROGRESS_STEP = 500;

struct Item
{
    ExchangeRecord record;
    QByteArray line;
};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QJsonObject errorLine(const ExchangeRecord &record, const QString &error)
{
    return QJsonObject{{QStringLiteral("line"), record.line},
                       {QStringLiteral("input"), BatchCommand::inputJson(record.person)},
                       {QStringLiteral("error"), error}};
}

bool readInput(CliContext &ctx, const QString &source, QByteArray &bytes)
{
    if (source == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            ctx.failure(Text::tr("Kann die Standardeingabe nicht lesen"));
            return false;
        }
        bytes = in.readAll();
        return true;
    }
    QString error;
    if (SafeFile::read(source, SafeFile::MaxPersonFileBytes, bytes, &error) != SafeFile::Read) {
        ctx.failure(error.isEmpty() ? Text::tr("Kann Datei nicht öffnen: %1").arg(source) : error);
        return false;
    }
    return true;
}

} // namespace

QJsonObject BatchCommand::inputJson(const RadixFix &p)
{
    const qint64 s = qRound64(p.zeit * 3600.0);
    const double jd = TimeScale::julianDay(p);
    return QJsonObject{
        {QStringLiteral("surname"), p.name},
        {QStringLiteral("firstName"), p.vorname},
        {QStringLiteral("place"), p.ort},
        {QStringLiteral("country"), p.land},
        {QStringLiteral("latitude"), p.breite},
        {QStringLiteral("longitude"), p.laenge},
        {QStringLiteral("date"), QStringLiteral("%1-%2-%3").arg(p.jahr).arg(twoDigits(p.monat), twoDigits(p.tag))},
        {QStringLiteral("time"),
         QStringLiteral("%1:%2:%3").arg(twoDigits(int(s / 3600)), twoDigits(int(s / 60 % 60)), twoDigits(int(s % 60)))},
        {QStringLiteral("calendar"), p.calendar.isEmpty() ? QStringLiteral("gregorian") : p.calendar},
        {QStringLiteral("zone"), double(p.zeitzone)},
        {QStringLiteral("dst"), p.sommerzeit},
        {QStringLiteral("zoneId"), p.zoneId.isEmpty() ? QJsonValue() : QJsonValue(p.zoneId)},
        {QStringLiteral("ut"), std::isfinite(jd) ? QJsonValue(TimeScale::isoText(jd)) : QJsonValue()},
        {QStringLiteral("jd"), std::isfinite(jd) ? QJsonValue(jd) : QJsonValue()}};
}

int BatchCommand::run(CliContext &ctx)
{
    const QString source = ctx.value(QStringLiteral("batch"));
    if (source.isEmpty())
        return ctx.usageError(Text::tr("--batch braucht eine Datei oder - für die Standardeingabe"));
    const int threads = ctx.integer(QStringLiteral("threads"), 1, 256, qMax(1, QThread::idealThreadCount()));
    const int house = ctx.integer(QStringLiteral("house"), 0, 13, 1);
    if (ctx.failed())
        return ctx.exitCode();
    QByteArray bytes;
    if (!readInput(ctx, source, bytes))
        return ctx.exitCode();
    const ExchangeFile file = PersonImport::read(bytes, PersonImport::guessFormat(source, bytes));
    bytes.clear();
    for (const QString &problem : file.problems)
        ctx.note(problem);
    if (!ctx.prepareEphemeris() || !ctx.loadSettings())
        return ctx.exitCode();
    const AuInit &ini = ctx.app().settings();
    const AnalysisScope scope = ChartCommand::analysisScope(ctx);

    const bool progress = CliContext::stderrIsTerminal();
    const qsizetype total = file.records.size();
    qsizetype next = 0;
    qsizetype done = 0;
    auto produce = [&](Item &item) {
        if (next >= total)
            return false;
        item.record = file.records.at(next++);
        return true;
    };
    auto compute = [&ini, house, scope](Item &item, int, const std::atomic<bool> &) {
        const ExchangeRecord &record = item.record;
        QJsonObject root;
        if (!record.importable) {
            root = errorLine(record, record.problems.join(QStringLiteral("; ")));
        } else {
            ChartRequest request;
            request.person = record.person;
            request.hausSystem = house;
            Radix chart;
            chart.hausSystem = quint8(house);
            ChartService service;
            const ChartService::Outcome outcome = service.computeChart(request, ini, chart);
            if (outcome.failed()) {
                root = errorLine(record, outcome.reason);
            } else {
                AspectRules::keepShown(chart, ini);
                ChartResult result;
                result.chart = chart;
                result.jd = chart.jd;
                root = TechniqueInput::toJson(result, request);
                BirthOrigin origin;
                origin.tzId = record.person.zoneId;
                ChartCommand::addOrigin(root, chart, origin);
                root.insert(QStringLiteral("input"), inputJson(record.person));
                // The same analysis a single chart call prints, so that a
                // batch line and that call agree key for key.
                ChartCommand::addAnalysisJson(root, ChartCommand::analysis(chart, ini.options, scope), scope);
                root.insert(QStringLiteral("line"), record.line);
            }
        }
        item.line = QJsonDocument(root).toJson(QJsonDocument::Compact);
        item.line += '\n';
    };
    auto consume = [&](Item &item) {
        if (!ctx.writeOutput(item.line))
            return false;
        ++done;
        // A reader of the pipe sees each chart as it is done.
        if (!ctx.flushOutput())
            return false;
        if (progress && (done % PROGRESS_STEP == 0 || done == total))
            ctx.printProgress(QStringLiteral("\r") + Text::tr("%1 von %2 Horoskopen").arg(done).arg(total));
        return true;
    };
    OrderedParallel<Item>(ctx.app().ephemeris(), threads, threads * 16).run(produce, compute, consume);
    if (progress && total > 0)
        ctx.printProgress(QStringLiteral("\n"));
    ctx.flushOutput();
    return ctx.exitCode();
}

} // namespace zenta
