#pragma once

#include "AspectRules.h"
#include "CalcStatus.h"
#include "SwissEph.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <functional>
#include <vector>

namespace zenta {

class Radix;

// One transit hit: a period of consecutive steps in which a transit planet
// stays within orb of one aspect to a birth-chart planet or house cusp.
struct TransitAspekt
{
    QDateTime dateTime;
    int transitPlanet = 0;
    int radixObject = 0;
    int aspect = 0;
    bool isHouse = false;
    int startIndex = 0;
    int endIndex = 0;
};

} // namespace zenta

// Hits are plain values: lists of them may move their storage as a block.
Q_DECLARE_TYPEINFO(zenta::TransitAspekt, Q_RELOCATABLE_TYPE);

namespace zenta {

// Transit search over a date range, stepping in calendar units.
class TransitCalc
{
public:
    enum Unit { Minutes = 1, Hours = 2, Days = 3, Weeks = 5, Months = 6, Years = 7 };
    enum Result { Ok = 1, BadUnit = -21 };

    using Progress = std::function<void(int step, const QDate &date, const QTime &time)>;

    // The transit chart of one moment; on failure reason (when given) says why.
    static int calcTransit(const Radix &radix, Radix &out, const QDate &date, const QTime &time,
                           QString *reason = nullptr);
    // The clock of the birth's standard offset, which the steps are counted
    // in, at a moment (Julian day, UT), to the second: how a moment typed in
    // another zone becomes a step.
    static void standardClock(const Radix &radix, double jdUt, QDate &date, QTime &time);
    static int incDate(QDate &date, QTime &time, int unit, int count);
    static int calcMultiTransit(const Radix &radix, const QDate &startDate, const QTime &startTime,
                                const QDate &endDate, const QTime &endTime, int unit, QList<Radix> *charts,
                                QList<TransitAspekt> *hits, const QList<float> &planetOrbs,
                                const QList<float> &houseOrbs, bool *abort, const Progress &progress,
                                const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // What a search hands to its caller, always in the calling thread and in
    // step order, whatever the number of threads computing the steps.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        // Asked before every step; true stops the search before that step,
        // and the periods still open are emitted as after the last step.
        virtual bool cancelled() { return false; }
        // Whether the hits carry their dateTime, the local moment their period
        // began. Building it costs a time-zone lookup per start step; a sink
        // that formats the moments of the steps itself answers false and gets
        // hits with an invalid dateTime.
        virtual bool wantsHitMoments() const { return true; }
        // Every hit, in the order the single-threaded search emits it (by end
        // step; within a step planet pairs before house pairs).
        virtual void hit(const TransitAspekt &hit) { Q_UNUSED(hit) }
        // The chart of a step once its hits are emitted; the sink may move it.
        virtual void step(int index, const QDate &date, const QTime &time, Radix &chart)
        {
            Q_UNUSED(index)
            Q_UNUSED(date)
            Q_UNUSED(time)
            Q_UNUSED(chart)
        }
    };

    // The search of calcMultiTransit with the charts computed by up to
    // `threads` threads. Every thread of the search, the calling one
    // included, computes with `ephemeris` (the library keeps its state per
    // thread, so a worker is handed it rather than inheriting it). Hits, steps and
    // the result are the same, hit by hit and in the same order, for every
    // number of threads. Returns the number of steps as the code, or a
    // chart's failure code with its reason.
    // workerCpuNs, when given, receives the CPU time of each worker thread
    // (nanoseconds; empty with one thread, which computes in the caller's):
    // the benchmark's measure of how the work spreads over the cores.
    // minor adds the minor kinds, with their orbs, to the kinds of the tables.
    static CalcStatus search(const Radix &radix, const QDate &startDate, const QTime &startTime, const QDate &endDate,
                             const QTime &endTime, int unit, const QList<float> &planetOrbs,
                             const QList<float> &houseOrbs, int threads, const EphemerisConfig &ephemeris, Sink &sink,
                             std::vector<qint64> *workerCpuNs = nullptr,
                             const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // The hits a search would have given had it stopped after `steps` steps,
    // from the hits of a search that went further (in the order the search
    // emits them): the periods that ended before are kept, the ones running at
    // the last kept step end there, later ones are dropped.
    static QList<TransitAspekt> truncateHits(const QList<TransitAspekt> &hits, int steps);

    // Lets a kept chart share the small lists (retrograde flags, signs,
    // houses) that equal those of the previous step's chart.
    static void shareWithPrevious(Radix &chart, const Radix &previous);

    // Number of steps a search from start to end with this unit computes
    // (0 when the start lies after the end, -1 for an unknown unit).
    static qint64 countSteps(const QDate &startDate, const QTime &startTime, const QDate &endDate, const QTime &endTime,
                             int unit, qint64 limit);
};

} // namespace zenta
