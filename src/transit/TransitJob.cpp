#include "TransitJob.h"

#include "ChartCalc.h"
#include "ComputeThread.h"

#include "SwissEph.h"
#include "TransitLogging.h"

#include <QElapsedTimer>
#include <QThread>

namespace zenta {

namespace {

// A step of the search takes a fraction of a millisecond; signalling each one
// would flood the GUI thread's event queue. 20 ms keeps the bar smooth.
constexpr qint64 PROGRESS_INTERVAL_MS = 20;

// Collects the steps and hits in the search's thread.
class JobSink : public TransitCalc::Sink
{
public:
    JobSink(TransitJob &job, const std::atomic<bool> &cancel, QList<Radix> &charts, QList<TransitAspekt> &hits,
            QList<double> &stepJd)
        : m_job(job)
        , m_cancel(cancel)
        , m_charts(charts)
        , m_hits(hits)
        , m_stepJd(stepJd)
    {
        m_sinceSignal.start();
    }
    bool cancelled() override { return m_cancel.load(std::memory_order_relaxed); }
    void hit(const TransitAspekt &hit) override { m_hits.append(hit); }
    void step(int index, const QDate &, const QTime &, Radix &chart) override
    {
        m_stepJd.append(chart.jd);
        if (!m_charts.isEmpty())
            TransitCalc::shareWithPrevious(chart, m_charts.constLast());
        m_charts.append(std::move(chart));
        if (m_sinceSignal.elapsed() >= PROGRESS_INTERVAL_MS) {
            emit m_job.progressed(index + 1);
            m_sinceSignal.restart();
        }
    }

private:
    TransitJob &m_job;
    const std::atomic<bool> &m_cancel;
    QList<Radix> &m_charts;
    QList<TransitAspekt> &m_hits;
    QList<double> &m_stepJd;
    QElapsedTimer m_sinceSignal;
};

} // namespace

TransitJob::TransitJob(const Request &request, QObject *parent)
    : QObject(parent)
    , m_request(request)
{
}

TransitJob::~TransitJob()
{
    if (m_thread) {
        m_cancel.store(true);
        m_cancelPeriods.store(true);
        m_thread->wait();
        delete m_thread;
    }
}

void TransitJob::start()
{
    if (m_thread)
        return;
    m_thread = createComputeThread(m_request.ephemeris, [this] { run(); });
    // The end is reported from the GUI thread, once the thread is done with
    // every member: the receiver may read the results and delete the job.
    connect(m_thread, &QThread::finished, this, [this] {
        m_finished = true;
        emit finished();
    });
    m_thread->start();
}

void TransitJob::cancel(int keepSteps)
{
    // Both phases stop (see the header): a cancel during the search keeps the
    // steps done without their periods; one during the period search keeps
    // the periods found so far. The steps to keep only matter while the
    // search still runs; afterwards the window cuts the result itself.
    if (!m_searchingPeriods.load() && keepSteps >= 0 && !m_cancel.load())
        m_keepSteps.store(keepSteps);
    m_cancelPeriods.store(true);
    m_cancel.store(true);
}

void TransitJob::run()
{
    const Request &r = m_request;
    QList<double> stepJd;
    const qint64 expected = TransitCalc::countSteps(r.startDate, r.startTime, r.endDate, r.endTime, r.unit, 1'000'000);
    if (expected > 0 && expected < 1'000'000) {
        charts.reserve(expected);
        stepJd.reserve(expected);
    }
    JobSink sink(*this, m_cancel, charts, hits, stepJd);
    m_result = TransitCalc::search(r.radix, r.startDate, r.startTime, r.endDate, r.endTime, r.unit, r.planetOrbs,
                                   r.houseOrbs, r.threads, r.ephemeris, sink);
    if (m_result < 0) {
        // The computation keeps its reason per thread: hand it to the window.
        failureReason = ChartCalc::reason(m_result);
        return;
    }
    const int keep = m_keepSteps.load();
    if (keep >= 0 && keep < m_result) {
        // The search went on a little after the window last showed progress.
        hits = TransitCalc::truncateHits(hits, keep);
        charts.resize(keep);
        stepJd.resize(keep);
        m_result = keep;
    }
    emit progressed(m_result);
    m_searchingPeriods.store(true);
    emit searchingPeriods();
    if (!TransitPeriodFinder::findAll(r.radix, r.planetOrbs, r.houseOrbs, hits, stepJd, r.threads, r.ephemeris,
                                      &m_cancelPeriods, &periods, &periodsComplete))
        qCWarning(lcTransit) << "TransitJob - Zeiträume unvollständig, Ephemeride:" << swissEph()->getLastError();
    qCDebug(lcTransit) << "TransitJob - Schritte:" << m_result << "Treffer:" << hits.size()
                       << "Zeiträume:" << periods.size();
}

} // namespace zenta
