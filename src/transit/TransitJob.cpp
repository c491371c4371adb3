#include "TransitJob.h"

#include "SwissEph.h"
#include "TransitLogging.h"

#include <QElapsedTimer>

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
{}

TransitJob::~TransitJob()
{
    m_cancel.store(true);
    m_cancelPeriods.store(true);
    // m_thread's destructor joins the thread before any member it uses goes.
    m_thread.reset();
}

void TransitJob::start()
{
    if (m_thread)
        return;
    m_thread = std::make_unique<ComputeThread>(m_request.ephemeris, [this] {
        run();
        // The end is reported in the job's thread once this thread is done
        // with every member: the receiver may read the results and delete
        // the job. A job deleted before drops the call with its events. The
        // call is posted by name, so that nothing this thread allocates is
        // handed to the other one outside the join that orders them.
        QMetaObject::invokeMethod(this, "onThreadEnded", Qt::QueuedConnection);
    });
}

void TransitJob::onThreadEnded()
{
    // Returns at once: the thread posted this as its last act. The join
    // orders everything the thread wrote before what the receiver reads.
    m_thread->join();
    m_finished = true;
    emit finished();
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
    const CalcStatus searched =
        TransitCalc::search(r.radix, r.startDate, r.startTime, r.endDate, r.endTime, r.unit, r.planetOrbs, r.houseOrbs,
                            r.threads, r.ephemeris, sink, nullptr, r.minorOrbs);
    m_result = searched.code;
    if (searched.failed()) {
        failureReason = searched.reason;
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
    const CalcStatus found =
        TransitPeriodFinder::findAll(r.radix, r.planetOrbs, r.houseOrbs, hits, stepJd, r.threads, r.ephemeris,
                                     &m_cancelPeriods, &periods, &periodsComplete, r.minorOrbs);
    if (found.failed()) {
        periodFailure = found.reason;
        qCWarning(lcTransit) << "TransitJob - Zeiträume fehlgeschlagen:" << found.reason;
    }
    if (!stepJd.isEmpty() && !m_cancelPeriods.load()) {
        CalendarEventOptions options;
        options.voidMoon = false;
        options.returns = false;
        const CalcStatus listed =
            CalendarEvents::find(r.radix, stepJd.constFirst(), stepJd.constLast(), options, &events);
        if (listed.failed()) {
            events.clear();
            qCWarning(lcTransit) << "TransitJob - Ereignisse fehlgeschlagen:" << listed.reason;
        }
    }
    qCDebug(lcTransit) << "TransitJob - Schritte:" << m_result << "Treffer:" << hits.size()
                       << "Zeiträume:" << periods.size();
}

} // namespace zenta
