#pragma once

#include "Radix.h"

#include <QList>
#include <QString>

namespace zenta {

struct AuInit;

// The chart techniques beyond the birth chart. Which one a request asks for;
// the order is the order of the chart type dialog.
enum class Technique { Radix, Progression, SolarArc, SolarReturn, LunarReturn, Composite, Davison };
constexpr int TECHNIQUE_COUNT = 7;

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
    // A return at another place than the birth place (people travel for it).
    bool returnAtOtherPlace = false;
    double returnLon = 0.0;
    double returnLat = 0.0;
    double returnZone = 0.0;
    QString returnPlace;
    QString returnLand;
    ProgressedAngles angles = ProgressedAngles::SolarArcInRa;
};

// One aspect between the two rings of a progression or solar-arc chart.
struct RingAspect
{
    int outerBody = 0; // body of the progressed or directed chart
    int natalBody = 0; // body of the birth chart
    int angle = 0;     // 0, 30, ..., 180
    double separation = 0.0;
};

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

    // The chart to show in a chart tab or print: for two-ring techniques the
    // birth chart with the technique's chart attached as its partner (chart
    // type Transit, so the transit orbs apply between the rings, and
    // ringAspects are its partner aspects), else the technique's chart alone.
    Radix displayChart() const;
};

// The one entry point for computed charts: takes a request and returns the
// chart(s) and the aspects between the rings. The command line, the windows,
// the chart tabs and the tests share it; every choice of an orb table is made
// here. The ephemeris work itself is ChartCalc's.
class ChartTechniques
{
public:
    enum Result {
        Ok = 1,
        HousesFailed = -7,
        MissingPartner = -40,
        OutsideEphemeris = -41,
        ReturnNotFound = -42,
    };

    // Computes a technique request with the orbs and switches of settings.
    // Returns Ok or a negative code; getLastError() then holds a German sentence.
    int compute(const ChartRequest &request, const AuInit &settings, ChartResult &result);
    QString getLastError() const { return m_lastError; }

    // A chart of chart type request.chartType for request.person in the house
    // system request.hausSystem: alone, or with its partner (the second person
    // of a synastry, the transit chart of a transit) from request.partnerChart
    // or computed from request.partner. The chart's other fields (the
    // division of the wheel) are kept. Returns ChartCalc's code (ChartCalc::Ok,
    // else getLastError() explains it);
    // failedOnPartner() then says whether the partner's chart failed.
    int computeChart(const ChartRequest &request, const AuInit &settings, Radix &chart);
    // The request that computes chart again as it stands: its chart type,
    // person and house system, against the partner chart it has (a chart
    // moved in time or edited keeps its partner).
    static ChartRequest requestOf(const Radix &chart);
    bool failedOnPartner() const { return m_failedOnPartner; }

    // The steps after the positions of a chart are computed: its own aspects
    // with the orb table of its chart type, the separations, the cusp aspects
    // and, with a partner, the partner aspects. For a chart whose partner was
    // exchanged (another step of a transit search) this is all to be redone.
    static void completeChart(Radix &chart, const AuInit &settings);
    // The orb table of a chart's own aspects: a chart with a partner takes the
    // table of its chart type (synastry, transit), a chart alone is a birth
    // chart whatever the chart type says.
    static const QList<float> &aspectOrbs(int chartType, bool withPartner, const AuInit &settings);
    // The orb table of the chart's aspects to its own cusps, chosen as
    // aspectOrbs chooses the planets' table: the synastry house table for a
    // synastry with its partner, the birth-chart house table otherwise.
    static const QList<float> &houseOrbs(int chartType, bool withPartner, const AuInit &settings);
    // The orb table between the partner's bodies and the chart's: the
    // synastry table for a synastry, the transit table for everything else.
    static const QList<float> &partnerOrbs(int chartType, const AuInit &settings);
    // The chart type the bodies are computed as (their transit or synastry
    // mark): a transit's birth chart is a plain birth chart; a chart alone
    // carries the mark of its chart type.
    static int calculationType(int chartType, bool withPartner);
    // Aspect between the partner's body partnerBody and the chart's body
    // chartBody with the partner orb table of the chart's type (ringAspect's
    // rule); NO_ASPECT when none.
    static int partnerAspect(const Radix &chart, const Radix &partner, const AuInit &settings, int partnerBody,
                             int chartBody);
    // Whether the partner aspect between the partner's body partnerBody and the
    // chart's body chartBody at angle is applying. The partner's body moves; the
    // chart's body moves too only in a synastry, where both are birth charts. A
    // transit (and the outer ring of a progression or solar arc) moves against
    // a birth chart that stands still. chart must have its partner.
    static bool partnerAspectApplying(const Radix &chart, int partnerBody, int chartBody, int angle);
    // Fills chart.partnerAspekte against chart.partner (empties it without one).
    static void setPartnerAspects(Radix &chart, const AuInit &settings);
    // The aspect a separation stands nearest to, with the fixed orbs 10, 5, 8,
    // 10, 10, 5, 10 whatever the orb tables say (how a pair picked by hand is
    // named and coloured); NO_ASPECT outside all of them.
    static int fixedOrbAspect(double separation);

    // The orb tables a transit search (its hits and their periods) measures
    // with: the transit tables, for the bodies and for the birth chart's cusps.
    // The references point into settings, which must outlive their use.
    struct TransitSearchOrbs
    {
        const QList<float> &planets;
        const QList<float> &houses;
    };
    static TransitSearchOrbs transitSearchOrbs(const AuInit &settings);

    // Identifiers used on the command line ("solar-return") and the names
    // shown in the window ("Solar"), which come from the name table.
    static QString techniqueId(Technique technique);
    static bool techniqueFromId(const QString &id, Technique &technique);
    static QString techniqueName(Technique technique);
    // Title of a computed chart: the technique, the person(s) and the date,
    // "Sekundärprogression: Anna Muster (01.06.2020)", "Composit: Anna / Bernd".
    static QString chartTitle(const ChartRequest &request, const ChartResult &result);
    static bool isTwoRing(Technique technique) { return technique == Technique::Progression || technique == Technique::SolarArc; }
    static bool needsPartner(Technique technique) { return technique == Technique::Composite || technique == Technique::Davison; }

    // The progressed moment: birth + (target - birth) / 365.242199 days.
    static double progressedJd(double birthJd, double targetJd);
    // Midpoint of two longitudes along the shorter arc; for two exactly
    // opposite longitudes the one 90 degrees ahead of a (in zodiac order).
    static double midpoint(double a, double b);
    // Midpoint of two geographic longitudes (-180..180] along the shorter arc.
    static double midLongitude(double a, double b);

    // Aspect between a body of the outer ring and one of the inner ring: the
    // first kind, in table order, within the orb of the ordered pair (outer
    // body first) in orbs, with the default orbs 8, 2, 4, 6, 6, 2, 8 for
    // missing entries. The wheel draws the aspects between two rings with the
    // same rule. Returns the angle or NO_ASPECT.
    static int ringAspect(double outerLongitude, double natalLongitude, const QList<float> &orbs, int outerBody,
                          int natalBody, double *separation = nullptr);
    static QList<RingAspect> ringAspects(const Radix &outer, const Radix &natal, const QList<float> &orbs);

    // Julian day (universal time) of a Gregorian date and decimal hours, and
    // back (rounded to the second); hours may lie outside 0..24.
    static double julianDay(int year, int month, int day, double hours);
    static void fromJulianDay(double jd, int &year, int &month, int &day, double &hours);
    // Where a chart was computed: "Hamburg (DE), 10,0000° O, 53,5500° N",
    // numbers in the UI language's form.
    static QString placeText(const RadixFix &fix);
    // "Ort der Wiederkehr: <place>" for a solar or lunar return, empty for
    // the other techniques: the window's list and every printout say it.
    static QString returnPlaceNote(const ChartRequest &request, const ChartResult &result);
    // "YYYY-MM-DDTHH:MM:SSZ", rounded to the second.
    static QString utcText(double jd);

private:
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
    int returnChart(const ChartRequest &request, const AuInit &settings, double jd, ChartResult &result);
    // The moment near start at which body (0 Sun, 1 Moon) stands at longitude
    // target; false when the search does not settle.
    bool findCrossing(int body, double target, double start, double &jd);
    void finishChart(Radix &chart, const AuInit &settings);

    QString m_lastError;
    // The reason of the last failed ChartCalc computation.
    QString m_chartFailure;
    bool m_failedOnPartner = false;
};

} // namespace zenta
