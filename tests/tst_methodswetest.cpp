// Cross-check of the sidereal zodiac and the Uranian points of velmora-cli
// against the Swiss Ephemeris' own test program swetest (Debian package
// "swetest"), which applies the ayanamsa itself (-sidN) and computes the
// fictitious bodies by their letters J..Q. The universal times handed to
// swetest are written into each row by hand.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

constexpr double DEGREE_TOLERANCE = 1e-6; // swetest prints 7 decimals

const char *const SWETEST_BODIES[11] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars",     "Jupiter",
                                        "Saturn", "Uranus", "Neptune", "Pluto", "true Node"};
// swetest spells Vulkanus the English way.
const char *const SWETEST_URANIAN[8] = {"Cupido",  "Hades",   "Zeus",     "Kronos",
                                        "Apollon", "Admetos", "Vulcanus", "Poseidon"};
const char *const CLI_URANIAN[8] = {"cupido", "hades", "zeus", "kronos", "apollon", "admetos", "vulkanus", "poseidon"};

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

class TestMethodSwetest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void siderealChart_data();
    void siderealChart();
    void siderealTechnique_data();
    void siderealTechnique();
    void uranianPoints_data();
    void uranianPoints();
    void siderealDerivedMeridian();
    void harmonicChart_data();
    void harmonicChart();
    void usageErrors_data();
    void usageErrors();
    void midpointJson_data();
    void midpointJson();

private:
    QJsonObject runCli(const QStringList &args);
    int exitCode(const QStringList &args);
    QMap<QString, double> runSwetest(const QStringList &args);

    QString m_swetest;
    QTemporaryDir m_emptyData;
};

void TestMethodSwetest::initTestCase()
{
    m_swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (m_swetest.isEmpty())
        QSKIP("swetest is not installed (Debian package \"swetest\"); nothing to compare against");
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    QVERIFY(m_emptyData.isValid());
}

QJsonObject TestMethodSwetest::runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  QStringList{QStringLiteral("chart"), QStringLiteral("--json"), QStringLiteral("--data"),
                              m_emptyData.path(), QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)} +
                      args);
    if (!process.waitForFinished(30000)) {
        qWarning("velmora-cli did not finish");
        return {};
    }
    if (process.exitCode() != 0) {
        qWarning("velmora-cli failed: %s", process.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

QMap<QString, double> TestMethodSwetest::runSwetest(const QStringList &args)
{
    QProcess process;
    process.start(m_swetest, args + QStringList{QStringLiteral("-fPl"), QStringLiteral("-g,"), QStringLiteral("-head"),
                                                QStringLiteral("-edir" VELMORA_EPHE_DIR)});
    if (!process.waitForFinished(30000))
        return {};
    QMap<QString, double> values;
    static const QRegularExpression line(QStringLiteral("^(.+?)\\s*,\\s*(-?[\\d.]+)\\s*$"));
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &text : lines) {
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch())
            values.insert(m.captured(1).trimmed(), m.captured(2).toDouble());
    }
    // With -ay the line "Ayanamsha Lahiri , 22.1742398" names the ayanamsa.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("Ayanamsha"))) {
            values.insert(QStringLiteral("ayanamsa"), it.value());
            break;
        }
    }
    return values;
}

void TestMethodSwetest::siderealChart_data()
{
    QTest::addColumn<QStringList>("birth");
    QTest::addColumn<QString>("ayanamsa");
    QTest::addColumn<int>("sidMode"); // swetest's -sid number
    QTest::addColumn<QString>("utDate");
    QTest::addColumn<QString>("utTime");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    // Einstein: 1879-03-14 11:30 at UTC+1 is 10:30 UT.
    const QStringList einstein{"--date", "1879-03-14", "--time", "11:30", "--zone",
                               "1",      "--lon",      "9.99",   "--lat", "48.4"};
    QTest::newRow("Lahiri, 1879") << einstein << "lahiri" << 1 << "14.3.1879"
                                  << "10:30:00" << 9.99 << 48.4;
    QTest::newRow("Fagan-Bradley, 1879") << einstein << "fagan-bradley" << 0 << "14.3.1879"
                                         << "10:30:00" << 9.99 << 48.4;
    // 2003-08-27 03:00 at UTC-3 is 06:00 UT; southern latitude.
    const QStringList south{"--date", "2003-08-27", "--time", "03:00", "--zone",
                            "-3",     "--lon",      "-58.38", "--lat", "-34.6"};
    QTest::newRow("Raman, southern") << south << "raman" << 3 << "27.8.2003"
                                     << "06:00:00" << -58.38 << -34.6;
    QTest::newRow("Krishnamurti, southern") << south << "krishnamurti" << 5 << "27.8.2003"
                                            << "06:00:00" << -58.38 << -34.6;
    QTest::newRow("True Citra, southern") << south << "true-citra" << 27 << "27.8.2003"
                                          << "06:00:00" << -58.38 << -34.6;
}

void TestMethodSwetest::siderealChart()
{
    QFETCH(QStringList, birth);
    QFETCH(QString, ayanamsa);
    QFETCH(int, sidMode);
    QFETCH(QString, utDate);
    QFETCH(QString, utTime);
    QFETCH(double, lon);
    QFETCH(double, lat);

    const QJsonObject chart =
        runCli(birth + QStringList{"--house", "1", "--zodiac", "sidereal", "--ayanamsa", ayanamsa});
    QVERIFY(!chart.isEmpty());
    const QMap<QString, double> swe =
        runSwetest({QStringLiteral("-b") + utDate, QStringLiteral("-ut") + utTime, QStringLiteral("-p0123456789t"),
                    QStringLiteral("-sid%1").arg(sidMode),
                    QStringLiteral("-house%1,%2,P").arg(lon, 0, 'f', 6).arg(lat, 0, 'f', 6)});
    QVERIFY2(swe.contains(QStringLiteral("Sun")), "swetest gave no positions");

    const QJsonArray bodies = chart.value(QStringLiteral("bodies")).toArray();
    for (int i = 0; i < 11; ++i) {
        const double ours = bodies.at(i).toObject().value(QStringLiteral("longitude")).toDouble();
        const double theirs = swe.value(QLatin1String(SWETEST_BODIES[i]), -1.0);
        QVERIFY2(angleDiff(ours, theirs) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("%1: %2 against swetest %3").arg(SWETEST_BODIES[i]).arg(ours).arg(theirs)));
    }
    const QJsonArray cusps = chart.value(QStringLiteral("cusps")).toArray();
    for (int h = 0; h < 12; ++h) {
        const double ours = cusps.at(h).toDouble();
        const double theirs = swe.value(QStringLiteral("house %1").arg(h + 1, 2), -1.0);
        QVERIFY2(angleDiff(ours, theirs) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("cusp %1: %2 against swetest %3").arg(h + 1).arg(ours).arg(theirs)));
    }
    QVERIFY(angleDiff(chart.value(QStringLiteral("asc")).toDouble(), swe.value(QStringLiteral("Ascendant"))) <
            DEGREE_TOLERANCE);
    QVERIFY(angleDiff(chart.value(QStringLiteral("mc")).toDouble(), swe.value(QStringLiteral("MC"))) <
            DEGREE_TOLERANCE);

    const QJsonObject zodiac = chart.value(QStringLiteral("zodiac")).toObject();
    QCOMPARE(zodiac.value(QStringLiteral("type")).toString(), QStringLiteral("sidereal"));
    QCOMPARE(zodiac.value(QStringLiteral("ayanamsa")).toString(), ayanamsa);
    const QMap<QString, double> value = runSwetest(
        {QStringLiteral("-b") + utDate, QStringLiteral("-ut") + utTime, QStringLiteral("-ay%1").arg(sidMode)});
    QVERIFY(value.contains(QStringLiteral("ayanamsa")));
    QVERIFY2(std::fabs(zodiac.value(QStringLiteral("value")).toDouble() - value.value(QStringLiteral("ayanamsa"))) <
                 1e-6,
             qPrintable(QString::number(zodiac.value(QStringLiteral("value")).toDouble(), 'f', 8)));
}

void TestMethodSwetest::siderealTechnique_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("jd"); // the moment of the bodies, universal time
    const QStringList einstein{"--date", "1879-03-14", "--time", "11:30", "--zone",
                               "1",      "--lon",      "9.99",   "--lat", "48.4"};
    const double birth = 2407422.5 + 10.5 / 24.0;  // 1879-03-14 10:30 UT
    const double target = 2418379.5 + 11.0 / 24.0; // 1909-03-14 11:00 UT
    QTest::newRow("progression") << einstein + QStringList{"--technique", "progression", "--target", "1909-03-14"}
                                 << birth + (target - birth) / 365.242199;
    // The solar return follows the sidereal Sun: swetest must find the Sun
    // at its natal sidereal longitude at the moment velmora-cli reports.
    QTest::newRow("solar return") << einstein + QStringList{"--technique", "solar-return", "--year", "1905"} << 0.0;
}

void TestMethodSwetest::siderealTechnique()
{
    QFETCH(QStringList, args);
    QFETCH(double, jd);
    const QJsonObject chart = runCli(args + QStringList{"--zodiac", "sidereal", "--ayanamsa", "lahiri"});
    QVERIFY(!chart.isEmpty());
    const double moment = jd > 0.0 ? jd : chart.value(QStringLiteral("technique")).toObject().value("jd").toDouble();
    const QMap<QString, double> swe = runSwetest({QStringLiteral("-bj%1").arg(moment, 0, 'f', 9), QStringLiteral("-ut"),
                                                  QStringLiteral("-p0123456789t"), QStringLiteral("-sid1")});
    const QJsonArray bodies = chart.value(QStringLiteral("bodies")).toArray();
    for (int i = 0; i < 11; ++i) {
        const double ours = bodies.at(i).toObject().value(QStringLiteral("longitude")).toDouble();
        const double theirs = swe.value(QLatin1String(SWETEST_BODIES[i]), -1.0);
        QVERIFY2(angleDiff(ours, theirs) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("%1: %2 against swetest %3").arg(SWETEST_BODIES[i]).arg(ours).arg(theirs)));
    }
    if (jd == 0.0) {
        // The return's Sun stands where the natal sidereal Sun stood.
        const QJsonObject natal =
            runCli(QStringList{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat",
                               "48.4", "--zodiac", "sidereal", "--ayanamsa", "lahiri"});
        const double natalSun =
            natal.value(QStringLiteral("bodies")).toArray().at(0).toObject().value("longitude").toDouble();
        QVERIFY(angleDiff(swe.value(QStringLiteral("Sun")), natalSun) < 1e-5);
    }
}

void TestMethodSwetest::uranianPoints_data()
{
    QTest::addColumn<QStringList>("birth");
    QTest::addColumn<QString>("utDate");
    QTest::addColumn<QString>("utTime");
    QTest::addColumn<QStringList>("zodiac"); // extra options of velmora-cli
    QTest::addColumn<QString>("sid");        // extra option of swetest, empty for tropical
    const QStringList einstein{"--date", "1879-03-14", "--time", "11:30", "--zone",
                               "1",      "--lon",      "9.99",   "--lat", "48.4"};
    QTest::newRow("tropical 1879") << einstein << "14.3.1879"
                                   << "10:30:00" << QStringList() << QString();
    QTest::newRow("sidereal Lahiri 1879")
        << einstein << "14.3.1879"
        << "10:30:00" << QStringList{"--zodiac", "sidereal", "--ayanamsa", "lahiri"} << "-sid1";
    const QStringList recent{"--date", "2024-02-29", "--time", "23:59", "--zone", "0", "--lon", "0", "--lat", "51.5"};
    QTest::newRow("tropical 2024") << recent << "29.2.2024"
                                   << "23:59:00" << QStringList() << QString();
}

void TestMethodSwetest::uranianPoints()
{
    QFETCH(QStringList, birth);
    QFETCH(QString, utDate);
    QFETCH(QString, utTime);
    QFETCH(QStringList, zodiac);
    QFETCH(QString, sid);
    const QJsonObject chart = runCli(birth + zodiac + QStringList{"--uranian"});
    QVERIFY(!chart.isEmpty());
    QStringList sweArgs{QStringLiteral("-b") + utDate, QStringLiteral("-ut") + utTime, QStringLiteral("-pJKLMNOPQ")};
    if (!sid.isEmpty())
        sweArgs << sid;
    const QMap<QString, double> swe = runSwetest(sweArgs);
    const QJsonArray uranian = chart.value(QStringLiteral("uranian")).toArray();
    QCOMPARE(uranian.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const QJsonObject point = uranian.at(i).toObject();
        QCOMPARE(point.value(QStringLiteral("name")).toString(), QLatin1String(CLI_URANIAN[i]));
        const double ours = point.value(QStringLiteral("longitude")).toDouble();
        QVERIFY2(swe.contains(QLatin1String(SWETEST_URANIAN[i])), SWETEST_URANIAN[i]);
        const double theirs = swe.value(QLatin1String(SWETEST_URANIAN[i]));
        QVERIFY2(angleDiff(ours, theirs) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("%1: %2 against swetest %3").arg(CLI_URANIAN[i]).arg(ours).arg(theirs)));
    }
}

void TestMethodSwetest::siderealDerivedMeridian()
{
    // A composite of a birth with itself has the birth's meridian, derived
    // from the RAMC instead of the moment: its sidereal cusps must be those of
    // the birth chart, which the checks above hold against swetest.
    const QStringList birth{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};
    const QStringList partner{"--partner-date", "1879-03-14", "--partner-time", "11:30", "--partner-zone", "1",
                              "--partner-lon",  "9.99",       "--partner-lat",  "48.4"};
    const QStringList sidereal{"--zodiac", "sidereal", "--ayanamsa", "lahiri"};
    const QJsonObject natal = runCli(birth + sidereal);
    const QJsonObject composite = runCli(birth + partner + sidereal + QStringList{"--technique", "composite"});
    QVERIFY(!natal.isEmpty() && !composite.isEmpty());
    const QJsonArray natalCusps = natal.value(QStringLiteral("cusps")).toArray();
    const QJsonArray compositeCusps = composite.value(QStringLiteral("cusps")).toArray();
    QCOMPARE(compositeCusps.size(), 12);
    for (int h = 0; h < 12; ++h)
        QVERIFY2(angleDiff(natalCusps.at(h).toDouble(), compositeCusps.at(h).toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("cusp %1").arg(h + 1)));
    QVERIFY(angleDiff(natal.value("mc").toDouble(), composite.value("mc").toDouble()) < 1e-9);
}

void TestMethodSwetest::harmonicChart_data()
{
    QTest::addColumn<int>("harmonic");
    QTest::addColumn<QStringList>("zodiac"); // extra options of velmora-cli
    QTest::addColumn<QString>("sid");        // extra option of swetest, empty for tropical
    QTest::newRow("1 is the birth chart") << 1 << QStringList() << QString();
    QTest::newRow("5") << 5 << QStringList() << QString();
    QTest::newRow("7, sidereal") << 7 << QStringList{"--zodiac", "sidereal", "--ayanamsa", "lahiri"} << "-sid1";
    QTest::newRow("180") << 180 << QStringList() << QString();
}

void TestMethodSwetest::harmonicChart()
{
    QFETCH(int, harmonic);
    QFETCH(QStringList, zodiac);
    QFETCH(QString, sid);
    const QStringList birth{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};
    const QJsonObject chart =
        runCli(birth + zodiac + QStringList{"--technique", "harmonic", "--harmonic", QString::number(harmonic)});
    QVERIFY(!chart.isEmpty());
    QCOMPARE(chart.value("technique").toObject().value("harmonic").toInt(), harmonic);
    QStringList sweArgs{"-b14.3.1879", "-ut10:30:00", "-p0123456789t", "-house9.99,48.4,P"};
    if (!sid.isEmpty())
        sweArgs << sid;
    const QMap<QString, double> swe = runSwetest(sweArgs);
    // N times the longitude, reduced to the circle. The tolerance grows with
    // N, as swetest's seventh decimal is multiplied too.
    const double tolerance = DEGREE_TOLERANCE * harmonic;
    auto expected = [harmonic](double longitude) { return std::fmod(longitude * harmonic, 360.0); };
    const QJsonArray bodies = chart.value(QStringLiteral("bodies")).toArray();
    for (int i = 0; i < 11; ++i) {
        const double ours = bodies.at(i).toObject().value(QStringLiteral("longitude")).toDouble();
        const double theirs = expected(swe.value(QLatin1String(SWETEST_BODIES[i])));
        QVERIFY2(ours >= 0.0 && ours < 360.0, qPrintable(QString::number(ours)));
        QVERIFY2(angleDiff(ours, theirs) < tolerance,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(SWETEST_BODIES[i]).arg(ours).arg(theirs)));
    }
    QVERIFY(angleDiff(chart.value("asc").toDouble(), expected(swe.value(QStringLiteral("Ascendant")))) < tolerance);
    QVERIFY(angleDiff(chart.value("mc").toDouble(), expected(swe.value(QStringLiteral("MC")))) < tolerance);
    // Equal houses from the harmonic ascendant.
    const QJsonArray cusps = chart.value(QStringLiteral("cusps")).toArray();
    for (int h = 0; h < 12; ++h)
        QVERIFY(angleDiff(cusps.at(h).toDouble(), chart.value("asc").toDouble() + 30.0 * h) < 1e-9);
}

int TestMethodSwetest::exitCode(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  QStringList{QStringLiteral("chart"), QStringLiteral("--json"), QStringLiteral("--data"),
                              m_emptyData.path(), QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)} +
                      args);
    if (!process.waitForFinished(30000))
        return -1;
    return process.exitCode();
}

void TestMethodSwetest::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown zodiac") << QStringList{"--zodiac", "draconic"};
    QTest::newRow("unknown ayanamsa") << QStringList{"--ayanamsa", "lahiry"};
    QTest::newRow("dial of 30") << QStringList{"--dial", "30"};
    QTest::newRow("negative orb") << QStringList{"--midpoint-orb", "-1"};
    QTest::newRow("harmonic 0") << QStringList{"--technique", "harmonic", "--harmonic", "0"};
    QTest::newRow("harmonic 181") << QStringList{"--technique", "harmonic", "--harmonic", "181"};
    QTest::newRow("harmonic without its number") << QStringList{"--technique", "harmonic"};
    QTest::newRow("harmonic number for another technique") << QStringList{"--harmonic", "5"};
}

void TestMethodSwetest::usageErrors()
{
    QFETCH(QStringList, args);
    const QStringList birth{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};
    QCOMPARE(exitCode(birth + args), 2);
}

void TestMethodSwetest::midpointJson_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("dial");
    QTest::newRow("13 points, 90") << QStringList{"--midpoints"} << 13 << 90.0;
    QTest::newRow("with the Uranian points, 22.5")
        << QStringList{"--midpoints", "--uranian", "--dial", "22.5"} << 22 << 22.5;
    QTest::newRow("360, wide orb") << QStringList{"--midpoints", "--dial", "360", "--midpoint-orb", "3"} << 13 << 360.0;
}

void TestMethodSwetest::midpointJson()
{
    QFETCH(QStringList, args);
    QFETCH(int, points);
    QFETCH(double, dial);
    const QStringList birth{"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};
    const QJsonObject chart = runCli(birth + args);
    QVERIFY(!chart.isEmpty());
    QCOMPARE(chart.value("dial").toDouble(), dial);
    const QJsonArray midpoints = chart.value("midpoints").toArray();
    QCOMPARE(midpoints.size(), points * (points - 1) / 2);
    // Every midpoint is the middle of the shorter arc of its two points, and
    // the list runs along the dial.
    const QJsonArray bodies = chart.value("bodies").toArray();
    QMap<QString, double> longitude{
        {"asc", chart.value("asc").toDouble()}, {"mc", chart.value("mc").toDouble()}, {"aries", 0.0}};
    for (int i = 0; i < 11; ++i)
        longitude.insert(QString::number(i), bodies.at(i).toObject().value("longitude").toDouble());
    for (const QJsonValue &u : chart.value("uranian").toArray())
        longitude.insert(u.toObject().value("name").toString(), u.toObject().value("longitude").toDouble());
    auto key = [](const QJsonValue &v) { return v.isDouble() ? QString::number(v.toInt()) : v.toString(); };
    double previous = -1.0;
    for (const QJsonValue &value : midpoints) {
        const QJsonObject m = value.toObject();
        QVERIFY2(longitude.contains(key(m.value("a"))) && longitude.contains(key(m.value("b"))),
                 qPrintable(key(m.value("a")) + QLatin1Char('/') + key(m.value("b"))));
        const double a = longitude.value(key(m.value("a")));
        const double b = longitude.value(key(m.value("b")));
        const double mid = m.value("longitude").toDouble();
        const double arc = angleDiff(a, b);
        QVERIFY(std::fabs(angleDiff(mid, a) - arc / 2.0) < 1e-9);
        QVERIFY(std::fabs(angleDiff(mid, b) - arc / 2.0) < 1e-9);
        const double onDial = std::fmod(mid, dial);
        QVERIFY(onDial >= previous);
        previous = onDial;
    }
    const QJsonArray trees = chart.value("trees").toArray();
    QCOMPARE(trees.size(), points);
    const double orb = args.contains("--midpoint-orb") ? 3.0 : 1.5;
    for (const QJsonValue &value : trees) {
        const QJsonObject tree = value.toObject();
        const double x = longitude.value(key(tree.value("object")));
        for (const QJsonValue &hitValue : tree.value("hits").toArray()) {
            const QJsonObject hit = hitValue.toObject();
            const double a = longitude.value(key(hit.value("a")));
            const double b = longitude.value(key(hit.value("b")));
            // Either of the pair's two midpoints, on the dial.
            const double mid = std::fmod((a + b) / 2.0, 360.0);
            double d = std::fmod(std::fabs(mid - x), dial);
            d = std::min(d, dial - d);
            QVERIFY(hit.value("orb").toDouble() <= orb + 1e-9);
            if (dial < 360.0)
                QVERIFY(std::fabs(d - hit.value("orb").toDouble()) < 1e-9);
        }
    }
}

QTEST_GUILESS_MAIN(TestMethodSwetest)
#include "tst_methodswetest.moc"
