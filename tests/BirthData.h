#pragma once

#include "Radix.h"

#include <QString>

// Birth data of a test person: date, clock time, time zone and daylight
// saving in hours, geographic longitude and latitude in degrees.
inline zenta::RadixFix birthData(int day, int month, int year, double clock, double zone, double dst, double lon,
                                 double lat, const char *name = "")
{
    zenta::RadixFix fix;
    fix.tag = qint16(day);
    fix.monat = qint16(month);
    fix.jahr = qint16(year);
    fix.zeit = clock;
    fix.zeitzone = float(zone);
    fix.sommerzeit = dst;
    fix.laenge = lon;
    fix.breite = lat;
    fix.vorname = QString::fromLatin1(name);
    return fix;
}
