#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace zenta {

// The German texts of velmora-cli's readable output: names of bodies, signs,
// aspects and houses, longitudes within their sign, numbers with a decimal comma.
class CliFormat
{
public:
    static QString bodyName(int body);
    static QString signName(int sign);
    // Name of the aspect kind with this angle (0, 30, ..., 180).
    static QString aspectName(int angle);
    // "Haus 1 (ASC)", "Haus 2", ..., house 0..11.
    static QString houseName(int house);
    // "23°30'11" Fische"
    static QString longitude(double degrees);
    // German decimal number: 23,4392
    static QString number(double value, int decimals);
    static QString date(const QDate &date);
    // Date and clock time are kept apart on purpose: a QDateTime in local time
    // would shift moments that fall into a summer-time gap of this machine.
    static QString dateTime(const QDate &date, const QTime &time);
    // The machine form of a moment used in the JSON output: YYYY-MM-DDTHH:MM.
    static QString isoMinutes(const QDate &date, const QTime &time);
};

} // namespace zenta
