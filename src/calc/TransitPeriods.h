#pragma once

#include "CalcStatus.h"
#include "TransitCalc.h"

#include <QDateTime>
#include <QList>
#include <atomic>
#include <vector>

namespace zenta {

class Radix;

// One transit period: from the moment the separation of a transit body and a
// birth-chart object enters the orb of an aspect to the moment it leaves it,
// with every moment inside at which the aspect is exact. Moments are Julian
// days in universal time, found on the ephemeris to well within a second.
struct TransitPeriod
{
    int transitPlanet = 0;
    int radixObject = 0; // body, or house number minus one when isHouse
    int aspect = 0;      // angle in degrees
    bool isHouse = false;
    // A period already running at the first step searched, or still running
    // at the last one, is open at that side; its begin or end is then the
    // first or last moment searched, not an orb boundary.
    bool openBegin = false;
    bool openEnd = false;
    double begin = 0.0;
    double end = 0.0;
    QList<double> exact; // in time order, within begin..end
    int stepIndex = 0;   // a step of the search inside the period
    int hitIndex = -1;   // the hit it was found from, in the list given to findAll

    bool operator==(const TransitPeriod &other) const;
};

} // namespace zenta

Q_DECLARE_TYPEINFO(zenta::TransitPeriod, Q_RELOCATABLE_TYPE);

namespace zenta {

// Builds the periods of the step hits of one search by root finding on the
// ephemeris. The search itself only knows which steps lie within orb; the
// boundaries and exact moments lie between steps.
//
// A hit covers consecutive steps within orb. Usually they belong to one
// period; with steps coarser than the body's motion (a month step and the
// Moon) each step may lie in another period, and each of them is found. A pass
// that lies wholly between two steps is not seen, as in the step list.
//
// Uses the ephemeris of the calling thread (swissEph()).
class TransitPeriodFinder
{
public:
    enum Result { Ok = 1 };

    // rangeBegin and rangeEnd: Julian days (UT) of the first and last step
    // searched; nothing outside them is looked at. minor gives the orbs of
    // the minor kinds the search looked for.
    TransitPeriodFinder(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                        double rangeBegin, double rangeEnd,
                        const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // Appends the periods of one hit to `out`; stepJd gives the Julian day (UT)
    // of a step of the search. False when the ephemeris failed (the periods
    // found before stay in `out`); failure() then says why.
    bool periodsOf(const TransitAspekt &hit, const std::function<double(int)> &stepJd, QList<TransitPeriod> *out);
    // The German sentence for the first body the ephemeris could not compute
    // (body, day, and the days the files cover); empty while none failed.
    QString failure() const { return m_failure; }

    // Whether the separation moves towards exactness at this moment (the
    // aspect is applying); false when separating or outside the period.
    bool isApplying(const TransitPeriod &period, double jd);

    // The orb of a pair and aspect, as the search uses it.
    double orbOf(int transitPlanet, int radixObject, bool isHouse, int aspect) const;

    // The periods of all hits, in the order of the hits, computed by up to
    // `threads` threads (each with its own finder, every one, the calling
    // thread included, computing with `ephemeris`). stepJd
    // holds the Julian day of every step searched. A set cancel flag stops
    // the work; the periods of the hits handled so far are returned, and
    // `complete` tells whether all were handled. When the ephemeris fails the
    // result carries ChartCalc::BodyFailed and the reason; the periods of the
    // hits before the failing one are kept and `complete` is false.
    static CalcStatus findAll(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                              const QList<TransitAspekt> &hits, const QList<double> &stepJd, int threads,
                              const EphemerisConfig &ephemeris, const std::atomic<bool> *cancel,
                              QList<TransitPeriod> *out, bool *complete,
                              const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

private:
    struct Sample
    {
        double t;
        double dev;   // signed distance from exactness, degrees
        double speed; // degrees per day
    };
    // The body's longitude and speed at t; on failure the reason is kept.
    bool position(double t, double &lon, double &speed);
    bool sample(double t, Sample &out);
    // sample() through a cache of recent positions, for the moments of the
    // scans, which the periods of one body share.
    bool gridSample(double t, Sample &out);
    bool root(Sample a, Sample b, double level, double &t);
    bool station(Sample a, Sample b, Sample &out);
    bool scan(TransitPeriod &period, const Sample &from, int direction);

    const Radix &m_radix;
    const QList<float> &m_planetOrbs;
    const QList<float> &m_houseOrbs;
    AspectRules::MinorOrbs m_minor;
    double m_rangeBegin;
    double m_rangeEnd;
    // Of the period being built.
    int m_body = 0;
    double m_target = 0.0; // natal longitude + or - the aspect angle
    double m_orb = 0.0;
    double m_stepDays = 1.0;
    struct CachedPosition
    {
        int body = -1;
        double t = 0.0;
        double lon = 0.0;
        double speed = 0.0;
    };
    static constexpr size_t CACHE_SLOTS = 1024;
    std::vector<CachedPosition> m_cache = std::vector<CachedPosition>(CACHE_SLOTS);
    QString m_failure;
};

} // namespace zenta
