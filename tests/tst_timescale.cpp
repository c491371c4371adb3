// Clock, universal time and Julian day. Every expected Julian day comes from
// outside the program: swetest 2.10 ("swetest -b<date>[greg|jul] -ut<time>
// -p0 -fJ") for calendar dates, Python's zoneinfo (3.11, system tzdata) for
// local clocks and their offsets.

#include "RadixFix.h"
#include "TimeScale.h"

#include <QTimeZone>
#include <QtTest>
#include <cmath>

using namespace zenta;

namespace {

// swetest prints five decimals and zoneinfo gives the exact second; a
// millisecond is far below both and far above the double's rounding.
constexpr double JD_TOLERANCE = 1.0 / 86400000.0;
constexpr double HOURS_TOLERANCE = 1e-6;

bool nearJd(double a, double b, double tolerance = JD_TOLERANCE)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class TestTimeScale : public QObject
{
    Q_OBJECT

private slots:
    void julianDay_data();
    void julianDay();
    void localClock_data();
    void localClock();
    void birthMoment();
    void dateTime_data();
    void dateTime();
    void isoText_data();
    void isoText();
    void isoTextDateAsQtCountsIt_data();
    void isoTextDateAsQtCountsIt();
};

void TestTimeScale::julianDay_data()
{
    QTest::addColumn<bool>("julianCalendar"); // the date is written in the Julian calendar
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("expected");

    QTest::newRow("J2000 noon") << false << 2000 << 1 << 1 << 12.0 << 2451545.0;
    QTest::newRow("1945-06-15 noon") << false << 1945 << 6 << 15 << 12.0 << 2431622.0;
    QTest::newRow("first Gregorian day 1582-10-15") << false << 1582 << 10 << 15 << 0.0 << 2299160.5;
    QTest::newRow("last Julian day 1582-10-04") << true << 1582 << 10 << 4 << 0.0 << 2299159.5;
    QTest::newRow("Julian 1500-02-20 is Gregorian 1500-03-01") << true << 1500 << 2 << 20 << 0.0 << 2268982.5;
    QTest::newRow("Julian leap day 1500-02-29") << true << 1500 << 2 << 29 << 0.0 << 2268991.5;
    QTest::newRow("1900 is no Gregorian leap year") << false << 1900 << 3 << 1 << 0.0 << 2415079.5;
    QTest::newRow("leap day 2000, 06:00") << false << 2000 << 2 << 29 << 6.0 << 2451603.75;
    QTest::newRow("proleptic Gregorian year -100") << false << -100 << 1 << 1 << 0.0 << 1684535.5;
    QTest::newRow("proleptic Gregorian year -500, 18:00") << false << -500 << 1 << 1 << 18.0 << 1538439.25;
    QTest::newRow("seconds before midnight 1899-12-31 23:20:02")
        << false << 1899 << 12 << 31 << 23.0 + 20.0 / 60.0 + 2.0 / 3600.0 << 2415020.47225;
}

void TestTimeScale::julianDay()
{
    QFETCH(bool, julianCalendar);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(double, hours);
    QFETCH(double, expected);

    int y = year, m = month, d = day;
    if (julianCalendar) {
        const QDate gregorian = CalendarConversion::julianToGregorian(year, month, day);
        QVERIFY(gregorian.isValid());
        y = gregorian.year();
        m = gregorian.month();
        d = gregorian.day();
    }
    const double jd = TimeScale::julianDay(y, m, d, hours);
    // swetest prints five decimals.
    QVERIFY2(nearJd(jd, expected, 0.5e-5), qPrintable(QString::number(jd, 'f', 8)));

    // Back to the same date and hours, years counted astronomically.
    int by = 0, bm = 0, bd = 0;
    double bh = -1.0;
    TimeScale::fromJulianDay(jd, by, bm, bd, bh);
    QCOMPARE(QList<int>({by, bm, bd}), QList<int>({y, m, d}));
    QVERIFY2(std::fabs(bh - hours) < HOURS_TOLERANCE, qPrintable(QString::number(bh, 'f', 9)));

    // Hours beyond the day carry into the neighbouring days.
    QVERIFY(nearJd(TimeScale::julianDay(y, m, d, hours + 36.0), jd + 1.5));
    QVERIFY(nearJd(TimeScale::julianDay(y, m, d, hours - 30.0), jd - 1.25));
}

void TestTimeScale::localClock_data()
{
    QTest::addColumn<QDate>("local");
    QTest::addColumn<double>("localHours");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QDate>("utc");
    QTest::addColumn<double>("utcHours");

    // America/New_York, EST: the universal day is the next one.
    QTest::newRow("negative offset, UT after midnight")
        << QDate(1990, 3, 10) << 22.5 << -5.0 << 2447961.6458333335 << QDate(1990, 3, 11) << 3.5;
    // America/St_Johns keeps half hours.
    QTest::newRow("negative half-hour offset at midnight")
        << QDate(2000, 1, 1) << 0.0 << -3.5 << 2451544.6458333335 << QDate(2000, 1, 1) << 3.5;
    // Europe/Berlin before 1893: local mean time of Berlin, +0:53:28.
    QTest::newRow("fractional local mean time")
        << QDate(1890, 6, 1) << 12.0 << 53.0 / 60.0 + 28.0 / 3600.0 << 2411519.9628703706 << QDate(1890, 6, 1)
        << 11.0 + 6.0 / 60.0 + 32.0 / 3600.0;
    // Europe/Berlin summer time: a quarter past midnight is the evening before.
    QTest::newRow("summer time just after midnight")
        << QDate(2021, 7, 1) << 0.25 << 2.0 << 2459396.4270833335 << QDate(2021, 6, 30) << 22.25;
    // Asia/Kolkata, +5:30, across New Year.
    QTest::newRow("half-hour offset across the year")
        << QDate(1980, 1, 1) << 10.0 / 60.0 << 5.5 << 2444239.277777778 << QDate(1979, 12, 31) << 18.0 + 40.0 / 60.0;
}

void TestTimeScale::localClock()
{
    QFETCH(QDate, local);
    QFETCH(double, localHours);
    QFETCH(double, offset);
    QFETCH(double, expected);
    QFETCH(QDate, utc);
    QFETCH(double, utcHours);

    const double jd = TimeScale::localJulianDay(local.year(), local.month(), local.day(), localHours, offset);
    QVERIFY2(nearJd(jd, expected), qPrintable(QString::number(jd, 'f', 9)));

    int y = 0, m = 0, d = 0;
    double hours = -1.0;
    TimeScale::fromJulianDay(jd, y, m, d, hours);
    QCOMPARE(QDate(y, m, d), utc);
    QVERIFY(std::fabs(hours - utcHours) < HOURS_TOLERANCE);

    TimeScale::toLocal(jd, offset, y, m, d, hours);
    QCOMPARE(QDate(y, m, d), local);
    QVERIFY(std::fabs(hours - localHours) < HOURS_TOLERANCE);

    // The stored fields of a birth at that clock give the same moment, and a
    // clock set in the place's standard time reads it back.
    RadixFix fix;
    fix.jahr = qint16(local.year());
    fix.monat = qint16(local.month());
    fix.tag = qint16(local.day());
    fix.zeit = localHours;
    fix.zeitzone = float(offset);
    fix.sommerzeit = offset - double(fix.zeitzone);
    QVERIFY(nearJd(TimeScale::julianDay(fix), jd));
    RadixFix clock;
    TimeScale::setStandardClock(clock, jd, offset);
    QCOMPARE(QDate(clock.jahr, clock.monat, clock.tag), local);
    QVERIFY(std::fabs(clock.zeit - localHours) < HOURS_TOLERANCE);
    QCOMPARE(clock.sommerzeit, 0.0);
}

void TestTimeScale::birthMoment()
{
    // 1 July 2021, 00:15 CEST in Berlin (zoneinfo: 30 June 22:15 UT). A birth
    // keeps zone and summer time apart; a target typed for that person is
    // read in the zone's standard time, without the summer hour.
    RadixFix fix;
    fix.jahr = 2021;
    fix.monat = 7;
    fix.tag = 1;
    fix.zeit = 0.25;
    fix.zeitzone = 1.0f;
    fix.sommerzeit = 1.0;
    QCOMPARE(TimeScale::universalHours(fix), -1.75);
    QVERIFY(nearJd(TimeScale::julianDay(fix), 2459396.4270833335));
    QVERIFY(
        nearJd(TimeScale::standardJulianDay(QDate(2021, 7, 1), QTime(0, 15), fix), 2459396.4270833335 + 1.0 / 24.0));
    QVERIFY(nearJd(TimeScale::standardJulianDay(QDate(2021, 7, 1), QTime(0, 15, 30), fix),
                   2459396.4270833335 + 1.0 / 24.0 + 30.0 / 86400.0));
}

void TestTimeScale::dateTime_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<double>("expected");
    const auto zoned = [](int y, int m, int d, int h, int min, const char *zone) {
        return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(zone));
    };
    QTest::newRow("Berlin, the morning summer time began")
        << zoned(2021, 3, 28, 3, 30, "Europe/Berlin") << 2459301.5625;
    QTest::newRow("St John's, midnight at -3:30") << zoned(2000, 1, 1, 0, 0, "America/St_Johns") << 2451544.6458333335;
    QTest::newRow("New York, UT on the next day")
        << zoned(1990, 3, 10, 22, 30, "America/New_York") << 2447961.6458333335;
    QTest::newRow("UTC with milliseconds")
        << QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0, 250), Qt::UTC) << 2451545.0 + 0.25 / 86400.0;
}

void TestTimeScale::dateTime()
{
    QFETCH(QDateTime, moment);
    QFETCH(double, expected);
    if (!moment.timeZone().isValid() && moment.timeSpec() == Qt::TimeZone)
        QSKIP("The system's tz database lacks this zone");
    const double jd = TimeScale::julianDay(moment);
    QVERIFY2(nearJd(jd, expected), qPrintable(QString::number(jd, 'f', 9)));
    QCOMPARE(TimeScale::toDateTime(jd), moment.toUTC());
    const QDateTime seconds = TimeScale::toDateTimeSeconds(jd);
    QCOMPARE(seconds.timeSpec(), Qt::UTC);
    QVERIFY(std::llabs(seconds.msecsTo(moment)) <= 500);
    QCOMPARE(seconds.time().msec(), 0);
}

void TestTimeScale::isoText_data()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<QString>("text");
    QTest::newRow("J2000") << 2451545.0 << QStringLiteral("2000-01-01T12:00:00Z");
    QTest::newRow("rounds up into the next day") << 2451545.4999999 << QStringLiteral("2000-01-02T00:00:00Z");
    QTest::newRow("leap day, last second") << 2460370.5 - 1.0 / 86400.0 << QStringLiteral("2024-02-29T23:59:59Z");
    QTest::newRow("first Gregorian day") << 2299160.5 << QStringLiteral("1582-10-15T00:00:00Z");
    // ISO 8601 counts years astronomically: year 0 is 1 BC.
    QTest::newRow("year 0") << 1721059.5 << QStringLiteral("0000-01-01T00:00:00Z");
    QTest::newRow("year -100") << 1684535.5 << QStringLiteral("-0100-01-01T00:00:00Z");
}

void TestTimeScale::isoText()
{
    QFETCH(double, jd);
    QFETCH(QString, text);
    QCOMPARE(TimeScale::isoText(jd), text);
}

// The date of the text is counted by arithmetic on the day number; Qt's own
// proleptic Gregorian calendar counts it independently.
void TestTimeScale::isoTextDateAsQtCountsIt_data()
{
    QTest::addColumn<qint64>("firstDay");
    QTest::addColumn<qint64>("lastDay");
    QTest::addColumn<int>("step");
    QTest::newRow("every day 1899-2101") << qint64(2414656) << qint64(2488435) << 1;
    QTest::newRow("years -4712 to 9999") << qint64(0) << qint64(5373484) << 37;
    QTest::newRow("around year 0, every day") << qint64(1720000) << qint64(1723000) << 1;
}

void TestTimeScale::isoTextDateAsQtCountsIt()
{
    QFETCH(qint64, firstDay);
    QFETCH(qint64, lastDay);
    QFETCH(int, step);
    for (qint64 day = firstDay; day <= lastDay; day += step) {
        const QDate date = QDate::fromJulianDay(day);
        const int year = date.year() < 0 ? date.year() + 1 : date.year();
        const QString expected = QStringLiteral("%1%2-%3-%4T06:00:00Z")
                                     .arg(year < 0 ? QStringLiteral("-") : QString())
                                     .arg(std::abs(year), 4, 10, QLatin1Char('0'))
                                     .arg(date.month(), 2, 10, QLatin1Char('0'))
                                     .arg(date.day(), 2, 10, QLatin1Char('0'));
        // Noon of the day number is the Julian day; 6:00 lies 0.25 before it.
        const QString text = TimeScale::isoText(double(day) - 0.25);
        if (text != expected)
            QFAIL(qPrintable(QStringLiteral("day %1: %2, expected %3").arg(day).arg(text, expected)));
    }
}

QTEST_GUILESS_MAIN(TestTimeScale)
#include "tst_timescale.moc"
