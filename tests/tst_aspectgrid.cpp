#include "AspectGrid.h"
#include "AspectRules.h"
#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartWidget.h"
#include "RadixWindow.h"
#include "WheelPalette.h"
#include "ZentaFontProvider.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace zenta;

namespace {

// A birth chart laid out by hand: every body far from the others except the
// pairs a test places, and the cusps 30° apart from 0° Aries (ASC 0°, MC 270°).
Radix constructedChart(const AuInit &settings)
{
    Radix chart;
    for (int i = 0; i < BODY_COUNT; ++i) {
        // Close together, far from the pairs placed below; among
        // themselves they form the conjunctions the orbs allow.
        chart.planetPos[i] = 200.0 + i * 3.31;
        chart.planetSpeed[i] = 0.1;
        chart.planetTyp[i] = PLANET_COMPUTED;
    }
    for (int h = 0; h < HOUSE_COUNT; ++h)
        chart.hausPos[h] = h * 30.0;
    chart.hausPos[9] = 270.0;
    chart.asc = 0.0;
    chart.mc = 270.0;
    // Sun 10° Aries and Moon 12°30' Leo: a trine 2°30' wide, the Moon
    // (faster) moving away: separating.
    chart.planetPos[0] = 10.0;
    chart.planetSpeed[0] = 1.0;
    chart.planetPos[1] = 132.5;
    chart.planetSpeed[1] = 13.0;
    // Mars 45°30' from Jupiter: a semi-square when switched on, Mars moving
    // towards the exact angle: applying.
    chart.planetPos[4] = 300.0;
    chart.planetSpeed[4] = 0.5;
    chart.planetPos[5] = 345.5;
    chart.planetSpeed[5] = 0.1;
    // Venus 6' past the ASC: a conjunction with the ascendant within the
    // default cusp orb (0.2°).
    chart.planetPos[3] = 0.1;
    chart.planetSpeed[3] = 1.2;
    ChartService::completeChart(chart, settings);
    return chart;
}

AuInit gridSettings(bool minor)
{
    AuInit settings;
    settings.initOrben();
    settings.aspektFlags = qint16(settings.aspektFlags | ASPEKT_HAEUSER);
    settings.options.minorAspects[size_t(MinorAspect::SemiSquare)].enabled = minor;
    return settings;
}

int indexOfPoint(const AspectGridModel &model, int point, bool row)
{
    const int count = row ? model.rowCount() : model.columnCount();
    for (int k = 0; k < count; ++k)
        if ((row ? model.rowPoint(k) : model.columnPoint(k)) == point)
            return k;
    return -1;
}

} // namespace

class TestAspectGrid : public QObject
{
    Q_OBJECT

private slots:
    void triangleCells_data();
    void triangleCells();
    void upperTriangleAndDiagonalHoldNoAspect();
    void crossGridOfAPartner();
    void tabShowsGridAndHighlightsPair();
};

void TestAspectGrid::triangleCells_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("first");  // the column's point
    QTest::addColumn<int>("second"); // the row's point
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("orbText");

    QTest::newRow("Sun trine Moon, separating") << false << 0 << 1 << 120 << QStringLiteral("2°30' s");
    QTest::newRow("semi-square off: empty") << false << 4 << 5 << int(NO_ASPECT) << QString();
    QTest::newRow("semi-square on, applying") << true << 4 << 5 << 45 << QStringLiteral("0°30' a");
    QTest::newRow("Venus conjunct the ASC")
        << false << 3 << int(AspectGridModel::POINT_ASC) << 0 << QStringLiteral("0°06' s");
    QTest::newRow("Sun and MC: no aspect")
        << false << 0 << int(AspectGridModel::POINT_MC) << int(NO_ASPECT) << QString();
}

void TestAspectGrid::triangleCells()
{
    QFETCH(bool, minor);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, code);
    QFETCH(QString, orbText);

    const AuInit settings = gridSettings(minor);
    const Radix chart = constructedChart(settings);
    AspectGridModel model;
    model.setChart(chart, settings, {});
    QVERIFY(!model.isCrossGrid());
    QCOMPARE(model.rowCount(), BODY_COUNT + 2);
    QCOMPARE(model.columnCount(), BODY_COUNT + 2);
    const int row = indexOfPoint(model, second, true);
    const int column = indexOfPoint(model, first, false);
    QVERIFY(row > column);
    const QModelIndex index = model.index(row, column);
    QCOMPARE(model.data(index, AspectGridModel::CodeRole).toInt(), code);
    const QString text = model.data(index).toString();
    if (code == NO_ASPECT) {
        QVERIFY(text.isEmpty());
        return;
    }
    QCOMPARE(text.section(QLatin1Char('\n'), 1), orbText);
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), ZentaFontProvider::instance().aspektSymbol(code));
    // The colour of the aspect kind, as the aspect list has it.
    QCOMPARE(model.data(index, Qt::ForegroundRole).value<QColor>(),
             settings.bildschirmFarben.value(WheelPalette::aspectColorSlot(code)));
}

void TestAspectGrid::upperTriangleAndDiagonalHoldNoAspect()
{
    const AuInit settings = gridSettings(true);
    const Radix chart = constructedChart(settings);
    AspectGridModel model;
    model.setChart(chart, settings, {});
    int aspects = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            const int code = model.data(model.index(r, c), AspectGridModel::CodeRole).toInt();
            if (c >= r)
                QCOMPARE(code, int(NO_ASPECT));
            aspects += code != NO_ASPECT;
        }
        // The diagonal names its point.
        QCOMPARE(model.data(model.index(r, r)).toString(), model.headerData(r, Qt::Vertical).toString());
    }
    // Each listed pair once: trine, semi-square, Venus-ASC and what the spread
    // bodies form among themselves, exactly as the chart stores it.
    int stored = 0;
    for (int i = 0; i < BODY_COUNT; ++i)
        for (int j = i + 1; j < BODY_COUNT; ++j)
            stored += ChartWheel::shownAspect(chart, settings, i, j) != NO_ASPECT;
    for (int i = 0; i < BODY_COUNT; ++i)
        for (int h : {0, 9})
            stored +=
                chart.hausAspekt(i, h) != NO_ASPECT && AspectRules::shows(settings, chart.hausAspekt(i, h), i, -1);
    QCOMPARE(aspects, stored);
    QVERIFY(aspects >= 3);
}

void TestAspectGrid::crossGridOfAPartner()
{
    const AuInit settings = gridSettings(false);
    Radix chart = constructedChart(settings);
    auto partner = QSharedPointer<Radix>::create(chart);
    // The partner's Sun opposite the chart's Moon, 1° from exact.
    partner->planetPos[0] = 313.5;
    partner->planetSpeed[0] = 1.0;
    chart.partner = partner;
    chart.horoTyp = HoroSynastrie;
    ChartService::setPartnerAspects(chart, settings);
    AspectGridModel model;
    model.setChart(chart, settings, {});
    QVERIFY(model.isCrossGrid());
    QCOMPARE(model.rowCount(), BODY_COUNT);
    QCOMPARE(model.columnCount(), BODY_COUNT);
    const QModelIndex sunMoon = model.index(0, 1);
    QCOMPARE(model.data(sunMoon, AspectGridModel::CodeRole).toInt(), 180);
    // The partner's Sun is slower than the Moon coming towards the opposition.
    QCOMPARE(model.data(sunMoon).toString().section(QLatin1Char('\n'), 1), QStringLiteral("1°00' a"));
    QCOMPARE(model.data(sunMoon, AspectGridModel::PairRole).toPoint(), QPoint(0, 1));
    // Both triangles of a cross grid are filled: every cell is the partner aspect.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.data(model.index(r, c), AspectGridModel::CodeRole).toInt(),
                     ChartWheel::shownPartnerAspect(chart, settings, {}, r, c));
}

void TestAspectGrid::tabShowsGridAndHighlightsPair()
{
    const AuInit settings = gridSettings(false);
    const Radix chart = constructedChart(settings);
    RadixWindow window(nullptr, settings, chart);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = window.findChild<QPushButton *>(QStringLiteral("aspektgitterButton"));
    QVERIFY(button);
    button->click();
    QCOMPARE(window.listMode(), int(RadixWindow::AspektgitterList));
    QVERIFY(window.aspectGrid()->isVisible());
    QVERIFY(!window.listWidget()->isVisible());
    QTableView *view = window.aspectGrid()->view();
    const AspectGridModel *model = window.aspectGrid()->model();
    QSignalSpy spy(window.aspectGrid(), &AspectGrid::pairClicked);
    const QModelIndex trine = model->index(indexOfPoint(*model, 1, true), indexOfPoint(*model, 0, false));
    view->scrollTo(trine);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(trine).center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(1).toInt(), 1);
    QCOMPARE(spy.at(0).at(2).toBool(), false);
    // An empty cell asks for nothing.
    const QModelIndex empty = model->index(0, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(empty).center());
    QCOMPARE(spy.count(), 1);
    // Another list brings the list back.
    window.findChild<QPushButton *>(QStringLiteral("aspekteButton"))->click();
    QVERIFY(!window.aspectGrid()->isVisible());
    QVERIFY(window.listWidget()->isVisible());
}

QTEST_MAIN(TestAspectGrid)
#include "tst_aspectgrid.moc"
