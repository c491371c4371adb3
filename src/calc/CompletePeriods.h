#pragma once

#include "CalcStatus.h"
#include "SkyTrack.h"
#include "SwissEph.h"
#include "TransitPeriods.h"

#include <QList>
#include <atomic>
#include <functional>

namespace zenta {

class Radix;

// Every transit period of a range, whatever step a search would take: each
// transit body is followed on a grid of its own pace (fine for the Moon,
// coarse for the slow bodies), its stations are located, and between two
// positions of the grid the longitude is interpolated from the positions and
// speeds already computed. The moments are those of the ephemeris to well
// within a second; a root beside a station, where the body hardly moves and
// an interpolated moment would drift, is settled on the ephemeris itself.
//
// The periods come in the order of their begin, then by pair and aspect; the
// fields stepIndex and hitIndex carry no meaning here (0 and -1).
class CompletePeriodFinder
{
public:
    enum Result { Ok = 1 };

    // rangeBegin..rangeEnd: Julian days (UT). Bodies are spread over up to
    // `threads` threads, each computing with `ephemeris`. A set cancel flag
    // stops the work; `complete` (when given) then turns false and `out`
    // stays empty. `track` (when given) receives the positions the scan
    // computed, for the events of the same range. `minor` adds the minor
    // kinds switched on, each with its one orb.
    static CalcStatus find(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                           double rangeBegin, double rangeEnd, int threads, const EphemerisConfig &ephemeris,
                           const std::atomic<bool> *cancel, QList<TransitPeriod> *out, bool *complete = nullptr,
                           SkyTrack *track = nullptr, const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // The periods by window of the range, each window's closed periods in
    // the order of their end: a period running across a window's border is
    // handed over with the window it ends in. deliver returning false stops
    // the work; `reached` (when given) receives the end of the last window
    // handed over.
    using Deliver = std::function<bool(const QList<TransitPeriod> &closed)>;
    static CalcStatus stream(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                             double rangeBegin, double rangeEnd, int threads, const EphemerisConfig &ephemeris,
                             const std::atomic<bool> *cancel, const Deliver &deliver, double *reached = nullptr,
                             SkyTrack *track = nullptr, const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // The days between two grid positions of a body: short enough that the
    // interpolated longitude stays within a few thousandths of a second of
    // arc, and that no two stations fall between two positions.
    static double gridDays(int body);
};

} // namespace zenta
