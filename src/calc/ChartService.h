#pragma once

#include "AspectRules.h"
#include "CalcStatus.h"
#include "ChartRequest.h"

#include <QList>

namespace zenta {

struct AuInit;

// The one entry point for the charts of the chart types (birth chart,
// synastry, transit) and the policy every computed chart shares: which orb
// table each step measures with, the steps that complete a chart, and the
// aspects between a chart and its partner. The command line, the windows,
// the chart tabs, the transit search and the techniques ask it; the
// ephemeris work itself is ChartCalc's.
class ChartService
{
public:
    // A chart of chart type request.chartType for request.person in the house
    // system request.hausSystem: alone, or with its partner (the second person
    // of a synastry, the transit chart of a transit) from request.partnerChart
    // or computed from request.partner. The chart's other fields (the
    // division of the wheel) are kept. The outcome carries ChartCalc's code
    // (ChartCalc::Ok, else a failure with its German reason) and whether it
    // was the partner's chart that failed.
    struct Outcome : CalcStatus
    {
        bool onPartner = false;
    };
    Outcome computeChart(const ChartRequest &request, const AuInit &settings, Radix &chart);
    // The request that computes chart again as it stands: its chart type,
    // person and house system, against the partner chart it has (a chart
    // moved in time or edited keeps its partner).
    static ChartRequest requestOf(const Radix &chart);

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
    // chartBody with the partner orb table of the chart's type
    // (AspectRules::pairAspect); NO_ASPECT when none.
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

    // The orb tables a transit search (its hits and their periods) measures
    // with: the transit tables, for the bodies and for the birth chart's cusps.
    // The references point into settings, which must outlive their use;
    // minor holds the minor kinds the chart options switch on.
    struct TransitSearchOrbs
    {
        const QList<float> &planets;
        const QList<float> &houses;
        AspectRules::MinorOrbs minor;
    };
    static TransitSearchOrbs transitSearchOrbs(const AuInit &settings);
};

} // namespace zenta
