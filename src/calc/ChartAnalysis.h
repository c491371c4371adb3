#pragma once

#include "ChartOptions.h"
#include "Radix.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zenta {

// What an astrologer reads off a computed chart beyond positions and aspects:
// aspect patterns, declinations, dignities and dispositors, the lots and the
// fixed stars on the chart's points. One computation for every kind of chart
// (radix, technique chart, transit step); the views and velmora-cli only show
// its result.

enum class PatternType { GrandTrine, TSquare, GrandCross, Yod, Kite, MysticRectangle, Stellium };
constexpr int PATTERN_TYPE_COUNT = 7;

struct AspectPattern
{
    PatternType type = PatternType::GrandTrine;
    QList<int> bodies; // ascending
    // Index (in the analysis' pattern list) of a larger pattern of another
    // type that holds all these bodies, -1 when there is none.
    int partOf = -1;

    bool operator==(const AspectPattern &o) const { return type == o.type && bodies == o.bodies && partOf == o.partOf; }
};

struct Declination
{
    double latitude = 0.0;    // ecliptic latitude, degrees
    double speed = 0.0;       // degrees of longitude per day
    double declination = 0.0; // degrees, north positive
    bool outOfBounds = false; // |declination| beyond the obliquity of the moment
};

enum class ParallelKind { Parallel, Contraparallel };

struct Parallel
{
    int body1 = 0; // body1 < body2
    int body2 = 0;
    ParallelKind kind = ParallelKind::Parallel;
    double orb = 0.0; // how far from exact, degrees
};

enum class Dignity { Domicile, Exaltation, Detriment, Fall, Peregrine };

// Dignities are judged for Sun to Pluto only.
constexpr int DIGNITY_BODY_COUNT = 10;

struct DignityRow
{
    int body = 0;
    Dignity dignity = Dignity::Peregrine;
    int dispositor = 0; // the ruler of the body's sign
};

struct Lots
{
    bool day = true;
    double fortune = 0.0;
    double spirit = 0.0;
};

// The objects a fixed star can stand on besides the bodies (0..anzahl-1).
constexpr int STAR_OBJECT_ASC = -1;
constexpr int STAR_OBJECT_MC = -2;

struct StarContact
{
    int object = 0;   // body index, STAR_OBJECT_ASC or STAR_OBJECT_MC
    double orb = 0.0; // degrees from exact
};

struct FixedStarHit
{
    QString name;
    double longitude = 0.0;
    double latitude = 0.0;
    double magnitude = 0.0;
    QList<StarContact> contacts;
};

struct ChartAnalysis
{
    QList<AspectPattern> patterns;
    QList<Declination> declinations; // one per body
    double obliquity = 0.0;
    QList<Parallel> parallels;
    QList<DignityRow> dignities; // Sun .. Pluto
    int finalDispositor = -1;
    QList<QPair<int, int>> mutualReceptions; // first < second
    Lots lots;
    QList<FixedStarHit> fixedStars;
    // Why no star could be looked at (catalogue or positions missing), in
    // German; empty when the stars were computed.
    QString fixedStarError;
};

enum class AnalysisScope { Everything, WithoutFixedStars };

// The whole analysis. The patterns come from the chart's aspect matrix as it
// stands: hand in the chart as it is shown (AspectRules::keepShown), so the
// same orbs and switches apply. The fixed stars need the ephemeris of the
// calling thread.
ChartAnalysis analyse(const Radix &chart, const ChartOptions &options, AnalysisScope scope = AnalysisScope::Everything);

namespace Analysis {

// Every pattern of the chart's aspects, listed once per set of bodies, in
// type order and then by bodies; partOf filled.
QList<AspectPattern> findPatterns(const Radix &chart);

// Declination of an ecliptic position for an obliquity, degrees.
double declination(double longitude, double latitude, double obliquity);
QList<Parallel> findParallels(const QList<Declination> &rows, double orb);

// The ruler of a sign (0 = Aries) as a body index.
int ruler(int sign, Rulership rulership);
Dignity dignity(int body, int sign, Rulership rulership);

// Dispositors of Sun .. Pluto, by body index; the final dispositor (-1 when
// none) and the mutual receptions follow from them.
int finalDispositor(const QList<int> &dispositors);
QList<QPair<int, int>> mutualReceptions(const QList<int> &dispositors);

// A day chart: the Sun stands above the horizon, on the MC's side of the
// ASC-DSC axis while the MC culminates above it (everywhere outside the polar
// circles), on the other side where the MC culminates below the horizon. A
// Sun exactly on the axis counts as below.
bool isDayChart(double sun, double asc, double mc, bool mcAboveHorizon = true);
// Whether the MC culminates above the horizon at that latitude.
bool mcAboveHorizon(double mc, double latitude, double obliquity);
Lots lots(double asc, double sun, double moon, double mc, bool mcAboveHorizon = true);

} // namespace Analysis

} // namespace zenta
