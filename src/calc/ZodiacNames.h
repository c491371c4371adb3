#pragma once

#include <QString>
#include <QStringList>

namespace zenta {

class Radix;

// The ayanamsas of the ephemeris library by their command-line identifiers
// ("fagan-bradley", "lahiri", "true-citra") and the library's own names, and
// the line that names a chart's zodiac.
namespace ZodiacNames {

// How many ayanamsas the library predefines (numbered 0 .. count() - 1).
int ayanamsaCount();
// The library's name ("Fagan/Bradley"); empty for a number it does not know.
QString ayanamsaName(int ayanamsa);
// The identifier: the library's name in lower case, every run of other
// characters than letters and digits one hyphen ("Galact. Center = 0 Sag"
// "galact-center-0-sag"); empty for an unknown number.
QString ayanamsaId(int ayanamsa);
// Every identifier, in the library's order.
QStringList ayanamsaIds();
// The number of an identifier, case-insensitive; false when there is none.
bool ayanamsaFromId(const QString &id, int &ayanamsa);

// "tropical" / "sidereal".
QString zodiacId(bool sidereal);

// The zodiac of a computed chart as the window, the printout and the title
// name it: "tropisch", or "siderisch (Lahiri 23°51'12")".
QString chartZodiacText(const Radix &chart);

} // namespace ZodiacNames
} // namespace zenta
