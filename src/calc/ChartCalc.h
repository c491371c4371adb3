#pragma once

#include <QList>
#include <QString>

namespace zenta {

class Radix;

constexpr int HOUSE_SYSTEM_COUNT = 14;

// Chart computation: birth moment, houses, bodies, signs and the aspect steps.
// Static operations only; the ephemeris is reached through swissEph().
class ChartCalc
{
public:
    enum Result { Ok = 1, HousesFailed = -7 };

    static int calculate(Radix &chart, Radix *second, int type);
    static void calcVariables(Radix &chart);
    static int calcHouses(Radix &chart);
    static void calcPlanets(Radix &chart);
    static void setPlanetType(Radix &chart, int type);
    static void calcQualities(Radix &chart);
    static void calcAspects(Radix &chart, const QList<float> &orbs);
    static void calcAngles(Radix &chart, const Radix *second, int type);
    static void calcHouseAspects(Radix &chart, const QList<float> &orbs, short flags);

    // Universal time of the chart's person in decimal hours (clock time minus
    // zone minus summer time).
    static double universalHours(const Radix &chart);
    // The house a longitude falls in (0..11), given the chart's cusps.
    static int houseOf(const Radix &chart, double longitude);

    // Labels of the house-system codes 0..13 as the chart type dialog shows them.
    static QString houseSystemName(int code);

private:
    static void calcPlanets(Radix &chart, double *speeds, bool *computed);
    static void applyPlanetType(Radix &chart, int type, const double *speeds, const bool *computed);
};

} // namespace zenta
