// velmora-cli map and the relocation options, driven as a separate process:
// the JSON of the lines against the Swiss Ephemeris called directly, the
// places near the lines from the bundled place files, the picture files and
// the usage errors.

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <swephexp.h>

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QString &command, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  QStringList{command, QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)} + args);
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Einstein: 14 March 1879, 11:30 at UTC+1 (10:30 UT) in Ulm.
const QStringList EINSTEIN{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

class TestMapCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linesAsJson_data();
    void linesAsJson();
    void placesNearLines();
    void pictureFiles_data();
    void pictureFiles();
    void usageErrors_data();
    void usageErrors();
    void relocateAtPlace();

private:
    QTemporaryDir m_out;
};

void TestMapCommand::initTestCase()
{
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("The Swiss Ephemeris files are missing");
    swe_set_ephe_path(const_cast<char *>(VELMORA_EPHE_DIR));
    QVERIFY(m_out.isValid());
}

void TestMapCommand::linesAsJson_data()
{
    QTest::addColumn<QString>("bodies");
    QTest::addColumn<bool>("mundo");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default selection, zodiacal")
        << QString() << false << QStringList{"sun",    "moon",   "mercury", "venus", "mars",      "jupiter",
                                             "saturn", "uranus", "neptune", "pluto", "true-node", "chiron"};
    QTest::newRow("two bodies in mundo") << "moon,pluto" << true << QStringList{"moon", "pluto"};
}

void TestMapCommand::linesAsJson()
{
    QFETCH(QString, bodies);
    QFETCH(bool, mundo);
    QFETCH(QStringList, expected);
    QStringList args = EINSTEIN + QStringList{"--json", "--data", m_out.path()};
    if (!bodies.isEmpty())
        args << "--bodies" << bodies;
    if (mundo)
        args << "--mundo";
    const CliRun run = runCli(QStringLiteral("map"), args);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(root.value(QStringLiteral("mundo")).toBool(), mundo);
    const QJsonArray lines = root.value(QStringLiteral("lines")).toArray();
    QCOMPARE(lines.size(), 4 * expected.size());
    const double jd = swe_julday(1879, 3, 14, 10.5, SE_GREG_CAL);
    const int sweIds[] = {SE_SUN,    SE_MOON,    SE_MERCURY, SE_VENUS,     SE_MARS,      SE_JUPITER, SE_SATURN,
                          SE_URANUS, SE_NEPTUNE, SE_PLUTO,   SE_TRUE_NODE, SE_MEAN_APOG, SE_CHIRON};
    const QStringList ids{"sun",    "moon",    "mercury", "venus",     "mars",   "jupiter", "saturn",
                          "uranus", "neptune", "pluto",   "true-node", "lilith", "chiron"};
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject line = lines.at(i).toObject();
        const QString body = line.value(QStringLiteral("body")).toString();
        QCOMPARE(body, expected.at(i / 4));
        const QString angle = line.value(QStringLiteral("angle")).toString();
        QCOMPARE(angle, (QStringList{"MC", "IC", "ASC", "DSC"}.at(i % 4)));
        const QJsonArray points = line.value(QStringLiteral("points")).toArray();
        // The body's right ascension from the library, its own or that of
        // its ecliptic longitude.
        double xx[6] = {};
        char serr[AS_MAXCH] = {};
        const int swe = sweIds[ids.indexOf(body)];
        double ra = 0.0, dec = 0.0;
        if (mundo) {
            swe_calc_ut(jd, swe, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
            ra = xx[0];
            dec = xx[1];
        } else {
            swe_calc_ut(jd, swe, SEFLG_SWIEPH, xx, serr);
            double eps[6] = {};
            swe_calc_ut(jd, SE_ECL_NUT, 0, eps, serr);
            double ecl[3] = {xx[0], 0.0, 1.0}, equ[3] = {};
            swe_cotrans(ecl, equ, -eps[0]);
            ra = equ[0];
            dec = equ[1];
        }
        const double mc = ra - swe_sidtime(jd) * 15.0;
        if (angle == QLatin1String("MC") || angle == QLatin1String("IC")) {
            QCOMPARE(points.size(), 2);
            const double lon = points.at(0).toArray().at(0).toDouble();
            QVERIFY(angleDiff(lon, angle == QLatin1String("MC") ? mc : mc + 180.0) < 1e-7);
            QCOMPARE(points.at(0).toArray().at(1).toDouble(), -90.0);
            QCOMPARE(points.at(1).toArray().at(1).toDouble(), 90.0);
            continue;
        }
        // A point for each whole degree inside the circumpolar limit and
        // the two ends; each at altitude 0 by swe_azalt.
        const double limit = 90.0 - std::fabs(dec);
        int whole = 0;
        for (int lat = -89; lat <= 89; ++lat)
            whole += std::fabs(double(lat)) < limit ? 1 : 0;
        QCOMPARE(points.size(), whole + 2);
        for (const QJsonValue &value : points) {
            double geopos[3] = {value.toArray().at(0).toDouble(), value.toArray().at(1).toDouble(), 0.0};
            double xin[3] = {ra, dec, 1.0}, xaz[3] = {};
            swe_azalt(jd, SE_EQU2HOR, geopos, 0.0, 0.0, xin, xaz);
            QVERIFY2(std::fabs(xaz[1]) < 1e-6, qPrintable(QString::number(xaz[1])));
        }
    }
}

void TestMapCommand::placesNearLines()
{
    // The bundled place files of the build, with their inhabitants.
    const CliRun run =
        runCli(QStringLiteral("map"), EINSTEIN + QStringList{"--json", "--bodies", "sun", "--distance", "50", "--data",
                                                             QStringLiteral(VELMORA_BINARY_DIR "/data")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonArray places = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("places")).toArray();
    QVERIFY(!places.isEmpty());
    QStringList seen;
    bool helsinki = false;
    for (const QJsonValue &value : places) {
        const QJsonObject p = value.toObject();
        QCOMPARE(p.value(QStringLiteral("body")).toString(), QStringLiteral("sun"));
        QVERIFY(p.value(QStringLiteral("distanceKm")).toDouble() <= 50.0);
        const QString key = p.value(QStringLiteral("name")).toString() + p.value(QStringLiteral("country")).toString() +
                            p.value(QStringLiteral("angle")).toString();
        QVERIFY2(!seen.contains(key), qPrintable(key)); // each place once per line
        seen << key;
        // Helsinki (24.94 E) lies a few kilometres from the Sun's MC that day.
        if (p.value(QStringLiteral("name")).toString() == QLatin1String("Helsinki")) {
            helsinki = true;
            QCOMPARE(p.value(QStringLiteral("angle")).toString(), QStringLiteral("MC"));
            QVERIFY(p.value(QStringLiteral("distanceKm")).toDouble() < 10.0);
        }
    }
    QVERIFY(helsinki);
}

void TestMapCommand::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "karte.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "karte.svg" << QByteArray("<?xml");
    QTest::newRow("pdf") << "karte.pdf" << QByteArray("%PDF");
}

void TestMapCommand::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    const QString path = m_out.filePath(name);
    const CliRun run =
        runCli(QStringLiteral("map"), EINSTEIN + QStringList{"--out", path, "--width", "600", "--data", m_out.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(magic.size()), magic);
    if (name.endsWith(QLatin1String(".png")))
        QCOMPARE(QImage(path).size(), QSize(600, 300));
}

void TestMapCommand::usageErrors_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown body") << "map" << QStringList{"--bodies", "sun,vulcan"} << "Unbekannter Körper";
    QTest::newRow("unknown picture format") << "map" << QStringList{"--out", "karte.gif"} << "Unbekanntes Bildformat";
    QTest::newRow("width without picture") << "map" << QStringList{"--width", "800"} << "--width gilt nur mit --out";
    QTest::newRow("relocation without place")
        << "chart" << QStringList{"--technique", "relocation"} << "Für --technique relocation fehlt der Ort";
    QTest::newRow("relocation with half a point")
        << "chart" << QStringList{"--technique", "relocation", "--relocate-lon", "10"}
        << "Für --technique relocation fehlt der Ort";
    QTest::newRow("relocation place and point")
        << "chart" << QStringList{"--technique", "relocation", "--relocate-at", "Bern", "--relocate-lat", "10"}
        << "--relocate-at und --relocate-lon/--relocate-lat/--relocate-zone schließen sich aus";
    QTest::newRow("relocation option with another technique")
        << "chart" << QStringList{"--relocate-lon", "10", "--relocate-lat", "50"}
        << "Die Angaben --relocate-... gelten nur für --technique relocation";
    QTest::newRow("relocation latitude off the Earth")
        << "chart" << QStringList{"--technique", "relocation", "--relocate-lon", "10", "--relocate-lat", "95"}
        << "--relocate-lat";
}

void TestMapCommand::usageErrors()
{
    QFETCH(QString, command);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliRun run = runCli(command, EINSTEIN + args + QStringList{"--data", m_out.path(), "--lang", "de"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
}

void TestMapCommand::relocateAtPlace()
{
    // The place looked up in the bundled place files, as --at is; the houses
    // those of its coordinates.
    const CliRun byName = runCli(QStringLiteral("chart"),
                                 EINSTEIN + QStringList{"--json", "--technique", "relocation", "--relocate-at", "Bern",
                                                        "--data", QStringLiteral(VELMORA_BINARY_DIR "/data")});
    QVERIFY2(byName.exitCode == 0, byName.err.constData());
    const QJsonObject chart = QJsonDocument::fromJson(byName.out).object();
    QCOMPARE(chart.value(QStringLiteral("technique")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("relocation"));
    double cusps[13] = {}, ascmc[10] = {};
    const double jd = swe_julday(1879, 3, 14, 10.5, SE_GREG_CAL);
    // Bern in the bundled places: 7.44744 E, 46.94809 N.
    swe_houses_ex(jd, SEFLG_SWIEPH, 46.94809, 7.44744, 'P', cusps, ascmc);
    QVERIFY2(angleDiff(chart.value(QStringLiteral("asc")).toDouble(), ascmc[0]) < 0.01,
             qPrintable(QString::number(chart.value(QStringLiteral("asc")).toDouble())));
    QVERIFY(angleDiff(chart.value(QStringLiteral("mc")).toDouble(), ascmc[1]) < 0.01);
}

QTEST_GUILESS_MAIN(TestMapCommand)
#include "tst_mapcommand.moc"
