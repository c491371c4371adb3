// The chart service for the chart types Radix, Synastrie and Transit: which
// orb table each step takes, the partner aspects the chart carries, the
// failures it reports, and the retrograde periods of a transit search.
// Expected aspects are found here from the separations with uniform orbs, so
// they do not depend on the orb-table layout.

#include "AspectRules.h"
#include "AuInit.h"
#include "BirthData.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "Radix.h"
#include "RetrogradePeriods.h"
#include "SwissEph.h"
#include "TimeScale.h"
#include "TransitCalc.h"

#include <QtTest>
#include <cmath>

using namespace zenta;

namespace {

enum Table { RadixTable, SynastrieTable, TransitTable };

// Every table uniform and different from the others, so the aspects show
// which one was used.
AuInit distinctOrbs()
{
    AuInit settings;
    settings.orbenRadix.fill(1.0f);
    settings.orbenSynastrie.fill(7.0f);
    settings.orbenTransit.fill(3.5f);
    settings.orbenRadixHaus.fill(0.5f);
    settings.orbenSynastrieHaus.fill(6.0f);
    settings.orbenTransitHaus.fill(2.5f);
    // Every kind and the cusp aspects switched on.
    settings.aspektFlags = qint16(0x007F | ASPEKT_HAEUSER);
    return settings;
}

double houseOrbOf(const AuInit &settings, int table)
{
    const QList<float> &orbs = table == SynastrieTable ? settings.orbenSynastrieHaus
                               : table == TransitTable ? settings.orbenTransitHaus
                                                       : settings.orbenRadixHaus;
    return orbs.constFirst();
}

double orbOf(const AuInit &settings, int table)
{
    const QList<float> &orbs = table == SynastrieTable ? settings.orbenSynastrie
                               : table == TransitTable ? settings.orbenTransit
                                                       : settings.orbenRadix;
    return orbs.constFirst();
}

// The first aspect kind within orb of the separation of a and b.
int aspectWithin(double a, double b, double orb)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    if (d > 180.0)
        d = 360.0 - d;
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        if (std::fabs(d - ASPECT_ANGLES[k]) <= orb)
            return ASPECT_ANGLES[k];
    }
    return NO_ASPECT;
}

QList<float> &tableOf(AuInit &settings, int table)
{
    return table == SynastrieTable ? settings.orbenSynastrie
           : table == TransitTable ? settings.orbenTransit
                                   : settings.orbenRadix;
}

} // namespace

Q_DECLARE_METATYPE(QList<RetrogradePeriod>)

class TestChartService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void orbTables_data();
    void orbTables();
    void computeChart_data();
    void computeChart();
    void partnerAspectsWithoutTableEntries();
    void exchangedPartner();
    void twoRingDisplayChart();
    void failures_data();
    void failures();
    void missingOrbEntriesAgree();
    void transitSearchOrbs();
    void partnerAspectApplying_data();
    void partnerAspectApplying();
    void retrogradePeriods_data();
    void retrogradePeriods();

private:
    RadixFix m_person = birthData(1, 6, 1990, 14.5, 1, 0.0, 11.5755, 48.1374);    // Munich
    RadixFix m_partner = birthData(31, 12, 2000, 23.0, 0, 0.0, -0.1276, 51.5072); // London
};

void TestChartService::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("The Swiss Ephemeris files are missing");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    m_person.sommerzeit = 1.0;
}

void TestChartService::orbTables_data()
{
    QTest::addColumn<int>("chartType");
    QTest::addColumn<bool>("withPartner");
    QTest::addColumn<int>("ownTable");
    QTest::addColumn<int>("partnerTable");
    QTest::addColumn<int>("computedAs");
    QTest::addColumn<int>("cuspTable");
    QTest::newRow("Radix") << int(HoroRadix) << false << int(RadixTable) << int(TransitTable) << int(HoroRadix)
                           << int(RadixTable);
    QTest::newRow("Synastrie with partner") << int(HoroSynastrie) << true << int(SynastrieTable) << int(SynastrieTable)
                                            << int(HoroSynastrie) << int(SynastrieTable);
    // The transit's own cusps stay with the birth-chart house table; the
    // transit house table belongs to the transit search.
    QTest::newRow("Transit with partner")
        << int(HoroTransit) << true << int(TransitTable) << int(TransitTable) << int(HoroRadix) << int(RadixTable);
    // A chart alone is a birth chart, but its bodies keep the chart type's mark.
    QTest::newRow("Synastrie alone") << int(HoroSynastrie) << false << int(RadixTable) << int(SynastrieTable)
                                     << int(HoroSynastrie) << int(RadixTable);
    QTest::newRow("Transit alone") << int(HoroTransit) << false << int(RadixTable) << int(TransitTable)
                                   << int(HoroTransit) << int(RadixTable);
    QTest::newRow("Radix with partner") << int(HoroRadix) << true << int(RadixTable) << int(TransitTable)
                                        << int(HoroRadix) << int(RadixTable);
}

void TestChartService::orbTables()
{
    QFETCH(int, chartType);
    QFETCH(bool, withPartner);
    QFETCH(int, ownTable);
    QFETCH(int, partnerTable);
    QFETCH(int, computedAs);
    QFETCH(int, cuspTable);
    AuInit settings = distinctOrbs();
    QCOMPARE(&ChartService::aspectOrbs(chartType, withPartner, settings), &tableOf(settings, ownTable));
    QCOMPARE(ChartService::houseOrbs(chartType, withPartner, settings).constFirst(),
             float(houseOrbOf(settings, cuspTable)));
    QCOMPARE(&ChartService::partnerOrbs(chartType, settings), &tableOf(settings, partnerTable));
    QCOMPARE(ChartService::calculationType(chartType, withPartner), computedAs);
}

void TestChartService::computeChart_data()
{
    QTest::addColumn<int>("chartType");
    QTest::addColumn<bool>("withPartner");
    QTest::addColumn<int>("ownTable");
    QTest::addColumn<qint16>("typeBit");
    QTest::addColumn<int>("cuspTable");
    QTest::newRow("Radix") << int(HoroRadix) << false << int(RadixTable) << qint16(0) << int(RadixTable);
    QTest::newRow("Synastrie") << int(HoroSynastrie) << true << int(SynastrieTable) << PLANET_SYNASTRIE
                               << int(SynastrieTable);
    QTest::newRow("Transit") << int(HoroTransit) << true << int(TransitTable) << qint16(0) << int(RadixTable);
    QTest::newRow("Transit alone") << int(HoroTransit) << false << int(RadixTable) << PLANET_TRANSIT << int(RadixTable);
}

void TestChartService::computeChart()
{
    QFETCH(int, chartType);
    QFETCH(bool, withPartner);
    QFETCH(int, ownTable);
    QFETCH(qint16, typeBit);
    QFETCH(int, cuspTable);
    const AuInit settings = distinctOrbs();
    ChartRequest request;
    request.chartType = chartType;
    request.person = m_person;
    request.hausSystem = 0;
    request.partner = m_partner;
    request.hasPartner = withPartner;
    Radix chart;
    chart.teilungStart = 42.0; // the wheel's division is not the service's business
    ChartService service;
    QCOMPARE(service.computeChart(request, settings, chart).code, int(ChartCalc::Ok));
    QCOMPARE(chart.teilungStart, 42.0);
    QCOMPARE(int(chart.horoTyp), chartType);
    QCOMPARE(int(chart.hausSystem), 0);
    QCOMPARE(chart.planetTyp.at(0) & (PLANET_SYNASTRIE | PLANET_TRANSIT), typeBit);
    QCOMPARE(chart.partner.isNull(), !withPartner);

    const int n = chart.anzahl;
    const double ownOrb = orbOf(settings, ownTable);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            QCOMPARE(chart.planetAspekt(i, j), aspectWithin(chart.planetPos.at(i), chart.planetPos.at(j), ownOrb));
    }
    // The cusp aspects with the chart type's house table; the tables differ
    // enough that the birth-chart table would give other aspects here.
    const double cuspOrb = houseOrbOf(settings, cuspTable);
    bool tableMatters = false;
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            const int expected = aspectWithin(chart.planetPos.at(i), chart.hausPos.at(h), cuspOrb);
            QCOMPARE(chart.hausAspekt(i, h), expected);
            tableMatters = tableMatters || expected != aspectWithin(chart.planetPos.at(i), chart.hausPos.at(h),
                                                                    houseOrbOf(settings, RadixTable));
        }
    }
    QCOMPARE(tableMatters, cuspTable != RadixTable);
    if (!withPartner) {
        QVERIFY(chart.partnerAspekte.isEmpty());
        QCOMPARE(chart.partnerAspekt(0, 0), int(NO_ASPECT));
        return;
    }
    const Radix &partner = *chart.partner;
    QCOMPARE(partner.fix.jahr, m_partner.jahr);
    QCOMPARE(int(partner.horoTyp), chartType);
    // Separations are taken against the transit chart only.
    const QList<double> &other = chartType == HoroTransit ? partner.planetPos : chart.planetPos;
    QCOMPARE(chart.planetWinkel.at(3 * n + 5), std::fabs(Calculations::minDist(chart.planetPos.at(3), other.at(5))));
    const double partnerOrb = orbOf(settings, chartType == HoroSynastrie ? SynastrieTable : TransitTable);
    int found = 0;
    for (int p = 0; p < partner.anzahl; ++p) {
        for (int i = 0; i < n; ++i) {
            const int expected = aspectWithin(partner.planetPos.at(p), chart.planetPos.at(i), partnerOrb);
            QCOMPARE(chart.partnerAspekt(p, i), expected);
            QCOMPARE(chart.partnerAspekt(p, i), ChartService::partnerAspect(chart, partner, settings, p, i));
            found += expected != NO_ASPECT;
        }
    }
    QVERIFY(found > 0);
    if (chartType == HoroSynastrie) {
        // The synastry partner has aspects of its own, with the synastry orbs.
        for (int j = 1; j < n; ++j)
            QCOMPARE(partner.planetAspekt(0, j),
                     aspectWithin(partner.planetPos.at(0), partner.planetPos.at(j), settings.orbenSynastrie.at(0)));
    }
}

void TestChartService::partnerAspectsWithoutTableEntries()
{
    // An orb table without entries (a damaged settings file) falls back to
    // 8, 2, 4, 6, 6, 2, 8 between the rings.
    AuInit settings;
    settings.orbenTransit.clear();
    Radix chart;
    chart.horoTyp = HoroTransit;
    chart.partner = QSharedPointer<Radix>::create();
    for (int i = 0; i < BODY_COUNT; ++i) {
        chart.planetPos[i] = 0.0;
        chart.partner->planetPos[i] = 200.0 + 0.01 * i;
    }
    chart.partner->planetPos[0] = 97.9;  // square, 7.9 off
    chart.partner->planetPos[1] = 32.5;  // semi-sextile, 2.5 off
    chart.partner->planetPos[2] = 145.0; // quincunx 5 off, trine 25 off
    ChartService::setPartnerAspects(chart, settings);
    QCOMPARE(chart.partnerAspekte.size(), BODY_COUNT * BODY_COUNT);
    QCOMPARE(chart.partnerAspekt(0, 0), int(NO_ASPECT));
    QCOMPARE(chart.partnerAspekt(1, 4), int(NO_ASPECT));
    QCOMPARE(chart.partnerAspekt(2, 16), int(NO_ASPECT));
    chart.partner->planetPos[0] = 95.9; // square, 5.9 off
    chart.partner->planetPos[1] = 31.5; // semi-sextile, 1.5 off
    ChartService::setPartnerAspects(chart, settings);
    QCOMPARE(chart.partnerAspekt(0, 0), 90);
    QCOMPARE(chart.partnerAspekt(1, 4), 30);
    // Out of range asks for no pair.
    QCOMPARE(chart.partnerAspekt(0, BODY_COUNT), int(NO_ASPECT));
    QCOMPARE(chart.partnerAspekt(-1, 0), int(NO_ASPECT));
    chart.partner.reset();
    ChartService::setPartnerAspects(chart, settings);
    QVERIFY(chart.partnerAspekte.isEmpty());
}

void TestChartService::exchangedPartner()
{
    // A transit chart opened for another step of a search: separations and
    // partner aspects follow the new partner.
    AuInit settings = distinctOrbs();
    settings.orbenTransit.fill(6.0f);
    ChartRequest request;
    request.chartType = HoroTransit;
    request.person = m_person;
    request.partner = m_partner;
    request.hasPartner = true;
    Radix chart;
    ChartService service;
    QCOMPARE(service.computeChart(request, settings, chart).code, int(ChartCalc::Ok));
    const QList<qint8> before = chart.partnerAspekte;

    Radix step = *chart.partner;
    for (int i = 0; i < step.anzahl; ++i)
        step.planetPos[i] = Calculations::mod360(step.planetPos.at(i) + 47.0);
    chart.partner = QSharedPointer<Radix>::create(step);
    ChartService::completeChart(chart, settings);
    QVERIFY(chart.partnerAspekte != before);
    const int n = chart.anzahl;
    for (int p = 0; p < n; ++p) {
        for (int i = 0; i < n; ++i) {
            QCOMPARE(chart.partnerAspekt(p, i), aspectWithin(step.planetPos.at(p), chart.planetPos.at(i), 6.0));
            QCOMPARE(chart.planetWinkel.at(i * n + p),
                     std::fabs(Calculations::minDist(chart.planetPos.at(i), step.planetPos.at(p))));
        }
    }
}

void TestChartService::twoRingDisplayChart()
{
    // A progression is shown as a transit: its ring aspects are the partner
    // aspects the wheel draws.
    ChartRequest request;
    request.technique = Technique::Progression;
    request.person = m_person;
    request.targetJd = TimeScale::julianDay(2020, 6, 1, 10.0);
    AuInit settings;
    settings.orbenTransit.fill(2.0f);
    ChartTechniques service;
    ChartResult result;
    QCOMPARE(service.compute(request, settings, result).code, int(ChartTechniques::Ok));
    const Radix shown = result.displayChart();
    QVERIFY(!result.ringAspects.isEmpty());
    int listed = 0;
    for (int p = 0; p < shown.partner->anzahl; ++p) {
        for (int i = 0; i < shown.anzahl; ++i) {
            const int code = shown.partnerAspekt(p, i);
            QCOMPARE(code, ChartService::partnerAspect(shown, *shown.partner, settings, p, i));
            listed += code != NO_ASPECT;
        }
    }
    QCOMPARE(listed, result.ringAspects.size());
}

void TestChartService::failures_data()
{
    QTest::addColumn<bool>("personBroken");
    QTest::addColumn<bool>("partnerBroken");
    QTest::addColumn<int>("chartType");
    QTest::addColumn<bool>("onPartner");
    QTest::newRow("person") << true << false << int(HoroRadix) << false;
    QTest::newRow("synastry partner") << false << true << int(HoroSynastrie) << true;
    QTest::newRow("transit moment") << false << true << int(HoroTransit) << true;
    QTest::newRow("both: the partner is computed first") << true << true << int(HoroSynastrie) << true;
}

void TestChartService::failures()
{
    QFETCH(bool, personBroken);
    QFETCH(bool, partnerBroken);
    QFETCH(int, chartType);
    QFETCH(bool, onPartner);
    ChartRequest request;
    request.chartType = chartType;
    request.person = m_person;
    request.partner = m_partner;
    request.hasPartner = chartType != HoroRadix;
    if (personBroken)
        request.person.monat = 13;
    if (partnerBroken)
        request.partner.tag = 32;
    Radix chart;
    ChartService service;
    const ChartService::Outcome failed = service.computeChart(request, AuInit(), chart);
    QCOMPARE(failed.code, int(ChartCalc::InvalidBirthData));
    QCOMPARE(failed.onPartner, onPartner);
    QVERIFY2(failed.reason.startsWith(QStringLiteral("Ungültige Geburtsdaten: ")), qPrintable(failed.reason));
    // The same service succeeds afterwards: its outcome carries no reason.
    request.person = m_person;
    request.partner = m_partner;
    const ChartService::Outcome computed = service.computeChart(request, AuInit(), chart);
    QCOMPARE(computed.code, int(ChartCalc::Ok));
    QVERIFY(!computed.onPartner);
    QVERIFY(computed.reason.isEmpty());
}

void TestChartService::missingOrbEntriesAgree()
{
    // Tables without entries: every place that names the aspect of a pair
    // falls back to the same orbs, so the birth chart's own aspects, the
    // partner aspects between the rings and the transit search agree.
    AuInit settings;
    settings.orbenRadix.clear();
    settings.orbenTransit.clear();

    // Separations 5 degrees off a minor kind and off a major one: a wide
    // fallback for every kind would name the minor ones too.
    Radix synthetic;
    const double positions[] = {0.0, 35.0, 95.0, 155.0, 178.0, 63.5};
    for (int i = 0; i < BODY_COUNT; ++i)
        synthetic.planetPos[i] = i < 6 ? positions[i] : 250.0 + 0.5 * i;
    ChartCalc::calcAspects(synthetic, settings.orbenRadix);
    int named = 0;
    for (int i = 0; i < BODY_COUNT; ++i) {
        for (int j = i + 1; j < BODY_COUNT; ++j) {
            const int ring = AspectRules::pairAspect(synthetic.planetPos.at(i), synthetic.planetPos.at(j),
                                                     settings.orbenTransit, i, j);
            QCOMPARE(synthetic.planetAspekt(i, j), ring);
            named += ring != NO_ASPECT;
        }
    }
    QVERIFY(named > 0);
    QCOMPARE(synthetic.planetAspekt(0, 1), int(NO_ASPECT)); // semi-sextile 5 off
    QCOMPARE(synthetic.planetAspekt(0, 2), 90);             // square 5 off

    // One step of a transit search against the partner aspects of the transit
    // chart of that moment.
    Radix natal;
    ChartRequest request;
    request.person = m_person;
    ChartService service;
    QCOMPARE(service.computeChart(request, settings, natal).code, int(ChartCalc::Ok));
    QList<Radix> charts;
    QList<TransitAspekt> hits;
    QCOMPARE(TransitCalc::calcMultiTransit(natal, QDate(2020, 1, 1), QTime(12, 0), QDate(2020, 1, 1), QTime(12, 0),
                                           TransitCalc::Days, &charts, &hits, settings.orbenTransit,
                                           settings.orbenTransitHaus, nullptr, {}),
             int(TransitCalc::Ok));
    QCOMPARE(charts.size(), 1);
    Radix transit = natal;
    transit.horoTyp = HoroTransit;
    transit.partner = QSharedPointer<Radix>::create(charts.constFirst());
    ChartService::setPartnerAspects(transit, settings);
    int planetHits = 0;
    for (const TransitAspekt &hit : std::as_const(hits)) {
        if (hit.isHouse)
            continue;
        ++planetHits;
        QCOMPARE(transit.partnerAspekt(hit.transitPlanet, hit.radixObject), hit.aspect);
    }
    int partnerAspects = 0;
    for (int p = 0; p < transit.partner->anzahl; ++p) {
        for (int i = 0; i < transit.anzahl; ++i)
            partnerAspects += transit.partnerAspekt(p, i) != NO_ASPECT;
    }
    QVERIFY(planetHits > 0);
    QCOMPARE(partnerAspects, planetHits);
}

void TestChartService::transitSearchOrbs()
{
    // A transit search measures hits and periods with the transit tables,
    // never with those of the chart it starts from.
    AuInit settings = distinctOrbs();
    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(settings);
    QCOMPARE(&orbs.planets, &settings.orbenTransit);
    QCOMPARE(&orbs.houses, &settings.orbenTransitHaus);
}

void TestChartService::partnerAspectApplying_data()
{
    // The partner's body at 10 degrees, the chart's at 102: a square 2 degrees
    // wide. A partner moving forward closes it; the chart's own motion widens
    // or closes it further only where the chart's bodies move too.
    QTest::addColumn<int>("chartType");
    QTest::addColumn<double>("partnerSpeed");
    QTest::addColumn<double>("chartSpeed");
    QTest::addColumn<bool>("applying");
    QTest::newRow("transit: the birth chart stands still") << int(HoroTransit) << 1.0 << 2.0 << true;
    QTest::newRow("synastry: both move, wider") << int(HoroSynastrie) << 1.0 << 2.0 << false;
    QTest::newRow("synastry: both move, closer") << int(HoroSynastrie) << -1.0 << -2.0 << true;
    QTest::newRow("transit: partner moves away") << int(HoroTransit) << -1.0 << -2.0 << false;
    QTest::newRow("synastry: partner still, chart away") << int(HoroSynastrie) << 0.0 << 1.0 << false;
}

void TestChartService::partnerAspectApplying()
{
    QFETCH(int, chartType);
    QFETCH(double, partnerSpeed);
    QFETCH(double, chartSpeed);
    QFETCH(bool, applying);
    Radix chart;
    chart.horoTyp = quint8(chartType);
    chart.partner = QSharedPointer<Radix>::create();
    chart.planetPos[3] = 102.0;
    chart.planetSpeed = QList<double>(BODY_COUNT, 0.0);
    chart.planetSpeed[3] = chartSpeed;
    chart.partner->planetPos[5] = 10.0;
    chart.partner->planetSpeed = QList<double>(BODY_COUNT, 0.0);
    chart.partner->planetSpeed[5] = partnerSpeed;
    QCOMPARE(ChartService::partnerAspectApplying(chart, 5, 3, 90), applying);
}

void TestChartService::retrogradePeriods_data()
{
    QTest::addColumn<QString>("steps"); // per step: R retrograde, D direct, - body missing
    QTest::addColumn<QList<RetrogradePeriod>>("expected");
    QTest::newRow("no search") << QString() << QList<RetrogradePeriod>{};
    QTest::newRow("direct throughout") << QStringLiteral("DDD") << QList<RetrogradePeriod>{};
    QTest::newRow("one period") << QStringLiteral("DRRD") << QList<RetrogradePeriod>{{1, 3}};
    QTest::newRow("retrograde from the start") << QStringLiteral("RDD") << QList<RetrogradePeriod>{{0, 1}};
    QTest::newRow("still running at the end") << QStringLiteral("DDRR") << QList<RetrogradePeriod>{{2, -1}};
    QTest::newRow("two periods") << QStringLiteral("RDRRD") << QList<RetrogradePeriod>{{0, 1}, {2, 4}};
    QTest::newRow("a chart without the body counts as direct")
        << QStringLiteral("R-R") << QList<RetrogradePeriod>{{0, 1}, {2, -1}};
}

void TestChartService::retrogradePeriods()
{
    QFETCH(QString, steps);
    QFETCH(QList<RetrogradePeriod>, expected);
    constexpr int BODY = 4;
    QList<Radix> charts;
    for (const QChar step : steps) {
        Radix chart;
        if (step == QLatin1Char('-'))
            chart.planetTyp.resize(BODY);
        else if (step == QLatin1Char('R'))
            chart.planetTyp[BODY] = PLANET_COMPUTED | PLANET_RETROGRADE;
        chart.planetTyp[0] = PLANET_COMPUTED | PLANET_RETROGRADE; // another body's motion does not count
        charts.append(chart);
    }
    QCOMPARE(zenta::retrogradePeriods(charts, BODY), expected);
    const QList<QList<RetrogradePeriod>> perBody = retrogradePeriodsPerBody(charts);
    QCOMPARE(perBody.size(), charts.isEmpty() ? 0 : BODY_COUNT);
    if (!charts.isEmpty()) {
        QCOMPARE(perBody.at(BODY), expected);
        QCOMPARE(perBody.at(0), (QList<RetrogradePeriod>{{0, -1}}));
        QVERIFY(perBody.at(1).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestChartService)
#include "tst_chartservice.moc"
