// Chart tab: layout, time stepping with recomputation, titles, the three
// lists with their keys and header switches, click synchronisation between
// wheel and list, and the HTML row delegate.
#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "ChartWidget.h"
#include "HtmlItemDelegate.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SwissEph.h"
#include "SyntheticChart.h"
#include "TimeScale.h"

#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTime>
#include <cmath>
#include <memory>

using namespace zenta;

namespace {

constexpr double POSITION_TOLERANCE = 1e-9;

const QString HEADER = QStringLiteral("<span style='color:#FFFFFF'>%1</span>");

// A synthetic chart (see SyntheticChart.h) with a person, for the data list.
Radix personChart(const QList<double> &positions = {}, double asc = 0.0)
{
    Radix chart = syntheticChart(positions, asc);
    chart.fix.vorname = QStringLiteral("Anna");
    chart.fix.name = QStringLiteral("Muster");
    chart.fix.ort = QStringLiteral("Berlin");
    chart.fix.land = QStringLiteral("D");
    chart.fix.tag = 5;
    chart.fix.monat = 2;
    chart.fix.jahr = 1962;
    chart.fix.zeit = 8.5;
    chart.fix.zeitzone = 1.0f;
    chart.fix.laenge = 13.4;
    chart.fix.breite = 52.5;
    return chart;
}

// Synastry: partner body 0 at 100.5° is in conjunction with chart body 0 at 100°.
// The partner aspects are those the chart service decides with settings.
Radix synastryChart(const AuInit &settings = AuInit())
{
    Radix chart = personChart({100, 220});
    chart.horoTyp = HoroSynastrie;
    setAspect(chart, 0, 1, 120);
    Radix partner = personChart({100.5});
    for (int i = 1; i < BODY_COUNT; ++i)
        partner.planetPos[i] = 341.0 + 0.5 * i; // one cluster, far from aspects with the chart but a few
    partner.fix.vorname = QStringLiteral("Bernd");
    partner.fix.name = QStringLiteral("<b>");
    chart.partner = QSharedPointer<Radix>::create(partner);
    ChartService::setPartnerAspects(chart, settings);
    return chart;
}

Radix transitChart(const AuInit &settings = AuInit())
{
    Radix chart = synastryChart();
    chart.horoTyp = HoroTransit;
    chart.partner->fix.tag = 3;
    chart.partner->fix.monat = 7;
    chart.partner->fix.jahr = 2026;
    ChartService::setPartnerAspects(chart, settings);
    return chart;
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QListWidgetItem *rowWithKey(const QListWidget *list, const QVariant &key)
{
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->item(i)->data(Qt::UserRole);
        if (data.isValid() && data.metaType() == key.metaType() && data == key)
            return list->item(i);
    }
    return nullptr;
}

QVariant currentKey(const QListWidget *list)
{
    return list->currentItem() ? list->currentItem()->data(Qt::UserRole) : QVariant();
}

QColor background(const QListWidgetItem *item)
{
    return item->data(Qt::BackgroundRole).value<QBrush>().color();
}

bool ephemerisPresent()
{
    return QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1"));
}

// The recomputation a chart command runs, for comparison.
Radix recomputed(Radix chart, const AuInit &settings, const QList<float> &orbs)
{
    ChartCalc::calculate(chart, nullptr, HoroRadix);
    ChartCalc::calcAspects(chart, orbs);
    ChartCalc::calcAngles(chart, chart.partner.data(), chart.horoTyp);
    ChartCalc::calcHouseAspects(chart, settings.orbenRadixHaus, settings.aspektFlags);
    return chart;
}

} // namespace

Q_DECLARE_METATYPE(zenta::Radix)

class TestRadixWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void layout();
    void spinBoxRanges_data();
    void spinBoxRanges();
    void spinBoxFill_data();
    void spinBoxFill();
    void timeStepping_data();
    void timeStepping();
    void stepUsesOrbsOfChartType_data();
    void stepUsesOrbsOfChartType();
    void stepKeepsRulesOfChart_data();
    void stepKeepsRulesOfChart();
    void failedStepKeepsDisplay();
    void transitSteppersMoveTransit_data();
    void transitSteppersMoveTransit();
    void neuButton();
    void houseOverlay_data();
    void houseOverlay();
    void progressionTab();
    void solarReturnTab();
    void solarArcTabShowsDirectedHouses();
    void lunarReturnStepCarriesIntoTheYear();
    void compositeTab();

    void titles_data();
    void titles();

    void dataList();
    void positionsListNatal();
    void listsFollowTheScreenTable();
    void switchKeepsCuspOrbs_data();
    void switchKeepsCuspOrbs();
    void positionsListSynastrySwitch();
    void positionsListTransit();
    void aspectsListNatal();
    void aspectsListPartnerSwitch_data();
    void aspectsListPartnerSwitch();
    void aspectsListFollowsSelection();
    void aspectSwitchesFilterList_data();
    void aspectSwitchesFilterList();

    void rowClicks_data();
    void rowClicks();
    void rowClickByMouse();
    void wheelPlanetClicks_data();
    void wheelPlanetClicks();
    void wheelHouseClick();
    void wheelAspectClicks();
    void wheelClickByMouse();

    void colorToHtml_data();
    void colorToHtml();
    void delegatePaintsSelection();

private:
    AuInit m_settings;
};

void TestRadixWindow::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

// ---------------------------------------------------------------------------
// Layout and time stepping

void TestRadixWindow::layout()
{
    AuInit settings;
    settings.teilungFlags = TEILUNG_3ER;
    RadixWindow window(nullptr, settings, personChart());
    auto *daten = window.findChild<QPushButton *>(QStringLiteral("datenButton"));
    auto *positionen = window.findChild<QPushButton *>(QStringLiteral("positionenButton"));
    auto *aspekte = window.findChild<QPushButton *>(QStringLiteral("aspekteButton"));
    auto *neu = window.findChild<QPushButton *>(QStringLiteral("neuButton"));
    QVERIFY(daten && positionen && aspekte && neu);
    QCOMPARE(daten->text(), QStringLiteral("Daten"));
    QCOMPARE(positionen->text(), QStringLiteral("Positionen"));
    QCOMPARE(aspekte->text(), QStringLiteral("Aspekte"));
    QCOMPARE(neu->text(), QStringLiteral("Neu"));
    QCOMPARE(neu->maximumWidth(), 40);
    QCOMPARE(window.listWidget()->minimumWidth(), 200);
    QVERIFY(qobject_cast<HtmlItemDelegate *>(window.listWidget()->itemDelegate()));
    QVERIFY(window.chartWidget()->wheel().tenDegreeRingShown());
    QVERIFY(!window.chartWidget()->wheel().thirdRingShown());
    QCOMPARE(window.listMode(), int(RadixWindow::DatenList));

    // The buttons switch the list.
    QTest::mouseClick(positionen, Qt::LeftButton);
    QCOMPARE(window.listMode(), int(RadixWindow::PositionenList));
    QCOMPARE(window.listWidget()->item(0)->text(), HEADER.arg(QStringLiteral("-Planeten-")));
    QTest::mouseClick(aspekte, Qt::LeftButton);
    QCOMPARE(window.listMode(), int(RadixWindow::AspekteList));
    QTest::mouseClick(daten, Qt::LeftButton);
    QCOMPARE(window.listMode(), int(RadixWindow::DatenList));
    QCOMPARE(window.listWidget()->item(0)->text(), QStringLiteral("*Radix*"));
}

void TestRadixWindow::spinBoxRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("wraps");
    // No field wraps by itself: a step past the end carries into the next field.
    QTest::newRow("minute") << QStringLiteral("minuteSpin") << 0 << 59 << false;
    QTest::newRow("hour") << QStringLiteral("hourSpin") << 0 << 23 << false;
    QTest::newRow("day") << QStringLiteral("daySpin") << 1 << 31 << false;
    QTest::newRow("month") << QStringLiteral("monthSpin") << 1 << 12 << false;
    QTest::newRow("year") << QStringLiteral("yearSpin") << 1 << 9999 << false;
}

void TestRadixWindow::spinBoxRanges()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, wraps);
    RadixWindow window(nullptr, m_settings, personChart());
    auto *spin = window.findChild<QSpinBox *>(name);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->wrapping(), wraps);
}

void TestRadixWindow::spinBoxFill_data()
{
    QTest::addColumn<double>("zeit");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::newRow("14.9999 shows 14:59") << 14.9999 << 14 << 59;
    QTest::newRow("8.5 shows 8:30") << 8.5 << 8 << 30;
    QTest::newRow("midnight") << 0.0 << 0 << 0;
    QTest::newRow("rounded to the nearest minute") << 10.0 + 20.6 / 60 << 10 << 21;
}

void TestRadixWindow::spinBoxFill()
{
    QFETCH(double, zeit);
    QFETCH(int, hour);
    QFETCH(int, minute);
    Radix chart = personChart();
    chart.fix.zeit = zeit;
    RadixWindow window(nullptr, m_settings, chart);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("hourSpin"))->value(), hour);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("minuteSpin"))->value(), minute);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("daySpin"))->value(), 5);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("monthSpin"))->value(), 2);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("yearSpin"))->value(), 1962);
    // Filling the spin boxes computes nothing: the synthetic chart stays as it was.
    QCOMPARE(window.radix().fix.zeit, zeit);
    QCOMPARE(window.radix().planetPos.at(1), 21.0);
}

void TestRadixWindow::timeStepping_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("startValue"); // set on the chart before the tab is built
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("zeit");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("monat");
    QTest::addColumn<int>("jahr");

    // Steps carry into the next unit (the arithmetic itself is table-tested
    // with the date functions); here the tab applies it and recomputes.
    QTest::newRow("minute 59 up carries into the hour") << "minuteSpin" << 59 << 1 << 15.0 << 5 << 2 << 1962;
    QTest::newRow("minute 30 down") << "minuteSpin" << 30 << -1 << 14.0 + 29.0 / 60 << 5 << 2 << 1962;
    QTest::newRow("minute 0 down borrows from the hour")
        << "minuteSpin" << 0 << -1 << 13.0 + 59.0 / 60 << 5 << 2 << 1962;
    QTest::newRow("hour 23 up carries into the day") << "hourSpin" << 23 << 1 << 0.5 << 6 << 2 << 1962;
    QTest::newRow("hour 0 down borrows from the day") << "hourSpin" << 0 << -1 << 23.5 << 4 << 2 << 1962;
    QTest::newRow("28 February up carries into March") << "daySpin" << 28 << 1 << 14.5 << 1 << 3 << 1962;
    QTest::newRow("three days up from 28 February") << "daySpin" << 28 << 3 << 14.5 << 3 << 3 << 1962;
    QTest::newRow("day 1 down borrows from the month") << "daySpin" << 1 << -1 << 14.5 << 31 << 1 << 1962;
    QTest::newRow("month 12 up carries into the year") << "monthSpin" << 12 << 1 << 14.5 << 5 << 1 << 1963;
    QTest::newRow("month 1 down borrows from the year") << "monthSpin" << 1 << -1 << 14.5 << 5 << 12 << 1961;
    QTest::newRow("year down") << "yearSpin" << 1962 << -1 << 14.5 << 5 << 2 << 1961;
    QTest::newRow("31 February typed is handed on, not computed") << "daySpin" << 28 << 0 << 14.5 << 31 << 2 << 1962;
}

void TestRadixWindow::timeStepping()
{
    QFETCH(QString, spin);
    QFETCH(int, startValue);
    QFETCH(int, steps);
    QFETCH(double, zeit);
    QFETCH(int, tag);
    QFETCH(int, monat);
    QFETCH(int, jahr);
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");

    Radix chart = personChart();
    chart.fix.zeit = 14.5;
    if (spin == QLatin1String("minuteSpin"))
        chart.fix.zeit = 14.0 + startValue / 60.0;
    else if (spin == QLatin1String("hourSpin"))
        chart.fix.zeit = startValue + 0.5;
    else if (spin == QLatin1String("daySpin"))
        chart.fix.tag = qint16(startValue);
    else if (spin == QLatin1String("monthSpin"))
        chart.fix.monat = qint16(startValue);
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    auto *box = window.findChild<QSpinBox *>(spin);
    // The arrow keys, as the user steps (they stay usable at the range's ends).
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    if (steps == 0) {
        // steps 0: the user types the day into the field.
        box->selectAll();
        QTest::keyClicks(box, QString::number(tag));
        QTest::keyClick(box, Qt::Key_Enter);
    }

    const Radix &now = window.radix();
    QVERIFY(std::fabs(now.fix.zeit - zeit) < 1e-12);
    QCOMPARE(int(now.fix.tag), tag);
    QCOMPARE(int(now.fix.monat), monat);
    QCOMPARE(int(now.fix.jahr), jahr);

    Radix expectedInput = chart;
    expectedInput.fix.zeit = now.fix.zeit;
    expectedInput.fix.tag = qint16(tag);
    expectedInput.fix.monat = qint16(monat);
    expectedInput.fix.jahr = qint16(jahr);
    if (expectedInput.fix.isDamaged()) {
        // An impossible date reaches the chart record unchanged, but the
        // computation refuses it instead of computing a shifted date: the tab
        // keeps the chart it showed, without a redraw.
        QCOMPARE(now.planetPos, chart.planetPos);
        QCOMPARE(window.chartWidget()->wheel().radix().planetPos, chart.planetPos);
        return;
    }
    const Radix expected = recomputed(expectedInput, m_settings, m_settings.orbenRadix);
    for (int i = 0; i < BODY_COUNT; ++i)
        QVERIFY(std::fabs(now.planetPos.at(i) - expected.planetPos.at(i)) < POSITION_TOLERANCE);
    QCOMPARE(now.hausPos, expected.hausPos);
    QCOMPARE(now.planetAspekte, expected.planetAspekte);
    QVERIFY(now.planetPos.at(1) != 21.0); // the synthetic Moon was replaced

    // Wheel and list show the new chart.
    QCOMPARE(window.chartWidget()->wheel().radix().planetPos, now.planetPos);
    QVERIFY(window.chartWidget()->wheel().radix().fix.zeit == now.fix.zeit);
    QVERIFY(rowWithKey(window.listWidget(), 1)
                ->text()
                .contains(Calculations::degToZeichenString(now.planetPos.at(1), true)));
}

void TestRadixWindow::stepUsesOrbsOfChartType_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::newRow("Radix: orbenRadix") << int(HoroRadix);
    QTest::newRow("Synastrie: orbenSynastrie") << int(HoroSynastrie);
    QTest::newRow("Transit: orbenTransit") << int(HoroTransit);
}

void TestRadixWindow::stepUsesOrbsOfChartType()
{
    QFETCH(int, horoTyp);
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");
    // Only the table of the chart type allows aspects at all.
    AuInit settings;
    settings.orbenRadix.fill(0.0f);
    settings.orbenSynastrie.fill(0.0f);
    settings.orbenTransit.fill(0.0f);
    QList<float> &wanted = horoTyp == HoroSynastrie ? settings.orbenSynastrie
                           : horoTyp == HoroTransit ? settings.orbenTransit
                                                    : settings.orbenRadix;
    wanted.fill(12.0f);

    Radix chart = horoTyp == HoroRadix ? personChart() : synastryChart();
    chart.horoTyp = quint8(horoTyp);
    const Radix *partnerBefore = chart.partner.data();
    const QList<double> partnerPositions = chart.partner ? chart.partner->planetPos : QList<double>();
    RadixWindow window(nullptr, settings, chart);
    window.findChild<QSpinBox *>(QStringLiteral("minuteSpin"))->stepBy(1);

    const Radix &now = window.radix();
    const Radix expected = recomputed(now, settings, wanted);
    QCOMPARE(now.planetAspekte, expected.planetAspekte);
    int aspects = 0;
    for (int i = 0; i < BODY_COUNT; ++i)
        for (int j = i + 1; j < BODY_COUNT; ++j)
            aspects += now.planetAspekt(i, j) != NO_ASPECT;
    QVERIFY(aspects > 0);

    // A synastry partner is not recomputed; in a transit the step moved the
    // transit chart (the birth stays). A transit measures its separations
    // against its partner.
    if (horoTyp == HoroTransit) {
        QVERIFY(now.partner.data() != partnerBefore);
        QCOMPARE(now.fix.zeit, chart.fix.zeit);
        QVERIFY(now.partner->planetPos != partnerPositions);
    } else {
        QCOMPARE(now.partner.data(), partnerBefore);
    }
    if (now.partner) {
        if (horoTyp != HoroTransit)
            QCOMPARE(now.partner->planetPos, partnerPositions);
        const double against = std::fabs(Calculations::minDist(now.planetPos.at(0), now.partner->planetPos.at(1)));
        const double own = std::fabs(Calculations::minDist(now.planetPos.at(0), now.planetPos.at(1)));
        QCOMPARE(now.planetWinkel.at(1), horoTyp == HoroTransit ? against : own);
    }
}

void TestRadixWindow::stepKeepsRulesOfChart_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<bool>("withPartner");
    QTest::newRow("Radix") << int(HoroRadix) << false;
    QTest::newRow("Synastrie") << int(HoroSynastrie) << true;
    QTest::newRow("Transit") << int(HoroTransit) << true;
    // A person entered with chart type Transit: a birth chart whose bodies
    // carry the transit mark.
    QTest::newRow("Transit, no partner") << int(HoroTransit) << false;
    QTest::newRow("Synastrie, no partner yet") << int(HoroSynastrie) << false;
}

void TestRadixWindow::stepKeepsRulesOfChart()
{
    QFETCH(int, horoTyp);
    QFETCH(bool, withPartner);
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");
    // Every table allows different aspects, so a step that took another one shows.
    AuInit settings;
    settings.orbenRadix.fill(1.0f);
    settings.orbenSynastrie.fill(9.0f);
    settings.orbenTransit.fill(4.0f);
    ChartRequest request;
    request.chartType = horoTyp;
    request.person = personChart().fix;
    request.partner = personChart().fix;
    request.partner.jahr = 1975;
    request.hasPartner = withPartner;
    Radix chart;
    ChartService service;
    QCOMPARE(service.computeChart(request, settings, chart).code, int(ChartCalc::Ok));

    // A year on every body but the Sun has moved, so stale aspects show.
    RadixWindow window(nullptr, settings, chart);
    window.findChild<QSpinBox *>(QStringLiteral("yearSpin"))->stepBy(1);
    const Radix &now = window.radix();
    if (horoTyp == HoroTransit && withPartner) {
        // The transit chart moves a year; the birth chart stays.
        QCOMPARE(now.fix.jahr, chart.fix.jahr);
        QCOMPARE(now.planetPos, chart.planetPos);
        QCOMPARE(now.partner->fix.jahr, qint16(chart.partner->fix.jahr + 1));
        QVERIFY(now.partnerAspekte != chart.partnerAspekte);
        request.partner = now.partner->fix;
        Radix expected;
        QCOMPARE(service.computeChart(request, settings, expected).code, int(ChartCalc::Ok));
        QCOMPARE(now.partner->planetPos, expected.partner->planetPos);
        QCOMPARE(now.planetAspekte, expected.planetAspekte);
        QCOMPARE(now.partnerAspekte, expected.partnerAspekte);
        return;
    }
    QCOMPARE(now.fix.jahr, qint16(chart.fix.jahr + 1));
    QVERIFY(now.planetAspekte != chart.planetAspekte);

    // The step computes what the service computes for the new year, against the same partner.
    request.person = now.fix;
    request.hasPartner = false;
    request.partnerChart = chart.partner;
    Radix expected;
    QCOMPARE(service.computeChart(request, settings, expected).code, int(ChartCalc::Ok));
    QCOMPARE(now.planetTyp, expected.planetTyp);
    QCOMPARE(now.planetAspekte, expected.planetAspekte);
    QCOMPARE(now.planetWinkel, expected.planetWinkel);
    QCOMPARE(now.hausAspekte, expected.hausAspekte);
    QCOMPARE(now.partnerAspekte, expected.partnerAspekte);
    QCOMPARE(now.partnerAspekte.isEmpty(), !withPartner);
}

void TestRadixWindow::failedStepKeepsDisplay()
{
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");
    // 30 February typed into the day field: the computation refuses the date.
    Radix chart = personChart();
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    const QStringList rowsBefore = rowTexts(window.listWidget());
    window.findChild<QSpinBox *>(QStringLiteral("daySpin"))->setValue(30);
    QCOMPARE(window.radix().fix.tag, qint16(30));                       // the typed day is kept
    QCOMPARE(window.chartWidget()->wheel().radix().fix.tag, qint16(5)); // but nothing was redrawn
    QCOMPARE(rowTexts(window.listWidget()), rowsBefore);
    // From a date that does not exist no step is taken.
    window.findChild<QSpinBox *>(QStringLiteral("hourSpin"))->stepBy(1);
    QCOMPARE(window.radix().fix.zeit, 8.5);
}

void TestRadixWindow::transitSteppersMoveTransit_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("moment"); // the transit moment after the step, dd.MM.yyyy hh:mm
    // The transit stands at 31.12.2025 23:59 (clock of its place).
    QTest::newRow("minute up carries to the new year") << "minuteSpin" << int(Qt::Key_Up) << "01.01.2026 00:00";
    QTest::newRow("hour down") << "hourSpin" << int(Qt::Key_Down) << "31.12.2025 22:59";
    QTest::newRow("day up") << "daySpin" << int(Qt::Key_Up) << "01.01.2026 23:59";
    QTest::newRow("month up") << "monthSpin" << int(Qt::Key_Up) << "31.01.2026 23:59";
    QTest::newRow("year down") << "yearSpin" << int(Qt::Key_Down) << "31.12.2024 23:59";
}

void TestRadixWindow::transitSteppersMoveTransit()
{
    QFETCH(QString, spin);
    QFETCH(int, key);
    QFETCH(QString, moment);
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");
    ChartRequest request;
    request.chartType = HoroTransit;
    request.person = personChart().fix;
    // The transit computed at another place than the birth (Hamburg).
    request.partner = personChart().fix;
    request.partner.jahr = 2025;
    request.partner.monat = 12;
    request.partner.tag = 31;
    request.partner.zeit = 23.0 + 59.0 / 60.0;
    request.partner.laenge = 10.0;
    request.partner.breite = 53.55;
    request.hasPartner = true;
    Radix chart;
    ChartService service;
    QCOMPARE(service.computeChart(request, m_settings, chart).code, int(ChartCalc::Ok));

    RadixWindow window(nullptr, m_settings, chart);
    // The steppers show the transit moment, not the birth.
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("yearSpin"))->value(), 2025);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("minuteSpin"))->value(), 59);
    QSignalSpy titles(&window, &RadixWindow::tabTitleChanged);
    QTest::keyClick(window.findChild<QSpinBox *>(spin), Qt::Key(key));

    const Radix &now = window.radix();
    const RadixFix &transit = now.partner->fix;
    QCOMPARE(QStringLiteral("%1.%2.%3 %4")
                 .arg(transit.tag, 2, 10, QLatin1Char('0'))
                 .arg(transit.monat, 2, 10, QLatin1Char('0'))
                 .arg(transit.jahr)
                 .arg(QTime(0, 0).addSecs(int(std::lround(transit.zeit * 3600))).toString(QStringLiteral("hh:mm"))),
             moment);
    // The birth chart stays as it was (its Moon did not move) ...
    QCOMPARE(now.fix.jahr, chart.fix.jahr);
    QCOMPARE(now.fix.zeit, chart.fix.zeit);
    QCOMPARE(now.planetPos, chart.planetPos);
    // ... the transit chart is the one of the new moment at its own place.
    QCOMPARE(transit.laenge, 10.0);
    request.partner = transit;
    Radix expected;
    QCOMPARE(service.computeChart(request, m_settings, expected).code, int(ChartCalc::Ok));
    QCOMPARE(now.partner->planetPos, expected.partner->planetPos);
    QCOMPARE(now.partnerAspekte, expected.partnerAspekte);
    QVERIFY(now.partner->planetPos.at(1) != chart.partner->planetPos.at(1));
    QCOMPARE(window.chartWidget()->wheel().partner()->planetPos, now.partner->planetPos);
    // The steppers and the title follow the new transit moment.
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("yearSpin"))->value(), int(transit.jahr));
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("daySpin"))->value(), int(transit.tag));
    QCOMPARE(titles.count(), 1);
    QVERIFY(window.getTabTitle().endsWith(moment.left(10) + QLatin1Char(')')));
}

void TestRadixWindow::neuButton()
{
    RadixWindow window(nullptr, m_settings, personChart());
    QSignalSpy spy(&window, &RadixWindow::neuRequested);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("neuButton")), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<RadixWindow *>(), &window);

    // What a person dialog would do: edit the chart in place, then report it computed.
    window.radix().fix.zeit = 21.25;
    window.radix().fix.vorname = QStringLiteral("Clara");
    window.personComputed();
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("hourSpin"))->value(), 21);
    QCOMPARE(window.findChild<QSpinBox *>(QStringLiteral("minuteSpin"))->value(), 15);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Clara Muster"));
}

namespace {

RadixFix munichPerson()
{
    RadixFix fix;
    fix.vorname = QStringLiteral("Anna");
    fix.name = QStringLiteral("Muster");
    fix.tag = 1;
    fix.monat = 6;
    fix.jahr = 1990;
    fix.zeit = 14.5;
    fix.zeitzone = 1.0f;
    fix.sommerzeit = 1.0;
    fix.laenge = 11.5755;
    fix.breite = 48.1374;
    return fix;
}

// Computes the request and opens a tab on it as the main window does.
bool openTechniqueTab(RadixWindow *&window, const ChartRequest &request, const AuInit &settings)
{
    ChartTechniques techniques;
    ChartResult result;
    if (techniques.compute(request, settings, result).code != ChartTechniques::Ok)
        return false;
    window = new RadixWindow(nullptr, settings, result.displayChart());
    window->setTechnique(request, result);
    return true;
}

QSpinBox *spin(RadixWindow *window, const char *name)
{
    return window->findChild<QSpinBox *>(QLatin1String(name));
}

} // namespace

void TestRadixWindow::houseOverlay_data()
{
    // Equal houses from each chart's own ascendant, so the house of a body
    // is counted here from the cusps: 1 + (longitude - ascendant) / 30.
    QTest::addColumn<double>("partnerAscendant");
    QTest::addColumn<bool>("partnerShown");
    QTest::newRow("partner houses from 45°") << 45.0 << false;
    QTest::newRow("partner houses from 200°, partner's list") << 200.0 << true;
}

void TestRadixWindow::houseOverlay()
{
    QFETCH(double, partnerAscendant);
    QFETCH(bool, partnerShown);
    Radix chart = personChart({100, 220, 359.5, 0.0, 29.99});
    chart.horoTyp = HoroSynastrie;
    Radix partner = personChart({100.5, 44.9, 45.0, 300.0}, partnerAscendant);
    partner.fix.vorname = QStringLiteral("Bernd");
    chart.partner = QSharedPointer<Radix>::create(partner);
    ChartService::setPartnerAspects(chart, m_settings);
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    if (partnerShown)
        window.onPlanetClicked(0, true);
    QCOMPARE(window.showPartner(), partnerShown);
    const QStringList rows = rowTexts(window.listWidget());

    auto houseIn = [](double longitude, double ascendant) {
        return 1 + int(std::floor(Calculations::mod360(longitude - ascendant) / 30.0));
    };
    struct Section
    {
        QString bodies;
        QString houses;
        const Radix *of;
        double ascendant;
    };
    const QList<Section> sections{
        {QStringLiteral("Bernd Muster"), QStringLiteral("Anna Muster"), &partner, 0.0},
        {QStringLiteral("Anna Muster"), QStringLiteral("Bernd Muster"), &chart, partnerAscendant}};
    for (const Section &section : sections) {
        const QString title = QStringLiteral("-%1 in den Häusern von %2-").arg(section.bodies, section.houses);
        const qsizetype header = rows.indexOf(HEADER.arg(title));
        QVERIFY2(header >= 0, qPrintable(title + QStringLiteral("\n") + rows.join(QLatin1Char('\n'))));
        QVERIFY(header + BODY_COUNT < rows.size());
        for (int body = 0; body < BODY_COUNT; ++body) {
            const QString row = rows.at(header + 1 + body);
            const int house = houseIn(section.of->planetPos.at(body), section.ascendant);
            QVERIFY2(row.contains(QStringLiteral(">H%1<").arg(house)),
                     qPrintable(QStringLiteral("%1 body %2: H%3 in %4").arg(title).arg(body).arg(house).arg(row)));
        }
    }
}

void TestRadixWindow::progressionTab()
{
    ChartRequest request;
    request.technique = Technique::Progression;
    request.person = munichPerson();
    // 1 June 2020, 12:00 at the birth place's standard time (UTC+1).
    request.targetJd = TimeScale::julianDay(2020, 6, 1, 11.0);
    RadixWindow *window = nullptr;
    QVERIFY(openTechniqueTab(window, request, m_settings));
    std::unique_ptr<RadixWindow> owner(window);
    QCOMPARE(window->getTabTitle(), QStringLiteral("Sekundärprogression: Anna Muster (01.06.2020)"));
    // Two rings: the birth chart inside, the progressed chart as its partner.
    QVERIFY(window->radix().partner);
    QCOMPARE(window->radix().partner->planetPos, window->techniqueResult().chart.planetPos);
    QCOMPARE(window->radix().planetPos, window->techniqueResult().natal.planetPos);
    QVERIFY(window->showPartnerAspects());
    QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("neuButton"))->isEnabled());
    QCOMPARE(spin(window, "yearSpin")->value(), 2020);
    QCOMPARE(spin(window, "monthSpin")->value(), 6);
    QCOMPARE(spin(window, "daySpin")->value(), 1);
    QCOMPARE(spin(window, "hourSpin")->value(), 12);
    QCOMPARE(spin(window, "minuteSpin")->value(), 0);

    // The stepper moves the target, not the birth.
    QSignalSpy titles(window, &RadixWindow::tabTitleChanged);
    const double before = window->techniqueResult().jd;
    spin(window, "yearSpin")->setValue(2021);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(window->getTabTitle(), QStringLiteral("Sekundärprogression: Anna Muster (01.06.2021)"));
    QVERIFY(std::fabs(window->techniqueRequest().targetJd - (request.targetJd + 365.0)) < 1e-9);
    // One year of life is about one day of the ephemeris.
    QVERIFY(std::fabs(window->techniqueResult().jd - before - 365.0 / 365.242199) < 1e-9);
    QCOMPARE(window->radix().fix.jahr, qint16(1990));
    spin(window, "daySpin")->setValue(2);
    QCOMPARE(window->getTabTitle(), QStringLiteral("Sekundärprogression: Anna Muster (02.06.2021)"));

    // The lists name the outer ring after the technique, not as a transit.
    window->onPositionenClicked();
    bool header = false;
    for (int row = 0; row < window->listWidget()->count(); ++row)
        header = header || window->listWidget()->item(row)->text().contains(
                               QStringLiteral("-Sekundärprogression: Anna Muster (02.06.2021)-"));
    QVERIFY(header);
    window->onDatenClicked();
    QCOMPARE(window->listWidget()->item(0)->text(), QStringLiteral("*Sekundärprogression: Anna Muster (02.06.2021)*"));
    QVERIFY(window->listWidget()->item(1)->text().startsWith(QStringLiteral("Zeitpunkt (UTC): 1990-")));
    QVERIFY(window->listWidget()->item(2)->text().startsWith(QStringLiteral("Solarbogen: ")));

    // The printout shows the progressed chart under the tab's title.
    QCOMPARE(window->printChart().planetPos, window->techniqueResult().chart.planetPos);
    QCOMPARE(window->printTitle(), window->getTabTitle());
}

void TestRadixWindow::solarReturnTab()
{
    ChartRequest request;
    request.technique = Technique::SolarReturn;
    request.person = munichPerson();
    request.year = 2025;
    RadixWindow *window = nullptr;
    QVERIFY(openTechniqueTab(window, request, m_settings));
    std::unique_ptr<RadixWindow> owner(window);
    // The date of the return in the standard time of the birth place (UTC+1).
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
                                qint64(std::llround((window->techniqueResult().jd - 2440587.5) * 86400000.0)), Qt::UTC)
                                .addSecs(3600);
    QCOMPARE(window->getTabTitle(),
             QStringLiteral("Solar: Anna Muster (%1)").arg(local.date().toString(QStringLiteral("dd.MM.yyyy"))));
    QVERIFY(!window->radix().partner);
    QVERIFY(spin(window, "yearSpin")->isEnabled());
    QVERIFY(!spin(window, "daySpin")->isEnabled());
    QVERIFY(!spin(window, "minuteSpin")->isEnabled());
    QCOMPARE(spin(window, "yearSpin")->value(), 2025);
    spin(window, "yearSpin")->setValue(2026);
    QCOMPARE(window->techniqueRequest().year, 2026);
    QCOMPARE(window->radix().fix.jahr, qint16(2026));
    QVERIFY(window->getTabTitle().startsWith(QStringLiteral("Solar: Anna Muster (")));
    QVERIFY(window->getTabTitle().endsWith(QStringLiteral(".2026)")));
    // The return chart keeps the natal Sun's longitude.
    QVERIFY(std::fabs(Calculations::minDist(window->radix().planetPos.at(0),
                                            window->techniqueResult().natal.planetPos.at(0))) < 1e-5);
}

void TestRadixWindow::solarArcTabShowsDirectedHouses()
{
    ChartRequest request;
    request.technique = Technique::SolarArc;
    request.person = munichPerson();
    request.targetJd = TimeScale::julianDay(2020, 6, 1, 11.0);
    RadixWindow *window = nullptr;
    QVERIFY(openTechniqueTab(window, request, m_settings));
    std::unique_ptr<RadixWindow> owner(window);
    const Radix &natal = window->techniqueResult().natal;
    const Radix &directed = window->techniqueResult().chart;
    const double arc = window->techniqueResult().arc;
    QVERIFY(std::fabs(arc) > 1.0);
    // Every directed cusp is the natal one moved by the arc.
    for (int h = 0; h < HOUSE_COUNT; ++h)
        QVERIFY(std::fabs(Calculations::minDist(natal.hausPos.at(h) + arc, directed.hausPos.at(h))) < 1e-9);

    // The positions list names the directed angles and cusps after the natal ones.
    window->onPositionenClicked();
    const QStringList rows = rowTexts(window->listWidget());
    const int header = rows.indexOf(HEADER.arg(QStringLiteral("-Häuser: Solarbogen-Direktion-")));
    QVERIFY2(header > 0, qPrintable(rows.join(QLatin1Char('\n'))));
    QCOMPARE(rows.size(), header + 1 + HOUSE_COUNT);
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        const QString row = rows.at(header + 1 + h);
        QVERIFY2(row.contains(Calculations::degToZeichenString(directed.hausPos.at(h), true)), qPrintable(row));
    }
    QVERIFY(rows.at(header + 1).contains(QStringLiteral(">ASC<")));
    QVERIFY(rows.at(header + 10).contains(QStringLiteral(">MC<")));

    // The wheel draws the directed MC across the sign ring in the colour of
    // the outer ring; without the directed houses that spot is another colour.
    ChartWheel wheel = window->chartWidget()->wheel();
    QVERIFY(wheel.partnerHousesShown());
    const QColor outer = wheel.palette().slot(SlotPartnerPlanet);
    auto outerColourOnMc = [&](const ChartWheel &w) {
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        ChartWheel painted = w;
        {
            QPainter painter(&image);
            painted.paint(painter, QSizeF(600, 600));
        }
        const WheelGeometry &g = painted.geometry();
        int hits = 0;
        for (double r = g.Rz + 2.0; r < g.R - 2.0; r += 1.0) {
            const QPoint at = painted.degreeToPoint(directed.mc, r).toPoint();
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    hits += image.pixelColor(at + QPoint(dx, dy)) == outer ? 1 : 0;
        }
        return hits;
    };
    QVERIFY(outerColourOnMc(wheel) > 0);
    wheel.setPartnerHousesShown(false);
    QCOMPARE(outerColourOnMc(wheel), 0);
}

void TestRadixWindow::lunarReturnStepCarriesIntoTheYear()
{
    // A lunar return searched from 15 December 2024: one month up is January
    // 2025, not January 2024.
    ChartRequest request;
    request.technique = Technique::LunarReturn;
    request.person = munichPerson();
    request.targetJd = TimeScale::julianDay(2024, 12, 15, 11.0);
    RadixWindow *window = nullptr;
    QVERIFY(openTechniqueTab(window, request, m_settings));
    std::unique_ptr<RadixWindow> owner(window);
    QTest::keyClick(spin(window, "monthSpin"), Qt::Key_Up);
    const double expectedStart = TimeScale::julianDay(2025, 1, 15, 11.0);
    QVERIFY(std::fabs(window->techniqueRequest().targetJd - expectedStart) < 1e-6);
    QCOMPARE(spin(window, "yearSpin")->value(), 2025);
    QCOMPARE(spin(window, "monthSpin")->value(), 1);
    // The return found is the first after the new start.
    QVERIFY(window->techniqueResult().jd > expectedStart);
    QVERIFY(window->techniqueResult().jd < expectedStart + 28.0);
}

void TestRadixWindow::compositeTab()
{
    ChartRequest request;
    request.technique = Technique::Composite;
    request.person = munichPerson();
    request.partner = munichPerson();
    request.partner.vorname = QStringLiteral("Bernd");
    request.partner.name.clear();
    request.partner.jahr = 1988;
    request.hasPartner = true;
    RadixWindow *window = nullptr;
    QVERIFY(openTechniqueTab(window, request, m_settings));
    std::unique_ptr<RadixWindow> owner(window);
    QCOMPARE(window->getTabTitle(), QStringLiteral("Composit: Anna Muster / Bernd"));
    // Recomputing keeps the composite: its fields hold no moment to start from.
    const QList<double> positions = window->radix().planetPos;
    window->recalculateChart();
    QCOMPARE(window->radix().planetPos, positions);
    for (const char *name : {"minuteSpin", "hourSpin", "daySpin", "monthSpin", "yearSpin"})
        QVERIFY2(!spin(window, name)->isEnabled(), name);
    QVERIFY(!window->radix().partner);
}

void TestRadixWindow::titles_data()
{
    QTest::addColumn<Radix>("chart");
    QTest::addColumn<QString>("tabTitle");
    QTest::addColumn<QString>("windowTitle");

    Radix natal = personChart();
    QTest::newRow("Placidus") << natal << "Anna Muster (Placidus)"
                              << "Velmora - Anna Muster";
    natal.hausSystem = 0;
    natal.fix.name.clear();
    QTest::newRow("first name only, Koch") << natal << "Anna (Koch)"
                                           << "Velmora - Radix";
    natal.fix.vorname.clear();
    natal.fix.name = QStringLiteral("Muster");
    natal.hausSystem = 13;
    QTest::newRow("surname only, no houses") << natal << "Muster (Keine Häuser)"
                                             << "Velmora -  Muster";
    natal.hausSystem = 4;
    QTest::newRow("whole signs, abbreviated") << natal << "Muster (Ganze Z.)"
                                              << "Velmora -  Muster";
    natal.fix.name.clear();
    natal.hausSystem = 14;
    QTest::newRow("no name, code outside the table") << natal << "Radix"
                                                     << "Velmora - Radix";
    // A damaged stored code must not be read as a table index.
    natal.hausSystem = -1;
    QTest::newRow("no name, negative code") << natal << "Radix"
                                            << "Velmora - Radix";
    QTest::newRow("synastry") << synastryChart() << "Synastrie: Anna Muster / Bernd <b>"
                              << "Velmora - Anna Muster";
    QTest::newRow("transit dated 3 July 2026") << transitChart() << "Transit: Anna Muster (03.07.2026)"
                                               << "Velmora - Anna Muster";
    Radix lone = personChart();
    lone.horoTyp = HoroSynastrie;
    QTest::newRow("synastry type without partner") << lone << "Anna Muster (Placidus)"
                                                   << "Velmora - Anna Muster";
}

void TestRadixWindow::titles()
{
    QFETCH(Radix, chart);
    QFETCH(QString, tabTitle);
    QFETCH(QString, windowTitle);
    RadixWindow window(nullptr, m_settings, chart);
    QCOMPARE(window.getTabTitle(), tabTitle);
    QCOMPARE(window.windowTitle(), windowTitle);
}

// ---------------------------------------------------------------------------
// Lists

void TestRadixWindow::dataList()
{
    Radix chart = synastryChart();
    chart.fix.vorname = QStringLiteral("<i>Anna</i>");
    chart.fix.ort = QStringLiteral("A & B");
    chart.fix.zeit = 14.9999; // 15:00 once rounded
    chart.fix.zeitzone = -3.5f;
    chart.fix.laenge = -0.12345;
    RadixWindow window(nullptr, m_settings, chart);
    const QStringList expected{
        QStringLiteral("*Radix*"),
        QStringLiteral("Name: &lt;i&gt;Anna&lt;/i&gt; Muster"),
        QStringLiteral("Geburtsdatum: 05.02.1962"),
        QStringLiteral("Geburtszeit: 15:00"),
        QStringLiteral("Geburtsort: A &amp; B"),
        QStringLiteral("Land: D"),
        QStringLiteral("Länge: -0,1235"),
        QStringLiteral("Breite: 52,5000"),
        QStringLiteral("Zeitzone: -3:30"),
        QStringLiteral("Sommerzeit: +0:00"),
        QStringLiteral("Verschiebung gesamt: -3:30"),
        QStringLiteral("Herkunft: von Hand eingegeben"),
        QStringLiteral("Weltzeit (UT): 05.02.1962 18:30"),
        QStringLiteral("Häusersystem: Placidus"),
        QStringLiteral("Tierkreis: tropisch"),
        QStringLiteral("*Person 2*"),
        QStringLiteral("Name: Bernd &lt;b&gt;"),
        QStringLiteral("Geburtsdatum: 05.02.1962"),
        QStringLiteral("Geburtszeit: 08:30"),
        QStringLiteral("Geburtsort: Berlin"),
        QStringLiteral("Land: D"),
        QStringLiteral("Länge: 13,4000"),
        QStringLiteral("Breite: 52,5000"),
        QStringLiteral("Zeitzone: +1:00"),
        QStringLiteral("Sommerzeit: +0:00"),
        QStringLiteral("Verschiebung gesamt: +1:00"),
        QStringLiteral("Herkunft: von Hand eingegeben"),
        QStringLiteral("Weltzeit (UT): 05.02.1962 07:30"),
    };
    QCOMPARE(rowTexts(window.listWidget()), expected);
    for (int i = 0; i < window.listWidget()->count(); ++i) {
        QCOMPARE(background(window.listWidget()->item(i)), sColorDefault[24]);
        QVERIFY(!window.listWidget()->item(i)->data(Qt::UserRole).isValid());
    }

    // A single chart stops after the house system and the zodiac; whole-sign
    // houses are code 4.
    Radix natal = personChart();
    natal.hausSystem = 4;
    RadixWindow single(nullptr, m_settings, natal);
    QCOMPARE(single.listWidget()->count(), 15);
    QCOMPARE(single.listWidget()->item(13)->text(), QStringLiteral("Häusersystem: Ganze Zeichen"));
    QCOMPARE(single.listWidget()->item(14)->text(), QStringLiteral("Tierkreis: tropisch"));
}

void TestRadixWindow::positionsListNatal()
{
    // Body 2 at 75° (Gemini, air) and retrograde; ascendant 0°.
    Radix chart = personChart({10, 40, 75.5});
    chart.planetTyp[2] = PLANET_COMPUTED | PLANET_RETROGRADE;
    chart.planetHaus[2] = 2;
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    const QListWidget *list = window.listWidget();
    QCOMPARE(list->count(), 1 + BODY_COUNT + 1 + 12 + 3); // the lots: header and two rows
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Planeten-")));
    QCOMPARE(background(list->item(0)), QColor(0, 0, 128));
    QVERIFY(!list->item(0)->data(Qt::UserRole).isValid());
    for (int p = 0; p < BODY_COUNT; ++p)
        QCOMPARE(list->item(1 + p)->data(Qt::UserRole), QVariant(p));

    // The house stands next to the sign position, before the retrograde mark.
    QCOMPARE(list->item(3)->text(), QStringLiteral("<span style='color:#0000ff'>☿</span> 15°30'00\" "
                                                   "<span style='color:#ffff00'>♊</span> "
                                                   "<span style='color:#000000'>H3</span> R"));
    QVERIFY(list->item(1)->text().endsWith(QLatin1String("<span style='color:#000000'>H1</span>")));
    QVERIFY(!list->item(1)->text().endsWith(QLatin1String(" R")));

    QCOMPARE(list->item(18)->text(), HEADER.arg(QStringLiteral("-Häuser-")));
    const QStringList labels{QStringLiteral("ASC"), QStringLiteral("◇02"), QStringLiteral("◇03"),
                             QStringLiteral("IC"),  QStringLiteral("◇05"), QStringLiteral("◇06"),
                             QStringLiteral("DSC"), QStringLiteral("◇08"), QStringLiteral("◇09"),
                             QStringLiteral("MC"),  QStringLiteral("◇11"), QStringLiteral("◇12")};
    for (int i = 0; i < 12; ++i) {
        const QString text = list->item(19 + i)->text();
        QVERIFY2(text.startsWith(QStringLiteral("<span style='color:#808080'>%1</span> 00°00'00\" ").arg(labels.at(i))),
                 qPrintable(text));
        QVERIFY(!list->item(19 + i)->data(Qt::UserRole).isValid());
    }
}

void TestRadixWindow::listsFollowTheScreenTable()
{
    // The lists and the wheel take the tab's screen table, and a new table
    // handed to an open tab reaches both.
    Radix chart = personChart({10, 40, 75.5});
    chart.planetHaus[2] = 2;
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    AuInit changed = m_settings;
    changed.bildschirmFarben[3] = QColor(4, 5, 6);  // air signs
    changed.bildschirmFarben[10] = QColor(1, 2, 3); // chart planets
    changed.bildschirmFarben[24] = QColor(7, 8, 9); // row background
    window.applyDisplaySettings(changed);
    const QListWidget *list = window.listWidget();
    QCOMPARE(list->item(3)->text(), QStringLiteral("<span style='color:#010203'>☿</span> 15°30'00\" "
                                                   "<span style='color:#040506'>♊</span> "
                                                   "<span style='color:#000000'>H3</span>"));
    QCOMPARE(background(list->item(3)), QColor(7, 8, 9));
    QCOMPARE(window.chartWidget()->wheel().palette().slot(10), QColor(1, 2, 3));
}

void TestRadixWindow::switchKeepsCuspOrbs_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::newRow("birth chart") << int(HoroRadix);
    QTest::newRow("synastry") << int(HoroSynastrie);
}

void TestRadixWindow::switchKeepsCuspOrbs()
{
    // A changed aspect switch computes the cusp aspects again, with the cusp
    // table of the tab's chart type: a synastry keeps its own.
    QFETCH(int, horoTyp);
    if (!ephemerisPresent())
        QSKIP("Swiss Ephemeris files (swe-basic-data) are needed for recomputation");
    AuInit settings;
    settings.aspektFlags = 0x407F; // all seven kinds and the cusp aspects shown
    settings.orbenRadixHaus.fill(2.0f);
    settings.orbenSynastrieHaus.fill(8.0f);
    ChartRequest request;
    request.chartType = horoTyp;
    request.person = personChart().fix;
    request.partner = personChart().fix;
    request.partner.jahr = 1975;
    request.hasPartner = horoTyp == HoroSynastrie;
    Radix chart;
    ChartService service;
    QCOMPARE(service.computeChart(request, settings, chart).code, int(ChartCalc::Ok));
    RadixWindow window(nullptr, settings, chart);

    AuInit changed = settings;
    changed.aspektFlags = 0x407E; // the conjunction switched off
    window.applyDisplaySettings(changed);
    Radix expected;
    QCOMPARE(service.computeChart(request, changed, expected).code, int(ChartCalc::Ok));
    QCOMPARE(window.radix().hausAspekte, expected.hausAspekte);
    // The tables differ enough that the cusp aspects differ between them.
    QVERIFY(expected.hausAspekte.count(qint8(NO_ASPECT)) != expected.hausAspekte.size());
}

void TestRadixWindow::positionsListSynastrySwitch()
{
    RadixWindow window(nullptr, m_settings, synastryChart());
    window.onPositionenClicked();
    QListWidget *list = window.listWidget();
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Person 1: Anna Muster-")));
    QCOMPARE(list->item(0)->data(Qt::UserRole), QVariant(-999));
    QCOMPARE(background(list->item(0)), QColor(0, 0, 128));
    QVERIFY(rowWithKey(list, 0));
    QVERIFY(rowTexts(list).contains(HEADER.arg(QStringLiteral("-Häuser-"))));

    window.onListItemClicked(list->item(0));
    QVERIFY(window.showPartner());
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Person 2: Bernd &lt;b&gt;-")));
    QCOMPARE(background(list->item(0)), QColor(0, 128, 0));
    // Header and planets, then the house overlay both ways (a header and a row per body each).
    const int overlay = 2 * (1 + BODY_COUNT);
    QCOMPARE(list->count(), 2 + BODY_COUNT + overlay);
    for (int p = 0; p < BODY_COUNT; ++p)
        QCOMPARE(list->item(2 + p)->data(Qt::UserRole), QVariant(200 + p));
    QVERIFY(list->item(2)->text().startsWith(QStringLiteral("<span style='color:#008080'>☉</span> 10°30'00\"")));

    window.onListItemClicked(list->item(0));
    QVERIFY(!window.showPartner());
    QCOMPARE(list->count(), 1 + 1 + BODY_COUNT + overlay + 1 + 12 + 3);
}

void TestRadixWindow::positionsListTransit()
{
    Radix chart = transitChart();
    chart.partner->planetTyp[4] = PLANET_COMPUTED | PLANET_RETROGRADE | PLANET_TRANSIT;
    RadixWindow window(nullptr, m_settings, chart);
    window.onPositionenClicked();
    const QListWidget *list = window.listWidget();
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Transit 03.07.2026-")));
    QCOMPARE(background(list->item(0)), QColor(128, 0, 0));
    QVERIFY(!list->item(0)->data(Qt::UserRole).isValid());
    for (int p = 0; p < BODY_COUNT; ++p) {
        QCOMPARE(list->item(1 + p)->data(Qt::UserRole), QVariant(100 + p));
        QVERIFY(list->item(1 + p)->text().startsWith(QStringLiteral("<span style='color:#008080'>")));
        QCOMPARE(list->item(1 + p)->text().endsWith(QLatin1String(" R")), p == 4);
    }
    QCOMPARE(list->item(18)->text(), HEADER.arg(QStringLiteral("-Planeten-")));
    QCOMPARE(list->item(19)->data(Qt::UserRole), QVariant(0));
    QCOMPARE(list->count(), 1 + BODY_COUNT + 1 + BODY_COUNT + 1 + 12 + 3);
}

void TestRadixWindow::aspectsListNatal()
{
    AuInit settings;
    settings.aspektFlags = 0x407F; // all seven kinds and the cusp aspects shown
    // The Moon, fast, closes in on the exact quincunx to the Sun: 2° before it.
    Radix chart = personChart({10, 158, 100, 40});
    chart.planetSpeed[0] = 1.0;
    chart.planetSpeed[1] = 13.0;
    chart.planetSpeed[2] = 1.5;
    setAspect(chart, 0, 1, 150);
    setAspect(chart, 0, 3, 30);
    setAspect(chart, 2, 3, 60);
    chart.hausAspekte[2 * 12 + 3] = qint8(90); // body 2 square the cusp of house 4
    RadixWindow window(nullptr, settings, chart);
    window.onAspekteClicked();
    const QListWidget *list = window.listWidget();
    QCOMPARE(list->count(), 1 + 3 + 1 + 1);
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Planeten-")));
    QCOMPARE(list->item(1)->data(Qt::UserRole), QVariant(QPoint(0, 1)));
    QCOMPARE(list->item(2)->data(Qt::UserRole), QVariant(QPoint(0, 3)));
    QCOMPARE(list->item(3)->data(Qt::UserRole), QVariant(QPoint(2, 3)));
    // Sun 10° Aries (fire), Moon 160° Virgo (earth), quincunx in slot 19.
    QCOMPARE(list->item(1)->text(),
             QStringLiteral("<span style='color:#0000ff'>☉</span> in <span style='color:#ff0000'>♈</span> "
                            "<span style='color:#ff0000'>⚻</span> <span style='color:#0000ff'>☽</span> in "
                            "<span style='color:#804000'>♍</span> <span style='color:#000000'>2°00' appl.</span>"));
    // Sun 10° and body 3 at 40°: an exact semi-sextile that the Sun leaves: separating.
    QVERIFY(list->item(2)->text().endsWith(QStringLiteral("0°00' sep.</span>")));
    QVERIFY(list->item(2)->text().contains(QStringLiteral("<span style='color:#00ff00'>⚺</span>")));
    QCOMPARE(list->item(4)->text(), HEADER.arg(QStringLiteral("-Häuser-")));
    // Mercury 100° Cancer (water) square the cusp of house 4 at 90° Cancer.
    QCOMPARE(list->item(5)->text(),
             QStringLiteral("<span style='color:#0000ff'>☿</span> in <span style='color:#000080'>♋</span> "
                            "<span style='color:#800000'>□</span> <span style='color:#808080'>H04</span> in "
                            "<span style='color:#000080'>♋</span> <span style='color:#000000'>80°00' appl.</span>"));
    QVERIFY(!list->item(5)->data(Qt::UserRole).isValid());
    QVERIFY(!window.chartWidget()->wheel().showSynastrieAspects());
}

void TestRadixWindow::aspectsListPartnerSwitch_data()
{
    QTest::addColumn<bool>("synastry");
    QTest::newRow("synastry") << true;
    QTest::newRow("transit") << false;
}

void TestRadixWindow::aspectsListPartnerSwitch()
{
    QFETCH(bool, synastry);
    AuInit settings;
    settings.orbenTransit.fill(2.0f);
    RadixWindow window(nullptr, settings, synastry ? synastryChart(settings) : transitChart(settings));
    window.onAspekteClicked();
    QListWidget *list = window.listWidget();
    const QString partnerHeader =
        synastry ? QStringLiteral("-Synastrie: Bernd &lt;b&gt;-") : QStringLiteral("-Transit 03.07.2026-");
    QCOMPARE(list->item(0)->text(), HEADER.arg(partnerHeader));
    QCOMPARE(list->item(0)->data(Qt::UserRole), QVariant(-998));
    QCOMPARE(background(list->item(0)), synastry ? QColor(0, 128, 0) : QColor(128, 0, 0));
    QCOMPARE(list->item(1)->text(), HEADER.arg(QStringLiteral("-Planeten-")));
    const int base = synastry ? 2000 : 1000;
    QCOMPARE(list->item(2)->data(Qt::UserRole), QVariant(QPoint(base + 0, 0)));
    QVERIFY(list->item(2)->text().startsWith(QStringLiteral("<span style='color:#008080'>☉</span>")));
    QVERIFY(list->item(2)->text().contains(QStringLiteral("<span style='color:#800000'>☌</span> "
                                                          "<span style='color:#0000ff'>☉</span>")));
    QVERIFY(window.chartWidget()->wheel().showSynastrieAspects());
    // Every partner row is a pair the service's rule calls an aspect. A
    // transit's rows say whether the aspect applies or separates; between
    // two fixed charts (a synastry) that means nothing, and no row says it.
    for (int row = 2; row < list->count(); ++row) {
        const QPoint key = list->item(row)->data(Qt::UserRole).toPoint();
        QVERIFY(ChartService::partnerAspect(window.radix(), *window.radix().partner, settings, key.x() - base,
                                            key.y()) != NO_ASPECT);
        const QString text = list->item(row)->text();
        QCOMPARE(text.contains(QStringLiteral(" appl.<")) || text.contains(QStringLiteral(" sep.<")), !synastry);
    }

    // The header switches to the chart's own aspects, and the wheel follows.
    window.onListItemClicked(list->item(0));
    QCOMPARE(list->item(0)->text(), HEADER.arg(QStringLiteral("-Radix Aspekte-")));
    QCOMPARE(background(list->item(0)), QColor(0, 0, 128));
    QCOMPARE(list->item(0)->data(Qt::UserRole), QVariant(-998));
    QCOMPARE(list->item(2)->data(Qt::UserRole), QVariant(QPoint(0, 1)));
    QVERIFY(!window.chartWidget()->wheel().showSynastrieAspects());

    window.onListItemClicked(list->item(0));
    QCOMPARE(list->item(0)->text(), HEADER.arg(partnerHeader));
    QVERIFY(window.chartWidget()->wheel().showSynastrieAspects());

    // "Aspekte" always starts with the partner aspects.
    window.onListItemClicked(list->item(0));
    window.onDatenClicked();
    window.onAspekteClicked();
    QCOMPARE(list->item(0)->text(), HEADER.arg(partnerHeader));
}

void TestRadixWindow::aspectsListFollowsSelection()
{
    AuInit settings;
    settings.orbenTransit.fill(2.0f);
    RadixWindow window(nullptr, settings, transitChart());
    window.onAspekteClicked();
    QVERIFY(rowWithKey(window.listWidget(), QPoint(1000, 0)));
    const int rowsBefore = window.listWidget()->count();

    ChartWheel::Selection selection(1, QList<bool>(BODY_COUNT, true));
    selection[0][0] = false; // transit body 0 to chart body 0 switched off
    window.setTransitSelection(selection);
    QCOMPARE(window.chartWidget()->wheel().transitSelection(), selection);
    window.onAspekteClicked();
    QVERIFY(!rowWithKey(window.listWidget(), QPoint(1000, 0)));
    QCOMPARE(window.listWidget()->count(), rowsBefore - 1);
    // The selection survives a refresh.
    window.updateDisplay();
    QCOMPARE(window.chartWidget()->wheel().transitSelection(), selection);
}

void TestRadixWindow::aspectSwitchesFilterList_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<QPoint>>("listed");
    QTest::addColumn<bool>("transitConjunction"); // the partner row (1000, 0), a conjunction

    const QPoint quincunx(0, 1), semiSextile(0, 3), sextile(2, 3), asteroid(1, 13);
    QTest::newRow("stored default: majors, planets") << 0x001F << QList<QPoint>{sextile} << true;
    QTest::newRow("all kinds, planets") << 0x107F << QList<QPoint>{quincunx, semiSextile, sextile} << true;
    QTest::newRow("all kinds, both classes")
        << 0x307F << QList<QPoint>{quincunx, semiSextile, asteroid, sextile} << true;
    QTest::newRow("all kinds, asteroids only") << 0x207F << QList<QPoint>{asteroid} << false;
    QTest::newRow("no conjunction") << 0x101E << QList<QPoint>{sextile} << false;
    QTest::newRow("nothing") << 0x1000 << QList<QPoint>{} << false;
}

void TestRadixWindow::aspectSwitchesFilterList()
{
    QFETCH(int, flags);
    QFETCH(QList<QPoint>, listed);
    QFETCH(bool, transitConjunction);

    AuInit settings;
    settings.aspektFlags = qint16(flags);
    settings.orbenTransit.fill(2.0f);
    Radix chart = personChart({10, 160, 100, 40});
    chart.planetPos[13] = 160.0;
    setAspect(chart, 0, 1, 150);
    setAspect(chart, 0, 3, 30);
    setAspect(chart, 2, 3, 60);
    setAspect(chart, 1, 13, 0);
    RadixWindow window(nullptr, settings, chart);
    window.onAspekteClicked();
    QList<QPoint> keys;
    for (int row = 0; row < window.listWidget()->count(); ++row) {
        const QVariant key = window.listWidget()->item(row)->data(Qt::UserRole);
        if (key.metaType().id() == QMetaType::QPoint)
            keys << key.toPoint();
    }
    QCOMPARE(keys, listed);
    // The computed chart keeps every kind: only the display filters.
    QCOMPARE(window.radix().planetAspekt(0, 1), 150);

    // Partner aspects follow the same switches.
    RadixWindow transit(nullptr, settings, transitChart());
    transit.onAspekteClicked();
    QCOMPARE(rowWithKey(transit.listWidget(), QPoint(1000, 0)) != nullptr, transitConjunction);
}

// ---------------------------------------------------------------------------
// Clicks

void TestRadixWindow::rowClicks_data()
{
    QTest::addColumn<Radix>("chart");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariant>("key"); // row to click; an invalid key means row 0
    QTest::addColumn<int>("planet");
    QTest::addColumn<bool>("partner");
    QTest::addColumn<QPoint>("aspect");
    QTest::addColumn<QPoint>("transitAspect");

    const QPoint none(-1, -1);
    QTest::newRow("chart planet 3") << personChart() << 1 << QVariant(3) << 3 << false << none << none;
    QTest::newRow("Sun, key 0") << personChart() << 1 << QVariant(0) << 0 << false << none << none;
    QTest::newRow("transit planet 103") << transitChart() << 1 << QVariant(103) << 3 << true << none << none;
    QTest::newRow("header row 0") << personChart() << 1 << QVariant() << -1 << false << none << none;
    QTest::newRow("chart aspect (0, 1)") << synastryChart() << 2 << QVariant(QPoint(0, 1)) << -1 << false
                                         << QPoint(0, 1) << none;
    QTest::newRow("synastry aspect 2000")
        << synastryChart() << 2 << QVariant(QPoint(2000, 0)) << -1 << false << none << QPoint(0, 0);
    QTest::newRow("transit aspect 1000") << transitChart() << 2 << QVariant(QPoint(1000, 0)) << -1 << false << none
                                         << QPoint(0, 0);
    QTest::newRow("data list") << personChart() << 0 << QVariant() << -1 << false << none << none;
}

void TestRadixWindow::rowClicks()
{
    QFETCH(Radix, chart);
    QFETCH(int, mode);
    QFETCH(QVariant, key);
    QFETCH(int, planet);
    QFETCH(bool, partner);
    QFETCH(QPoint, aspect);
    QFETCH(QPoint, transitAspect);

    AuInit settings;
    settings.orbenTransit.fill(2.0f);
    RadixWindow window(nullptr, settings, chart);
    if (mode == 1) {
        window.onPositionenClicked();
    } else if (mode == 2) {
        window.onAspekteClicked();
        if (key.metaType().id() == QMetaType::QPoint && key.toPoint().x() < 1000)
            window.onListItemClicked(window.listWidget()->item(0)); // to the chart's own aspects
    }
    // Something highlighted beforehand, so a clearing click shows.
    window.chartWidget()->highlightPlanet(7, true);
    QListWidgetItem *item = key.isValid() ? rowWithKey(window.listWidget(), key) : window.listWidget()->item(0);
    QVERIFY(item);
    window.onListItemClicked(item);
    const ChartWheel &wheel = window.chartWidget()->wheel();
    QCOMPARE(wheel.highlightedPlanet(), planet);
    if (planet >= 0)
        QCOMPARE(wheel.highlightedPlanetIsPartner(), partner);
    QCOMPARE(wheel.highlightedAspect(), aspect);
    QCOMPARE(wheel.highlightedTransitAspect(), transitAspect);
}

void TestRadixWindow::rowClickByMouse()
{
    // End to end: a mouse click on a list row reaches the wheel.
    RadixWindow window(nullptr, m_settings, personChart());
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onPositionenClicked();
    QListWidget *list = window.listWidget();
    QListWidgetItem *mars = rowWithKey(list, 4);
    const QRect rect = list->visualItemRect(mars);
    QVERIFY(rect.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(window.chartWidget()->wheel().highlightedPlanet(), 4);

    // A house row carries no key: the highlight goes.
    QListWidgetItem *house = list->item(list->count() - 1);
    list->scrollToItem(house);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(house).center());
    QCOMPARE(window.chartWidget()->wheel().highlightedPlanet(), -1);
}

void TestRadixWindow::wheelPlanetClicks_data()
{
    QTest::addColumn<Radix>("chart");
    QTest::addColumn<int>("planet");
    QTest::addColumn<bool>("partner");
    QTest::addColumn<int>("selectedKey");
    QTest::addColumn<bool>("partnerShown");
    QTest::addColumn<int>("highlighted");

    QTest::newRow("Sun selects its row, not a header") << personChart() << 0 << false << 0 << false << 0;
    QTest::newRow("chart planet in a synastry") << synastryChart() << 5 << false << 5 << false << 5;
    QTest::newRow("partner planet in a synastry") << synastryChart() << 3 << true << 203 << true << -1;
    QTest::newRow("partner planet in a transit") << transitChart() << 3 << true << 103 << false << -1;
}

void TestRadixWindow::wheelPlanetClicks()
{
    QFETCH(Radix, chart);
    QFETCH(int, planet);
    QFETCH(bool, partner);
    QFETCH(int, selectedKey);
    QFETCH(bool, partnerShown);
    QFETCH(int, highlighted);

    RadixWindow window(nullptr, m_settings, chart);
    window.chartWidget()->highlightTransitAspect(1, 1);
    window.onPlanetClicked(planet, partner);
    QCOMPARE(window.listMode(), int(RadixWindow::PositionenList));
    QCOMPARE(window.showPartner(), partnerShown);
    QCOMPARE(currentKey(window.listWidget()), QVariant(selectedKey));
    const ChartWheel &wheel = window.chartWidget()->wheel();
    QCOMPARE(wheel.highlightedPlanet(), highlighted);
    QCOMPARE(wheel.highlightedTransitAspect(), QPoint(-1, -1));
}

void TestRadixWindow::wheelHouseClick()
{
    RadixWindow window(nullptr, m_settings, synastryChart());
    window.onPlanetClicked(2, true); // person 2 shown
    window.chartWidget()->highlightAspect(0, 1);
    window.onHouseClicked(4);
    QCOMPARE(window.listMode(), int(RadixWindow::PositionenList));
    QVERIFY(!window.showPartner());
    QCOMPARE(window.listWidget()->currentRow(), -1);
    QVERIFY(rowTexts(window.listWidget()).contains(HEADER.arg(QStringLiteral("-Häuser-"))));
    QCOMPARE(window.chartWidget()->wheel().highlightedPlanet(), -1);
    QCOMPARE(window.chartWidget()->wheel().highlightedAspect(), QPoint(-1, -1));
}

void TestRadixWindow::wheelAspectClicks()
{
    // A chart aspect clicked in a synastry tab: the list shows the chart's own aspects.
    RadixWindow synastry(nullptr, m_settings, synastryChart());
    synastry.onAspectClicked(0, 1, false);
    QCOMPARE(synastry.listMode(), int(RadixWindow::AspekteList));
    QCOMPARE(synastry.listWidget()->item(0)->text(), HEADER.arg(QStringLiteral("-Radix Aspekte-")));
    QCOMPARE(currentKey(synastry.listWidget()), QVariant(QPoint(0, 1)));
    QCOMPARE(synastry.chartWidget()->wheel().highlightedAspect(), QPoint(0, 1));
    QVERIFY(!synastry.chartWidget()->wheel().showSynastrieAspects());

    // A partner aspect in a synastry tab.
    synastry.onAspectClicked(0, 0, true);
    QCOMPARE(synastry.listWidget()->item(0)->text(), HEADER.arg(QStringLiteral("-Synastrie: Bernd &lt;b&gt;-")));
    QCOMPARE(currentKey(synastry.listWidget()), QVariant(QPoint(2000, 0)));
    QCOMPARE(synastry.chartWidget()->wheel().highlightedTransitAspect(), QPoint(0, 0));
    QVERIFY(synastry.chartWidget()->wheel().showSynastrieAspects());

    // A partner aspect in a transit tab.
    AuInit settings;
    settings.orbenTransit.fill(2.0f);
    RadixWindow transit(nullptr, settings, transitChart());
    transit.onAspectClicked(0, 0, true);
    QCOMPARE(currentKey(transit.listWidget()), QVariant(QPoint(1000, 0)));
    QCOMPARE(transit.chartWidget()->wheel().highlightedTransitAspect(), QPoint(0, 0));
    QCOMPARE(transit.chartWidget()->wheel().highlightedAspect(), QPoint(-1, -1));
}

void TestRadixWindow::wheelClickByMouse()
{
    // End to end: a click on a planet symbol of the wheel selects its list row.
    RadixWindow window(nullptr, m_settings, personChart({10, 130, 250}));
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ChartWidget *wheelWidget = window.chartWidget();
    const ChartWheel &wheel = wheelWidget->wheel();
    wheelWidget->updateChart();
    QTest::mouseClick(wheelWidget, Qt::LeftButton, Qt::NoModifier, wheel.glyphCentre(1, false).toPoint());
    QCOMPARE(window.listMode(), int(RadixWindow::PositionenList));
    QCOMPARE(currentKey(window.listWidget()), QVariant(1));
    QCOMPARE(wheel.highlightedPlanet(), 1);
}

// ---------------------------------------------------------------------------
// Rendering helpers

void TestRadixWindow::colorToHtml_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("html");
    QTest::newRow("silver") << QColor(192, 192, 192) << QStringLiteral("#c0c0c0");
    QTest::newRow("navy, zero-padded") << QColor(0, 0, 128) << QStringLiteral("#000080");
    QTest::newRow("mixed") << QColor(1, 171, 255) << QStringLiteral("#01abff");
}

void TestRadixWindow::colorToHtml()
{
    QFETCH(QColor, color);
    QFETCH(QString, html);
    QCOMPARE(RadixWindow::colorToHtml(color), html);
}

void TestRadixWindow::delegatePaintsSelection()
{
    QListWidget list;
    list.setItemDelegate(new HtmlItemDelegate(&list));
    QFont big = list.font();
    big.setPixelSize(40);
    big.setBold(true);
    list.setFont(big);
    auto *plain = new QListWidgetItem(QStringLiteral("MMM <span style='color:#ff0000'>MMM</span>"), &list);
    auto *other = new QListWidgetItem(QStringLiteral("MMM"), &list);
    other->setData(Qt::BackgroundRole, QBrush(QColor(192, 192, 192)));
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentItem(plain);

    const QImage image = list.viewport()->grab().toImage();
    const QPalette palette = list.palette();
    auto pixels = [&image](const QRect &rect, const QColor &color) {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixelColor(x, y).rgb() == color.rgb();
        return count;
    };
    const QRect selectedRect = list.visualItemRect(plain);
    const QRect otherRect = list.visualItemRect(other);
    QVERIFY(pixels(selectedRect, palette.color(QPalette::Active, QPalette::Highlight)) > 100);
    QVERIFY(pixels(selectedRect, palette.color(QPalette::Active, QPalette::HighlightedText)) > 20);
    QVERIFY(pixels(selectedRect, QColor(255, 0, 0)) > 20); // the coloured span keeps its colour
    QVERIFY(pixels(otherRect, QColor(192, 192, 192)) > 100);
    QCOMPARE(pixels(otherRect, palette.color(QPalette::Active, QPalette::Highlight)), 0);
}

QTEST_MAIN(TestRadixWindow)
#include "tst_radixwindow.moc"
