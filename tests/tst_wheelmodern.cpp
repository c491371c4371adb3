// The modern wheel: its radial columns over crowded charts, the colours of
// its palette against the disc, the dark variant, the aspect pens.
#include "AuInit.h"
#include "Calculations.h"
#include "ChartWheel.h"
#include "ChartWidget.h"
#include "Radix.h"
#include "SyntheticChart.h"
#include "WheelColumns.h"
#include "WheelExport.h"
#include "WheelHeader.h"
#include "WheelPalette.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cmath>

using namespace zenta;

namespace {

constexpr double POSITION_TOLERANCE = 1e-9;

// WCAG contrast ratio, computed here on its own (sRGB relative luminance).
double contrast(const QColor &a, const QColor &b)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto lum = [&](const QColor &c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = lum(a);
    const double lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool segmentsCross(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d)
{
    auto cross = [](const QPointF &o, const QPointF &p, const QPointF &q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Whether a line segment touches a convex polygon: crosses an edge or lies inside.
bool segmentTouches(const QPolygonF &box, const QPointF &a, const QPointF &b)
{
    if (box.containsPoint(a, Qt::OddEvenFill) || box.containsPoint(b, Qt::OddEvenFill))
        return true;
    for (int k = 0; k < box.size(); ++k) {
        if (segmentsCross(a, b, box.at(k), box.at((k + 1) % box.size())))
            return true;
    }
    return false;
}

// Distance from the centre to the nearest and farthest point of a convex polygon.
std::pair<double, double> radialExtent(const QPolygonF &box, const QPointF &centre)
{
    double nearest = 1e300;
    double farthest = 0.0;
    for (int k = 0; k < box.size(); ++k) {
        const QPointF a = box.at(k);
        const QPointF b = box.at((k + 1) % box.size());
        const QPointF d = b - a;
        const double len2 = QPointF::dotProduct(d, d);
        const double t = len2 > 0 ? qBound(0.0, QPointF::dotProduct(centre - a, d) / len2, 1.0) : 0.0;
        nearest = std::min(nearest, QLineF(centre, a + t * d).length());
        farthest = std::max(farthest, QLineF(centre, a).length());
    }
    return {nearest, farthest};
}

AuInit modernSettings()
{
    AuInit settings;
    settings.radixStil = RADIX_STIL_MODERN;
    return settings;
}

enum Crowd { CrowdAroundAscendant, CrowdOnTheAxes, NarrowQuadrant, PolarHouses };

// Charts whose bodies crowd together: around the ascendant across its axis,
// right on all four axes, and into a quadrant of 40° between MC and ASC; and
// the houses of Tromsø (69.65° N, 18.95° E) at 1990-01-10 11:00 UT, Porphyry
// in place of Koch (velmora-cli chart), where the MC stands 8° before the
// ASC and three houses share those 8°.
void crowdedCharts(Crowd crowd, Radix &chart, Radix &other)
{
    chart = syntheticChart({}, 20.0);
    other = syntheticChart({}, 0.0);
    switch (crowd) {
    case CrowdAroundAscendant:
        for (int i = 0; i < BODY_COUNT; ++i) {
            chart.planetPos[i] = 5.0 + 2.7 * i;
            other.planetPos[i] = 14.0 + 2.1 * i;
        }
        chart.planetPos[3] = chart.planetPos[4] = chart.planetPos[5] = 12.0;
        other.planetPos[5] = chart.planetPos[0];
        break;
    case CrowdOnTheAxes:
        for (int i = 0; i < BODY_COUNT; ++i) {
            chart.planetPos[i] = Calculations::mod360(20.0 + 90.0 * (i % 4) + 0.3 * (i / 4));
            other.planetPos[i] = Calculations::mod360(20.0 + 90.0 * ((i + 1) % 4) - 0.2 * (i / 4));
        }
        break;
    case NarrowQuadrant:
        // Unequal houses: MC at 340°, ASC at 20°, so 40° between them, with
        // six of the chart's bodies and five of the partner's.
        chart.hausPos = {20.0, 60.0, 100.0, 160.0, 180.0, 190.0, 200.0, 240.0, 280.0, 340.0, 0.0, 10.0};
        for (int i = 0; i < BODY_COUNT; ++i) {
            chart.planetPos[i] = i < 6 ? 342.0 + 6.0 * i : 40.0 + 18.0 * i;
            other.planetPos[i] = i < 5 ? 341.0 + 7.0 * i : 50.0 + 18.0 * i;
        }
        break;
    case PolarHouses:
        chart.hausPos = {300.0588, 357.3386, 54.6184,  111.8982, 114.6184, 117.3386,
                         120.0588, 177.3386, 234.6184, 291.8982, 294.6184, 297.3386};
        for (int i = 0; i < BODY_COUNT; ++i) {
            chart.planetPos[i] = Calculations::mod360(250.0 + 13.0 * i);
            other.planetPos[i] = Calculations::mod360(100.0 + 17.0 * i);
        }
        break;
    }
}

} // namespace

class TestWheelModern : public QObject
{
    Q_OBJECT

private slots:
    void spreadWithin_data();
    void spreadWithin();
    void crowdedColumns_data();
    void crowdedColumns();
    void everyColumnCellDrawn();
    void paletteContrast_data();
    void paletteContrast();
    void darkVariantFollowsSystem();
    void aspectPens_data();
    void aspectPens();
    void svgGlyphsWithoutTheFont();
    void headerMoment_data();
    void headerMoment();
    void headerLines_data();
    void headerLines();
};

void TestWheelModern::spreadWithin_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("far apart: unmoved") << QList<double>{10, 40, 70} << 0.0 << 90.0 << 5.0 << QList<double>{10, 40, 70};
    QTest::newRow("pair around its mean") << QList<double>{40, 42} << 0.0 << 90.0 << 6.0 << QList<double>{38, 44};
    QTest::newRow("pushed off the low end") << QList<double>{0.5, 1} << 0.0 << 90.0 << 4.0 << QList<double>{2, 6};
    QTest::newRow("pushed off the high end") << QList<double>{90, 89} << 0.0 << 90.0 << 4.0 << QList<double>{88, 84};
    QTest::newRow("a wall cluster pushes a neighbour")
        << QList<double>{1, 1, 8} << 0.0 << 90.0 << 4.0 << QList<double>{2, 6, 10};
    QTest::newRow("exactly full") << QList<double>{5, 5, 5} << 0.0 << 12.0 << 4.0 << QList<double>{2, 6, 10};
    QTest::newRow("too many: evenly spaced")
        << QList<double>{5, 5, 5, 5} << 0.0 << 12.0 << 4.0 << QList<double>{1.5, 4.5, 7.5, 10.5};
}

void TestWheelModern::spreadWithin()
{
    QFETCH(QList<double>, values);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, gap);
    QFETCH(QList<double>, expected);
    const QList<double> shown = WheelColumns::spreadWithin(values, low, high, gap);
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i)
        QVERIFY2(std::fabs(shown.at(i) - expected.at(i)) < POSITION_TOLERANCE,
                 qPrintable(QStringLiteral("%1: %2 instead of %3").arg(i).arg(shown.at(i)).arg(expected.at(i))));
}

void TestWheelModern::crowdedColumns_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("crowd");
    QTest::addColumn<bool>("partner");
    for (int size : {400, 600, 1000}) {
        for (bool partner : {false, true}) {
            const char *kind = partner ? "synastry" : "single";
            QTest::addRow("%d px, %s, around the ascendant", size, kind)
                << size << int(CrowdAroundAscendant) << partner;
            QTest::addRow("%d px, %s, on the axes", size, kind) << size << int(CrowdOnTheAxes) << partner;
            QTest::addRow("%d px, %s, narrow quadrant", size, kind) << size << int(NarrowQuadrant) << partner;
            QTest::addRow("%d px, %s, polar houses", size, kind) << size << int(PolarHouses) << partner;
        }
    }
}

void TestWheelModern::crowdedColumns()
{
    QFETCH(int, size);
    QFETCH(int, crowd);
    QFETCH(bool, partner);
    Radix chart;
    Radix other;
    crowdedCharts(Crowd(crowd), chart, other);

    ChartWidget widget;
    widget.setSettings(modernSettings());
    widget.setRadix(chart);
    if (partner)
        widget.setPartner(&other);
    widget.resize(size, size);
    widget.updateChart();
    const ChartWheel &wheel = widget.wheel();
    QVERIFY(wheel.modernLayout());
    const WheelGeometry g = wheel.geometry();
    QVERIFY(g.Ra >= 0.4 * g.R);
    const WheelColumns::Result layout = wheel.columnLayout();
    QVERIFY(layout.axesKept);
    QVERIFY2(layout.text >= 4.0, qPrintable(QString::number(layout.text)));

    // Every body has a column of all its cells.
    const int bodies = partner ? 2 * BODY_COUNT : BODY_COUNT;
    QCOMPARE(layout.columns.size(), bodies);
    QList<int> seen(2 * BODY_COUNT, 0);
    for (const WheelColumns::Column &c : layout.columns) {
        QCOMPARE(c.cells.size(), int(WheelColumns::CellCount));
        ++seen[c.body + (c.partner ? BODY_COUNT : 0)];
    }
    for (int b = 0; b < bodies; ++b)
        QCOMPARE(seen.at(b), 1);

    // No column touches another, an axis line or the rim's angle labels;
    // all stay between the degree scale and the house numbers.
    QList<QPair<QPointF, QPointF>> axes;
    for (int i = 0; i < HOUSE_COUNT; i += 3)
        axes.append({wheel.degreeToPoint(chart.hausPos.at(i), g.Ra), wheel.degreeToPoint(chart.hausPos.at(i), g.R)});
    const QList<ChartWheel::RimLabel> rim = wheel.rimLabels();
    QCOMPARE(rim.size(), 4);
    for (int a = 0; a < layout.columns.size(); ++a) {
        const WheelColumns::Column &c = layout.columns.at(a);
        const QString name = QStringLiteral("%1 %2").arg(c.partner ? "partner" : "chart").arg(c.body);
        for (int b = a + 1; b < layout.columns.size(); ++b)
            QVERIFY2(!c.box.intersects(layout.columns.at(b).box),
                     qPrintable(name + QStringLiteral(" / %1").arg(layout.columns.at(b).body)));
        for (const auto &axis : axes)
            QVERIFY2(!segmentTouches(c.box, axis.first, axis.second), qPrintable(name + QStringLiteral(" on an axis")));
        for (const ChartWheel::RimLabel &label : rim)
            QVERIFY2(!c.box.intersects(label.box), qPrintable(name + QStringLiteral(" / rim label")));
        const auto [nearest, farthest] = radialExtent(c.box, g.centre);
        QVERIFY2(farthest <= g.Rt && nearest >= g.Rh, qPrintable(name));
    }
    // The rim labels stay clear of each other and inside the picture.
    for (int a = 0; a < rim.size(); ++a) {
        const QRectF box = rim.at(a).box.boundingRect();
        QVERIFY2(QRectF(0, 0, size, size).contains(box),
                 qPrintable(
                     rim.at(a).text +
                     QStringLiteral(" %1 %2 %3 %4").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
        for (int b = a + 1; b < rim.size(); ++b)
            QVERIFY2(!rim.at(a).box.intersects(rim.at(b).box),
                     qPrintable(rim.at(a).text + QStringLiteral(" / ") + rim.at(b).text));
    }

    // The house numbers stay clear of each other and of the axis lines; a
    // quadrant of 60° or more shows all three of its numbers.
    const QList<ChartWheel::HouseNumber> numbers = wheel.houseNumbers();
    QList<bool> numbered(HOUSE_COUNT, false);
    for (int a = 0; a < numbers.size(); ++a) {
        const ChartWheel::HouseNumber &n = numbers.at(a);
        numbered[n.house] = true;
        QVERIFY2(n.pixels >= 5.0, qPrintable(QString::number(n.pixels)));
        for (int b = a + 1; b < numbers.size(); ++b)
            QVERIFY2(!n.box.intersects(numbers.at(b).box),
                     qPrintable(QStringLiteral("house %1 / %2").arg(n.house + 1).arg(numbers.at(b).house + 1)));
        for (const auto &axis : axes)
            QVERIFY2(!segmentTouches(QPolygonF(n.box), axis.first, axis.second),
                     qPrintable(QStringLiteral("house %1 on an axis").arg(n.house + 1)));
    }
    for (int q = 0; q < HOUSE_COUNT; q += 3) {
        if (Calculations::mod360(chart.hausPos.at((q + 3) % HOUSE_COUNT) - chart.hausPos.at(q)) < 60.0)
            continue;
        for (int h = q; h < q + 3; ++h)
            QVERIFY2(numbered.at(h), qPrintable(QStringLiteral("house %1 without its number").arg(h + 1)));
    }

    // The partner's ring outside the chart's; each ring keeps zodiac order,
    // so the lines to the true degrees do not cross.
    if (partner)
        QVERIFY(layout.partnerInner > layout.chartOuter);
    for (bool ofPartner : {false, true}) {
        QList<WheelColumns::Column> ring;
        for (const WheelColumns::Column &c : layout.columns)
            if (c.partner == ofPartner)
                ring << c;
        if (ring.isEmpty())
            continue;
        // Read around the circle from the middle of the widest gap.
        std::stable_sort(ring.begin(), ring.end(),
                         [](const auto &x, const auto &y) { return x.longitude < y.longitude; });
        double cut = 0.0;
        double widest = -1.0;
        for (int k = 0; k < ring.size(); ++k) {
            const double from = ring.at(k).longitude;
            const double gap = Calculations::mod360(ring.at((k + 1) % ring.size()).longitude - from);
            if (gap > widest) {
                widest = gap;
                cut = from + gap / 2.0;
            }
        }
        std::stable_sort(ring.begin(), ring.end(), [cut](const auto &x, const auto &y) {
            return Calculations::mod360(x.longitude - cut) < Calculations::mod360(y.longitude - cut);
        });
        for (int k = 1; k < ring.size(); ++k) {
            const double before = Calculations::mod360(ring.at(k - 1).shown - cut);
            const double after = Calculations::mod360(ring.at(k).shown - cut);
            QVERIFY2(before <= after + POSITION_TOLERANCE, qPrintable(QStringLiteral("body %1").arg(ring.at(k).body)));
        }
    }
}

void TestWheelModern::everyColumnCellDrawn()
{
    // Each cell of a column is painted: ink differs from the disc inside the
    // glyph, degree, sign and minute cells, and in the "R" cell exactly for
    // the retrograde body.
    Radix chart = syntheticChart();
    chart.planetTyp[4] |= PLANET_RETROGRADE;
    ChartWheel wheel;
    wheel.setSettings(modernSettings());
    wheel.setPalette(WheelPalette::modern(AuInit(), false));
    wheel.setRadix(chart);
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wheel.paint(painter, QSizeF(800, 800));
    }
    const QColor disc = wheel.palette().slot(SlotDisc);
    auto inked = [&](const QPolygonF &cell) {
        const QRect r = cell.boundingRect().toAlignedRect().intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (cell.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill) &&
                    contrast(image.pixelColor(x, y), disc) > 2.0)
                    return true;
        return false;
    };
    for (const WheelColumns::Column &c : wheel.columnLayout().columns) {
        for (int cell = 0; cell < WheelColumns::CellRetrograde; ++cell)
            QVERIFY2(inked(c.cells.at(cell)), qPrintable(QStringLiteral("body %1 cell %2").arg(c.body).arg(cell)));
        QCOMPARE(inked(c.cells.at(WheelColumns::CellRetrograde)), c.body == 4);
    }
}

void TestWheelModern::paletteContrast_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestWheelModern::paletteContrast()
{
    QFETCH(bool, dark);
    const WheelPalette palette = WheelPalette::modern(AuInit(), dark);
    QCOMPARE(palette.kind(), dark ? WheelPalette::ModernDark : WheelPalette::Modern);
    const QColor disc = palette.slot(SlotDisc);
    QVERIFY(dark ? disc.lightness() < 80 : disc.lightness() > 230);
    for (int slot = 0; slot < COLOR_SLOTS; ++slot) {
        if (slot == SlotDisc)
            continue;
        QVERIFY2(contrast(palette.slot(slot), disc) >= 4.5,
                 qPrintable(QStringLiteral("slot %1: %2").arg(slot).arg(contrast(palette.slot(slot), disc))));
    }
    for (int body = 0; body < BODY_COUNT; ++body)
        QVERIFY2(contrast(palette.body(body), disc) >= 4.5, qPrintable(QStringLiteral("body %1").arg(body)));
    // A sign's glyph reads on its own tinted field as well.
    for (int sign = 0; sign < 12; ++sign) {
        QVERIFY(palette.elementFill(sign).isValid());
        QVERIFY2(contrast(palette.element(sign), palette.elementFill(sign)) >= 4.5,
                 qPrintable(QStringLiteral("sign %1").arg(sign)));
    }
    // The four elements stay apart.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            QVERIFY(palette.elementFill(a) != palette.elementFill(b));
}

void TestWheelModern::darkVariantFollowsSystem()
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(35, 35, 38));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    ChartWheel onDark;
    onDark.setSettings(modernSettings());
    QApplication::setPalette(before);
    ChartWheel onLight;
    onLight.setSettings(modernSettings());
    QCOMPARE(onDark.palette().kind(), WheelPalette::ModernDark);
    QCOMPARE(onLight.palette().kind(), WheelPalette::Modern);

    // The dark disc is what gets painted.
    onDark.setRadix(syntheticChart());
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        onDark.paint(painter, QSizeF(600, 600));
    }
    const WheelGeometry g = onDark.geometry();
    const QPoint inside = onDark.degreeToPoint(15.0, (g.Ra + g.Rh) / 2.0 + (g.Rh - g.Ra)).toPoint();
    QCOMPARE(image.pixelColor(inside).rgb(), onDark.palette().slot(SlotDisc).rgb());
    QVERIFY(image.pixelColor(inside).lightness() < 80);
}

void TestWheelModern::aspectPens_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("solid");
    QTest::newRow("conjunction") << 0 << true;
    QTest::newRow("semi-sextile") << 30 << false;
    QTest::newRow("sextile") << 60 << true;
    QTest::newRow("square") << 90 << true;
    QTest::newRow("trine") << 120 << true;
    QTest::newRow("quincunx") << 150 << false;
    QTest::newRow("opposition") << 180 << true;
    QTest::newRow("a minor kind outside the seven") << 45 << false;
}

void TestWheelModern::aspectPens()
{
    QFETCH(int, code);
    QFETCH(bool, solid);
    const WheelPalette palette = WheelPalette::modern(AuInit(), false);
    QCOMPARE(palette.aspectPen(code, 1.0).style() == Qt::SolidLine, solid);
    // Tighter is stronger, down to a floor for wide orbs.
    const double exact = palette.aspectPen(code, 0.0).widthF();
    const double two = palette.aspectPen(code, 2.0).widthF();
    const double six = palette.aspectPen(code, 6.0).widthF();
    QVERIFY(exact > two && two > six);
    QCOMPARE(palette.aspectPen(code, 9.0).widthF(), palette.aspectPen(code, 12.0).widthF());
    QVERIFY(palette.aspectPen(code, 12.0).widthF() > 0.0);
}

namespace {

// Renders an SVG file into a PNG in this process and prints whether the
// wheel's symbol family is known here: the test runs this in a child process
// that sees no fonts at all.
int renderSvg(const QString &job)
{
    const QStringList paths = job.split(QLatin1Char(';'));
    if (paths.size() != 2)
        return 2;
    QSvgRenderer renderer(paths.at(0));
    if (!renderer.isValid())
        return 3;
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    const QString family = ChartWheel::unicodeSymbolFont(12).family();
    const bool known = QFontDatabase::families().contains(family);
    QTextStream(stdout) << (known ? "symbol font present" : "symbol font absent") << Qt::endl;
    return image.save(paths.at(1)) ? 0 : 4;
}

} // namespace

void TestWheelModern::svgGlyphsWithoutTheFont()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A font configuration without a single font directory.
    const QString config = dir.filePath(QStringLiteral("fonts.conf"));
    {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>" +
                   dir.filePath(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>\n");
    }
    constexpr int SIZE = 700;
    Radix chart = syntheticChart();
    ChartWheel wheel = wheelFor(chart, modernSettings(), WheelPalette::modern(AuInit(), false), false);

    // The exported file, and for comparison the same wheel written as text.
    const QString exported = dir.filePath(QStringLiteral("paths.svg"));
    WheelExportOptions noHeader;
    noHeader.header = false;
    QString error;
    QVERIFY2(exportWheel(wheel, exported, SIZE, noHeader, &error), qPrintable(error));
    const QString asText = dir.filePath(QStringLiteral("text.svg"));
    {
        QSvgGenerator generator;
        generator.setFileName(asText);
        generator.setSize(QSize(SIZE, SIZE));
        generator.setViewBox(QRect(0, 0, SIZE, SIZE));
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        wheel.paint(painter, QSizeF(SIZE, SIZE));
    }
    {
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("<text"));
    }

    auto render = [&](const QString &svg, QImage &image) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELMORA_RENDER_SVG"), svg + QLatin1Char(';') + svg + QStringLiteral(".png"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("symbol font absent"));
        image = QImage(svg + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
    };
    auto renderHere = [](const QString &svg) {
        QSvgRenderer renderer(svg);
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    };
    // Pixels that stand out from the disc: lines, glyphs and texts.
    const QColor disc = wheel.palette().slot(SlotDisc);
    auto inked = [&](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += contrast(image.pixelColor(x, y), disc) > 1.6;
        return count;
    };
    QImage pathsWithoutFont;
    QImage textWithoutFont;
    render(exported, pathsWithoutFont);
    render(asText, textWithoutFont);
    // The outlines need no font: the picture is the same with and without.
    const QImage pathsHere = renderHere(exported);
    QCOMPARE(pathsWithoutFont.size(), pathsHere.size());
    const int withFont = inked(pathsHere);
    QVERIFY(std::abs(inked(pathsWithoutFont) - withFont) <= withFont / 100);
    // Written as text, the same wheel comes out otherwise where the fonts
    // are missing (boxes or nothing for the glyphs).
    const int textHere = inked(renderHere(asText));
    QVERIFY2(std::abs(inked(textWithoutFont) - textHere) > textHere / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(inked(textWithoutFont)).arg(textHere)));
}

void TestWheelModern::headerMoment_data()
{
    // The export header writes zone and summer time as the printout and the
    // person dialog do, with minutes and seconds, and the UT of the day.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("clock");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("summer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("standard time") << QDate(1960, 3, 5) << 14.5 << 1.0 << 0.0
                                   << "05.03.1960 14:30 (UTC+1:00, Sommerzeit +0:00, UT 13:30)";
    QTest::newRow("summer time, UT on the day before")
        << QDate(1985, 7, 15) << 1.5 << 1.0 << 1.0
        << "15.07.1985 01:30 (UTC+1:00, Sommerzeit +1:00, UT 23:30 am Vortag)";
    // Berlin's local mean time: 13.4° east is 53 minutes 36 seconds.
    QTest::newRow("local mean time") << QDate(1880, 1, 1) << 12.0 << 13.4 / 15.0 << 0.0
                                     << "01.01.1880 12:00 (UTC+0:53:36, Sommerzeit +0:00, UT 11:06)";
    QTest::newRow("west of Greenwich, UT on the next day")
        << QDate(1995, 7, 4) << 21.0 << -5.0 << 1.0
        << "04.07.1995 21:00 (UTC-5:00, Sommerzeit +1:00, UT 01:00 am Folgetag)";
    QTest::newRow("quarter-hour zone") << QDate(2000, 10, 10) << 10.0 / 60.0 << 5.75 << 0.0
                                       << "10.10.2000 00:10 (UTC+5:45, Sommerzeit +0:00, UT 18:25 am Vortag)";
    // 00:59:40 at UTC+1 is 23:59:40 UT of the day before, shown to the
    // minute as midnight of the birth day, not as "24:00".
    QTest::newRow("UT rounded to midnight") << QDate(1990, 6, 1) << 1.0 - 20.0 / 3600.0 << 1.0 << 0.0
                                            << "01.06.1990 01:00 (UTC+1:00, Sommerzeit +0:00, UT 00:00)";
}

void TestWheelModern::headerMoment()
{
    QFETCH(QDate, date);
    QFETCH(double, clock);
    QFETCH(double, zone);
    QFETCH(double, summer);
    QFETCH(QString, expected);
    RadixFix fix;
    fix.tag = qint16(date.day());
    fix.monat = qint16(date.month());
    fix.jahr = qint16(date.year());
    fix.zeit = clock;
    fix.zeitzone = float(zone);
    fix.sommerzeit = summer;
    QCOMPARE(WheelHeader::moment(fix), expected);
}

void TestWheelModern::headerLines_data()
{
    // The chart's own place, moment and zodiac; the expected texts worked out
    // by hand (48.1351° = 48°08.1', 11.582° = 11°34.9').
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("clock");
    QTest::addColumn<float>("zone");
    QTest::addColumn<bool>("sidereal");
    QTest::addColumn<bool>("partner");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("tropical, north and east")
        << 48.1351 << 11.582 << 14.5 << 1.0f << false << false
        << QStringList{"Radix – Erika Muster", "Geboren: 07.05.1980 14:30 (UTC+1:00, Sommerzeit +0:00, UT 13:30)",
                       "Ort: München, 48°08' N 11°35' E", "Häusersystem: Koch · Tierkreis: tropisch"}
        << QStringList{"siderisch", "Außen:"};
    // Lahiri 23.853° = 85870.8" = 23°51'11".
    QTest::newRow("sidereal names its ayanamsa and value")
        << 48.1351 << 11.582 << 14.5 << 1.0f << true << false
        << QStringList{"Häusersystem: Koch · Tierkreis: siderisch (Lahiri 23°51'11\")"} << QStringList{"tropisch"};
    // 34.6037° = 34°36.2', 58.3816° = 58°22.9'.
    QTest::newRow("south and west, UT the day before")
        << -34.6037 << -58.3816 << 0.5 << 1.0f << false << false
        << QStringList{"Ort: München, 34°36' S 58°23' W", "UT 23:30 am Vortag"} << QStringList{"Außen:"};
    QTest::newRow("a second chart names its own moment")
        << 48.1351 << 11.582 << 14.5 << 1.0f << false << true
        << QStringList{"Außen: Max Partner, 01.01.2000 06:15 (UTC+1:00, Sommerzeit +0:00, UT 05:15)"} << QStringList{};
    // Local mean time of 10° E, as the legacy record stores it: 0.6667 h.
    QTest::newRow("local mean time in hours and minutes")
        << 48.1351 << 10.0 << 11.5 << 0.6667f << false << false
        << QStringList{"Geboren: 07.05.1980 11:30 (UTC+0:40, Sommerzeit +0:00, UT 10:50)"} << QStringList{"0.6667"};
}

void TestWheelModern::headerLines()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, clock);
    QFETCH(float, zone);
    QFETCH(bool, sidereal);
    QFETCH(bool, partner);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    Radix chart = syntheticChart();
    chart.fix.vorname = QStringLiteral("Erika");
    chart.fix.name = QStringLiteral("Muster");
    chart.fix.ort = QStringLiteral("München");
    chart.fix.tag = 7;
    chart.fix.monat = 5;
    chart.fix.jahr = 1980;
    chart.fix.zeit = clock;
    chart.fix.zeitzone = zone;
    chart.fix.breite = latitude;
    chart.fix.laenge = longitude;
    chart.hausSystem = 0;
    chart.sidereal = sidereal;
    chart.ayanamsa = sidereal ? 1 : 0;
    chart.ayanamsaValue = sidereal ? 23.853 : 0.0;
    if (partner) {
        auto other = QSharedPointer<Radix>::create(syntheticChart());
        other->fix.vorname = QStringLiteral("Max");
        other->fix.name = QStringLiteral("Partner");
        other->fix.tag = 1;
        other->fix.monat = 1;
        other->fix.jahr = 2000;
        other->fix.zeit = 6.25;
        other->fix.zeitzone = 1.0f;
        chart.partner = other;
    }
    const QString text = WheelHeader::lines(chart).join(QLatin1Char('\n'));
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + QLatin1String(" not in:\n") + text));
    for (const QString &line : absent)
        QVERIFY2(!text.contains(line), qPrintable(line + QLatin1String(" in:\n") + text));
}

int main(int argc, char **argv)
{
    const QString job = qEnvironmentVariable("VELMORA_RENDER_SVG");
    if (!job.isEmpty()) {
        QGuiApplication app(argc, argv);
        return renderSvg(job);
    }
    QApplication app(argc, argv);
    TestWheelModern test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wheelmodern.moc"
