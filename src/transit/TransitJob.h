#pragma once

#include "CalcStatus.h"
#include "CalendarEvents.h"
#include "ComputeThread.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QTime>
#include <atomic>
#include <memory>

namespace zenta {

// A transit search beside the window: the search (on every core) and then the
// periods run in a thread of their own; progress and the end are signals.
// Nothing is shared with the GUI thread but two atomic values: the cancel
// request and the number of steps to keep.
class TransitJob : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        Radix radix;
        QDate startDate;
        QTime startTime;
        QDate endDate;
        QTime endTime;
        int unit = TransitCalc::Days;
        QList<float> planetOrbs;
        QList<float> houseOrbs;
        AspectRules::MinorOrbs minorOrbs;
        int threads = 1;
        // The application's ephemeris: the job's thread and its workers
        // compute with it, whatever the library of a new thread would default to.
        EphemerisConfig ephemeris;
    };

    explicit TransitJob(const Request &request, QObject *parent = nullptr);
    // Cancels a running search and waits for its thread.
    ~TransitJob() override;

    void start();
    // Thread-safe. Ends the job within milliseconds in either phase: it stops
    // the search before its next step (a step takes a fraction of a
    // millisecond) and the period search after its current hit (the periods
    // of one hit take a few milliseconds at most). A cancel does not wait for
    // the periods of the steps kept: searching them takes about as long as
    // the steps themselves, seconds for a long range. So the steps done stay,
    // and the periods are those whose search had finished: none after a
    // cancel during the search, those found so far after one during the
    // period search; periodsComplete is then false, and the result window
    // says that periods are missing. keepSteps >= 0 cuts the result to that
    // many steps: the steps the window had shown when the user cancelled.
    void cancel(int keepSteps = -1);
    bool isCancelled() const { return m_cancel.load() || m_cancelPeriods.load(); }
    bool isFinished() const { return m_finished; }

    // Read after finished().
    int result() const { return m_result; }
    // For a failed search: the German reason the search thread handed back
    // with its code (a damaged value, a body outside the ephemeris).
    QString failureReason;
    // For a failed period search (the steps and hits are there, the periods
    // of the hits before the failing one): its reason; empty otherwise.
    QString periodFailure;
    QList<Radix> charts;
    QList<TransitAspekt> hits;
    QList<TransitPeriod> periods;
    // The sky's events of the range (ingresses, stations, lunations,
    // eclipses), for the timeline's markers; empty after a cancel.
    QList<CalendarEvent> events;
    // False when a cancel came before the period search ended: then the
    // periods of the first hits only (or none) are there.
    bool periodsComplete = true;

signals:
    // Steps done so far, from the search thread, at most every 20 ms.
    void progressed(int stepsDone);
    // The steps are done; the periods are being searched.
    void searchingPeriods();
    void finished();

private slots:
    void onThreadEnded();

private:
    void run();

    Request m_request;
    std::unique_ptr<ComputeThread> m_thread;
    std::atomic<bool> m_cancel{false};        // stops the search
    std::atomic<bool> m_cancelPeriods{false}; // stops the period search
    std::atomic<bool> m_searchingPeriods{false};
    std::atomic<int> m_keepSteps{-1};
    int m_result = 0;
    bool m_finished = false;
};

} // namespace zenta
