#include "ChartService.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "ChartCalc.h"
#include "SwissEph.h"

namespace zenta {

const QList<float> &ChartService::aspectOrbs(int chartType, bool withPartner, const AuInit &settings)
{
    if (withPartner && chartType == HoroSynastrie)
        return settings.orbenSynastrie;
    if (withPartner && chartType == HoroTransit)
        return settings.orbenTransit;
    return settings.orbenRadix;
}

const QList<float> &ChartService::houseOrbs(int chartType, bool withPartner, const AuInit &settings)
{
    // A synastry's bodies keep the synastry tables for their own aspects,
    // their cusp aspects included; every other chart measures its cusps with
    // the birth-chart table.
    if (withPartner && chartType == HoroSynastrie)
        return settings.orbenSynastrieHaus;
    return settings.orbenRadixHaus;
}

const QList<float> &ChartService::partnerOrbs(int chartType, const AuInit &settings)
{
    return chartType == HoroSynastrie ? settings.orbenSynastrie : settings.orbenTransit;
}

int ChartService::calculationType(int chartType, bool withPartner)
{
    if (withPartner && chartType == HoroTransit)
        return HoroRadix;
    return chartType;
}

int ChartService::partnerAspect(const Radix &chart, const Radix &partner, const AuInit &settings, int partnerBody,
                                int chartBody)
{
    return AspectRules::pairAspect(partner.planetPos.at(partnerBody), chart.planetPos.at(chartBody),
                                   partnerOrbs(chart.horoTyp, settings), partnerBody, chartBody, nullptr,
                                   AspectRules::minorOrbs(settings.options));
}

bool ChartService::partnerAspectApplying(const Radix &chart, int partnerBody, int chartBody, int angle)
{
    const Radix &partner = *chart.partner;
    const bool chartMoves = chart.horoTyp == HoroSynastrie;
    return AspectRules::applying(partner.planetPos.at(partnerBody), partner.planetSpeed.value(partnerBody),
                                 chart.planetPos.at(chartBody), chartMoves ? chart.planetSpeed.value(chartBody) : 0.0,
                                 angle);
}

ChartRequest ChartService::requestOf(const Radix &chart)
{
    ChartRequest request;
    request.chartType = chart.horoTyp;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    request.partnerChart = chart.partner;
    return request;
}

ChartService::TransitSearchOrbs ChartService::transitSearchOrbs(const AuInit &settings)
{
    return {settings.orbenTransit, settings.orbenTransitHaus, AspectRules::minorOrbs(settings.options)};
}

void ChartService::setPartnerAspects(Radix &chart, const AuInit &settings)
{
    chart.partnerAspekte.clear();
    if (chart.partner.isNull())
        return;
    const Radix &partner = *chart.partner;
    const int columns = chart.anzahl;
    const int rows = qMax<int>(0, partner.anzahl);
    chart.partnerAspekte = QList<qint8>(rows * qMax(0, columns), qint8(NO_ASPECT));
    const int chartCount = qMin<int>(columns, int(chart.planetPos.size()));
    const int partnerCount = qMin<int>(rows, int(partner.planetPos.size()));
    for (int i = 0; i < partnerCount; ++i) {
        for (int j = 0; j < chartCount; ++j)
            chart.partnerAspekte[i * columns + j] = qint8(partnerAspect(chart, partner, settings, i, j));
    }
}

void ChartService::completeChart(Radix &chart, const AuInit &settings)
{
    const bool withPartner = !chart.partner.isNull();
    const AspectRules::MinorOrbs minor = AspectRules::minorOrbs(settings.options);
    ChartCalc::calcAspects(chart, aspectOrbs(chart.horoTyp, withPartner, settings), minor);
    ChartCalc::calcAngles(chart, chart.partner.data(), chart.horoTyp);
    ChartCalc::calcHouseAspects(chart, houseOrbs(chart.horoTyp, withPartner, settings), settings.aspektFlags, minor);
    setPartnerAspects(chart, settings);
}

ChartService::Outcome ChartService::computeChart(const ChartRequest &request, const AuInit &settings, Radix &chart)
{
    Outcome outcome;
    swissEph()->setZodiac(settings.options.zodiac, settings.options.ayanamsa);
    const int type = request.chartType;
    QSharedPointer<Radix> partner = request.partnerChart;
    if (!partner && request.hasPartner && (type == HoroSynastrie || type == HoroTransit)) {
        partner = QSharedPointer<Radix>::create();
        partner->fix = request.partner;
        partner->hausSystem = quint8(request.hausSystem);
        partner->horoTyp = quint8(type);
        outcome.code = ChartCalc::calculate(*partner, nullptr, type, &outcome.reason);
        if (outcome.code != ChartCalc::Ok) {
            outcome.onPartner = true;
            return outcome;
        }
        // A synastry partner is a birth chart with aspects of its own; a
        // transit chart only lends its positions.
        if (type == HoroSynastrie)
            ChartCalc::calcAspects(*partner, settings.orbenSynastrie, AspectRules::minorOrbs(settings.options));
    }
    chart.fix = request.person;
    chart.hausSystem = quint8(request.hausSystem);
    chart.partner = partner;
    chart.horoTyp = quint8(type);
    outcome.code =
        ChartCalc::calculate(chart, partner.data(), calculationType(type, !partner.isNull()), &outcome.reason);
    if (outcome.code != ChartCalc::Ok)
        return outcome;
    completeChart(chart, settings);
    return outcome;
}

} // namespace zenta
