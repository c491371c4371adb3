// The map library: the built-in world map and its reader against damaged
// data, the projection of the map canvas with zoom and pan, the map window's
// hover, click and place list, and the exported files.

#include "AstroMap.h"
#include "MapPicture.h"
#include "MapWindow.h"
#include "SwissEph.h"
#include "WorldMap.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>
#include <cmath>

using namespace zenta;

namespace {

QByteArray header(quint16 version, quint32 count)
{
    QByteArray data("VMAP");
    char buffer[4];
    qToLittleEndian<quint16>(version, buffer);
    data.append(buffer, 2);
    qToLittleEndian<quint32>(count, buffer);
    data.append(buffer, 4);
    return data;
}

QByteArray lineBytes(quint8 kind, const QList<QPair<qint16, qint16>> &points, quint32 count = 0xffffffff)
{
    QByteArray data(1, char(kind));
    char buffer[4];
    qToLittleEndian<quint32>(count == 0xffffffff ? quint32(points.size()) : count, buffer);
    data.append(buffer, 4);
    for (const auto &p : points) {
        qToLittleEndian<qint16>(p.first, buffer);
        qToLittleEndian<qint16>(p.second, buffer + 2);
        data.append(buffer, 4);
    }
    return data;
}

// Einstein: Ulm, 14 March 1879, 11:30 at UTC+1.
RadixFix einstein()
{
    RadixFix fix;
    fix.vorname = QStringLiteral("Albert");
    fix.name = QStringLiteral("Einstein");
    fix.ort = QStringLiteral("Ulm");
    fix.tag = 14;
    fix.monat = 3;
    fix.jahr = 1879;
    fix.zeit = 11.5;
    fix.zeitzone = 1;
    fix.laenge = 9.99;
    fix.breite = 48.4;
    return fix;
}

double einsteinJd()
{
    return 2407422.9375; // 1879-03-14 10:30 UT
}

Orte place(const char *name, const char *land, double lon, double lat, qint64 inhabitants, float zone)
{
    Orte o;
    o.aktiv = true;
    o.name = QString::fromUtf8(name);
    o.land = QString::fromUtf8(land);
    o.laenge = lon;
    o.breite = lat;
    o.einwohner = inhabitants;
    o.zeitzone = zone;
    return o;
}

} // namespace

class TestMapWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bundledWorldMap();
    void damagedMapData_data();
    void damagedMapData();
    void projectionRoundTrip_data();
    void projectionRoundTrip();
    void zoomKeepsPointUnderPointer();
    void panStaysInsideWorld();
    void mundoChangesLines();
    void bodyMenuChoosesLines();
    void hoverNamesPlaceAndLines();
    void clickAsksForRelocatedChart_data();
    void clickAsksForRelocatedChart();
    void placeListFollowsDistance();
    void exportFormats_data();
    void exportFormats();

private:
    MapWindow *makeWindow();
};

void TestMapWindow::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("The Swiss Ephemeris files are missing");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

MapWindow *TestMapWindow::makeWindow()
{
    auto *window = new MapWindow;
    QString error;
    if (!window->setChart(einstein(), einsteinJd(), AstroMap::defaultBodies(), WheelPalette(), &error))
        qWarning("setChart: %s", qPrintable(error));
    return window;
}

void TestMapWindow::bundledWorldMap()
{
    const QList<WorldLine> &lines = WorldMap::bundled();
    int coast = 0, border = 0, points = 0;
    bool inside = true;
    for (const WorldLine &line : lines) {
        (line.border ? border : coast) += 1;
        points += int(line.points.size());
        for (const QPointF &p : line.points)
            inside = inside && std::fabs(p.x()) <= 180.0 && std::fabs(p.y()) <= 90.0;
    }
    // Natural Earth 1:50m: well over a thousand pieces of coast, some
    // hundreds of borders.
    QVERIFY2(coast > 1000, qPrintable(QString::number(coast)));
    QVERIFY2(border > 300, qPrintable(QString::number(border)));
    QVERIFY(points > 50000);
    QVERIFY(inside);
}

void TestMapWindow::damagedMapData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    const QList<QPair<qint16, qint16>> twoPoints{{100, 200}, {-17999, 8999}};
    QTest::newRow("empty") << QByteArray() << "Die Kartendatei hat nicht das erwartete Format";
    QTest::newRow("other magic") << QByteArray("PNG\x0d\x0a\x1a\x0a\x00\x00\x00", 11)
                                 << "Die Kartendatei hat nicht das erwartete Format";
    QTest::newRow("newer version") << header(2, 0) << "Die Kartendatei hat eine unbekannte Version";
    QTest::newRow("count beyond the data")
        << header(1, 1000000) + lineBytes(0, twoPoints) << "Die Kartendatei ist unvollständig";
    QTest::newRow("points beyond the data")
        << header(1, 1) + lineBytes(0, twoPoints, 3) << "Die Kartendatei ist unvollständig";
    QTest::newRow("unknown kind") << header(1, 1) + lineBytes(7, twoPoints) << "Die Kartendatei ist unvollständig";
    QTest::newRow("point off the Earth") << header(1, 1) + lineBytes(0, {{100, 200}, {18100, 0}})
                                         << "Die Kartendatei enthält Punkte außerhalb der Erde";
    QTest::newRow("valid: one border") << header(1, 1) + lineBytes(1, twoPoints) << "";
}

void TestMapWindow::damagedMapData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QList<WorldLine> lines{WorldLine()};
    QString reason;
    QCOMPARE(WorldMap::parse(data, lines, &reason), error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().border);
        QCOMPARE(lines.first().points, QPolygonF({QPointF(1.0, 2.0), QPointF(-179.99, 89.99)}));
    } else {
        QCOMPARE(reason, error);
        QVERIFY(lines.isEmpty());
    }
}

void TestMapWindow::projectionRoundTrip_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QPointF>("geo");
    QTest::addColumn<QPointF>("screen"); // in a 720 x 360 target at (10, 20)
    QTest::newRow("whole world, Greenwich on the equator")
        << MapPicture::wholeWorld() << QPointF(0, 0) << QPointF(370, 200);
    QTest::newRow("whole world, north-west corner") << MapPicture::wholeWorld() << QPointF(-180, 90) << QPointF(10, 20);
    QTest::newRow("Europe, Ulm") << QRectF(-10, 30, 40, 20) << QPointF(10, 40) << QPointF(370, 200);
    QTest::newRow("Europe, south-east corner") << QRectF(-10, 30, 40, 20) << QPointF(30, 30) << QPointF(730, 380);
}

void TestMapWindow::projectionRoundTrip()
{
    QFETCH(QRectF, area);
    QFETCH(QPointF, geo);
    QFETCH(QPointF, screen);
    const QRectF target(10, 20, 720, 360);
    const QPointF s = MapPicture::toScreen(target, area, geo.x(), geo.y());
    QVERIFY2((s - screen).manhattanLength() < 1e-9, qPrintable(QStringLiteral("%1 %2").arg(s.x()).arg(s.y())));
    const QPointF back = MapPicture::toGeo(target, area, s);
    QVERIFY((back - geo).manhattanLength() < 1e-9);
}

void TestMapWindow::zoomKeepsPointUnderPointer()
{
    MapCanvas canvas;
    canvas.resize(800, 400);
    const QPointF pointer(600, 120);
    const QPointF before = canvas.geoAt(pointer);
    canvas.zoomAt(pointer, 4.0);
    QCOMPARE(canvas.area().width(), 90.0);
    QCOMPARE(canvas.area().height(), 45.0);
    const QPointF after = canvas.geoAt(pointer);
    QVERIFY2(
        (after - before).manhattanLength() < 1e-9,
        qPrintable(QStringLiteral("%1 %2 -> %3 %4").arg(before.x()).arg(before.y()).arg(after.x()).arg(after.y())));
    // Never closer than a sixty-fourth of the world, never wider than it.
    canvas.zoomAt(pointer, 1000.0);
    QCOMPARE(canvas.area().width(), 360.0 / 64.0);
    canvas.zoomAt(pointer, 1e-6);
    QCOMPARE(canvas.area(), MapPicture::wholeWorld());
}

void TestMapWindow::panStaysInsideWorld()
{
    MapCanvas canvas;
    canvas.resize(800, 400);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    canvas.zoomAt(QPointF(400, 200), 2.0);
    const QRectF zoomed = canvas.area();
    // A drag to the right moves the view west, by the dragged share of it.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(400, 200));
    QTest::mouseMove(&canvas, QPoint(500, 200));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(500, 200));
    QVERIFY(std::fabs(canvas.area().left() - (zoomed.left() - 100.0 / 800.0 * zoomed.width())) < 1e-9);
    // A drag far beyond the edge stops at the date line.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(100, 200));
    QTest::mouseMove(&canvas, QPoint(790, 390));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(790, 390));
    QCOMPARE(canvas.area().left(), -180.0);
    QVERIFY(canvas.area().bottom() <= 90.0);
}

void TestMapWindow::mundoChangesLines()
{
    std::unique_ptr<MapWindow> window(makeWindow());
    QCOMPARE(window->picture().lines().size(), 4 * AstroMap::defaultBodies().size());
    auto moonMc = [&]() {
        for (const MapLine &line : window->picture().lines()) {
            if (line.body == 1 && line.angle == MapAngle::MC)
                return line.points.first().x();
        }
        return 999.0;
    };
    const double zodiacal = moonMc();
    window->findChild<QCheckBox *>(QStringLiteral("mundoBox"))->setChecked(true);
    QVERIFY(window->isMundo());
    const double mundo = moonMc();
    // The Moon stood 3 degrees below the ecliptic that day: its own right
    // ascension is not that of its ecliptic longitude.
    QVERIFY2(std::fabs(zodiacal - mundo) > 0.1, qPrintable(QStringLiteral("%1 %2").arg(zodiacal).arg(mundo)));
    MapBody moon;
    QVERIFY(AstroMap::bodyPosition(1, einsteinJd(), true, moon));
    QVERIFY(std::fabs(mundo - AstroMap::meridianLongitude(moon.rightAscension,
                                                          AstroMap::greenwichSiderealTime(einsteinJd()))) < 1e-9);
}

void TestMapWindow::bodyMenuChoosesLines()
{
    std::unique_ptr<MapWindow> window(makeWindow());
    auto bodiesDrawn = [&]() {
        QList<int> drawn;
        for (const MapLine &line : window->picture().lines()) {
            if (!drawn.contains(line.body))
                drawn.append(line.body);
        }
        return drawn;
    };
    QCOMPARE(bodiesDrawn(), AstroMap::defaultBodies());
    auto *moon = window->findChild<QAction *>(QStringLiteral("body1"));
    auto *ceres = window->findChild<QAction *>(QStringLiteral("body13"));
    QVERIFY(moon && ceres);
    QVERIFY(moon->isChecked());
    QVERIFY(!ceres->isChecked());
    moon->setChecked(false);
    ceres->setChecked(true);
    QList<int> expected = AstroMap::defaultBodies();
    expected.removeAll(1);
    expected.append(13);
    QCOMPARE(bodiesDrawn(), expected);
    QCOMPARE(window->picture().lines().size(), 4 * expected.size());
}

void TestMapWindow::hoverNamesPlaceAndLines()
{
    std::unique_ptr<MapWindow> window(makeWindow());
    window->setPlaces(
        {place("Pitesti", "RO", 24.8689, 44.8565, 155000, 2.0f), place("Dorf", "RO", 24.0, 44.0, 500, 2.0f)});
    MapBody sun;
    QVERIFY(AstroMap::bodyPosition(0, einsteinJd(), false, sun));
    const double sunMc = AstroMap::meridianLongitude(sun.rightAscension, AstroMap::greenwichSiderealTime(einsteinJd()));
    // Right on the Sun's MC, 40 km north of Pitesti.
    const QString text = window->describePoint(sunMc, 45.2);
    QVERIFY2(text.contains(QStringLiteral("nächster Ort: Pitesti (RO)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Sonne MC 0 km")), qPrintable(text));
    // Mid-Pacific, far from every place.
    const QString far = window->describePoint(-150.0, -40.0);
    QVERIFY2(!far.contains(QStringLiteral("nächster Ort")), qPrintable(far));
    for (const MapPicture::NearLine &line : window->picture().linesNear(-150.0, -40.0, 300.0))
        QVERIFY(line.distanceKm <= 300.0);
}

void TestMapWindow::clickAsksForRelocatedChart_data()
{
    QTest::addColumn<QPointF>("geo");
    QTest::addColumn<QString>("place");
    QTest::addColumn<double>("zone");
    // Within 25 km of a place: that place with its own zone.
    QTest::newRow("on a place") << QPointF(-74.0, 40.75) << "New York City" << -5.0;
    // Elsewhere the point with its nautical zone.
    QTest::newRow("open sea") << QPointF(-30.0, 20.0) << "" << -2.0;
}

void TestMapWindow::clickAsksForRelocatedChart()
{
    QFETCH(QPointF, geo);
    QFETCH(QString, place);
    QFETCH(double, zone);
    std::unique_ptr<MapWindow> window(makeWindow());
    window->setPlaces({::place("New York City", "US", -74.006, 40.7143, 8000000, -5.0f)});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MapCanvas *canvas = window->canvas();
    const QPointF at = MapPicture::toScreen(canvas->mapRect(), canvas->area(), geo.x(), geo.y());
    QSignalSpy spy(window.get(), &MapWindow::relocateRequested);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(spy.size(), 1);
    const QList<QVariant> args = spy.first();
    QCOMPARE(args.at(2).toString(), place);
    QCOMPARE(args.at(4).toDouble(), zone);
    if (place.isEmpty()) {
        // The point clicked, to the pixel.
        const double degreesPerPixel = canvas->area().width() / canvas->mapRect().width();
        QVERIFY(std::fabs(args.at(0).toDouble() - geo.x()) <= degreesPerPixel);
        QVERIFY(std::fabs(args.at(1).toDouble() - geo.y()) <= degreesPerPixel);
    } else {
        QCOMPARE(args.at(0).toDouble(), -74.006);
    }
}

void TestMapWindow::placeListFollowsDistance()
{
    std::unique_ptr<MapWindow> window(makeWindow());
    MapBody sun;
    QVERIFY(AstroMap::bodyPosition(0, einsteinJd(), false, sun));
    const double sunMc = AstroMap::meridianLongitude(sun.rightAscension, AstroMap::greenwichSiderealTime(einsteinJd()));
    // One degree of longitude at 60 degrees north is 55.6 km.
    window->setPlaces({place("Nah", "XX", sunMc + 1.0, 60.0, 200000, 2.0f),
                       place("Fern", "XX", sunMc + 4.0, 60.0, 200000, 2.0f),
                       place("Klein", "XX", sunMc, 60.0, 5000, 2.0f)});
    auto *list = window->findChild<QTreeWidget *>(QStringLiteral("placeList"));
    auto *distance = window->findChild<QSpinBox *>(QStringLiteral("distanceSpin"));
    QVERIFY(list && distance);
    auto namesOnSunMc = [&]() {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->toolTip(0) == QStringLiteral("Sonne MC"))
                names << list->topLevelItem(i)->text(1);
        }
        return names;
    };
    distance->setValue(100);
    QCOMPARE(namesOnSunMc(), QStringList{QStringLiteral("Nah")});
    distance->setValue(300);
    QCOMPARE(namesOnSunMc(), (QStringList{QStringLiteral("Nah"), QStringLiteral("Fern")}));
}

void TestMapWindow::exportFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<QString>("error");
    QTest::newRow("png") << "map.png" << QByteArray("\x89PNG") << "";
    QTest::newRow("svg") << "map.svg" << QByteArray("<?xml") << "";
    QTest::newRow("pdf") << "map.pdf" << QByteArray("%PDF") << "";
    QTest::newRow("unknown suffix") << "map.gif" << QByteArray() << "Unbekanntes Bildformat";
}

void TestMapWindow::exportFormats()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    QFETCH(QString, error);
    std::unique_ptr<MapWindow> window(makeWindow());
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString reason;
    QCOMPARE(exportMap(window->picture(), path, 800, &reason), error.isEmpty());
    if (!error.isEmpty()) {
        QVERIFY2(reason.startsWith(error), qPrintable(reason));
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(magic.size()) == magic);
    if (name.endsWith(QLatin1String(".png"))) {
        const QImage image(path);
        QCOMPARE(image.size(), QSize(800, 400));
        // The map is drawn: more than the sea colour.
        QSet<QRgb> colours;
        for (int x = 0; x < 800; x += 7)
            colours.insert(image.pixel(x, 200));
        QVERIFY(colours.size() > 5);
    }
}

QTEST_MAIN(TestMapWindow)
#include "tst_mapwindow.moc"
