#pragma once

#include "AspectRules.h"
#include "CalcStatus.h"
#include "ChartRequest.h"

#include <QList>
#include <QString>

namespace zenta {

struct AuInit;

struct ChartResult
{
    Technique technique = Technique::Radix;
    // The technique's own chart (progressed, directed, return, composite,
    // Davison; the birth chart for Radix), with aspects and cusp aspects.
    Radix chart;
    // The first person's birth chart, computed as a birth chart.
    Radix natal;
    // Progression and solar arc are drawn as two rings: natal inside, the
    // technique's chart outside, with the aspects between them.
    bool twoRing = false;
    QList<RingAspect> ringAspects;
    // The moment the bodies were computed for (universal time); a composite
    // chart has none.
    bool hasMoment = true;
    double jd = 0.0;
    // The solar arc in longitude (progressed Sun minus natal Sun, degrees) for
    // progression and solar arc.
    bool hasArc = false;
    double arc = 0.0;
    // The number of a harmonic chart; 0 for every other technique.
    int harmonic = 0;

    // The chart to show in a chart tab or print: for two-ring techniques the
    // birth chart with the technique's chart attached as its partner (chart
    // type Transit, so the transit orbs apply between the rings, and
    // ringAspects are its partner aspects), else the technique's chart alone.
    Radix displayChart() const;
};

// The techniques beyond the birth chart: progression, solar arc, solar and
// lunar returns, composite and Davison charts, the relocated chart, computed from a request with
// the chart service's policy (ChartService) for their aspects.
class ChartTechniques
{
public:
    enum Result {
        Ok = 1,
        HousesFailed = -7,
        MissingPartner = -40,
        OutsideEphemeris = -41,
        ReturnNotFound = -42,
        MissingPlace = -43,
        InvalidHarmonic = -44,
    };

    // Computes a technique request with the orbs and switches of settings.
    // Returns Ok, or a negative code with the German sentence that explains it.
    CalcStatus compute(const ChartRequest &request, const AuInit &settings, ChartResult &result);

    static bool isTwoRing(Technique technique)
    {
        return technique == Technique::Progression || technique == Technique::SolarArc;
    }
    static bool needsPartner(Technique technique)
    {
        return technique == Technique::Composite || technique == Technique::Davison;
    }

    // The progressed moment: birth + (target - birth) / 365.242199 days.
    static double progressedJd(double birthJd, double targetJd);
    // Midpoint of two longitudes along the shorter arc; for two exactly
    // opposite longitudes the one 90 degrees ahead of a (in zodiac order).
    static double midpoint(double a, double b);
    // A longitude of the harmonic chart N: N times it, modulo 360 degrees.
    static double harmonicLongitude(double longitude, int harmonic);
    // Midpoint of two geographic longitudes (-180..180] along the shorter arc.
    static double midLongitude(double a, double b);

private:
    int computeTechnique(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int fail(int code, const QString &text);
    // A failed chart computation with ChartCalc's code: the house text for a
    // house failure, else ChartCalc's own reason (the body and the range of
    // the installed files, or what is wrong with the birth data), marked as
    // the second person's when forPartner.
    int failChart(int code, const QString &housesText, bool forPartner = false);
    int computeNatal(const RadixFix &person, int hausSystem, const AuInit &settings, Radix &chart, bool forPartner);
    bool checkMoment(double jd);
    int progression(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int solarArc(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int solarReturn(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int lunarReturn(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int composite(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int davison(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int relocation(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int harmonic(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    int returnChart(const ChartRequest &request, const AuInit &settings, double jd, ChartResult &result);
    // The moment near start at which body (0 Sun, 1 Moon) stands at longitude
    // target; false when the search does not settle.
    bool findCrossing(int body, double target, double start, double &jd);
    void finishChart(Radix &chart, const AuInit &settings);

    // The reason of the failure of the computation under way.
    QString m_failure;
    // The reason of the last failed ChartCalc computation.
    QString m_chartFailure;
};

} // namespace zenta
