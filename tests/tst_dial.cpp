// The dial view of a chart tab: label spreading, the pointer on keys and on
// the rim with the axis list following it, a clicked point's tree, and the
// second chart's points on the outer ring.
#include "AuInit.h"
#include "DialExport.h"
#include "DialPicture.h"
#include "DialView.h"
#include "Midpoints.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SyntheticChart.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace zenta;

namespace {

constexpr double ANGLE_TOLERANCE = 1e-6;
constexpr double ORB = 1.5;

// Sun 55°, Moon 10°, Mercury 100° (Moon/Mercury = 55°, on the Sun), Venus
// 146.2° (Sun/Venus = 100.6°, 10.6° on the 90° dial, 0.6° from the Moon),
// Mars 235° (the Sun's opposition: 55° on the 90° dial), the others 21° apart
// from 0° as SyntheticChart lays them out; ASC 3°, MC 273°.
Radix constructedChart()
{
    Radix chart = syntheticChart({55.0, 10.0, 100.0, 146.2, 235.0}, 3.0);
    chart.mc = 273.0;
    return chart;
}

AuInit dialSettings(double dialSize)
{
    AuInit settings;
    settings.initOrben();
    settings.options.dialSize = dialSize;
    settings.options.midpointOrb = ORB;
    return settings;
}

using HitSet = QSet<QPair<int, int>>;

// The inner hits the dial's list shows, as pairs of point indices.
HitSet listedHits(const QListWidget *list, bool outer = false)
{
    HitSet hits;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        const QVariant hit = item->data(DialPanel::HitRole);
        if (!hit.isValid() || item->data(DialPanel::OuterRole).toBool() != outer)
            continue;
        hits.insert({hit.toPoint().x(), hit.toPoint().y()});
    }
    return hits;
}

HitSet hitSet(const QList<TreeHit> &hits)
{
    HitSet set;
    for (const TreeHit &hit : hits)
        set.insert({hit.a, hit.b});
    return set;
}

double circularGap(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

class TestDial : public QObject
{
    Q_OBJECT

private slots:
    void spread_data();
    void spread();
    void pointerKeys_data();
    void pointerKeys();
    void rimDragTurnsPointer();
    void clickedPointShowsTree_data();
    void clickedPointShowsTree();
    void outerRing_data();
    void outerRing();
    void switchAndSizeBox();
    void vanishedTreeGivesWayToAxis();
    void exportFiles_data();
    void exportFiles();
};

void TestDial::spread_data()
{
    QTest::addColumn<QList<double>>("angles");
    QTest::addColumn<double>("gap");
    // Indices whose angle must stay where it was (nothing crowds them).
    QTest::addColumn<QList<int>>("unmoved");

    QTest::newRow("apart: nothing moves") << QList<double>{10.0, 50.0, 200.0} << 8.0 << QList<int>{0, 1, 2};
    QTest::newRow("three on one place, one apart") << QList<double>{100.0, 100.0, 100.0, 250.0} << 8.0 << QList<int>{3};
    QTest::newRow("crowd across 0°") << QList<double>{358.0, 1.0, 359.5, 2.0, 180.0} << 6.0 << QList<int>{4};
    QTest::newRow("two crowds that merge") << QList<double>{20.0, 22.0, 30.0, 32.0} << 7.0 << QList<int>{};
    QTest::newRow("exactly at the gap") << QList<double>{40.0, 48.0} << 8.0 << QList<int>{0, 1};
    QTest::newRow("too many for the circle") << QList<double>{1.0, 2.0, 3.0, 4.0, 5.0} << 80.0 << QList<int>{0};
}

void TestDial::spread()
{
    QFETCH(QList<double>, angles);
    QFETCH(double, gap);
    QFETCH(QList<int>, unmoved);

    const QList<double> placed = DialPicture::spread(angles, gap);
    QCOMPARE(placed.size(), angles.size());
    const int n = int(angles.size());
    const double needed = std::min(gap, 360.0 / n);
    for (int i = 0; i < n; ++i) {
        QVERIFY(placed.at(i) >= 0.0 && placed.at(i) < 360.0);
        for (int j = i + 1; j < n; ++j)
            QVERIFY2(circularGap(placed.at(i), placed.at(j)) >= needed - ANGLE_TOLERANCE,
                     qPrintable(QStringLiteral("%1 and %2 too close").arg(placed.at(i)).arg(placed.at(j))));
        // No label wanders further than its whole crowd is wide.
        QVERIFY(circularGap(placed.at(i), angles.at(i)) <= n * gap);
    }
    for (int i : unmoved)
        QVERIFY2(circularGap(placed.at(i), angles.at(i)) < ANGLE_TOLERANCE, qPrintable(QString::number(i)));
}

void TestDial::pointerKeys_data()
{
    QTest::addColumn<double>("dialSize");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected");
    // A pair the list must show at the expected place (-1: none required).
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    // 90°: from 50° five degrees on to the Sun (55°): the Sun itself, Moon/
    // Mercury on it and Mars (its opposition) there as well.
    QTest::newRow("90°, left to the Sun") << 90.0 << 50.0 << int(Qt::Key_Left) << false << 5 << 55.0 << 1 << 2;
    QTest::newRow("90°, right across 0°") << 90.0 << 1.0 << int(Qt::Key_Right) << false << 3 << 88.0 << -1 << -1;
    // Shift: tenths; 10° + 6 × 0.1° = 10.6° is Sun/Venus.
    QTest::newRow("90°, shift: tenths") << 90.0 << 10.0 << int(Qt::Key_Left) << true << 6 << 10.6 << 0 << 3;
    QTest::newRow("45°, right") << 45.0 << 12.0 << int(Qt::Key_Right) << false << 2 << 10.0 << 1 << 1;
    QTest::newRow("22.5°, shift right across 0°") << 22.5 << 0.2 << int(Qt::Key_Right) << true << 4 << 22.3 << -1 << -1;
    QTest::newRow("360°, left to Mercury") << 360.0 << 97.0 << int(Qt::Key_Left) << false << 3 << 100.0 << 2 << 2;
}

void TestDial::pointerKeys()
{
    QFETCH(double, dialSize);
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, presses);
    QFETCH(double, expected);
    QFETCH(int, a);
    QFETCH(int, b);

    const Radix chart = constructedChart();
    RadixWindow window(nullptr, dialSettings(dialSize), chart);
    window.resize(1100, 700);
    window.show();
    window.showDial(true);
    QVERIFY(window.dialShown());
    DialPanel *panel = window.dialPanel();
    DialView *view = panel->view();
    view->setPointer(start);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(view, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);

    QVERIFY2(std::fabs(view->pointer() - expected) < ANGLE_TOLERANCE, qPrintable(QString::number(view->pointer())));
    // The list against the midpoints computed directly at that place.
    const QList<MidpointPoint> points = Midpoints::points(chart);
    const HitSet wanted = hitSet(Midpoints::axis(points, expected, dialSize, ORB));
    QCOMPARE(listedHits(panel->list()), wanted);
    if (a >= 0)
        QVERIFY(wanted.contains({a, b}));
    QCOMPARE(panel->treePoint(), -1);
}

void TestDial::rimDragTurnsPointer()
{
    const Radix chart = constructedChart();
    RadixWindow window(nullptr, dialSettings(90.0), chart);
    window.resize(1100, 700);
    window.show();
    window.showDial(true);
    DialPanel *panel = window.dialPanel();
    DialView *view = panel->view();
    const QPointF centre = QRectF(view->rect()).center();
    const double radius = std::min(view->width(), view->height()) * 0.5 * 0.96;
    // 90° dial: 30° is a third of the way round counter-clockwise from the
    // top (120° on the screen), 55° is 220°.
    auto rimPoint = [&](double screenDeg) {
        const double a = screenDeg * 3.14159265358979323846 / 180.0;
        return QPoint(int(std::lround(centre.x() - radius * std::sin(a))),
                      int(std::lround(centre.y() - radius * std::cos(a))));
    };
    QVERIFY(view->picture().onRim(rimPoint(120.0)));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, rimPoint(120.0));
    QVERIFY(std::fabs(view->pointer() - 30.0) < 0.5);
    QMouseEvent move(QEvent::MouseMove, QPointF(rimPoint(220.0)), view->mapToGlobal(QPointF(rimPoint(220.0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, rimPoint(220.0));
    QVERIFY2(std::fabs(view->pointer() - 55.0) < 0.5, qPrintable(QString::number(view->pointer())));
    const HitSet wanted = hitSet(Midpoints::axis(Midpoints::points(chart), view->pointer(), 90.0, ORB));
    QVERIFY(wanted.contains({0, 0}));
    QCOMPARE(listedHits(panel->list()), wanted);

    // A press inside the labels' circle, away from any label, leaves the pointer.
    const double before = view->pointer();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint() + QPoint(0, 5));
    QCOMPARE(view->pointer(), before);
}

void TestDial::clickedPointShowsTree_data()
{
    QTest::addColumn<double>("dialSize");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");

    // The Sun at 55°: Moon/Mercury exactly on it on every dial.
    QTest::newRow("Sun, 90°") << 90.0 << 0 << 1 << 2;
    QTest::newRow("Sun, 360°") << 360.0 << 0 << 1 << 2;
    QTest::newRow("Sun, 22.5°") << 22.5 << 0 << 1 << 2;
    // The Moon at 10°: Sun/Venus at 100.6° is 0.6° off on the 90° dial.
    QTest::newRow("Moon, 90°") << 90.0 << 1 << 0 << 3;
    QTest::newRow("Moon, 45°") << 45.0 << 1 << 0 << 3;
}

void TestDial::clickedPointShowsTree()
{
    QFETCH(double, dialSize);
    QFETCH(int, point);
    QFETCH(int, a);
    QFETCH(int, b);

    const Radix chart = constructedChart();
    RadixWindow window(nullptr, dialSettings(dialSize), chart);
    window.resize(1100, 700);
    window.show();
    window.showDial(true);
    DialPanel *panel = window.dialPanel();
    DialView *view = panel->view();
    const QPoint at = view->picture().labelCentre(point, false).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);

    QCOMPARE(panel->treePoint(), point);
    QVERIFY(!panel->treeOuter());
    const QList<MidpointPoint> points = Midpoints::points(chart);
    QVERIFY(std::fabs(view->pointer() - Midpoints::onDial(points.at(point).longitude, dialSize)) < ANGLE_TOLERANCE);
    const HitSet wanted = hitSet(Midpoints::tree(points, point, dialSize, ORB).hits);
    QVERIFY(wanted.contains({a, b}));
    QCOMPARE(listedHits(panel->list()), wanted);

    // Turning the pointer leaves the tree for the axis again.
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(panel->treePoint(), -1);
}

void TestDial::outerRing_data()
{
    QTest::addColumn<int>("chartType");
    QTest::addColumn<int>("outerCount");

    // A synastry partner has its own angles; a transit's are no one's.
    QTest::newRow("radix: one ring") << int(HoroRadix) << 0;
    QTest::newRow("synastry: bodies, node, ASC, MC") << int(HoroSynastrie) << 13;
    QTest::newRow("transit: bodies and node") << int(HoroTransit) << 11;
}

void TestDial::outerRing()
{
    QFETCH(int, chartType);
    QFETCH(int, outerCount);

    Radix chart = constructedChart();
    if (chartType != HoroRadix) {
        chart.horoTyp = quint8(chartType);
        // Partner Sun at 145.5°: on the 90° dial 55.5°, half a degree from
        // the inner Sun.
        Radix partner = syntheticChart({145.5}, 120.0);
        partner.mc = 30.0;
        chart.partner = QSharedPointer<Radix>::create(partner);
    }
    RadixWindow window(nullptr, dialSettings(90.0), chart);
    window.resize(1100, 700);
    window.show();
    window.showDial(true);
    DialPanel *panel = window.dialPanel();
    const DialPicture &picture = panel->view()->picture();
    QCOMPARE(picture.outerPoints().size(), outerCount);
    QCOMPARE(picture.hasOuterRing(), outerCount > 0);
    QCOMPARE(picture.innerPoints().size(), 13);
    if (outerCount == 0)
        return;

    // Every outer label lies outside every inner one.
    const QPointF centre = QRectF(panel->view()->rect()).center();
    auto distance = [&centre](const QPointF &p) { return std::hypot(p.x() - centre.x(), p.y() - centre.y()); };
    double innerMost = 0.0;
    for (int i = 0; i < picture.innerPoints().size(); ++i)
        innerMost = std::max(innerMost, distance(picture.labelCentre(i, false)));
    for (int i = 0; i < outerCount; ++i)
        QVERIFY(distance(picture.labelCentre(i, true)) > innerMost);

    // The pointer on the inner Sun lists the partner's Sun on the axis.
    panel->view()->setPointer(55.0);
    QTest::keyClick(panel->view(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(panel->view(), Qt::Key_Right, Qt::ShiftModifier);
    const HitSet outerHits = listedHits(panel->list(), true);
    QCOMPARE(outerHits, hitSet(Midpoints::pointsOnAxis(picture.outerPoints(), 55.0, 90.0, ORB)));
    QVERIFY(outerHits.contains({0, 0}));

    // A click on the partner's Sun shows the inner points and midpoints on it.
    QTest::mouseClick(panel->view(), Qt::LeftButton, Qt::NoModifier, picture.labelCentre(0, true).toPoint());
    QCOMPARE(panel->treePoint(), 0);
    QVERIFY(panel->treeOuter());
    QCOMPARE(listedHits(panel->list()), hitSet(Midpoints::axis(picture.innerPoints(), 55.5, 90.0, ORB)));
}

void TestDial::switchAndSizeBox()
{
    const Radix chart = constructedChart();
    RadixWindow window(nullptr, dialSettings(90.0), chart);
    window.resize(1100, 700);
    window.show();
    auto *dialButton = window.findChild<QPushButton *>(QStringLiteral("dialModeButton"));
    auto *wheelButton = window.findChild<QPushButton *>(QStringLiteral("wheelModeButton"));
    QVERIFY(dialButton && wheelButton);
    QVERIFY(!window.dialShown());
    QTest::mouseClick(dialButton, Qt::LeftButton);
    QVERIFY(window.dialShown());
    QVERIFY(window.dialPanel()->isVisible());

    // The size box turns the same chart onto another dial: the Sun at 55°
    // stands at 10° of the 45° dial.
    QComboBox *box = window.dialPanel()->sizeBox();
    const int row = box->findData(45.0);
    QVERIFY(row >= 0);
    box->setCurrentIndex(row);
    emit box->activated(row);
    QCOMPARE(window.dialPanel()->dialSize(), 45.0);
    window.dialPanel()->view()->setPointer(9.0);
    QTest::keyClick(window.dialPanel()->view(), Qt::Key_Left);
    QVERIFY(listedHits(window.dialPanel()->list()).contains({0, 0}));

    QTest::mouseClick(wheelButton, Qt::LeftButton);
    QVERIFY(!window.dialShown());
}

// The partner's MC was clicked, then the tab shows a chart without partner:
// the list goes back to the pointer's axis instead of reading a point that is gone.
void TestDial::vanishedTreeGivesWayToAxis()
{
    Radix chart = constructedChart();
    chart.horoTyp = HoroSynastrie;
    chart.partner = QSharedPointer<Radix>::create(syntheticChart({145.5}, 120.0));
    RadixWindow window(nullptr, dialSettings(90.0), chart);
    window.resize(1100, 700);
    window.show();
    window.showDial(true);
    DialPanel *panel = window.dialPanel();
    const DialPicture &picture = panel->view()->picture();
    const int mc = int(picture.outerPoints().size()) - 1;
    QTest::mouseClick(panel->view(), Qt::LeftButton, Qt::NoModifier, picture.labelCentre(mc, true).toPoint());
    QCOMPARE(panel->treePoint(), mc);

    window.setRadix(constructedChart());
    QCOMPARE(picture.outerPoints().size(), 0);
    QCOMPARE(panel->treePoint(), -1);
    QCOMPARE(listedHits(panel->list()), hitSet(Midpoints::axis(picture.innerPoints(), picture.pointer(), 90.0, ORB)));
}

void TestDial::exportFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("PNG") << QStringLiteral("dial.png") << true << QByteArray("\x89PNG");
    QTest::newRow("SVG") << QStringLiteral("dial.svg") << true << QByteArray("<?xml");
    QTest::newRow("PDF") << QStringLiteral("dial.pdf") << true << QByteArray("%PDF");
    QTest::newRow("JPEG refused, the old file stays") << QStringLiteral("dial.jpg") << false << QByteArray("old");
}

void TestDial::exportFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    QFETCH(QByteArray, start);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const Radix chart = constructedChart();
    DialPicture dial = dialFor(chart, dialSettings(90.0).options, WheelPalette(), {}, false);
    dial.setPointer(55.0);
    QString error;
    // Without the header, whose lines are plain text in every format.
    WheelExportOptions options;
    options.header = false;
    QCOMPARE(exportDial(dial, chart, path, 500, options, &error), written);
    QCOMPARE(error.isEmpty(), written);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(start));
    if (name.endsWith(QLatin1String(".svg")))
        QVERIFY(!bytes.contains("<text")); // outlines: no font needed
    if (name.endsWith(QLatin1String(".png"))) {
        const QImage image = QImage::fromData(bytes);
        QCOMPARE(image.size(), QSize(500, 500));
        QVERIFY(image.pixelColor(0, 0) == QColor(Qt::white));
    }
}

QTEST_MAIN(TestDial)
#include "tst_dial.moc"
