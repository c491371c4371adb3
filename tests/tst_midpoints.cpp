// Midpoints, the dial and the trees of cosmobiology, on charts built by hand
// so that each case lies exactly where the rule under test decides: across
// 0° Aries, at an exact opposition, just inside and just outside the orb of
// each dial size.

#include "Midpoints.h"
#include "Radix.h"
#include "ZodiacNames.h"

#include <QSet>
#include <QtTest>
#include <cmath>

using namespace zenta;

namespace {

QList<MidpointPoint> pointsAt(const QList<double> &longitudes)
{
    QList<MidpointPoint> points;
    for (int i = 0; i < longitudes.size(); ++i)
        points.append({i, QString(), longitudes.at(i)});
    return points;
}

bool hasHit(const MidpointTree &tree, int a, int b)
{
    for (const TreeHit &hit : tree.hits)
        if ((hit.a == a && hit.b == b) || (hit.a == b && hit.b == a))
            return true;
    return false;
}

} // namespace

class TestMidpoints : public QObject
{
    Q_OBJECT

private slots:
    void midpoint_data();
    void midpoint();
    void onDial_data();
    void onDial();
    void treeAtOrbEdge_data();
    void treeAtOrbEdge();
    void treeLeavesOutOwnPairs();
    void listSortedOnDial();
    void chartPoints();
    void axisFindsPointsAndMidpoints();
    void ayanamsaIds();
};

void TestMidpoints::midpoint_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << 10.0 << 50.0 << 30.0;
    QTest::newRow("plain, reversed") << 50.0 << 10.0 << 30.0;
    QTest::newRow("across 0 Aries") << 350.0 << 10.0 << 0.0;
    QTest::newRow("across 0 Aries, reversed") << 10.0 << 350.0 << 0.0;
    QTest::newRow("across 0 Aries, off centre") << 340.0 << 30.0 << 5.0;
    QTest::newRow("shorter arc over Libra") << 100.0 << 260.0 << 180.0;
    QTest::newRow("exact opposition: 90 ahead of the first") << 10.0 << 190.0 << 100.0;
    QTest::newRow("exact opposition, reversed") << 190.0 << 10.0 << 280.0;
    QTest::newRow("exact opposition across 0 Aries") << 300.0 << 120.0 << 30.0;
    QTest::newRow("conjunction") << 123.25 << 123.25 << 123.25;
}

void TestMidpoints::midpoint()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QVERIFY2(std::fabs(Midpoints::midpoint(a, b) - expected) < 1e-12,
             qPrintable(QString::number(Midpoints::midpoint(a, b))));
}

void TestMidpoints::onDial_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("dial");
    QTest::addColumn<double>("expected");
    QTest::newRow("90: Taurus 10") << 40.0 << 90.0 << 40.0;
    QTest::newRow("90: Cancer 10") << 100.0 << 90.0 << 10.0;
    QTest::newRow("90: Pisces 29") << 359.0 << 90.0 << 89.0;
    QTest::newRow("90: negative") << -10.0 << 90.0 << 80.0;
    QTest::newRow("45: Gemini 0") << 60.0 << 45.0 << 15.0;
    QTest::newRow("22.5: 50") << 50.0 << 22.5 << 5.0;
    QTest::newRow("360 keeps the longitude") << 275.5 << 360.0 << 275.5;
    QTest::newRow("360: a full circle is 0") << 360.0 << 360.0 << 0.0;
}

void TestMidpoints::onDial()
{
    QFETCH(double, longitude);
    QFETCH(double, dial);
    QFETCH(double, expected);
    QCOMPARE(Midpoints::onDial(longitude, dial), expected);
}

void TestMidpoints::treeAtOrbEdge_data()
{
    QTest::addColumn<double>("dial");
    QTest::addColumn<double>("offset"); // how far the midpoint stands from X, in whole dials and the orb
    QTest::addColumn<double>("orb");
    QTest::addColumn<bool>("hit");
    for (const double dial : Midpoints::DIAL_SIZES) {
        const QByteArray name = QByteArray::number(dial);
        QTest::newRow(name + ": on the edge") << dial << 1.5 << 1.5 << true;
        QTest::newRow(name + ": on the edge, behind") << dial << -1.5 << 1.5 << true;
        QTest::newRow(name + ": beyond the edge") << dial << 1.51 << 1.5 << false;
        QTest::newRow(name + ": one dial on, on the edge") << dial << dial + 1.0 << 1.0 << true;
        QTest::newRow(name + ": one dial on, beyond") << dial << dial + 1.01 << 1.0 << false;
    }
    // 360: the opposite of a midpoint is no hit; on 90 it is.
    QTest::newRow("360: the opposite point") << 360.0 << 180.0 << 1.5 << false;
    QTest::newRow("90: the opposite point") << 90.0 << 180.0 << 1.5 << true;
    QTest::newRow("90: the square") << 90.0 << 90.0 << 1.5 << true;
    QTest::newRow("45: the semi-square") << 45.0 << 45.0 << 1.5 << true;
    QTest::newRow("90: the semi-square") << 90.0 << 45.0 << 1.5 << false;
}

void TestMidpoints::treeAtOrbEdge()
{
    QFETCH(double, dial);
    QFETCH(double, offset);
    QFETCH(double, orb);
    QFETCH(bool, hit);
    // X at 100°; A and B 40° either side of 100° + offset, so that their
    // midpoint (shorter arc, 80° wide) stands at 100° + offset.
    const double m = 100.0 + offset;
    const QList<MidpointPoint> points = pointsAt({100.0, m - 40.0, m + 40.0});
    const MidpointTree tree = Midpoints::tree(points, 0, dial, orb);
    QCOMPARE(tree.point, 0);
    QCOMPARE(hasHit(tree, 1, 2), hit);
    if (hit)
        QVERIFY(std::fabs(tree.hits.first().orb - std::fabs(std::remainder(offset, dial))) < 1e-9);
    // The trees of all points agree with the tree of the one.
    QCOMPARE(hasHit(Midpoints::trees(points, dial, orb).at(0), 1, 2), hit);
}

void TestMidpoints::treeLeavesOutOwnPairs()
{
    // X/Y stands 45° from X: on the 45° dial it would hit X, but a pair with X
    // itself is no part of X's tree.
    const QList<MidpointPoint> points = pointsAt({0.0, 90.0, 44.0, 46.0});
    const MidpointTree tree = Midpoints::tree(points, 0, 45.0, 1.5);
    QVERIFY(!hasHit(tree, 0, 1));
    QVERIFY(hasHit(tree, 2, 3));
    QCOMPARE(tree.hits.size(), 1);
}

void TestMidpoints::listSortedOnDial()
{
    const QList<MidpointPoint> points = pointsAt({10.0, 200.0, 300.0, 95.0});
    const QList<Midpoint> list = Midpoints::list(points, 90.0);
    QCOMPARE(list.size(), 6);
    QSet<QPair<int, int>> pairs;
    for (int i = 0; i < list.size(); ++i) {
        pairs.insert({list.at(i).a, list.at(i).b});
        QCOMPARE(list.at(i).longitude,
                 Midpoints::midpoint(points.at(list.at(i).a).longitude, points.at(list.at(i).b).longitude));
        if (i > 0)
            QVERIFY(Midpoints::onDial(list.at(i - 1).longitude, 90.0) <= Midpoints::onDial(list.at(i).longitude, 90.0));
    }
    QCOMPARE(pairs.size(), 6);
}

void TestMidpoints::chartPoints()
{
    Radix chart;
    for (int i = 0; i < chart.planetPos.size(); ++i)
        chart.planetPos[i] = 10.0 * i;
    chart.asc = 123.0;
    chart.mc = 33.0;
    const QList<MidpointPoint> plain = Midpoints::points(chart);
    // Ten planets, the true node, ASC and MC; no Lilith, no asteroids.
    QCOMPARE(plain.size(), 13);
    QCOMPARE(plain.at(10).body, 10);
    QCOMPARE(plain.at(11).id(), QStringLiteral("asc"));
    QCOMPARE(plain.at(11).longitude, 123.0);
    QCOMPARE(plain.at(12).id(), QStringLiteral("mc"));

    const QList<double> uranian{1, 2, 3, 4, 5, 6, 7, 8};
    const QList<MidpointPoint> all = Midpoints::points(chart, uranian);
    QCOMPARE(all.size(), 22);
    QCOMPARE(all.at(13).id(), QStringLiteral("cupido"));
    QCOMPARE(all.at(20).id(), QStringLiteral("poseidon"));
    QCOMPARE(all.at(20).longitude, 8.0);
    QCOMPARE(all.at(21).id(), QStringLiteral("aries"));
    QCOMPARE(all.at(21).longitude, 0.0);
}

void TestMidpoints::axisFindsPointsAndMidpoints()
{
    // Pointer at 20°: point 0 stands on it, 1/2 has its midpoint at 290°
    // (20° on the 90° dial), 0/3 at 21° is 1° away, point 3 itself 2°.
    const QList<MidpointPoint> points = pointsAt({20.0, 250.0, 330.0, 22.0});
    const QList<TreeHit> narrow = Midpoints::axis(points, 20.0, 90.0, 0.5);
    QCOMPARE(narrow.size(), 2);
    QCOMPARE(narrow.at(0).a, 0);
    QCOMPARE(narrow.at(0).b, 0);
    QCOMPARE(narrow.at(1).a, 1);
    QCOMPARE(narrow.at(1).b, 2);
    const QList<TreeHit> wider = Midpoints::axis(points, 20.0, 90.0, 1.5);
    QCOMPARE(wider.size(), 3);
    QCOMPARE(wider.at(2).a, 0);
    QCOMPARE(wider.at(2).b, 3);
    QVERIFY(std::fabs(wider.at(2).orb - 1.0) < 1e-12);
    QCOMPARE(Midpoints::axis(points, 20.0, 90.0, 2.0).size(), 4);
}

void TestMidpoints::ayanamsaIds()
{
    const QStringList ids = ZodiacNames::ayanamsaIds();
    QCOMPARE(ids.size(), ZodiacNames::ayanamsaCount());
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    const QList<QPair<QString, int>> known{{"fagan-bradley", 0}, {"lahiri", 1},      {"raman", 3},
                                           {"krishnamurti", 5},  {"true-citra", 27}, {"galact-center-0-sag", 17}};
    for (const auto &entry : known) {
        int number = -1;
        QVERIFY2(ZodiacNames::ayanamsaFromId(entry.first, number), qPrintable(entry.first));
        QCOMPARE(number, entry.second);
        QCOMPARE(ZodiacNames::ayanamsaId(entry.second), entry.first);
    }
    int number = -1;
    QVERIFY(ZodiacNames::ayanamsaFromId(QStringLiteral(" Lahiri "), number));
    QVERIFY(!ZodiacNames::ayanamsaFromId(QStringLiteral("nonsense"), number));
    QVERIFY(!ZodiacNames::ayanamsaFromId(QString(), number));
    for (const QString &id : ids)
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$")).match(id).hasMatch(), qPrintable(id));
}

QTEST_GUILESS_MAIN(TestMidpoints)
#include "tst_midpoints.moc"
