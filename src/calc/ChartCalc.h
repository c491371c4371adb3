#pragma once

#include "AspectRules.h" // MinorOrbs
#include "Names.h"       // HOUSE_SYSTEM_COUNT

#include <QList>
#include <QString>

namespace zenta {

class Radix;

// Chart computation: birth moment, houses, bodies, signs and the aspect steps.
// Static operations only; the ephemeris is reached through swissEph().
class ChartCalc
{
public:
    // InvalidBirthData: the person's stored values are not finite, out of
    // range or an impossible date; BodyFailed: the ephemeris cannot compute a
    // body at this moment (a date outside its files). Neither chart is usable,
    // so both are failures, never a chart with bodies at 0 degrees.
    enum Result { Ok = 1, HousesFailed = -7, InvalidBirthData = -8, BodyFailed = -9 };

    // On failure, reason (when given) receives the German sentence that
    // explains it: which value or body, for a body the days the ephemeris
    // supports, for the houses the place and house system.
    static int calculate(Radix &chart, Radix *partner, int type, QString *reason = nullptr);
    // The same computation for a given moment (Julian day, universal time)
    // instead of the person's clock time; the place is still the person's.
    static int calculateAt(Radix &chart, double jdUt, int type, QString *reason = nullptr);
    // The reason of a failed house computation.
    static QString housesFailure();
    // "Fehler bei der Berechnung: <reason>" (velmora-cli's line).
    static QString failureMessage(const QString &reason);
    static void calcVariables(Radix &chart);
    // The cusps of the chart's house system; where that system has none
    // (Placidus and Koch inside the polar circles) Porphyry's, the library's
    // own fallback, marked in chart.hausFallback.
    static int calcHouses(Radix &chart);
    // The same from a given RAMC, latitude and obliquity (a derived meridian:
    // progressed, composite); false when not even Porphyry has cusps.
    static bool calcHousesFromArmc(Radix &chart, double armc, double latitude, double obliquity);
    // Marks the chart with this thread's zodiac and, when sidereal, the
    // ayanamsa and its value at chart.jd.
    static void markZodiac(Radix &chart);
    // The name of the house system a chart's cusps were computed in, with
    // the system that was asked for when Porphyry stood in for it: "Porphyry
    // (Placidus: keine Häuser für diese Breite)".
    static QString houseSystemText(const Radix &chart);
    static void calcPlanets(Radix &chart);
    static void setPlanetType(Radix &chart, int type);
    static void calcQualities(Radix &chart);
    // minor adds the minor kinds to the stored ones.
    static void calcAspects(Radix &chart, const QList<float> &orbs,
                            const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());
    static void calcAngles(Radix &chart, const Radix *partner, int type);
    static void calcHouseAspects(Radix &chart, const QList<float> &orbs, short flags,
                                 const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // The house a longitude falls in (0..11), given the chart's cusps.
    static int houseOf(const Radix &chart, double longitude);
    // Stores cusps 1..12 (cusps[1..12]) and ascendant and MC (angles[0], [1])
    // as computed by the library into the chart.
    static void setCusps(Radix &chart, const double *cusps, const double *angles);
    // Signs of the bodies and the houses they stand in, from positions and
    // cusps already in the chart; then the sign counts.
    static void updateSignsAndHouses(Radix &chart);

private:
    static void calcPlanets(Radix &chart, double *speeds, bool *computed);
    static void applyPlanetType(Radix &chart, int type, const double *speeds, const bool *computed);
};

} // namespace zenta
