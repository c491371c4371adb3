#pragma once

#include "ChartOptions.h"
#include "Radix.h" // ASPECT_KINDS, ASPECT_ANGLES, NO_ASPECT

#include <QList>
#include <QString>
#include <array>
#include <cmath>

namespace zenta {

struct AuInit;
class Radix;

// One aspect between the two rings of a progression or solar-arc chart.
struct RingAspect
{
    int outerBody = 0; // body of the progressed or directed chart
    int natalBody = 0; // body of the birth chart
    int angle = 0;     // 0, 30, ..., 180
    double separation = 0.0;
};

// What the aspect settings let the wheel and the lists show, and how an aspect
// stands: its orb and whether it is applying or separating. The chart
// computation keeps finding all seven kinds; these rules only filter and
// describe what it found.
namespace AspectRules {

// The orbs of the four minor kinds as a computation looks for them, in the
// order of MINOR_ASPECT_ANGLES; negative for a kind switched off. The
// default looks for none of them.
struct MinorOrbs
{
    std::array<float, MINOR_ASPECT_KINDS> orb{{-1.0f, -1.0f, -1.0f, -1.0f}};
    // The largest orb, negative when every kind is off.
    float largest() const;
};

// First body index of the four asteroids (Ceres .. Vesta). Node, Lilith and
// Chiron count with the planets: the "Asteroiden" switch names only the four.
constexpr int FIRST_ASTEROID = 13;

// Whether an aspect of that angle code between bodies a and b may be shown:
// the one rule of the wheel, the window's lists and velmora-cli's output.
// Pass -1 for b when the aspect goes to a house cusp: it needs "Häuser", and
// the kind and a's class decide. The kind must be switched on in aspektFlags
// (a minor kind in the chart options);
// an aspect that involves an asteroid needs "Asteroiden", one between planets
// needs "Planeten". The class switches are read as effectiveFlags gives them.
bool shows(const AuInit &settings, int code, int a, int b);

// Whether the aspect switches (aspektFlags) let an aspect of that angle be
// found or shown; false for an angle that is no aspect.
bool kindSwitchedOn(short aspektFlags, int angle);

// The minor orbs the chart options switch on.
MinorOrbs minorOrbs(const ChartOptions &options);

// Whether an angle is one of the four minor kinds.
bool isMinor(int angle);

// The aspect a separation (0..180 degrees) stands in: the first kind in
// table order (0, 30, ..., 180, then 45, 135, 72, 144) whose orb holds it,
// or NO_ASPECT. orbOf(k) gives the orb of kind index k of the seven stored
// kinds, minor the orbs of the others; a negative or NaN orb leaves the
// kind out. The seven come first, so a minor kind never takes a pair from
// a stored one whose orb reaches that far. Every search for "the aspect of
// a pair" goes through this rule; the transit search keeps an unrolled copy
// for speed, held equal by its tests.
template<typename OrbOf> int firstWithinOrb(double separation, const OrbOf &orbOf, const MinorOrbs &minor = MinorOrbs())
{
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        if (std::fabs(separation - ASPECT_ANGLES[k]) <= double(orbOf(k)))
            return ASPECT_ANGLES[k];
    }
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m) {
        if (std::fabs(separation - MINOR_ASPECT_ANGLES[m]) <= double(minor.orb[m]))
            return MINOR_ASPECT_ANGLES[m];
    }
    return NO_ASPECT;
}

// The switches as they act: a record with neither class switch set (the
// long-standing default 0x001F) is read as the dialog's "Standard", planets
// on and asteroids off, so stored settings keep showing the planets'
// aspects. The record has no room for "neither class" (the legacy layout
// stays as it is), so both switches off reads as that default too.
qint16 effectiveFlags(qint16 aspektFlags);

// Drops from the chart's aspect matrices (bodies and house cusps) every
// aspect shows() hides: an output that lists the matrices then lists what
// the window shows.
void keepShown(Radix &chart, const AuInit &settings);

// Orb of an aspect: how far the separation of the two longitudes lies from
// the exact angle, 0..180 degrees.
double orb(double a, double b, int angle);

// How far a stands from the exact aspect to b, signed, in degrees: the
// separation of a from b (taken -180..180, a minus b) minus the nearer of
// +angle and -angle. Its magnitude is orb(a, b, angle).
double deviation(double a, double b, int angle);

// Whether an aspect is applying: its deviation shrinks with the bodies'
// present daily motions (degrees per day), i.e. the deviation and the
// relative speed speedA - speedB have opposite signs. An exact aspect, equal
// motions and a station of both count as separating. This is the one rule of
// the lists, the partner aspects, the transit periods and the JSON output.
bool applying(double a, double speedA, double b, double speedB, int angle);

// Orb as degrees and minutes, "1°05'", minutes rounded.
QString orbText(double orb);

// Aspect between a body of one chart and a body of another (a partner, a
// transit, the outer ring of a two-ring chart): the first kind, in table
// order, within the orb of the ordered pair (the first chart's body first)
// in orbs. Returns the angle or NO_ASPECT; separation, when given, receives
// the separation 0..180.
// minor adds the minor kinds.
int pairAspect(double firstLongitude, double secondLongitude, const QList<float> &orbs, int firstBody, int secondBody,
               double *separation = nullptr, const MinorOrbs &minor = MinorOrbs());
// Every such aspect between the bodies of outer and natal. The wheel draws
// the aspects between two rings with the same rule.
QList<RingAspect> ringAspects(const Radix &outer, const Radix &natal, const QList<float> &orbs,
                              const MinorOrbs &minor = MinorOrbs());

} // namespace AspectRules
} // namespace zenta
