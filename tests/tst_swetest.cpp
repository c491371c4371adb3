// Cross-check of velmora-cli against the Swiss Ephemeris' own test program
// swetest (Debian package "swetest", 2.10.03): the same moment, place and house
// system must give the same positions, cusps and angles to 1e-6 degrees.
//
// The universal time handed to swetest is written into each row by hand, so
// the conversion from local clock time (zone, summer time, date roll-over) is
// checked against an independent value, not against the program's own formula.

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>
#include <cmath>

namespace {

constexpr double DEGREE_TOLERANCE = 1e-6;  // swetest prints 7 decimals
constexpr double JD_TOLERANCE = 1e-8;      // days, about a millisecond
constexpr double DELTA_T_TOLERANCE = 1e-5; // seconds; swetest prints 6 decimals

// swetest's labels for the body indices 0..16 (planet letters 0123456789tADFGHI).
const char *const SWETEST_BODIES[17] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars",      "Jupiter",
                                        "Saturn", "Uranus", "Neptune", "Pluto", "true Node", "mean Apogee",
                                        "Chiron", "Ceres",  "Pallas",  "Juno",  "Vesta"};

// swetest's house-system letters for what the codes 0..13 name: equal from
// the MC is its "equal / MC", the new Porphyry its "Pullen S-delta".
const char HOUSE_LETTERS[14] = {'K', 'P', 'E', 'D', 'W', 'T', 'C', 'X', 'R', 'O', 'L', 'M', 'B', 'E'};

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

struct SwetestResult
{
    QMap<QString, double> values; // label -> decimal degrees
    double jd = 0.0;
    double deltaTSeconds = 0.0;
    double trueObliquity = 0.0;
    QString output;
};

} // namespace

class TestSwetest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionsAcrossRange_data();
    void positionsAcrossRange();
    void houseSystems_data();
    void houseSystems();
    void localTimeToUniversal_data();
    void localTimeToUniversal();
    void techniques_data();
    void techniques();

private:
    QJsonObject runCli(const QStringList &birth, int house);
    void compareBodies(const QJsonObject &chart, const SwetestResult &swe);
    bool runSwetest(const QDate &utDate, const QTime &utTime, double lon, double lat, char letter,
                    SwetestResult &result);
    bool runSwetest(double jdUt, double lon, double lat, char letter, SwetestResult &result);
    bool runSwetest(const QStringList &moment, double lon, double lat, char letter, SwetestResult &result);
    void compare(const QJsonObject &chart, const SwetestResult &swe);

    QString m_swetest;
    QTemporaryDir m_emptyData;
};

void TestSwetest::initTestCase()
{
    m_swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (m_swetest.isEmpty())
        QSKIP("swetest is not installed (Debian package \"swetest\"); nothing to compare against");
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")));
    QVERIFY(m_emptyData.isValid());
}

QJsonObject TestSwetest::runCli(const QStringList &birth, int house)
{
    QProcess process;
    QStringList args{QStringLiteral("chart"),  QStringLiteral("--json"),        QStringLiteral("--house"),
                     QString::number(house),   QStringLiteral("--data"),        m_emptyData.path(),
                     QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)};
    args += birth;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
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

bool TestSwetest::runSwetest(const QDate &utDate, const QTime &utTime, double lon, double lat, char letter,
                             SwetestResult &result)
{
    // "greg" keeps dates before 1582 in the Gregorian calendar, as the program takes them.
    const QString date = QStringLiteral("-b%1.%2.%3greg").arg(utDate.day()).arg(utDate.month()).arg(utDate.year());
    return runSwetest({date, QStringLiteral("-ut") + utTime.toString(QStringLiteral("HH:mm:ss"))}, lon, lat, letter,
                      result);
}

bool TestSwetest::runSwetest(double jdUt, double lon, double lat, char letter, SwetestResult &result)
{
    return runSwetest({QStringLiteral("-bj%1").arg(jdUt, 0, 'f', 9), QStringLiteral("-ut")}, lon, lat, letter, result);
}

bool TestSwetest::runSwetest(const QStringList &moment, double lon, double lat, char letter, SwetestResult &result)
{
    const QStringList args =
        moment + QStringList{QStringLiteral("-p0123456789tADFGHI"), QStringLiteral("-fPl"), QStringLiteral("-g,"),
                             QStringLiteral("-house%1,%2,%3")
                                 .arg(QString::number(lon, 'f', 6), QString::number(lat, 'f', 6))
                                 .arg(QLatin1Char(letter)),
                             QStringLiteral("-edir" VELMORA_EPHE_DIR)};
    QProcess process;
    process.start(m_swetest, args);
    if (!process.waitForFinished(30000))
        return false;
    result.output = QString::fromUtf8(process.readAllStandardOutput());

    static const QRegularExpression utLine(QStringLiteral("UT:\\s+([-\\d.]+)\\s+delta t:\\s+([-\\d.]+) sec"));
    static const QRegularExpression epsLine(QStringLiteral("Epsilon \\(t/m\\)\\s+(-?)(\\d+)\\D+(\\d+)'\\s*([\\d.]+)"));
    const QRegularExpressionMatch ut = utLine.match(result.output);
    const QRegularExpressionMatch eps = epsLine.match(result.output);
    if (!ut.hasMatch() || !eps.hasMatch())
        return false;
    result.jd = ut.captured(1).toDouble();
    result.deltaTSeconds = ut.captured(2).toDouble();
    result.trueObliquity =
        eps.captured(2).toDouble() + eps.captured(3).toDouble() / 60.0 + eps.captured(4).toDouble() / 3600.0;
    if (!eps.captured(1).isEmpty())
        result.trueObliquity = -result.trueObliquity;

    for (const QString &line : result.output.split(QLatin1Char('\n'))) {
        const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        bool ok = false;
        const double value = line.mid(comma + 1).trimmed().toDouble(&ok);
        if (ok)
            result.values.insert(line.left(comma).trimmed(), value);
    }
    return result.values.contains(QStringLiteral("Ascendant"));
}

void TestSwetest::compare(const QJsonObject &chart, const SwetestResult &swe)
{
    QVERIFY2(!chart.isEmpty(), "velmora-cli gave no chart");
    QVERIFY2(qAbs(chart.value(QStringLiteral("jd")).toDouble() - swe.jd) <= JD_TOLERANCE,
             qPrintable(QStringLiteral("jd %1, swetest %2")
                            .arg(chart.value(QStringLiteral("jd")).toDouble(), 0, 'f', 9)
                            .arg(swe.jd, 0, 'f', 9)));
    QVERIFY(qAbs(chart.value(QStringLiteral("deltaT")).toDouble() * 86400.0 - swe.deltaTSeconds) <= DELTA_T_TOLERANCE);
    QVERIFY(qAbs(chart.value(QStringLiteral("obliquity")).toDouble() - swe.trueObliquity) <= DEGREE_TOLERANCE);

    auto check = [&](const QString &what, double ours, const QString &label) {
        QVERIFY2(swe.values.contains(label), qPrintable(QStringLiteral("swetest printed no %1").arg(label)));
        const double diff = angleDiff(ours, swe.values.value(label));
        QVERIFY2(diff <= DEGREE_TOLERANCE, qPrintable(QStringLiteral("%1: %2, swetest %3 (difference %4)")
                                                          .arg(what)
                                                          .arg(ours, 0, 'f', 9)
                                                          .arg(swe.values.value(label), 0, 'f', 7)
                                                          .arg(diff, 0, 'g', 3)));
    };

    const QJsonArray bodies = chart.value(QStringLiteral("bodies")).toArray();
    QCOMPARE(bodies.size(), 17);
    for (int i = 0; i < 17; ++i) {
        check(QStringLiteral("body %1").arg(i), bodies.at(i).toObject().value(QStringLiteral("longitude")).toDouble(),
              QLatin1String(SWETEST_BODIES[i]));
        if (QTest::currentTestFailed())
            return;
    }
    const QJsonArray cusps = chart.value(QStringLiteral("cusps")).toArray();
    QCOMPARE(cusps.size(), 12);
    for (int h = 0; h < 12; ++h) {
        check(QStringLiteral("cusp %1").arg(h + 1), cusps.at(h).toDouble(), QStringLiteral("house %1").arg(h + 1, 2));
        if (QTest::currentTestFailed())
            return;
    }
    check(QStringLiteral("ASC"), chart.value(QStringLiteral("asc")).toDouble(), QStringLiteral("Ascendant"));
    check(QStringLiteral("MC"), chart.value(QStringLiteral("mc")).toDouble(), QStringLiteral("MC"));
    check(QStringLiteral("RAMC"), chart.value(QStringLiteral("ramc")).toDouble(), QStringLiteral("ARMC"));
    check(QStringLiteral("sidereal time"), chart.value(QStringLiteral("siderealTime")).toDouble(),
          QStringLiteral("ARMC"));
}

void TestSwetest::compareBodies(const QJsonObject &chart, const SwetestResult &swe)
{
    const QJsonArray bodies = chart.value(QStringLiteral("bodies")).toArray();
    QCOMPARE(bodies.size(), 17);
    for (int i = 0; i < 17; ++i) {
        const double ours = bodies.at(i).toObject().value(QStringLiteral("longitude")).toDouble();
        const QString label = QLatin1String(SWETEST_BODIES[i]);
        QVERIFY2(swe.values.contains(label), qPrintable(label));
        QVERIFY2(angleDiff(ours, swe.values.value(label)) <= DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("body %1: %2, swetest %3")
                                .arg(i)
                                .arg(ours, 0, 'f', 9)
                                .arg(swe.values.value(label), 0, 'f', 7)));
    }
}

void TestSwetest::techniques_data()
{
    // Universal times by hand: Einstein 1879-03-14 11:30 at UTC+1 = 10:30 UT.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("jd");  // moment of the bodies; 0: take the one velmora-cli reports
    QTest::addColumn<double>("lon"); // place of the houses
    QTest::addColumn<double>("lat");
    QTest::addColumn<bool>("houses"); // compare the cusps as well
    const QStringList einstein{"--date", "1879-03-14", "--time", "11:30", "--zone",
                               "1",      "--lon",      "9.99",   "--lat", "48.4"};
    const double birth = QDate(1879, 3, 14).toJulianDay() - 0.5 + 10.5 / 24.0;
    const double target = QDate(1909, 3, 14).toJulianDay() - 0.5 + 11.0 / 24.0; // 12:00 at UTC+1
    QTest::newRow("progression 30 years on: bodies of the progressed moment")
        << einstein + QStringList{"--technique", "progression", "--target", "1909-03-14"}
        << birth + (target - birth) / 365.242199 << 9.99 << 48.4 << false;
    // 1995-07-05 09:00 at UTC+12 and 1995-07-03 18:00 at UTC-11: both 1995-07-04, 21:00 and 05:00 UT.
    QTest::newRow("Davison across the date line")
        << QStringList{"--date",         "1995-07-05", "--time",         "09:00",    "--zone",         "12",
                       "--lon",          "178.4419",   "--lat",          "-18.1416", "--technique",    "davison",
                       "--partner-date", "1995-07-03", "--partner-time", "18:00",    "--partner-zone", "-11",
                       "--partner-lon",  "-171.7514",  "--partner-lat",  "-13.8333"}
        << QDate(1995, 7, 4).toJulianDay() - 0.5 + 13.0 / 24.0 << -176.65475 << -15.98745 << true;
    QTest::newRow("solar return 1905 in Bern")
        << einstein + QStringList{"--technique", "solar-return", "--year", "1905",          "--return-lon",
                                  "7.4474",      "--return-lat", "46.948", "--return-zone", "1"}
        << 0.0 << 7.4474 << 46.948 << true;
    QTest::newRow("birth relocated to New York: same moment, other houses")
        << einstein + QStringList{"--technique", "relocation", "--relocate-lon", "-74.006", "--relocate-lat", "40.7128"}
        << birth << -74.006 << 40.7128 << true;
    QTest::newRow("birth relocated south and east of the date line, with a zone")
        << einstein + QStringList{"--technique",    "relocation", "--relocate-lon",  "178.4419",
                                  "--relocate-lat", "-18.1416",   "--relocate-zone", "12"}
        << birth << 178.4419 << -18.1416 << true;
}

void TestSwetest::techniques()
{
    QFETCH(QStringList, args);
    QFETCH(double, jd);
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(bool, houses);
    const QJsonObject chart = runCli(args, 1);
    QVERIFY(!chart.isEmpty());
    const double reported = chart.value(QStringLiteral("technique")).toObject().value(QStringLiteral("jd")).toDouble();
    if (jd == 0.0)
        jd = reported;
    QVERIFY2(qAbs(reported - jd) <= JD_TOLERANCE, qPrintable(QString::number(reported - jd)));
    SwetestResult swe;
    QVERIFY2(runSwetest(jd, lon, lat, 'P', swe), qPrintable(swe.output));
    if (houses)
        compare(chart, swe);
    else
        compareBodies(chart, swe);
}

void TestSwetest::positionsAcrossRange_data()
{
    // Zone and summer time 0: the clock time is universal time.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");

    QTest::newRow("1200, Gregorian calendar, Ulm") << QDate(1200, 1, 1) << QTime(12, 0) << 10.0 << 48.4;
    QTest::newRow("1582 first Gregorian day, Rome") << QDate(1582, 10, 15) << QTime(6, 30) << 12.4964 << 41.9028;
    QTest::newRow("1750 southern hemisphere, Sydney") << QDate(1750, 6, 21) << QTime(3, 0) << 151.2093 << -33.8688;
    QTest::newRow("1900 west of Greenwich, New York") << QDate(1900, 3, 1) << QTime(0, 0) << -74.006 << 40.7128;
    QTest::newRow("J2000, Greenwich") << QDate(2000, 1, 1) << QTime(12, 0) << 0.0 << 51.4769;
    QTest::newRow("2100 last minute, Buenos Aires") << QDate(2100, 12, 31) << QTime(23, 59) << -58.3816 << -34.6037;
    QTest::newRow("2400, Tokyo") << QDate(2400, 1, 1) << QTime(12, 0) << 139.6917 << 35.6895;
}

void TestSwetest::positionsAcrossRange()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, lon);
    QFETCH(double, lat);

    const QJsonObject chart = runCli({QStringLiteral("--date"), date.toString(Qt::ISODate), QStringLiteral("--time"),
                                      time.toString(QStringLiteral("HH:mm")), QStringLiteral("--zone"),
                                      QStringLiteral("0"), QStringLiteral("--lon"), QString::number(lon, 'f', 6),
                                      QStringLiteral("--lat"), QString::number(lat, 'f', 6)},
                                     1);
    SwetestResult swe;
    QVERIFY2(runSwetest(date, time, lon, lat, 'P', swe), qPrintable(swe.output));
    compare(chart, swe);
}

void TestSwetest::houseSystems_data()
{
    QTest::addColumn<int>("code");
    const char *const names[14] = {"0 Koch",          "1 Placidus",    "2 equal from ASC",  "3 equal from MC",
                                   "4 whole signs",   "5 topocentric", "6 Campanus",        "7 meridian",
                                   "8 Regiomontanus", "9 Porphyry",    "10 Porphyry (new)", "11 Morinus",
                                   "12 Alcabitius",   "13 no houses"};
    for (int code = 0; code < 14; ++code)
        QTest::newRow(names[code]) << code;
}

void TestSwetest::houseSystems()
{
    QFETCH(int, code);
    // Vienna, a weekday afternoon in 1987, universal time.
    const QDate date(1987, 5, 15);
    const QTime time(14, 20);
    const double lon = 16.3738, lat = 48.2082;
    const QJsonObject chart =
        runCli({QStringLiteral("--date=1987-05-15"), QStringLiteral("--time=14:20"), QStringLiteral("--zone=0"),
                QStringLiteral("--lon=16.3738"), QStringLiteral("--lat=48.2082")},
               code);
    QCOMPARE(chart.value(QStringLiteral("houseSystem")).toInt(), code);
    SwetestResult swe;
    QVERIFY2(runSwetest(date, time, lon, lat, HOUSE_LETTERS[code], swe), qPrintable(swe.output));
    compare(chart, swe);
}

void TestSwetest::localTimeToUniversal_data()
{
    QTest::addColumn<QString>("localDate");
    QTest::addColumn<QString>("localTime");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("dst");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<QDate>("utDate");
    QTest::addColumn<QTime>("utTime");

    // Universal time worked out by hand: clock time minus zone minus summer time.
    QTest::newRow("negative zone, UT on the next day (New York)")
        << "2000-01-01"
        << "20:30"
        << "-5"
        << "0" << -74.006 << 40.7128 << QDate(2000, 1, 2) << QTime(1, 30);
    QTest::newRow("fractional zone, UT on the previous day (Delhi)")
        << "1990-06-15"
        << "03:15"
        << "5.5"
        << "0" << 77.209 << 28.6139 << QDate(1990, 6, 14) << QTime(21, 45);
    QTest::newRow("summer time, UT on the previous day (Berlin)")
        << "1985-07-20"
        << "01:00"
        << "1"
        << "1" << 13.405 << 52.52 << QDate(1985, 7, 19) << QTime(23, 0);
    QTest::newRow("negative fractional zone with summer time (St. John's)")
        << "1975-08-01"
        << "22:45"
        << "-3.5"
        << "1" << -52.7126 << 47.5615 << QDate(1975, 8, 2) << QTime(1, 15);
    QTest::newRow("quarter-hour zone (Kathmandu)") << "2015-04-25"
                                                   << "11:56"
                                                   << "5.75"
                                                   << "0" << 85.324 << 27.7172 << QDate(2015, 4, 25) << QTime(6, 11);
    QTest::newRow("new year's night rolls back a year (Vienna)")
        << "2000-01-01"
        << "00:30"
        << "1"
        << "0" << 16.3738 << 48.2082 << QDate(1999, 12, 31) << QTime(23, 30);
    QTest::newRow("leap day rolls into March (Honolulu)")
        << "2024-02-29"
        << "23:00"
        << "-10"
        << "0" << -157.8583 << 21.3069 << QDate(2024, 3, 1) << QTime(9, 0);
    QTest::newRow("zone 12.75 with summer time, south and west (Chatham Islands)")
        << "2010-01-01"
        << "05:00"
        << "12.75"
        << "1" << -176.56 << -43.95 << QDate(2009, 12, 31) << QTime(15, 15);
}

void TestSwetest::localTimeToUniversal()
{
    QFETCH(QString, localDate);
    QFETCH(QString, localTime);
    QFETCH(QString, zone);
    QFETCH(QString, dst);
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(QDate, utDate);
    QFETCH(QTime, utTime);

    // Negative values follow their option as the next argument.
    const QJsonObject chart =
        runCli({QStringLiteral("--date"), localDate, QStringLiteral("--time"), localTime, QStringLiteral("--zone"),
                zone, QStringLiteral("--dst"), dst, QStringLiteral("--lon"), QString::number(lon, 'f', 6),
                QStringLiteral("--lat"), QString::number(lat, 'f', 6)},
               1);
    SwetestResult swe;
    QVERIFY2(runSwetest(utDate, utTime, lon, lat, 'P', swe), qPrintable(swe.output));
    compare(chart, swe);
}

QTEST_GUILESS_MAIN(TestSwetest)
#include "tst_swetest.moc"
