#pragma once

#include "Radix.h"

#include <QSharedPointer>
#include <QString>

namespace zenta {

// The chart techniques beyond the birth chart. Which one a request asks for;
// the order is the order of the chart type dialog.
enum class Technique {
    Radix,
    Progression,
    SolarArc,
    SolarReturn,
    LunarReturn,
    Composite,
    Davison,
    Relocation,
    Harmonic
};
constexpr int TECHNIQUE_COUNT = 9;

// The numbers of a harmonic chart.
constexpr int MIN_HARMONIC = 1;
constexpr int MAX_HARMONIC = 180;

// How the angles and cusps of a secondary progression move.
enum class ProgressedAngles {
    // The natal RAMC advanced by the progressed Sun's right ascension minus the
    // natal Sun's (the usual method, and the default).
    SolarArcInRa,
    // Houses of the progressed moment at the birth place.
    TrueProgressed,
    // The natal RAMC advanced by the Sun's mean motion in right ascension,
    // 0°59'08.33" a year.
    Naibod
};

// Everything one chart request names: the technique, the person(s), the
// moment it is for and the place of a return.
struct ChartRequest
{
    Technique technique = Technique::Radix;
    // For computeChart: the chart type (HoroRadix, HoroSynastrie, HoroTransit)
    // of a chart of the person with or without a partner.
    int chartType = HoroRadix;
    RadixFix person;
    // Second person of a composite or Davison chart or of a synastry; for a
    // transit chart the moment of the transit as clock fields at the person's
    // place (the transit chart is computed from it).
    RadixFix partner;
    bool hasPartner = false;
    // For computeChart: a partner chart computed already (a step of a transit
    // search, the partner of a chart moved in time). It is taken as it is and
    // wins over partner.
    QSharedPointer<Radix> partnerChart;
    int hausSystem = 1;
    // Progression and solar arc: the target moment. Lunar return: the moment
    // after which the return is searched. Julian day, universal time.
    double targetJd = 0.0;
    // Solar return: the year.
    int year = 2000;
    // A return at another place than the birth place (people travel for it),
    // and the place of a relocated chart, which always has one.
    bool returnAtOtherPlace = false;
    double returnLon = 0.0;
    double returnLat = 0.0;
    double returnZone = 0.0;
    QString returnPlace;
    QString returnLand;
    ProgressedAngles angles = ProgressedAngles::SolarArcInRa;
    // Harmonic chart: the number N (MIN_HARMONIC .. MAX_HARMONIC).
    int harmonic = 5;
};

} // namespace zenta
