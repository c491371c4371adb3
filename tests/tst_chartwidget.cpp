// Chart wheel: geometry, angle mapping, stacking, hit tests, mouse behaviour,
// what gets drawn, and the export into PNG, SVG and PDF.
#include "AuInit.h"
#include "Calculations.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "ChartWheel.h"
#include "ChartWidget.h"
#include "Radix.h"
#include "SyntheticChart.h"
#include "WheelExport.h"
#include "ZentaFontProvider.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <cmath>
#include <limits>

using namespace zenta;

namespace {

constexpr double RADIUS_TOLERANCE = 1e-9;
constexpr double PIXEL_TOLERANCE = 1e-6;

QPointF perpendicularOffset(const QPointF &a, const QPointF &b, double distance)
{
    const QPointF mid = (a + b) / 2.0;
    const QLineF line(a, b);
    const QLineF normal = line.normalVector().unitVector();
    return mid + QPointF(normal.dx(), normal.dy()) * distance;
}

bool hasPixelClose(const QImage &image, const QRect &area, const QColor &color, int tolerance)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
                std::abs(c.blue() - color.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

bool hasPixelNear(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb())
                return true;
    return false;
}

// Shortest distance from a point to a segment.
double segmentDistance(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0.0 ? qBound(0.0, QPointF::dotProduct(p - a, d) / len2, 1.0) : 0.0;
    return QLineF(p, a + t * d).length();
}

// Nearest and farthest distance of a convex polygon's outline from a point.
std::pair<double, double> radialExtent(const QPolygonF &box, const QPointF &centre)
{
    double nearest = std::numeric_limits<double>::max();
    double farthest = 0.0;
    for (int k = 0; k < box.size(); ++k) {
        nearest = std::min(nearest, segmentDistance(centre, box.at(k), box.at((k + 1) % box.size())));
        farthest = std::max(farthest, QLineF(centre, box.at(k)).length());
    }
    return {nearest, farthest};
}

// Where a palette test looks: the disc's centre, the cusp of the second house
// and the ascendant's axis just outside the aspect circle, the Sun's glyph.
enum Probe { ProbeDisc, ProbeCusp, ProbeAxis, ProbeSun };

QImage paintAliased(ChartWheel &wheel, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    wheel.paint(painter, QSizeF(size, size));
    return image;
}

// The chart with the partner aspects the chart service decides against partner.
Radix withPartnerAspects(Radix chart, const Radix &partner, const AuInit &settings)
{
    chart.partner = QSharedPointer<Radix>::create(partner);
    ChartService::setPartnerAspects(chart, settings);
    return chart;
}

} // namespace

class TestChartWidget : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void widgetFollowsSizeAndRings();
    void degreeToPoint_data();
    void degreeToPoint();
    void pointToDegreeInverts_data();
    void pointToDegreeInverts();
    void stackingLevels_data();
    void stackingLevels();

    void spread_data();
    void spread();
    void crowdedSynastryNeverOverlaps_data();
    void crowdedSynastryNeverOverlaps();
    void labelsOnlyWhereRoom();
    void highContrastStyle();
    void paletteReachesTheWheel_data();
    void paletteReachesTheWheel();
    void paletteKindsLookDifferent();
    void planetHit_data();
    void planetHit();
    void planetHitTies();
    void planetHitDeeperLevel();
    void houseHit_data();
    void houseHit();
    void aspectHit_data();
    void aspectHit();
    void partnerAspectHitOnlyDrawnLines();

    void mouseEmptySpotTogglesCircleAndZoom();
    void mouseSignals();
    void middleButtonDoesNothing();
    void doubleClick();
    void highlightSetters();

    void aspectPen_data();
    void aspectPen();
    void partnerAspectOrbs_data();
    void partnerAspectOrbs();
    void selectionFilter_data();
    void selectionFilter();
    void drawnAspectLines();
    void highlightedAspectInItsColour_data();
    void highlightedAspectInItsColour();
    void drawnPartnerAspectsReplaceOwn();
    void aspectSwitchesFilterLines_data();
    void aspectSwitchesFilterLines();
    void highlightedPlanetDrawn();
    void partnerRetrogradeMarkIsItsOwn();
    void symbolsHaveGlyphs();

    void exportFormats_data();
    void exportFormats();
    void exportRejects_data();
    void exportRejects();
    void exportMatchesWidget();

private:
    AuInit m_settings;
};

// ---------------------------------------------------------------------------
// Geometry and mapping

void TestChartWidget::geometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QList<double>>("radii"); // R, Rz, Rd, Rn, Rt, Rp, Ra

    QTest::newRow("400 square, no ring") << QSizeF(400, 400) << 0 << QPointF(200, 200)
                                         << QList<double>{180, 156.96, 156.96, 156.96, 149.4, 137.7, 54};
    QTest::newRow("600x400, both rings") << QSizeF(600, 400) << 3 << QPointF(300, 200)
                                         << QList<double>{180, 158.76, 148.32, 137.7, 132.3, 121.86, 54};
    QTest::newRow("1000 square, 10° ring only") << QSizeF(1000, 1000) << 1 << QPointF(500, 500)
                                                << QList<double>{480, 423.36, 395.52, 395.52, 381.12, 352.32, 144};
    QTest::newRow("401x700, 3°20' ring only")
        << QSizeF(401, 700) << 2 << QPointF(200.5, 350)
        << QList<double>{180.5, 159.201, 148.732, 148.732, 143.317, 132.487, 54.15};
}

void TestChartWidget::geometry()
{
    QFETCH(QSizeF, size);
    QFETCH(int, flags);
    QFETCH(QPointF, centre);
    QFETCH(QList<double>, radii);

    AuInit settings;
    settings.teilungFlags = qint16(flags);
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.calculateRadii(size);
    const WheelGeometry &g = wheel.geometry();
    QCOMPARE(g.centre, centre);
    const QList<double> actual{g.R, g.Rz, g.Rd, g.Rn, g.Rt, g.Rp, g.Ra};
    for (int i = 0; i < radii.size(); ++i) {
        if (std::fabs(actual.at(i) - radii.at(i)) > 1e-3)
            QFAIL(qPrintable(QStringLiteral("radius %1: %2 instead of %3").arg(i).arg(actual.at(i)).arg(radii.at(i))));
    }
}

void TestChartWidget::widgetFollowsSizeAndRings()
{
    ChartWidget widget;
    QCOMPARE(widget.sizeHint(), QSize(600, 600));
    QCOMPARE(widget.minimumSizeHint(), QSize(400, 400));
    QCOMPARE(widget.minimumSize(), QSize(400, 400));
    widget.resize(500, 450);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.wheel().geometry().R, 450 * 0.5 - 20);
    QCOMPARE(widget.wheel().geometry().centre, QPointF(250, 225));

    AuInit settings;
    settings.teilungFlags = TEILUNG_3ER | TEILUNG_9ER;
    widget.setSettings(settings);
    QVERIFY(widget.wheel().tenDegreeRingShown());
    QVERIFY(widget.wheel().thirdRingShown());
    QVERIFY(std::fabs(widget.wheel().geometry().Rn - 205 * 0.765) < RADIUS_TOLERANCE);
}

void TestChartWidget::degreeToPoint_data()
{
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QPointF>("expected"); // relative to the centre, radius 100

    const double s = 100.0 * std::sqrt(3.0) / 2.0;
    QTest::newRow("ascendant at nine o'clock") << 135.0 << 135.0 << QPointF(-100, 0);
    QTest::newRow("30° later: counter-clockwise, below") << 135.0 << 165.0 << QPointF(-s, 50);
    QTest::newRow("descendant at three o'clock") << 135.0 << 315.0 << QPointF(100, 0);
    QTest::newRow("90° after the ascendant at six o'clock") << 135.0 << 225.0 << QPointF(0, 100);
    QTest::newRow("90° before the ascendant at twelve") << 135.0 << 45.0 << QPointF(0, -100);
    QTest::newRow("ascendant 0°, Aries point left") << 0.0 << 0.0 << QPointF(-100, 0);
}

void TestChartWidget::degreeToPoint()
{
    QFETCH(double, asc);
    QFETCH(double, longitude);
    QFETCH(QPointF, expected);

    ChartWheel wheel;
    wheel.setRadix(syntheticChart({}, asc));
    QCOMPARE(wheel.rotation(), -asc);
    wheel.calculateRadii(QSizeF(600, 600));
    const QPointF p = wheel.degreeToPoint(longitude, 100.0) - QPointF(300, 300);
    QVERIFY2(QLineF(p, expected).length() < PIXEL_TOLERANCE,
             qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

void TestChartWidget::pointToDegreeInverts_data()
{
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("longitude");
    QTest::newRow("0 with asc 0") << 0.0 << 0.0;
    QTest::newRow("just below 360") << 0.0 << 359.99;
    QTest::newRow("Leo ascendant") << 135.0 << 165.0;
    QTest::newRow("Pisces ascendant, Aries") << 351.3 << 2.7;
    QTest::newRow("across the ascendant") << 200.0 << 199.5;
}

void TestChartWidget::pointToDegreeInverts()
{
    QFETCH(double, asc);
    QFETCH(double, longitude);
    ChartWidget widget;
    widget.resize(640, 480);
    widget.setRadix(syntheticChart({}, asc));
    for (double r : {30.0, 150.0, 230.0}) {
        widget.updateChart();
        const QPointF p = widget.wheel().degreeToPoint(longitude, r);
        QVERIFY(std::fabs(widget.pointToDegree(p) - longitude) < 1e-9);
    }
}

void TestChartWidget::stackingLevels_data()
{
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QList<int>>("levels");

    QTest::newRow("10, 12, 14 stack; 30 stays out") << QList<double>{10, 12, 14, 30} << QList<int>{0, 1, 2, 0};
    QTest::newRow("359 and 3 are 4° apart") << QList<double>{359, 3} << QList<int>{0, 1};
    QTest::newRow("exactly 6° apart do not stack") << QList<double>{100, 106} << QList<int>{0, 0};
    QTest::newRow("chain 0, 5, 10: pushed past the nearer") << QList<double>{0, 5, 10} << QList<int>{0, 1, 2};
    QTest::newRow("later index goes inward, earlier stays") << QList<double>{10, 40, 11} << QList<int>{0, 0, 1};
    QTest::newRow("three at one spot") << QList<double>{200, 200, 200} << QList<int>{0, 1, 2};
    QTest::newRow("180 apart") << QList<double>{0, 180} << QList<int>{0, 0};
}

void TestChartWidget::stackingLevels()
{
    QFETCH(QList<double>, positions);
    QFETCH(QList<int>, levels);
    QCOMPARE(ChartWheel::stackingLevels(positions, positions.size()), levels);
    // The count limits the planets taken into account.
    QCOMPARE(ChartWheel::stackingLevels(positions, 1), QList<int>{0});
}

// ---------------------------------------------------------------------------
// Hit tests

void TestChartWidget::spread_data()
{
    QTest::addColumn<QList<double>>("longitudes");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QList<double>>("shown");

    QTest::newRow("far apart: unmoved") << QList<double>{10, 100, 200} << 5.0 << QList<double>{10, 100, 200};
    QTest::newRow("two on one degree: around it") << QList<double>{50, 50} << 6.0 << QList<double>{47, 53};
    QTest::newRow("pair closer than the gap") << QList<double>{10, 12} << 6.0 << QList<double>{8, 14};
    QTest::newRow("zodiac order kept, input order returned")
        << QList<double>{14, 10, 12} << 5.0 << QList<double>{17, 7, 12};
    QTest::newRow("across 0°") << QList<double>{359, 1} << 6.0 << QList<double>{357, 3};
    QTest::newRow("cluster pushes a neighbour")
        << QList<double>{10, 10, 10, 19} << 5.0 << QList<double>{4.75, 9.75, 14.75, 19.75};
    QTest::newRow("too many for the circle: even spacing")
        << QList<double>{0, 0, 0, 0} << 100.0 << QList<double>{225, 315, 45, 135};
    // A hair below 0° reduces to 0°, never to 360°.
    QTest::newRow("a hair below 0°") << QList<double>{-1e-20, 180} << 5.0 << QList<double>{0, 180};
    QTest::newRow("negative zero and a full turn") << QList<double>{-0.0, 360} << 5.0 << QList<double>{357.5, 2.5};
    QTest::newRow("a hair below a full turn")
        << QList<double>{359.9999999, 90} << 5.0 << QList<double>{359.9999999, 90};
}

void TestChartWidget::spread()
{
    QFETCH(QList<double>, longitudes);
    QFETCH(double, gap);
    QFETCH(QList<double>, shown);
    const QList<double> result = WheelLayout::spread(longitudes, gap);
    QCOMPARE(result.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY2(std::fabs(std::remainder(result.at(i) - shown.at(i), 360.0)) < 1e-9,
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(i).arg(result.at(i)).arg(shown.at(i))));
        QVERIFY2(result.at(i) >= 0.0 && result.at(i) < 360.0, qPrintable(QString::number(result.at(i), 'g', 17)));
    }
}

void TestChartWidget::crowdedSynastryNeverOverlaps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("teilung");
    QTest::addColumn<bool>("partner");
    QTest::newRow("minimum window, synastry") << 400 << 0 << true;
    QTest::newRow("minimum window, both division rings") << 400 << 3 << true;
    QTest::newRow("default size, synastry") << 600 << 0 << true;
    QTest::newRow("large, synastry, one ring") << 1000 << 1 << true;
    QTest::newRow("minimum window, single chart") << 400 << 0 << false;
    QTest::newRow("default size, single chart, both rings") << 600 << 3 << false;
}

void TestChartWidget::crowdedSynastryNeverOverlaps()
{
    QFETCH(int, size);
    QFETCH(int, teilung);
    QFETCH(bool, partner);

    // Both persons' 17 bodies crowd into 50° around the ascendant: the other's
    // Jupiter on the Sun, a partner Mercury on Uranus, whole clusters on one degree.
    Radix chart = syntheticChart({}, 20.0);
    Radix other = syntheticChart({}, 0.0);
    for (int i = 0; i < BODY_COUNT; ++i) {
        chart.planetPos[i] = 5.0 + 2.7 * i;
        other.planetPos[i] = 14.0 + 2.1 * i;
    }
    chart.planetPos[3] = chart.planetPos[4] = chart.planetPos[5] = 12.0;
    other.planetPos[5] = chart.planetPos[0];
    other.planetPos[2] = chart.planetPos[7];
    AuInit settings;
    settings.teilungFlags = qint16(teilung);

    ChartWidget widget;
    widget.setSettings(settings);
    widget.setRadix(chart);
    if (partner)
        widget.setPartner(&other);
    widget.resize(size, size);
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    const WheelGeometry g = wheel.geometry();
    const WheelLayout::Result layout = wheel.glyphLayout();
    QCOMPARE(layout.glyphs.size(), partner ? 2 * BODY_COUNT : BODY_COUNT);

    // The house labels as the wheel draws them.
    QList<QPolygonF> houseLabels;
    for (int i = 0; i < HOUSE_COUNT; ++i) {
        const double d = Calculations::minDist(chart.hausPos.at(i), chart.hausPos.at((i + 1) % HOUSE_COUNT));
        const QPointF at = wheel.degreeToPoint(Calculations::mod360(chart.hausPos.at(i) + 0.25 * d), g.Ra + 22.0);
        const double w = i == 0 || i == 6 ? 24.0 : i == 9 ? 20.0 : 16.0;
        houseLabels << QPolygonF(QRectF(at.x() - w / 2.0, at.y() - 8.0, w, 16.0));
    }

    QList<QPolygonF> boxes;
    QStringList names;
    int labelled = 0;
    for (const WheelLayout::Glyph &glyph : layout.glyphs) {
        const QString name = QStringLiteral("%1 %2").arg(glyph.partner ? "partner" : "chart").arg(glyph.body);
        boxes << glyph.box;
        names << name;
        if (glyph.labelled) {
            boxes << glyph.labelBox;
            names << name + QStringLiteral(" label");
            ++labelled;
        }
    }
    for (int a = 0; a < boxes.size(); ++a) {
        for (int b = a + 1; b < boxes.size(); ++b)
            QVERIFY2(!boxes.at(a).intersects(boxes.at(b)),
                     qPrintable(names.at(a) + QStringLiteral(" / ") + names.at(b)));
        for (const QPolygonF &house : houseLabels)
            QVERIFY2(!boxes.at(a).intersects(house), qPrintable(names.at(a) + QStringLiteral(" / house label")));
        // Inside the tick ring, outside the aspect circle.
        const auto [nearest, farthest] = radialExtent(boxes.at(a), g.centre);
        QVERIFY2(farthest <= g.Rt && nearest > g.Ra, qPrintable(names.at(a)));
    }

    // Partner bodies on their own ring outside; each ring keeps zodiac order,
    // so the lines back to the true degrees do not cross.
    if (partner)
        QVERIFY(layout.partnerRadius > layout.chartRadius);
    for (bool ofPartner : {false, true}) {
        QList<WheelLayout::Glyph> ring;
        for (const WheelLayout::Glyph &glyph : layout.glyphs)
            if (glyph.partner == ofPartner)
                ring << glyph;
        std::stable_sort(ring.begin(), ring.end(),
                         [](const auto &x, const auto &y) { return x.longitude < y.longitude; });
        for (int k = 1; k < ring.size(); ++k) {
            const double before = std::remainder(ring.at(k - 1).shown - 30.0, 360.0);
            const double after = std::remainder(ring.at(k).shown - 30.0, 360.0);
            QVERIFY2(before < after, qPrintable(QStringLiteral("body %1").arg(ring.at(k).body)));
        }
    }
    // From the default size on there is room for the degrees of at least the
    // bodies at the edges of the crowd.
    if (size >= 600)
        QVERIFY(labelled >= 2);
}

void TestChartWidget::labelsOnlyWhereRoom()
{
    // Bodies well apart all get their degree and minute; in a tight crowd
    // some have to go without.
    ChartWidget widget;
    widget.resize(600, 600);
    Radix chart = syntheticChart();
    widget.setRadix(chart); // 21° apart
    widget.updateChart();
    WheelLayout::Result layout = widget.wheel().glyphLayout();
    for (const WheelLayout::Glyph &glyph : layout.glyphs)
        QVERIFY2(glyph.labelled, qPrintable(QString::number(glyph.body)));

    for (int i = 0; i < BODY_COUNT; ++i)
        chart.planetPos[i] = 100.0 + 0.5 * i;
    widget.setRadix(chart);
    layout = widget.wheel().glyphLayout();
    const auto count =
        std::count_if(layout.glyphs.cbegin(), layout.glyphs.cend(), [](const auto &g) { return g.labelled; });
    QVERIFY(count > 0 && count < BODY_COUNT);
    QVERIFY(layout.glyphs.at(0).labelled); // the Sun keeps its label
}

void TestChartWidget::highContrastStyle()
{
    // Default: the long-standing grey disc. High contrast: a white disc, and
    // the white Moon, yellow Mercury and yellow air signs darkened until they
    // read on it.
    ChartWheel wheel;
    QCOMPARE(wheel.palette().slot(0), sColorDefault[0]);
    QCOMPARE(wheel.palette().body(1), QColor(255, 255, 255));
    AuInit settings;
    settings.radixStil = RADIX_STIL_KONTRAST;
    wheel.setSettings(settings);
    QCOMPARE(wheel.palette().slot(0), QColor(Qt::white));
    const auto contrast = [](const QColor &c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const double l = 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        return 1.05 / (l + 0.05);
    };
    for (int body = 0; body < BODY_COUNT; ++body)
        QVERIFY2(contrast(wheel.palette().body(body)) >= 4.5, qPrintable(QString::number(body)));
    for (int slotIndex : {1, 2, 3, 4, 5, 7, 10, 11, 13, 14, 15, 16, 17, 18, 19})
        QVERIFY2(contrast(wheel.palette().slot(slotIndex)) >= 4.5, qPrintable(QString::number(slotIndex)));
    // Hue survives: the Sun stays orange-ish, Mars red.
    QVERIFY(wheel.palette().body(4).red() > 3 * wheel.palette().body(4).green());

    // The painted disc is white.
    Radix chart = syntheticChart();
    wheel.setRadix(chart);
    const QImage image = paintAliased(wheel, 600);
    const QPoint onDisc = wheel.degreeToPoint(15.0, wheel.geometry().Ra + 4.0).toPoint(); // between two cusps
    QCOMPARE(image.pixelColor(onDisc).rgb(), QColor(Qt::white).rgb());
}

void TestChartWidget::paletteReachesTheWheel_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("probe");
    QTest::addColumn<int>("tableSlot"); // slot given its own colour in the settings' tables, or -1
    QTest::addColumn<QColor>("expected");
    const QColor own(10, 200, 30);
    QTest::newRow("screen: grey disc") << int(WheelPalette::Screen) << int(ProbeDisc) << -1 << QColor(192, 192, 192);
    QTest::newRow("screen: grey cusp") << int(WheelPalette::Screen) << int(ProbeCusp) << -1 << QColor(128, 128, 128);
    QTest::newRow("screen: white axis") << int(WheelPalette::Screen) << int(ProbeAxis) << -1 << QColor(Qt::white);
    QTest::newRow("screen: Sun in its planet colour")
        << int(WheelPalette::Screen) << int(ProbeSun) << -1 << QColor(255, 200, 0);
    QTest::newRow("print: white disc") << int(WheelPalette::Print) << int(ProbeDisc) << -1 << QColor(Qt::white);
    QTest::newRow("print: black cusp") << int(WheelPalette::Print) << int(ProbeCusp) << -1 << QColor(Qt::black);
    QTest::newRow("print: black axis") << int(WheelPalette::Print) << int(ProbeAxis) << -1 << QColor(Qt::black);
    QTest::newRow("print: Sun in the planet slot")
        << int(WheelPalette::Print) << int(ProbeSun) << -1 << QColor(Qt::black);
    QTest::newRow("contrast: white disc") << int(WheelPalette::Contrast) << int(ProbeDisc) << -1 << QColor(Qt::white);
    QTest::newRow("contrast: dark grey cusp")
        << int(WheelPalette::Contrast) << int(ProbeCusp) << -1 << QColor(96, 96, 96);
    QTest::newRow("contrast: black axis") << int(WheelPalette::Contrast) << int(ProbeAxis) << -1 << QColor(Qt::black);
    // The settings' tables, not the built-in ones, reach the wheel.
    QTest::newRow("print table: disc") << int(WheelPalette::Print) << int(ProbeDisc) << int(SlotDisc) << own;
    QTest::newRow("print table: cusp") << int(WheelPalette::Print) << int(ProbeCusp) << int(SlotCusp) << own;
    QTest::newRow("print table: planet slot") << int(WheelPalette::Print) << int(ProbeSun) << int(SlotPlanet) << own;
    QTest::newRow("screen table: axis") << int(WheelPalette::Screen) << int(ProbeAxis) << int(SlotAxis) << own;
    QTest::newRow("contrast keeps its white disc")
        << int(WheelPalette::Contrast) << int(ProbeDisc) << int(SlotDisc) << QColor(Qt::white);
}

void TestChartWidget::paletteReachesTheWheel()
{
    QFETCH(int, kind);
    QFETCH(int, probe);
    QFETCH(int, tableSlot);
    QFETCH(QColor, expected);
    AuInit settings;
    if (tableSlot >= 0) {
        settings.bildschirmFarben[tableSlot] = QColor(10, 200, 30);
        settings.druckFarben[tableSlot] = QColor(10, 200, 30);
    }
    // No body near the axes or the second house's cusp at 30°; no aspects.
    const Radix chart =
        syntheticChart({0.5, 50, 60, 110, 120, 130, 145, 155, 200, 210, 230, 240, 300, 320, 340, 160, 250}, 0.0);
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setPalette(WheelPalette::ofKind(WheelPalette::Kind(kind), settings));
    wheel.setRadix(chart);
    const QImage image = paintAliased(wheel, 600);
    const WheelGeometry g = wheel.geometry();
    const auto around = [](const QPointF &p, int half) {
        return QRect(int(p.x()) - half, int(p.y()) - half, 2 * half + 1, 2 * half + 1);
    };
    QRect area;
    switch (probe) {
    case ProbeDisc: area = around(g.centre, 0); break;
    case ProbeCusp: area = around(wheel.degreeToPoint(30.0, g.Ra + 10.0), 1); break;
    case ProbeAxis: area = around(wheel.degreeToPoint(0.0, g.Ra + 10.0), 1); break;
    default: area = around(wheel.glyphCentre(0, false), 4); break;
    }
    QVERIFY2(hasPixelNear(image, area, expected), qPrintable(image.pixelColor(area.center()).name()));
}

void TestChartWidget::paletteKindsLookDifferent()
{
    // Same chart, same settings: each palette gives a picture of its own.
    const Radix chart = syntheticChart();
    const AuInit settings;
    QList<QImage> images;
    for (WheelPalette::Kind kind : {WheelPalette::Screen, WheelPalette::Print, WheelPalette::Contrast}) {
        ChartWheel wheel;
        wheel.setSettings(settings);
        wheel.setPalette(WheelPalette::ofKind(kind, settings));
        wheel.setRadix(chart);
        images.append(paintAliased(wheel, 400));
    }
    QVERIFY(images.at(0) != images.at(1));
    QVERIFY(images.at(0) != images.at(2));
    QVERIFY(images.at(1) != images.at(2));
}

void TestChartWidget::planetHit_data()
{
    QTest::addColumn<double>("radialOffset"); // from the glyph centre, in half glyph edges, positive = outward
    QTest::addColumn<double>("sideOffset");   // along the ring, in half glyph edges
    QTest::addColumn<bool>("hit");

    QTest::newRow("on the centre") << 0.0 << 0.0 << true;
    QTest::newRow("just inside, outward") << 0.95 << 0.0 << true;
    QTest::newRow("just outside, outward") << 1.05 << 0.0 << false;
    QTest::newRow("just inside, inward") << -0.95 << 0.0 << true;
    QTest::newRow("on the label, inward") << -1.5 << 0.0 << false;
    QTest::newRow("just inside, sideways") << 0.0 << 0.95 << true;
    QTest::newRow("just outside, sideways") << 0.0 << 1.05 << false;
    QTest::newRow("corner") << 0.9 << -0.9 << true;
}

void TestChartWidget::planetHit()
{
    QFETCH(double, radialOffset);
    QFETCH(double, sideOffset);
    QFETCH(bool, hit);

    // Body 4 alone at 94.5°, ascendant 94.5°: its glyph sits straight left of
    // the centre, unmoved, and is hit inside its square.
    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(syntheticChart({3, 40, 180, 220, 94.5}, 94.5));
    widget.updateChart();
    const WheelGeometry g = widget.wheel().geometry();
    const WheelLayout::Result layout = widget.wheel().glyphLayout();
    const WheelLayout::Glyph &glyph = layout.glyphs.at(4);
    QCOMPARE(glyph.shown, 94.5);
    QVERIFY(std::fabs(glyph.centre.y() - g.centre.y()) < PIXEL_TOLERANCE);
    const double half = layout.glyph / 2.0;
    const QPointF point(glyph.centre.x() - radialOffset * half, glyph.centre.y() + sideOffset * half);

    int index = -2;
    bool partner = true;
    QCOMPARE(widget.findPlanetAtPoint(point, index, partner), hit);
    QCOMPARE(index, hit ? 4 : -1);
    QCOMPARE(partner, false);
}

void TestChartWidget::planetHitTies()
{
    // A chart body and a partner body on the same degree: each on its own
    // ring, the partner's outside, and each is hit on its own glyph.
    ChartWidget widget;
    widget.resize(600, 600);
    Radix chart = syntheticChart({3, 40, 180, 220, 100});
    Radix partner = syntheticChart({}, 0.0);
    for (int i = 0; i < BODY_COUNT; ++i)
        partner.planetPos[i] = 250.0 + 7.0 * i;
    partner.planetPos[0] = 100.0;
    widget.setRadix(chart);
    widget.setPartner(&partner);
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    const WheelLayout::Result layout = wheel.glyphLayout();
    QVERIFY(layout.partnerRadius > layout.chartRadius + layout.glyph);
    QVERIFY(layout.partnerRadius + layout.glyph / 2.0 <= wheel.geometry().Rt);

    int index = -1;
    bool isPartner = true;
    QVERIFY(widget.findPlanetAtPoint(wheel.glyphCentre(4, false), index, isPartner));
    QCOMPARE(index, 4);
    QCOMPARE(isPartner, false);
    QVERIFY(widget.findPlanetAtPoint(wheel.glyphCentre(0, true), index, isPartner));
    QCOMPARE(index, 0);
    QCOMPARE(isPartner, true);
    QCOMPARE(wheel.pointToDegree(wheel.glyphCentre(0, true)), 100.0);
}

void TestChartWidget::planetHitDeeperLevel()
{
    // Bodies 0, 1, 2 at 10°, 12°, 14° are spread along the ring around their
    // mean, in zodiac order, and each is hit where it is drawn.
    ChartWidget widget;
    widget.resize(800, 800);
    widget.setRadix(syntheticChart({10, 12, 14}));
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    const WheelLayout::Result layout = wheel.glyphLayout();
    const double a = layout.glyphs.at(0).shown;
    const double b = layout.glyphs.at(1).shown;
    const double c = layout.glyphs.at(2).shown;
    QVERIFY(a < 10.0 && a < b && b < c && c > 14.0);
    QVERIFY(std::fabs((a + b + c) / 3.0 - 12.0) < 1e-9);
    for (int body = 0; body < 3; ++body) {
        int index = -1;
        bool partner = true;
        QVERIFY(widget.findPlanetAtPoint(wheel.glyphCentre(body, false), index, partner));
        QCOMPARE(index, body);
        QVERIFY(!partner);
    }
}

void TestChartWidget::houseHit_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("radiusFactor"); // of Ra when below 1, else of R
    QTest::addColumn<double>("extraPixels");
    QTest::addColumn<int>("house");

    // Equal houses from 10°: cusps at 10, 40, 70, ...
    QTest::newRow("on the ascendant line") << 10.0 << 0.9 << 0.0 << 0;
    QTest::newRow("6° beside cusp 4") << 106.0 << 0.9 << 0.0 << 3;
    QTest::newRow("6.1° beside a cusp") << 106.1 << 0.9 << 0.0 << -1;
    QTest::newRow("5.9° before cusp 12") << 334.1 << 0.9 << 0.0 << 11;
    QTest::newRow("just outside 0.7 Ra") << 40.0 << 0.0 << 0.5 << 1;
    QTest::newRow("just inside 0.7 Ra") << 40.0 << 0.0 << -0.5 << -1;
    QTest::newRow("at R + 12") << 70.0 << 1.0 << 12.0 << 2;
    QTest::newRow("beyond R + 12") << 70.0 << 1.0 << 12.5 << -1;
}

void TestChartWidget::houseHit()
{
    QFETCH(double, longitude);
    QFETCH(double, radiusFactor);
    QFETCH(double, extraPixels);
    QFETCH(int, house);

    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(syntheticChart({}, 10.0));
    widget.updateChart();
    const WheelGeometry g = widget.wheel().geometry();
    double r = 0.0;
    if (radiusFactor == 0.0)
        r = 0.7 * g.Ra + extraPixels;
    else if (radiusFactor < 1.0)
        r = g.R * radiusFactor + extraPixels;
    else
        r = g.R + extraPixels;
    QCOMPARE(widget.findHouseAtPoint(widget.wheel().degreeToPoint(longitude, r)), house);
}

void TestChartWidget::aspectHit_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the line") << 0.0 << true;
    QTest::newRow("7 px away") << 7.0 << true;
    QTest::newRow("7.9 px away") << 7.9 << true;
    QTest::newRow("8 px away") << 8.0 << false;
}

void TestChartWidget::aspectHit()
{
    QFETCH(double, distance);
    QFETCH(bool, hit);

    ChartWidget widget;
    widget.resize(600, 600);
    Radix chart = syntheticChart({10, 130, 250});
    setAspect(chart, 0, 1, 120);
    widget.setRadix(chart);
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    const double ra = wheel.geometry().Ra;
    const QPointF point = perpendicularOffset(wheel.degreeToPoint(10, ra), wheel.degreeToPoint(130, ra), distance);

    int a = -2, b = -2;
    bool partner = true;
    QCOMPARE(widget.findAspectAtPoint(point, a, b, partner), hit);
    QCOMPARE(a, hit ? 0 : -1);
    QCOMPARE(b, hit ? 1 : -1);
    QCOMPARE(partner, false);

    // Beyond the segment's end the distance is measured to the end point.
    const QPointF a0 = wheel.degreeToPoint(10, ra);
    const QPointF b0 = wheel.degreeToPoint(130, ra);
    const QPointF beyond = b0 + (b0 - a0) / QLineF(a0, b0).length() * 9.0;
    QVERIFY(!widget.findAspectAtPoint(beyond, a, b, partner));
}

void TestChartWidget::partnerAspectHitOnlyDrawnLines()
{
    // Chart body 0 at 10°; partner body 1 at 105°: 95° apart, a square 5° off,
    // outside the transit orb of 0.8° and so not drawn.
    Radix chart = syntheticChart({10, 200});
    chart.horoTyp = HoroTransit;
    Radix partner = syntheticChart({10.5, 105});
    for (int i = 2; i < BODY_COUNT; ++i)
        partner.planetPos[i] = 300.0 + 0.5 * i; // clear of any aspect to chart bodies 0 and 1
    for (int i = 2; i < BODY_COUNT; ++i)
        chart.planetPos[i] = 303.0 + 0.5 * i;

    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(withPartnerAspects(chart, partner, AuInit()));
    widget.setPartner(&partner);
    widget.setShowSynastrieAspects(true);
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    const double ra = wheel.geometry().Ra;

    int a = -1, b = -1;
    bool isPartner = false;
    // The undrawn square (95°, outside the 0.8° transit orb) is an empty spot.
    const QPointF onSquare = perpendicularOffset(wheel.degreeToPoint(105, ra), wheel.degreeToPoint(10, ra), 0.0);
    QCOMPARE(ChartService::partnerAspect(chart, partner, wheel.settings(), 1, 0), int(NO_ASPECT));
    QVERIFY(!widget.findAspectAtPoint(onSquare, a, b, isPartner));

    // With a wide transit orb the square is an aspect, drawn and hit.
    AuInit wide;
    wide.orbenTransit.fill(6.0f);
    widget.setSettings(wide);
    widget.setRadix(withPartnerAspects(chart, partner, wide));
    QVERIFY(widget.findAspectAtPoint(onSquare, a, b, isPartner));
    QCOMPARE(QPoint(a, b), QPoint(1, 0));
    QVERIFY(isPartner);

    // A selection that switches the pair off makes it an empty spot again.
    ChartWheel::Selection selection(2, QList<bool>(BODY_COUNT, true));
    selection[1][0] = false;
    widget.setTransitSelection(selection);
    QVERIFY(!widget.findAspectAtPoint(onSquare, a, b, isPartner));
}

// ---------------------------------------------------------------------------
// Mouse

void TestChartWidget::mouseEmptySpotTogglesCircleAndZoom()
{
    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(syntheticChart());
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy planets(&widget, &ChartWidget::planetClicked);
    QSignalSpy houses(&widget, &ChartWidget::houseClicked);
    QSignalSpy aspects(&widget, &ChartWidget::aspectClicked);

    const QPoint empty(5, 5); // outside the wheel
    QVERIFY(!widget.isAspectCircleShown());
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, empty);
    QVERIFY(widget.isAspectCircleShown());
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, empty);
    QVERIFY(!widget.isAspectCircleShown());

    // (300, 200) lies 100 px above the centre, on no planet and no aspect; without
    // cusps it is an empty spot.
    Radix noHouses = syntheticChart({}, 45.0);
    noHouses.hausPos.clear();
    widget.setRadix(noHouses);
    QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
    QVERIFY(widget.isZoomed());
    QCOMPARE(widget.zoomFactor(), 2.0);
    QCOMPARE(widget.zoomCentre(), QPoint(300, 200));
    QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, empty);
    QVERIFY(!widget.isZoomed());
    QCOMPARE(widget.zoomFactor(), 1.0);
    QCOMPARE(widget.zoomCentre(), QPoint(300, 200)); // kept when switched off

    widget.toggleZoom(QPoint(10, 20));
    QVERIFY(widget.isZoomed());
    QCOMPARE(widget.zoomCentre(), QPoint(10, 20));
    widget.toggleAspectCircle();
    QVERIFY(widget.isAspectCircleShown());

    QCOMPARE(planets.count() + houses.count() + aspects.count(), 0);
}

void TestChartWidget::mouseSignals()
{
    ChartWidget widget;
    widget.resize(600, 600);
    Radix chart = syntheticChart({10, 130, 250, 300}, 10.0);
    setAspect(chart, 1, 2, 120);
    widget.setRadix(chart);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const ChartWheel &wheel = widget.wheel();
    QSignalSpy planets(&widget, &ChartWidget::planetClicked);
    QSignalSpy houses(&widget, &ChartWidget::houseClicked);
    QSignalSpy aspects(&widget, &ChartWidget::aspectClicked);

    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, wheel.glyphCentre(1, false).toPoint());
    QCOMPARE(planets.count(), 1);
    QCOMPARE(planets.at(0).at(0).toInt(), 1);
    QCOMPARE(planets.at(0).at(1).toBool(), false);

    // The right button selects as well; cusp of house 3 at 70°.
    QTest::mouseClick(&widget, Qt::RightButton, Qt::NoModifier, wheel.degreeToPoint(70, wheel.geometry().Rt).toPoint());
    QCOMPARE(houses.count(), 1);
    QCOMPARE(houses.at(0).at(0).toInt(), 2);

    // Middle of the trine line, well inside 0.7 Ra so no cusp is hit.
    const double ra = wheel.geometry().Ra;
    const QPointF mid = (wheel.degreeToPoint(130, ra) + wheel.degreeToPoint(250, ra)) / 2.0;
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, mid.toPoint());
    QCOMPARE(aspects.count(), 1);
    QCOMPARE(aspects.at(0).at(0).toInt(), 1);
    QCOMPARE(aspects.at(0).at(1).toInt(), 2);
    QCOMPARE(aspects.at(0).at(2).toBool(), false);

    // Nothing toggled, no highlight on its own.
    QVERIFY(!widget.isAspectCircleShown());
    QVERIFY(!widget.isZoomed());
    QCOMPARE(wheel.highlightedPlanet(), -1);
    QCOMPARE(wheel.highlightedAspect(), QPoint(-1, -1));
}

void TestChartWidget::middleButtonDoesNothing()
{
    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(syntheticChart({10}, 10.0));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy planets(&widget, &ChartWidget::planetClicked);
    QTest::mouseClick(&widget, Qt::MiddleButton, Qt::NoModifier, widget.wheel().glyphCentre(0, false).toPoint());
    QTest::mouseClick(&widget, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(planets.count(), 0);
    QVERIFY(!widget.isAspectCircleShown());
    QVERIFY(!widget.isZoomed());
}

void TestChartWidget::doubleClick()
{
    ChartWidget widget;
    widget.resize(600, 600);
    widget.setRadix(syntheticChart({10}, 10.0));
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy planets(&widget, &ChartWidget::planetClicked);

    // Press and double-click event on an empty spot: flipped twice.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &dbl);
    QVERIFY(!widget.isAspectCircleShown());

    // On a planet: the planet signal, then the circle flips once.
    const QPointF onPlanet = widget.wheel().glyphCentre(0, false);
    QMouseEvent press2(QEvent::MouseButtonPress, onPlanet, widget.mapToGlobal(onPlanet), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QMouseEvent dbl2(QEvent::MouseButtonDblClick, onPlanet, widget.mapToGlobal(onPlanet), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press2);
    QApplication::sendEvent(&widget, &dbl2);
    QCOMPARE(planets.count(), 1);
    QVERIFY(widget.isAspectCircleShown());
}

void TestChartWidget::highlightSetters()
{
    ChartWidget widget;
    const ChartWheel &wheel = widget.wheel();
    widget.highlightPlanet(3, true);
    QCOMPARE(wheel.highlightedPlanet(), 3);
    QVERIFY(wheel.highlightedPlanetIsPartner());

    widget.highlightAspect(1, 4);
    QCOMPARE(wheel.highlightedPlanet(), -1);
    QVERIFY(wheel.highlightedPlanetIsPartner()); // the flag keeps its value
    QCOMPARE(wheel.highlightedAspect(), QPoint(1, 4));
    QCOMPARE(wheel.highlightedTransitAspect(), QPoint(-1, -1));

    widget.highlightTransitAspect(2, 5);
    QCOMPARE(wheel.highlightedAspect(), QPoint(-1, -1));
    QCOMPARE(wheel.highlightedTransitAspect(), QPoint(2, 5));

    widget.highlightPlanet(0, false);
    QCOMPARE(wheel.highlightedTransitAspect(), QPoint(-1, -1));
    QCOMPARE(wheel.highlightedAspect(), QPoint(-1, -1));
    QCOMPARE(wheel.highlightedPlanet(), 0);

    // A new chart keeps highlight, zoom and circle.
    widget.toggleZoom(QPoint(1, 1));
    widget.toggleAspectCircle();
    widget.setRadix(syntheticChart());
    QCOMPARE(wheel.highlightedPlanet(), 0);
    QVERIFY(widget.isZoomed());
    QVERIFY(widget.isAspectCircleShown());
}

// ---------------------------------------------------------------------------
// Drawing

void TestChartWidget::aspectPen_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("style");
    QTest::newRow("conjunction") << 0 << 13 << int(Qt::SolidLine);
    QTest::newRow("semi-sextile") << 30 << 18 << int(Qt::DotLine);
    QTest::newRow("sextile") << 60 << 14 << int(Qt::DashLine);
    QTest::newRow("square") << 90 << 15 << int(Qt::SolidLine);
    QTest::newRow("trine") << 120 << 16 << int(Qt::DashDotLine);
    QTest::newRow("quincunx") << 150 << 19 << int(Qt::DashDotDotLine);
    QTest::newRow("opposition") << 180 << 17 << int(Qt::SolidLine);
    QTest::newRow("semi-square, dashed in the square's colour") << 45 << 15 << int(Qt::CustomDashLine);
    QTest::newRow("unknown 100") << 100 << 5 << int(Qt::SolidLine);
    QTest::newRow("none 255") << 255 << 5 << int(Qt::SolidLine);
}

void TestChartWidget::aspectPen()
{
    QFETCH(int, code);
    QFETCH(int, slot);
    QFETCH(int, style);
    // Distinct colours per slot so a wrong slot cannot pass by accident.
    AuInit settings;
    for (int i = 0; i < COLOR_SLOTS; ++i)
        settings.bildschirmFarben[i] = QColor(i, 255 - i, 100);
    const QPen pen = WheelPalette::screen(settings).aspectPen(code);
    QCOMPARE(pen.color(), QColor(slot, 255 - slot, 100));
    QCOMPARE(int(pen.style()), style);
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
}

void TestChartWidget::partnerAspectOrbs_data()
{
    QTest::addColumn<bool>("synastry");
    QTest::addColumn<double>("separation");
    QTest::addColumn<int>("code");
    // Default orbs: synastry 2.0, transit 0.8, every entry.
    QTest::newRow("synastry conjunction at 2.0 (inclusive)") << true << 2.0 << 0;
    QTest::newRow("synastry 2.1 from conjunction: none") << true << 2.1 << int(NO_ASPECT);
    QTest::newRow("synastry square at 91.9") << true << 91.9 << 90;
    QTest::newRow("transit square at 91.9: none") << false << 91.9 << int(NO_ASPECT);
    QTest::newRow("transit opposition at 179.3") << false << 179.3 << 180;
    QTest::newRow("transit quincunx at 150.8") << false << 150.8 << 150;
}

void TestChartWidget::partnerAspectOrbs()
{
    QFETCH(bool, synastry);
    QFETCH(double, separation);
    QFETCH(int, code);
    Radix chart = syntheticChart({100});
    chart.horoTyp = synastry ? HoroSynastrie : HoroTransit;
    const Radix partner = syntheticChart({100 + separation});
    QCOMPARE(ChartService::partnerAspect(chart, partner, m_settings, 0, 0), code);

    // The orb entry read is the partner's body (first) to the chart's body (second).
    AuInit settings;
    QList<float> &orbs = synastry ? settings.orbenSynastrie : settings.orbenTransit;
    orbs.fill(0.0f);
    Radix ordered = syntheticChart({});
    ordered.horoTyp = chart.horoTyp;
    ordered.planetPos[5] = 100.0;
    Radix far = syntheticChart({});
    far.planetPos[2] = 193.0;
    QCOMPARE(ChartService::partnerAspect(ordered, far, settings, 2, 5), int(NO_ASPECT));
    orbs[3 * BODY_COUNT * BODY_COUNT + 5 * BODY_COUNT + 2] =
        3.0f; // square, first body 5, second body 2: the other order
    QCOMPARE(ChartService::partnerAspect(ordered, far, settings, 2, 5), int(NO_ASPECT));
    orbs[3 * BODY_COUNT * BODY_COUNT + 2 * BODY_COUNT + 5] = 3.0f; // square, partner body 2, chart body 5
    QCOMPARE(ChartService::partnerAspect(ordered, far, settings, 2, 5), 90);
    // An empty table falls back to 8, 2, 4, 6, 6, 2, 8 degrees.
    orbs.clear();
    const Radix wide = syntheticChart({100 + 7.9});
    QCOMPARE(ChartService::partnerAspect(chart, wide, settings, 0, 0), 0);
}

void TestChartWidget::selectionFilter_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("partnerPlanet");
    QTest::addColumn<int>("chartPlanet");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("empty selection allows all") << 0 << 5 << 3 << true;
    QTest::newRow("row present, entry true") << 3 << 1 << 2 << true;
    QTest::newRow("row present, entry false") << 3 << 1 << 1 << false;
    QTest::newRow("column beyond the row") << 3 << 1 << 20 << false;
    QTest::newRow("row beyond the selection is not filtered") << 3 << 7 << 1 << true;
}

void TestChartWidget::selectionFilter()
{
    QFETCH(int, rows);
    QFETCH(int, partnerPlanet);
    QFETCH(int, chartPlanet);
    QFETCH(bool, allowed);
    ChartWheel::Selection selection;
    for (int r = 0; r < rows; ++r) {
        QList<bool> row(BODY_COUNT, true);
        row[1] = false;
        selection.append(row);
    }
    QCOMPARE(ChartWheel::selectionAllows(selection, partnerPlanet, chartPlanet), allowed);
}

void TestChartWidget::drawnAspectLines()
{
    // Opposition 0°–180° with the ascendant at 0°: a horizontal line through the centre.
    Radix chart = syntheticChart({0, 180, 90, 95});
    chart.hausPos.clear(); // no cusp lines in the way
    setAspect(chart, 0, 1, 180);
    ChartWheel wheel;
    wheel.setRadix(chart);
    QImage image = paintAliased(wheel, 600);
    const WheelGeometry g = wheel.geometry();
    const QColor opposition = sColorDefault[17];
    QVERIFY(hasPixelNear(image, QRect(300, 299, 1, 3), opposition));
    QVERIFY(hasPixelNear(image, QRect(int(300 - g.Ra + 3), 299, 1, 3), opposition));
    // The line ends on the aspect circle: beyond it only the disc.
    QVERIFY(!hasPixelNear(image, QRect(int(300 - g.Ra - 8), 297, 4, 7), opposition));
    QVERIFY(hasPixelNear(image, QRect(int(300 - g.Ra - 8), 297, 4, 7), sColorDefault[0]));
}

void TestChartWidget::highlightedAspectInItsColour_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("conjunction") << 0;
    QTest::newRow("semi-sextile") << 30;
    QTest::newRow("sextile") << 60;
    QTest::newRow("square") << 90;
    QTest::newRow("trine") << 120;
    QTest::newRow("quincunx") << 150;
    QTest::newRow("opposition") << 180;
}

void TestChartWidget::highlightedAspectInItsColour()
{
    QFETCH(int, code);
    // The pair at 0° and 180° (ascendant 0°): the line is the horizontal
    // diameter whatever its code.
    Radix chart = syntheticChart({0, 180, 90, 95});
    chart.hausPos.clear();
    setAspect(chart, 0, 1, code);
    AuInit settings;
    settings.aspektFlags = 0x007F;
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setRadix(chart);
    const QColor own = sColorDefault[WheelPalette::aspectColorSlot(code)];
    const QColor text = sColorDefault[SlotText].lighter(150);
    QVERIFY(own.lighter(150) != text);
    const int half = int(wheel.geometry().Ra / 2);
    const QRect onLine(300 - half, 297, 2 * half, 7);

    // Highlighted: 4 px wide in the aspect's own colour lightened, never in
    // the text colour.
    wheel.highlightAspect(1, 0);
    const QImage image = paintAliased(wheel, 600);
    QVERIFY(hasPixelNear(image, QRect(300, 297, 1, 7), own.lighter(150)));
    QVERIFY(hasPixelNear(image, QRect(300 - half, 298, 1, 1), own.lighter(150)));
    QVERIFY(!hasPixelNear(image, onLine, text));
}

void TestChartWidget::aspectSwitchesFilterLines_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("first"); // the two bodies of the aspect, at 0° and 180°
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("conjunction on") << 0x001F << 0 << 0 << 1 << true;
    QTest::newRow("conjunction off") << 0x001E << 0 << 0 << 1 << false;
    QTest::newRow("quincunx off by default") << 0x001F << 150 << 0 << 1 << false;
    QTest::newRow("quincunx on") << 0x005F << 150 << 0 << 1 << true;
    QTest::newRow("semi-sextile off by default") << 0x001F << 30 << 2 << 3 << false;
    QTest::newRow("semi-sextile on") << 0x003F << 30 << 2 << 3 << true;
    QTest::newRow("planets switch on") << 0x101F << 180 << 0 << 1 << true;
    QTest::newRow("only asteroids: planets hidden") << 0x201F << 180 << 0 << 1 << false;
    QTest::newRow("asteroid, no class switch") << 0x001F << 180 << 13 << 16 << false;
    QTest::newRow("asteroid, planets only") << 0x101F << 180 << 1 << 14 << false;
    QTest::newRow("asteroid switched on") << 0x201F << 180 << 1 << 14 << true;
    QTest::newRow("Chiron counts as planet") << 0x101F << 180 << 12 << 0 << true;
}

void TestChartWidget::aspectSwitchesFilterLines()
{
    QFETCH(int, flags);
    QFETCH(int, code);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, drawn);

    // The pair stands at 0° and 180° (ascendant 0°): its line is the
    // horizontal diameter, whatever its code. Every other body sits far off.
    Radix chart = syntheticChart();
    for (int i = 0; i < BODY_COUNT; ++i)
        chart.planetPos[i] = 30.0 + 7.0 * i;
    chart.planetPos[first] = 0.0;
    chart.planetPos[second] = 180.0;
    chart.hausPos.clear();
    setAspect(chart, first, second, code);

    AuInit settings;
    settings.aspektFlags = qint16(flags);
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setRadix(chart);
    const QImage image = paintAliased(wheel, 600);
    const QColor pen = sColorDefault[WheelPalette::aspectColorSlot(code)];
    const int half = int(wheel.geometry().Ra / 2);
    // Dotted pens leave gaps: look along a stretch of the line.
    QCOMPARE(hasPixelNear(image, QRect(300 - half, 299, 2 * half, 3), pen), drawn);

    // A line that is not drawn cannot be clicked either.
    int a = -1, b = -1;
    bool partner = true;
    QCOMPARE(wheel.findAspectAtPoint(QPointF(300 - half, 300), a, b, partner), drawn);
    if (drawn)
        QCOMPARE(QPoint(a, b), QPoint(std::min(first, second), std::max(first, second)));
}

void TestChartWidget::drawnPartnerAspectsReplaceOwn()
{
    // Zero orbs: only exact aspects count. Ascendant 0°, so 0° lies at nine,
    // 90° at six, 180° at three and 270° at twelve o'clock.
    AuInit settings;
    settings.orbenSynastrie.fill(0.0f);
    Radix chart = syntheticChart({0, 180, 90});
    for (int i = 3; i < BODY_COUNT; ++i)
        chart.planetPos[i] = 11.11 + 0.37 * i;
    chart.hausPos.clear();
    chart.horoTyp = HoroSynastrie;
    setAspect(chart, 0, 1, 180); // the chart's own opposition: the horizontal diameter
    Radix partner = syntheticChart({270});
    for (int i = 1; i < BODY_COUNT; ++i)
        partner.planetPos[i] = 200.13 + 0.41 * i;

    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setRadix(withPartnerAspects(chart, partner, settings));
    wheel.setPartner(&partner);
    wheel.setShowSynastrieAspects(true);
    QImage image = paintAliased(wheel, 600);
    const int half = int(wheel.geometry().Ra / 2);
    const QRect onOwnLine(300 - half, 298, 1, 5);
    const QRect onPartnerLine(298, 300 + half, 5, 1); // partner 270° to chart 90°: vertical diameter
    QVERIFY(hasPixelNear(image, onPartnerLine, sColorDefault[17]));
    QVERIFY(!hasPixelNear(image, onOwnLine, sColorDefault[17]));

    // A selection that switches partner body 0 off removes its lines.
    wheel.setTransitSelection({QList<bool>(BODY_COUNT, false)});
    image = paintAliased(wheel, 600);
    QVERIFY(!hasPixelNear(image, onPartnerLine, sColorDefault[17]));

    // Without the flag the chart's own aspects come back.
    wheel.setShowSynastrieAspects(false);
    image = paintAliased(wheel, 600);
    QVERIFY(hasPixelNear(image, onOwnLine, sColorDefault[17]));
    QVERIFY(!hasPixelNear(image, onPartnerLine, sColorDefault[17]));

    // The highlighted partner aspect is drawn even then, coloured by its aspect.
    wheel.highlightTransitAspect(0, 2);
    image = paintAliased(wheel, 600);
    QVERIFY(hasPixelNear(image, onPartnerLine, sColorDefault[17].lighter(150)));
}

void TestChartWidget::highlightedPlanetDrawn()
{
    ChartWheel wheel;
    Radix chart = syntheticChart({100});
    chart.planetAspekte.clear();
    wheel.setRadix(chart);
    QImage image = paintAliased(wheel, 600);
    const QPointF centre = wheel.glyphCentre(0, false);
    const int half = int(wheel.glyphLayout().glyph / 2.0);
    const QRect box(centre.toPoint() - QPoint(half, half), QSize(2 * half, 2 * half));
    const QColor sun = m_settings.planetFarben.at(0);
    QVERIFY(hasPixelNear(image, box, sun));

    // Highlighted: yellow disc behind, symbol lightened to 150 %.
    wheel.highlightPlanet(0, false);
    image = paintAliased(wheel, 600);
    QVERIFY(hasPixelNear(image, box, sun.lighter(150)));
    // The grey disc under translucent yellow (255, 255, 0, alpha 80).
    const QColor grey = sColorDefault[0];
    const QColor tinted((grey.red() * 175 + 255 * 80) / 255, (grey.green() * 175 + 255 * 80) / 255,
                        grey.blue() * 175 / 255);
    QVERIFY(hasPixelClose(image, box, tinted, 3));

    // A chart planet without a valid settings colour falls back to slot 10.
    AuInit settings;
    settings.planetFarben[0] = QColor();
    wheel.setSettings(settings);
    wheel.highlightPlanet(-1, false);
    image = paintAliased(wheel, 600);
    QVERIFY(hasPixelNear(image, box, sColorDefault[10]));
}

void TestChartWidget::partnerRetrogradeMarkIsItsOwn()
{
    // Partner body 0 alone at 200°; chart body 0 far away at 20°.
    Radix chart = syntheticChart({20});
    chart.hausPos.clear();
    Radix partner = syntheticChart({200});
    for (int i = 1; i < BODY_COUNT; ++i)
        partner.planetPos[i] = 60.0 + 3.0 * i; // clear of 200°
    ChartWheel wheel;
    wheel.setRadix(chart);
    wheel.setPartner(&partner);
    paintAliased(wheel, 600); // geometry
    // The mark sits in the lower right corner of the glyph's square, clear of the symbol.
    const QPointF centre = wheel.glyphCentre(0, true);
    const double edge = wheel.glyphLayout().glyph;
    const QRect markBox(int(centre.x() + 0.3 * edge), int(centre.y() + 0.15 * edge), int(0.2 * edge) + 1,
                        int(0.35 * edge) + 1);
    const QImage plain = paintAliased(wheel, 600).copy(markBox);

    // Retrograde partner, direct chart body: the mark stands in the partner's square.
    partner.planetTyp[0] = PLANET_COMPUTED | PLANET_RETROGRADE;
    const QImage marked = paintAliased(wheel, 600).copy(markBox);
    QVERIFY(marked != plain);
    QVERIFY(hasPixelClose(marked, marked.rect(), sColorDefault[11], 60));

    // Direct partner, retrograde chart body of the same index: no mark there.
    partner.planetTyp[0] = PLANET_COMPUTED;
    chart.planetTyp[0] = PLANET_COMPUTED | PLANET_RETROGRADE;
    wheel.setRadix(chart);
    QCOMPARE(paintAliased(wheel, 600).copy(markBox), plain);
}

void TestChartWidget::symbolsHaveGlyphs()
{
    // Every symbol the wheel writes must map to a real glyph (index 0 is the
    // empty box) in the symbol font or one of its fallbacks.
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("DejaVu Sans")) && !families.contains(QStringLiteral("Noto Sans Symbols")))
        QSKIP("Neither DejaVu Sans nor Noto Sans Symbols is installed (fonts-dejavu-core, fonts-noto-core)");

    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    QStringList symbols;
    for (int i = 0; i < BODY_COUNT; ++i)
        symbols << provider.planetSymbol(i);
    for (int i = 0; i < 12; ++i)
        symbols << QString::fromUtf8(STERNZEICHEN_SYMBOLS[i]);
    for (int i = 0; i < 7; ++i)
        symbols << provider.aspektSymbol(i);
    symbols << provider.retrogradeSymbol() << provider.gradSymbol();

    const QFont font = ChartWheel::unicodeSymbolFont(20);
    for (const QString &symbol : symbols) {
        QTextLayout layout(symbol, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY2(!runs.isEmpty(), qPrintable(symbol));
        for (const QGlyphRun &run : runs) {
            for (quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(QStringLiteral("%1 U+%2 has no glyph in %3")
                                                    .arg(symbol)
                                                    .arg(symbol.at(0).unicode(), 4, 16, QLatin1Char('0'))
                                                    .arg(run.rawFont().familyName())));
        }
    }
}

// ---------------------------------------------------------------------------
// Export

void TestChartWidget::exportFormats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::newRow("png") << QStringLiteral("wheel.png") << 800;
    QTest::newRow("png, other size, upper-case suffix") << QStringLiteral("wheel.PNG") << 333;
    QTest::newRow("svg") << QStringLiteral("wheel.svg") << 800;
    QTest::newRow("pdf") << QStringLiteral("wheel.pdf") << 960;
}

void TestChartWidget::exportFormats()
{
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(fileName);

    Radix chart = syntheticChart({10, 130, 250}, 10.0);
    setAspect(chart, 0, 1, 120);
    chart.partner = QSharedPointer<Radix>::create(syntheticChart({70}));
    chart.horoTyp = HoroSynastrie;
    QString error = QStringLiteral("stale");
    QVERIFY2(exportWheel(chart, m_settings, path, size, &error), qPrintable(error));
    QVERIFY(error.isEmpty());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("png")) {
        QImage image;
        QVERIFY(image.loadFromData(data, "PNG"));
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(image.pixelColor(2, 2).rgb(), QColor(Qt::white).rgb());
    } else if (suffix == QLatin1String("svg")) {
        QSvgRenderer renderer(data);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, size, size));
        QVERIFY(data.contains("<text"));
    } else {
        QVERIFY(data.startsWith("%PDF-"));
        QVERIFY(data.trimmed().endsWith("%%EOF"));
        // One square page of size / 96 inches: 960 px are 720 points.
        static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch m = mediaBox.match(QString::fromLatin1(data));
        QVERIFY(m.hasMatch());
        QCOMPARE(qRound(m.captured(1).toDouble()), size * 72 / 96);
        QCOMPARE(qRound(m.captured(2).toDouble()), size * 72 / 96);
    }
}

void TestChartWidget::exportRejects_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("unknown suffix") << QStringLiteral("wheel.jpg") << 800 << QStringLiteral("Bildformat");
    QTest::newRow("no suffix") << QStringLiteral("wheel") << 800 << QStringLiteral("Bildformat");
    QTest::newRow("size 99") << QStringLiteral("wheel.png") << 99 << QStringLiteral("Bildgröße");
    QTest::newRow("size 10001") << QStringLiteral("wheel.png") << 10001 << QStringLiteral("Bildgröße");
    QTest::newRow("missing directory") << QStringLiteral("nowhere/wheel.svg") << 800
                                       << QStringLiteral("nicht geschrieben");
}

void TestChartWidget::exportRejects()
{
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QFETCH(QString, errorPart);
    QTemporaryDir dir;
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("exportWheel - ")));
    QVERIFY(!exportWheel(syntheticChart(), m_settings, dir.filePath(fileName), size, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QVERIFY(!QFile::exists(dir.filePath(fileName)));
}

void TestChartWidget::exportMatchesWidget()
{
    // One drawing routine, two targets: inside the wheel the exported picture
    // and the widget on screen are the same pixels.
    AuInit settings;
    settings.teilungFlags = TEILUNG_3ER | TEILUNG_9ER;
    Radix chart = syntheticChart({10, 130, 250, 12, 14}, 33.0);
    setAspect(chart, 0, 1, 120);
    setAspect(chart, 1, 2, 120);

    ChartWidget widget;
    widget.setSettings(settings);
    widget.setRadix(chart);
    widget.resize(500, 500);
    const QImage onScreen = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (onScreen.devicePixelRatio() != 1.0)
        QSKIP("The screen has a device pixel ratio other than 1");

    QTemporaryDir dir;
    QString error;
    // Without the header block, which the widget does not draw.
    WheelExportOptions noHeader;
    noHeader.header = false;
    QVERIFY2(exportWheel(wheelFor(chart, settings, WheelPalette::forStyle(settings), false),
                         dir.filePath(QStringLiteral("w.png")), 500, noHeader, &error),
             qPrintable(error));
    const QImage exported = QImage(dir.filePath(QStringLiteral("w.png"))).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(exported.size(), onScreen.size());

    const double R = widget.wheel().geometry().R - 2; // leave the antialiased rim out
    int compared = 0;
    for (int y = 0; y < 500; ++y) {
        for (int x = 0; x < 500; ++x) {
            if (std::hypot(x + 0.5 - 250, y + 0.5 - 250) > R)
                continue;
            ++compared;
            if (exported.pixel(x, y) != onScreen.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }
    QVERIFY(compared > 100000);
}

QTEST_MAIN(TestChartWidget)
#include "tst_chartwidget.moc"
