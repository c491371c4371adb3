#pragma once

#include <QString>

namespace zenta {

struct AuInit;
class Radix;

// What the aspect settings let the wheel and the lists show, and how an aspect
// stands: its orb and whether it is applying or separating. The chart
// computation keeps finding all seven kinds; these rules only filter and
// describe what it found.
namespace AspektAnzeige {

// First body index of the four asteroids (Ceres .. Vesta). Node, Lilith and
// Chiron count with the planets: the "Asteroiden" switch names only the four.
constexpr int FIRST_ASTEROID = 13;

// Whether an aspect of that angle code between bodies a and b may be shown:
// the one rule of the wheel, the window's lists and velmora-cli's output.
// Pass -1 for b when the aspect goes to a house cusp: it needs "Häuser", and
// the kind and a's class decide. The kind must be switched on in aspektFlags;
// an aspect that involves an asteroid needs "Asteroiden", one between planets
// needs "Planeten". The class switches are read as effectiveFlags gives them.
bool shows(const AuInit &settings, int code, int a, int b);

// The switches as they act: a record the dialog never wrote (no
// ASPEKT_KLASSEN_GESETZT) with neither class switch set (the long-standing
// default 0x001F) is read as the dialog's "Standard", planets on and
// asteroids off, so stored settings keep showing the planets' aspects. The
// result carries ASPEKT_KLASSEN_GESETZT: the dialog shows and writes it.
qint16 effectiveFlags(qint16 aspektFlags);

// Drops from the chart's aspect matrices (bodies and house cusps) every
// aspect shows() hides: an output that lists the matrices then lists what
// the window shows.
void keepShown(Radix &chart, const AuInit &settings);

// Orb of an aspect: how far the separation of the two longitudes lies from
// the exact angle, 0..180 degrees.
double orb(double a, double b, int angle);

// Whether the orb shrinks with the bodies' daily motions (degrees per day):
// applying. Equal motions or an exact aspect that widens count as separating.
bool applying(double a, double speedA, double b, double speedB, int angle);

// Orb as degrees and minutes, "1°05'", minutes rounded.
QString orbText(double orb);

// A time zone in hours as "+1:00", "-3:30", "+0:40": sign, hours, minutes
// rounded to the whole minute.
QString zoneText(double hours);

} // namespace AspektAnzeige
} // namespace zenta
