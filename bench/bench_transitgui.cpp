// Transit workflow benchmark: a long daily search run as the transit dialog
// runs it, and the result window filled with all of its hits.
//
//   bench_transitgui [years]    default 100 (daily steps from 1.1.1950)
//   bench_transitgui --cancel [runs]
//                               time from a cancel request to the transit
//                               job's finished signal (and, for a cancel
//                               during the search, to the end of its steps),
//                               during the search and during the period
//                               search, over several runs
//
// Reports: time to the result under the progress dialog against the bare
// search, how often the bar moved and its longest pause, what pumping the
// events on every step would cost, how quickly "Abbruch" is answered, the time
// to fill and show the result list, and the memory of each stage.
// Figures only; nothing here fails a build. Run it on a display (or Xvfb) for
// realistic painting; QT_QPA_PLATFORM=offscreen works as well.

#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "DisplayZone.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"
#include "TransitDialog.h"
#include "TransitJob.h"
#include "TransitResultWindow.h"
#include "ZentaFontProvider.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimeEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zenta;

namespace {

const QDate START(1950, 1, 1);
const QTime NOON(12, 0);

Radix birthChart()
{
    Radix r;
    r.fix.vorname = QStringLiteral("Bench");
    r.fix.name = QStringLiteral("Person");
    r.fix.ort = QStringLiteral("Ulm");
    r.fix.tag = 14;
    r.fix.monat = 3;
    r.fix.jahr = 1879;
    r.fix.zeit = 11.5;
    r.fix.zeitzone = 1.0f;
    r.fix.laenge = 9.99;
    r.fix.breite = 48.4;
    ChartRequest request;
    request.person = r.fix;
    ChartService().computeChart(request, AuInit(), r);
    return r;
}

qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void setRange(TransitDialog &dialog, const QDate &end)
{
    dialog.findChild<QDateEdit *>(QStringLiteral("vonDatum"))->setDate(START);
    dialog.findChild<QTimeEdit *>(QStringLiteral("vonZeit"))->setTime(NOON);
    dialog.findChild<QDateEdit *>(QStringLiteral("bisDatum"))->setDate(end);
    dialog.findChild<QTimeEdit *>(QStringLiteral("bisZeit"))->setTime(NOON);
}

// Runs a transit job of `years` daily steps on every core and cancels it
// `delayMs` after it started (or after its period search began): the time from
// the cancel request to the job's finished signal, in ms. stepsEndMs receives
// the time from the request to the end of the steps (the job announcing its
// period search, or its end).
double cancelLatency(const AuInit &settings, const Radix &radix, int years, int delayMs, bool inPeriods,
                     qsizetype *keptSteps, bool *inPhase, double *stepsEndMs)
{
    TransitJob::Request request;
    request.radix = radix;
    request.startDate = START;
    request.startTime = NOON;
    request.endDate = START.addYears(years).addDays(-1);
    request.endTime = NOON;
    request.unit = TransitCalc::Days;
    request.planetOrbs = settings.orbenTransit;
    request.houseOrbs = settings.orbenTransitHaus;
    request.threads = qMax(1, QThread::idealThreadCount());
    request.ephemeris = swissEph()->config();
    TransitJob job(request);
    QEventLoop loop;
    QElapsedTimer sinceCancel;
    double latency = -1;
    bool periodsStarted = false;
    *stepsEndMs = -1;
    QObject::connect(&job, &TransitJob::finished, &loop, [&] {
        if (sinceCancel.isValid()) {
            latency = ms(sinceCancel);
            if (*stepsEndMs < 0)
                *stepsEndMs = latency;
        }
        loop.quit();
    });
    const auto cancelLater = [&] {
        QTimer::singleShot(delayMs, &loop, [&] {
            if (job.isFinished())
                return;
            *inPhase = inPeriods ? periodsStarted : !periodsStarted;
            sinceCancel.start();
            job.cancel();
        });
    };
    // Sent from the job's thread: timed there, as soon as the steps end.
    QObject::connect(
        &job, &TransitJob::searchingPeriods, &job,
        [&] {
            if (sinceCancel.isValid() && !inPeriods)
                *stepsEndMs = ms(sinceCancel);
        },
        Qt::DirectConnection);
    QObject::connect(&job, &TransitJob::searchingPeriods, &loop, [&] {
        periodsStarted = true;
        if (inPeriods)
            cancelLater();
    });
    if (!inPeriods)
        cancelLater();
    job.start();
    loop.exec();
    *keptSteps = job.charts.size();
    return latency;
}

int cancelBenchmark(int runs)
{
    const AuInit settings;
    const Radix radix = birthChart();
    std::printf("cancel request to the job's finished signal, %d threads, %d runs each\n",
                qMax(1, QThread::idealThreadCount()), runs);
    for (const bool inPeriods : {false, true}) {
        std::vector<double> latencies;
        std::vector<double> stepsEnd;
        qsizetype kept = 0;
        int missed = 0;
        for (int run = 0; run < runs; ++run) {
            // Different moments, so that the cancel meets the work at different points.
            const int delay = 100 + 97 * run;
            bool inPhase = false;
            double stepsEndMs = -1;
            const double latency =
                cancelLatency(settings, radix, inPeriods ? 10 : 100, delay, inPeriods, &kept, &inPhase, &stepsEndMs);
            if (latency < 0 || !inPhase) {
                ++missed;
                continue;
            }
            latencies.push_back(latency);
            stepsEnd.push_back(stepsEndMs);
            if (inPeriods)
                std::printf("  period search, cancel %d ms after it began: job finished %.1f ms after the request\n",
                            delay, latency);
            else
                std::printf("  search, cancel at %d ms: %lld steps kept, steps ended %.1f ms and job finished %.1f ms "
                            "after the request\n",
                            delay, qlonglong(kept), stepsEndMs, latency);
        }
        std::sort(latencies.begin(), latencies.end());
        std::sort(stepsEnd.begin(), stepsEnd.end());
        if (latencies.empty()) {
            std::printf("  %s: no run was cancelled in that phase\n", inPeriods ? "period search" : "search");
            continue;
        }
        std::printf("  %s, %d runs (%d cancels missed the phase): to finished median %.1f ms, max %.1f ms",
                    inPeriods ? "during the period search (10 years)" : "during the search (100 years)",
                    int(latencies.size()), missed, latencies[latencies.size() / 2], latencies.back());
        if (!inPeriods)
            std::printf("; to the end of the steps median %.1f ms, max %.1f ms", stepsEnd[stepsEnd.size() / 2],
                        stepsEnd.back());
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray env = qgetenv("SE_EPHE_PATH");
    swissEph()->setEphePath(env.isEmpty() ? QStringLiteral(VELMORA_EPHE_DIR) : QString::fromLocal8Bit(env));
    ZentaFontProvider::instance();
    if (app.arguments().value(1) == QLatin1String("--cancel"))
        return cancelBenchmark(app.arguments().value(2, QStringLiteral("9")).toInt());
    const int years = app.arguments().value(1, QStringLiteral("100")).toInt();
    const QDate end = START.addYears(years).addDays(-1);

    AuInit settings;
    const Radix radix = birthChart();
    // Open the ephemeris files at both ends before any baseline is taken.
    for (const QDate &d : {START, end}) {
        Radix warm;
        TransitCalc::calcTransit(radix, warm, d, NOON);
    }
    std::printf("transit workflow, %d years of daily steps from %s (platform %s)\n", years,
                qPrintable(START.toString(Qt::ISODate)), qPrintable(QGuiApplication::platformName()));

    // 1. The bare search, for comparison.
    double bareMs = 0;
    int steps = 0;
    {
        QList<Radix> charts;
        QList<TransitAspekt> hits;
        QElapsedTimer t;
        t.start();
        steps = TransitCalc::calcMultiTransit(radix, START, NOON, end, NOON, TransitCalc::Days, &charts, &hits,
                                              settings.orbenTransit, settings.orbenTransitHaus, nullptr, {});
        bareMs = ms(t);
    }

    // 2. The search as the dialog runs it, with the progress dialog.
    const qint64 rssBefore = statusKb("VmRSS:");
    TransitDialog dialog(nullptr, settings, radix, swissEph()->config());
    setRange(dialog, end);
    int barMoves = 0;
    int lastValue = -1;
    double lastMoveMs = 0;
    double longestPauseMs = 0;
    QElapsedTimer searchTimer;
    QObject::connect(&dialog, &TransitDialog::transitStep, [&](int) {
        QProgressDialog *progress = dialog.findChild<QProgressDialog *>();
        if (!progress || progress->value() == lastValue)
            return;
        const double now = ms(searchTimer);
        longestPauseMs = qMax(longestPauseMs, now - lastMoveMs);
        lastMoveMs = now;
        lastValue = progress->value();
        ++barMoves;
    });
    searchTimer.start();
    dialog.calculateTransit();
    const double dialogMs = ms(searchTimer);
    const qint64 rssSearch = statusKb("VmRSS:");
    std::printf("  steps: %d, hits: %lld\n", steps, qlonglong(dialog.transitHits.size()));
    std::printf("  bare search:                      %9.1f ms\n", bareMs);
    std::printf("  time to result (dialog + bar):    %9.1f ms  (%+.1f%% over the bare search)\n", dialogMs,
                100.0 * (dialogMs - bareMs) / bareMs);
    std::printf("  bar moved %d times, longest pause %.1f ms\n", barMoves, longestPauseMs);
    std::printf("  memory of the kept result:        %9.1f MB (RSS %lld -> %lld KB)\n",
                double(rssSearch - rssBefore) / 1024.0, rssBefore, rssSearch);

    // 3. What pumping the event loop on every step would cost.
    {
        QList<Radix> charts;
        QList<TransitAspekt> hits;
        const int maximum = TransitDialog::progressMaximum(START, NOON, end, NOON, TransitCalc::Days);
        QProgressDialog progress(QStringLiteral("Transite werden berechnet..."), QStringLiteral("Abbruch"), 0, maximum);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        progress.setValue(0);
        QElapsedTimer t;
        t.start();
        TransitCalc::calcMultiTransit(radix, START, NOON, end, NOON, TransitCalc::Days, &charts, &hits,
                                      settings.orbenTransit, settings.orbenTransitHaus, nullptr,
                                      [&](int step, const QDate &, const QTime &) {
                                          progress.setValue(qMin(step, maximum));
                                          QCoreApplication::processEvents();
                                      });
        std::printf("  (events pumped on every step:     %9.1f ms, %+.1f%% over the bare search)\n", ms(t),
                    100.0 * (ms(t) - bareMs) / bareMs);
    }

    // 4. "Abbruch" during the search: the time from the click to the end of
    // the search, and how late the click came (it waits for the next pump).
    {
        TransitDialog cancelled(nullptr, settings, radix, swissEph()->config());
        setRange(cancelled, end);
        constexpr int CLICK_AT_MS = 1000;
        QElapsedTimer t;
        double clickedAt = 0;
        QTimer::singleShot(CLICK_AT_MS, &cancelled, [&] {
            clickedAt = ms(t);
            if (QProgressDialog *progress = cancelled.findChild<QProgressDialog *>())
                progress->findChild<QPushButton *>()->click();
        });
        t.start();
        cancelled.calculateTransit();
        const double returned = ms(t);
        std::printf("  cancel at %d ms: click came at %.1f ms, search returned %.1f ms after the click "
                    "(%.1f ms after the intended moment); %lld steps kept, result %s\n",
                    CLICK_AT_MS, clickedAt, returned - clickedAt, returned - CLICK_AT_MS,
                    qlonglong(cancelled.transitCharts.size()), cancelled.computed ? "kept" : "none");
    }

    // 5. The result window with every hit.
    {
        const qint64 rssList = statusKb("VmRSS:");
        TransitResultWindow window(nullptr, settings, radix);
        window.resize(900, 700);
        QElapsedTimer t;
        t.start();
        window.setTransits(dialog.transitCharts, dialog.transitHits, dialog.startDateText(), dialog.endDateText(),
                           dialog.transitSelection);
        const double fillMs = ms(t);
        window.show();
        QCoreApplication::processEvents();
        const double shownMs = ms(t);
        QListWidget *list = window.listWidget();
        t.restart();
        list->scrollToBottom();
        QCoreApplication::processEvents();
        const double scrollMs = ms(t);
        const qint64 rssAfter = statusKb("VmRSS:");
        std::printf("  result list: %d lines filled in %.1f ms, shown after %.1f ms, scrolled to the end in %.1f ms\n",
                    list->count(), fillMs, shownMs, scrollMs);
        std::printf("  memory of the result window:      %9.1f MB\n", double(rssAfter - rssList) / 1024.0);

        t.restart();
        int length = 0;
        for (const TransitAspekt &hit : window.shownHits())
            length +=
                int(TransitResultWindow::lineText(hit, dialog.transitCharts, radix, DisplayZone::system()).size());
        std::printf("  of which the line texts alone:    %9.1f ms (%d characters)\n", ms(t), length);

        // For comparison: the same lines inserted one by one, each with its own font.
        QListWidget plain;
        QStringList texts;
        for (int r = 0; r < list->count(); ++r)
            texts.append(list->item(r)->text());
        plain.resize(900, 700);
        plain.show();
        QCoreApplication::processEvents();
        QFont font = plain.font();
        t.restart();
        for (const QString &text : std::as_const(texts)) {
            auto *item = new QListWidgetItem(text, &plain);
            item->setFont(font);
        }
        QCoreApplication::processEvents();
        std::printf("  (one by one with a font per line, no uniform sizes: %.1f ms)\n", ms(t));
    }
    std::printf("  peak RSS: %lld KB\n", statusKb("VmHWM:"));
    return 0;
}
