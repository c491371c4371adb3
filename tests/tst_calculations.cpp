#include "AspectRules.h"
#include "Calculations.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <swephexp.h>

using namespace zenta;

class TestCalculations : public QObject
{
    Q_OBJECT

private slots:
    void mod360_data();
    void mod360();
    void minDist_data();
    void minDist();
    void signedAngle_data();
    void signedAngle();
    void separation_data();
    void separation();
    void getZeichen_data();
    void getZeichen();
    void checkAspekt_data();
    void checkAspekt();
    void decimalToTime_data();
    void decimalToTime();
    void timeToDecimal();
    void degToZeichenString_data();
    void degToZeichenString();
    void hostileAngles_data();
    void hostileAngles();
    void applyingOrSeparating_data();
    void applyingOrSeparating();
    void stepClock_data();
    void stepClock();
    void stepClockRefusesInvalidInput();
};

void TestCalculations::mod360_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("720") << 720.0 << 0.0;
    QTest::newRow("-0.5") << -0.5 << 359.5;
    QTest::newRow("1080.5") << 1080.5 << 0.5;
    QTest::newRow("in range") << 123.25 << 123.25;
    QTest::newRow("-725") << -725.0 << 355.0;
    // x + 360 rounds to exactly 360 for these; the result must stay below 360.
    QTest::newRow("tiny negative") << -1e-20 << 0.0;
    QTest::newRow("smallest negative double") << -4.9e-324 << 0.0;
    QTest::newRow("negative below half an ulp of 360") << -2e-14 << 0.0;
    QTest::newRow("negative zero") << -0.0 << 0.0;
    QTest::newRow("a hair below a full turn") << 359.9999999 << 359.9999999;
}

void TestCalculations::mod360()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    const double r = Calculations::mod360(x);
    QCOMPARE(r, expected);
    QVERIFY(r >= 0.0 && r < 360.0);
    QVERIFY(!std::signbit(r));
}

void TestCalculations::minDist_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("backwards over 0") << 10.0 << 350.0 << -20.0;
    QTest::newRow("forwards over 0") << 350.0 << 10.0 << 20.0;
    QTest::newRow("540 reduces to 180") << 0.0 << 540.0 << 180.0;
    QTest::newRow("180 stays 180") << 0.0 << 180.0 << 180.0;
    QTest::newRow("exactly opposite from above is +180") << 180.0 << 0.0 << 180.0;
    QTest::newRow("several turns") << 0.0 << -1000.0 << 80.0;
    QTest::newRow("a million turns ahead") << 0.0 << 360000010.0 << 10.0;
    QTest::newRow("a million turns behind") << 0.0 << -360000010.0 << -10.0;
}

void TestCalculations::minDist()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QCOMPARE(Calculations::minDist(a, b), expected);
}

void TestCalculations::signedAngle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("exactly 180") << 180.0 << 180.0;
    QTest::newRow("exactly -180 is +180") << -180.0 << 180.0;
    QTest::newRow("a hair past 180") << 180.0000001 << 180.0000001 - 360.0;
    QTest::newRow("a hair below a full turn") << 359.9999999 << 359.9999999 - 360.0;
    QTest::newRow("360") << 360.0 << 0.0;
    QTest::newRow("negative zero") << -0.0 << 0.0;
    QTest::newRow("540") << 540.0 << 180.0;
    QTest::newRow("-540") << -540.0 << 180.0;
    QTest::newRow("-190") << -190.0 << 170.0;
    QTest::newRow("many turns") << 3600000190.0 << -170.0;
}

void TestCalculations::signedAngle()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    const double r = Calculations::signedAngle(x);
    QCOMPARE(r, expected);
    QVERIFY(r > -180.0 && r <= 180.0);
    // The same turn as mod360 gives.
    QCOMPARE(Calculations::mod360(r), Calculations::mod360(x));
}

void TestCalculations::separation_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("over 0") << 359.9999999 << 0.0 << 360.0 - 359.9999999;
    QTest::newRow("exactly opposite") << 0.0 << 180.0 << 180.0;
    QTest::newRow("exactly opposite, other order") << 180.0 << 0.0 << 180.0;
    QTest::newRow("backwards") << 10.0 << 350.0 << 20.0;
    QTest::newRow("negative zero") << -0.0 << 0.0 << 0.0;
    QTest::newRow("unreduced") << 720.0 << -90.0 << 90.0;
}

void TestCalculations::separation()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QCOMPARE(Calculations::separation(a, b), expected);
    QCOMPARE(Calculations::separation(b, a), expected);
}

void TestCalculations::getZeichen_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("sign");
    QTest::newRow("359.9999 is Pisces") << 359.9999 << 11;
    QTest::newRow("360 is Aries") << 360.0 << 0;
    QTest::newRow("-15 is Pisces") << -15.0 << 11;
    QTest::newRow("30 starts Taurus") << 30.0 << 1;
    QTest::newRow("29.9999999 is Aries") << 29.9999999 << 0;
    QTest::newRow("tiny negative is Aries, not 12") << -1e-20 << 0;
    QTest::newRow("359.9999999 is Pisces") << 359.9999999 << 11;
    QTest::newRow("negative zero is Aries") << -0.0 << 0;
    QTest::newRow("-30 starts Pisces") << -30.0 << 11;
    QTest::newRow("-30.0000001 is Aquarius") << -30.0000001 << 10;
}

void TestCalculations::getZeichen()
{
    QFETCH(double, x);
    QFETCH(int, sign);
    QCOMPARE(Calculations::getZeichen(x), sign);
}

void TestCalculations::checkAspekt_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("orb");
    QTest::addColumn<bool>("result");
    QTest::addColumn<double>("distance");

    QTest::newRow("exact trine, orb 0") << 10.0 << 130.0 << 120 << 0.0 << true << 120.0;
    QTest::newRow("orb limit is inclusive") << 0.0 << 92.5 << 90 << 2.5 << true << 92.5;
    QTest::newRow("just outside the orb") << 0.0 << 92.5001 << 90 << 2.5 << false << 92.5001;
    QTest::newRow("over 0 degrees") << 350.0 << 10.0 << 0 << 25.0 << true << 20.0;
    QTest::newRow("symmetric") << 10.0 << 350.0 << 0 << 25.0 << true << 20.0;
    QTest::newRow("opposition") << 5.0 << 184.0 << 180 << 1.0 << true << 179.0;
    QTest::newRow("distance stored on failure") << 0.0 << 45.0 << 0 << 8.0 << false << 45.0;
}

void TestCalculations::checkAspekt()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, angle);
    QFETCH(double, orb);
    QFETCH(bool, result);
    QFETCH(double, distance);
    double d = -1.0;
    QCOMPARE(Calculations::checkAspekt(a, b, angle, orb, d), result);
    QCOMPARE(d, distance);
}

void TestCalculations::decimalToTime_data()
{
    QTest::addColumn<double>("decimal");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::newRow("14.999 rounds up to 15:00") << 14.999 << 15 << 0;
    QTest::newRow("14.5 is 14:30") << 14.5 << 14 << 30;
    QTest::newRow("no wrap at 24") << 23.999 << 24 << 0;
    QTest::newRow("nearest minute") << 8.2583 << 8 << 15;
}

void TestCalculations::decimalToTime()
{
    QFETCH(double, decimal);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    short h = -1;
    short m = -1;
    Calculations::decimalToTime(decimal, h, m);
    QCOMPARE(int(h), hours);
    QCOMPARE(int(m), minutes);
}

void TestCalculations::timeToDecimal()
{
    QCOMPARE(Calculations::timeToDecimal(14, 30), 14.5);
    QCOMPARE(Calculations::timeToDecimal(0, 45), 0.75);
}

void TestCalculations::degToZeichenString_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("95.5 without seconds") << 95.5 << false << QStringLiteral("05°30'");
    QTest::newRow("truncated, never 30") << 29.99999 << true << QStringLiteral("29°59'59\"");
    QTest::newRow("zero padded") << 33.1191666667 << true << QStringLiteral("03°07'09\"");
    QTest::newRow("negative reduces first") << -0.5 << false << QStringLiteral("29°30'");
}

void TestCalculations::degToZeichenString()
{
    QFETCH(double, x);
    QFETCH(bool, seconds);
    QFETCH(QString, text);
    QCOMPARE(Calculations::degToZeichenString(x, seconds), text);
}

// Values a damaged person record can carry. Each function answers at once
// (a reduction by repeated subtraction would run for ever on 1e308) with a
// value in its range, or NaN where there is no angle at all.
void TestCalculations::hostileAngles_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("1e308") << 1e308;
    QTest::newRow("-1e308") << -1e308;
    QTest::newRow("1e20") << 1e20;
    QTest::newRow("largest double") << std::numeric_limits<double>::max();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TestCalculations::hostileAngles()
{
    QFETCH(double, value);
    const double m = Calculations::mod360(value);
    QVERIFY2(m >= 0.0 && m < 360.0, qPrintable(QString::number(m)));
    const int sign = Calculations::getZeichen(value);
    QVERIFY(sign >= 0 && sign < 12);
    const double d = Calculations::minDist(0.0, value);
    QVERIFY2(std::isnan(d) || (d >= -180.0 && d <= 180.0), qPrintable(QString::number(d)));
    double distance = -1.0;
    const bool aspect = Calculations::checkAspekt(value, 10.0, 0, 1.0, distance);
    QVERIFY(std::isnan(distance) || (distance >= 0.0 && distance <= 180.0));
    if (std::isnan(distance))
        QVERIFY(!aspect);
    short hours = -1, minutes = -1;
    Calculations::decimalToTime(value, hours, minutes);
    QCOMPARE(hours, short(0));
    QCOMPARE(minutes, short(0));
    QVERIFY(!Calculations::degToZeichenString(value, true).isEmpty());
}

void TestCalculations::applyingOrSeparating_data()
{
    // Positions and daily motions (degrees per day) worked out by hand: does
    // the distance from the exact angle shrink at this moment?
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("speedA");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("speedB");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("applying");

    // The Moon (13.2 degrees a day) towards a still point: applying however
    // close it is, including orbs it covers in far less than a tenth of a day.
    for (double orb : {0.05, 0.1, 0.2, 0.3, 0.45, 0.6}) {
        const QByteArray o = QByteArray::number(orb);
        QTest::newRow("Moon " + o + " before conjunction") << 100.0 - orb << 13.2 << 100.0 << 0.0 << 0 << true;
        QTest::newRow("Moon " + o + " past conjunction") << 100.0 + orb << 13.2 << 100.0 << 0.0 << 0 << false;
        QTest::newRow("Moon " + o + " before square") << 190.0 - orb << 13.2 << 100.0 << 0.0 << 90 << true;
        QTest::newRow("Moon " + o + " past square") << 190.0 + orb << 13.2 << 100.0 << 0.0 << 90 << false;
        QTest::newRow("Moon " + o + " before waning square") << 10.0 - orb << 13.2 << 100.0 << 0.0 << 90 << true;
        QTest::newRow("Moon " + o + " before opposition") << 280.0 - orb << 13.2 << 100.0 << 0.0 << 180 << true;
        QTest::newRow("Moon " + o + " past opposition") << 280.0 + orb << 13.2 << 100.0 << 0.0 << 180 << false;
        // The Sun is slower: the Moon catches up with the moving Sun as well.
        QTest::newRow("Moon " + o + " before new Moon") << 50.0 - orb << 13.2 << 50.0 << 0.98 << 0 << true;
    }
    QTest::newRow("wide trine closing") << 215.0 << 1.0 << 100.0 << 0.0 << 120 << true;
    QTest::newRow("wide trine opening") << 225.0 << 1.0 << 100.0 << 0.0 << 120 << false;
    // Across 0 degrees of the zodiac.
    QTest::newRow("conjunction across Aries 0") << 359.8 << 13.2 << 0.1 << 0.0 << 0 << true;
    QTest::newRow("sextile across Aries 0") << 300.2 << 13.2 << 0.1 << 0.0 << 60 << false;
    // A retrograde body runs the other way: behind the exact point it opens,
    // beyond it it closes.
    QTest::newRow("retrograde before conjunction") << 99.7 << -0.8 << 100.0 << 0.0 << 0 << false;
    QTest::newRow("retrograde past conjunction") << 100.3 << -0.8 << 100.0 << 0.0 << 0 << true;
    QTest::newRow("retrograde into square") << 190.2 << -0.8 << 100.0 << 0.0 << 90 << true;
    QTest::newRow("retrograde other body closes") << 100.2 << 0.0 << 100.0 << 0.5 << 0 << true;
    // Both direct, the faster one ahead: the gap widens.
    QTest::newRow("faster body ahead") << 100.3 << 1.2 << 100.0 << 1.0 << 0 << false;
    // A station moves neither way: not applying. So is an exact aspect.
    QTest::newRow("station") << 100.3 << 0.0 << 100.0 << 0.0 << 0 << false;
    QTest::newRow("both at the same speed") << 189.7 << 1.0 << 100.0 << 1.0 << 90 << false;
    QTest::newRow("station of one, the other closes") << 190.3 << 0.0 << 100.0 << 0.5 << 90 << true;
    QTest::newRow("exact") << 190.0 << 13.2 << 100.0 << 0.0 << 90 << false;
}

void TestCalculations::applyingOrSeparating()
{
    QFETCH(double, a);
    QFETCH(double, speedA);
    QFETCH(double, b);
    QFETCH(double, speedB);
    QFETCH(int, angle);
    QFETCH(bool, applying);
    QCOMPARE(AspectRules::applying(a, speedA, b, speedB, angle), applying);
    // The pair read the other way round is the same aspect.
    QCOMPARE(AspectRules::applying(b, speedB, a, speedA, angle), applying);
    QVERIFY(qAbs(std::fabs(AspectRules::deviation(a, b, angle)) - AspectRules::orb(a, b, angle)) < 1e-9);
}

namespace {
ClockFields clockOf(int year, int month, int day, int hour, int minute)
{
    ClockFields clock;
    clock.year = year;
    clock.month = month;
    clock.day = day;
    clock.hour = hour;
    clock.minute = minute;
    return clock;
}

// Julian day of a clock from the library itself, in the Gregorian calendar.
double libraryJd(const ClockFields &c)
{
    return swe_julday(c.year, c.month, c.day, c.hour + c.minute / 60.0, SE_GREG_CAL);
}
} // namespace

Q_DECLARE_METATYPE(zenta::ClockUnit)

void TestCalculations::stepClock_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<ClockUnit>("unit");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected"); // yyyy-MM-dd hh:mm
    // Each carrying row is also checked against the library's Julian days:
    // a minute, hour or day step moves the moment by exactly that much.

    QTest::newRow("minute 59 up carries into the hour")
        << 2024 << 3 << 10 << 12 << 59 << ClockUnit::Minute << 1 << "2024-03-10 13:00";
    QTest::newRow("minute 0 down borrows from the hour")
        << 2024 << 3 << 10 << 13 << 0 << ClockUnit::Minute << -1 << "2024-03-10 12:59";
    QTest::newRow("last minute of the year up")
        << 1999 << 12 << 31 << 23 << 59 << ClockUnit::Minute << 1 << "2000-01-01 00:00";
    QTest::newRow("first minute of the year down")
        << 2000 << 1 << 1 << 0 << 0 << ClockUnit::Minute << -1 << "1999-12-31 23:59";
    QTest::newRow("hour 23 up carries into the day")
        << 2024 << 1 << 31 << 23 << 15 << ClockUnit::Hour << 1 << "2024-02-01 00:15";
    QTest::newRow("hour 0 down across a month end")
        << 2024 << 3 << 1 << 0 << 15 << ClockUnit::Hour << -1 << "2024-02-29 23:15";
    QTest::newRow("day after 28 February of a leap year")
        << 2024 << 2 << 28 << 6 << 0 << ClockUnit::Day << 1 << "2024-02-29 06:00";
    QTest::newRow("day after 28 February of a common year")
        << 2023 << 2 << 28 << 6 << 0 << ClockUnit::Day << 1 << "2023-03-01 06:00";
    QTest::newRow("1900 is no leap year") << 1900 << 3 << 1 << 6 << 0 << ClockUnit::Day << -1 << "1900-02-28 06:00";
    QTest::newRow("2000 is a leap year") << 2000 << 3 << 1 << 6 << 0 << ClockUnit::Day << -1 << "2000-02-29 06:00";
    QTest::newRow("day 31 up carries into the month")
        << 2024 << 1 << 31 << 8 << 0 << ClockUnit::Day << 1 << "2024-02-01 08:00";
    QTest::newRow("day 1 down borrows from the year")
        << 2024 << 1 << 1 << 8 << 0 << ClockUnit::Day << -1 << "2023-12-31 08:00";
    QTest::newRow("many days at once") << 2024 << 1 << 1 << 0 << 0 << ClockUnit::Day << 366 << "2025-01-01 00:00";
    // Stored dates are Gregorian throughout: the calendar change leaves no
    // gap of ten days, and 1500 (a Julian leap year) has no 29 February.
    QTest::newRow("across 4 October 1582") << 1582 << 10 << 4 << 12 << 0 << ClockUnit::Day << 1 << "1582-10-05 12:00";
    QTest::newRow("back across 15 October 1582")
        << 1582 << 10 << 15 << 12 << 0 << ClockUnit::Day << -1 << "1582-10-14 12:00";
    QTest::newRow("1500 no leap day in the Gregorian calendar")
        << 1500 << 2 << 28 << 12 << 0 << ClockUnit::Day << 1 << "1500-03-01 12:00";

    // Month and year steps: no fixed length, so no Julian-day check.
    QTest::newRow("month 12 up carries into the year")
        << 2024 << 12 << 5 << 10 << 0 << ClockUnit::Month << 1 << "2025-01-05 10:00";
    QTest::newRow("month 1 down borrows from the year")
        << 2025 << 1 << 5 << 10 << 0 << ClockUnit::Month << -1 << "2024-12-05 10:00";
    QTest::newRow("31 January plus a month in a leap year")
        << 2024 << 1 << 31 << 10 << 0 << ClockUnit::Month << 1 << "2024-02-29 10:00";
    QTest::newRow("31 March minus a month in a common year")
        << 2023 << 3 << 31 << 10 << 0 << ClockUnit::Month << -1 << "2023-02-28 10:00";
    QTest::newRow("thirteen months back")
        << 2024 << 1 << 15 << 10 << 0 << ClockUnit::Month << -13 << "2022-12-15 10:00";
    QTest::newRow("29 February plus a year")
        << 2024 << 2 << 29 << 10 << 0 << ClockUnit::Year << 1 << "2025-02-28 10:00";
    QTest::newRow("29 February plus four years")
        << 2024 << 2 << 29 << 10 << 0 << ClockUnit::Year << 4 << "2028-02-29 10:00";
    QTest::newRow("year back across the calendar change")
        << 1583 << 6 << 1 << 10 << 0 << ClockUnit::Year << -1 << "1582-06-01 10:00";
}

void TestCalculations::stepClock()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(ClockUnit, unit);
    QFETCH(int, steps);
    QFETCH(QString, expected);

    const ClockFields start = clockOf(year, month, day, hour, minute);
    ClockFields clock = start;
    QVERIFY(Calculations::stepClock(clock, unit, steps));
    const QString text = QStringLiteral("%1-%2-%3 %4:%5")
                             .arg(clock.year, 4, 10, QLatin1Char('0'))
                             .arg(clock.month, 2, 10, QLatin1Char('0'))
                             .arg(clock.day, 2, 10, QLatin1Char('0'))
                             .arg(clock.hour, 2, 10, QLatin1Char('0'))
                             .arg(clock.minute, 2, 10, QLatin1Char('0'));
    QCOMPARE(text, expected);

    const double minutes = unit == ClockUnit::Minute ? 1.0 : unit == ClockUnit::Hour ? 60.0 : 1440.0;
    if (unit != ClockUnit::Month && unit != ClockUnit::Year)
        QVERIFY(std::fabs(libraryJd(clock) - libraryJd(start) - steps * minutes / 1440.0) < 1e-9);

    // Stepping back returns to the start whenever no day was cut short.
    if (unit != ClockUnit::Month && unit != ClockUnit::Year) {
        QVERIFY(Calculations::stepClock(clock, unit, -steps));
        QCOMPARE(clock.year, year);
        QCOMPARE(clock.month, month);
        QCOMPARE(clock.day, day);
        QCOMPARE(clock.hour, hour);
        QCOMPARE(clock.minute, minute);
    }
}

void TestCalculations::stepClockRefusesInvalidInput()
{
    // A typed 31 February or a minute of 60 is no moment to step from.
    for (const ClockFields &invalid :
         {clockOf(2023, 2, 29, 10, 0), clockOf(2024, 2, 31, 10, 0), clockOf(2024, 13, 1, 10, 0),
          clockOf(2024, 1, 1, 24, 0), clockOf(2024, 1, 1, 10, 60), clockOf(2024, 4, 0, 10, 0)}) {
        ClockFields clock = invalid;
        QVERIFY(!Calculations::stepClock(clock, ClockUnit::Minute, 1));
        QCOMPARE(clock.day, invalid.day);
        QCOMPARE(clock.minute, invalid.minute);
    }
}

QTEST_GUILESS_MAIN(TestCalculations)
#include "tst_calculations.moc"
