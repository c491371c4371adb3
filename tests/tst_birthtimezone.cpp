#include "BirthTimeZone.h"
#include "Calculations.h"
#include "DisplayZone.h"
#include "RadixFix.h"
#include "TimeScale.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <swephexp.h>

#include <cmath>

using namespace zenta;

namespace {

// Offsets are compared in seconds; local mean time is longitude * 240 s and
// carries fractions, whole-second tz offsets must agree exactly.
constexpr double OFFSET_TOLERANCE_S = 0.01;

QString sourceName(OffsetSource s)
{
    switch (s) {
    case OffsetSource::Tz: return QStringLiteral("tz");
    case OffsetSource::Lmt: return QStringLiteral("lmt");
    case OffsetSource::Manual: break;
    }
    return QStringLiteral("manual");
}

struct Expected
{
    double total = 0;
    double standard = 0;
    double summer = 0;
    QString source;
};

void checkOffset(const BirthOffset &got, const Expected &want, const QString &tzId)
{
    QCOMPARE(sourceName(got.source), want.source);
    QCOMPARE(got.tzId, tzId);
    QVERIFY2(std::fabs(got.totalHours() * 3600.0 - want.total) < OFFSET_TOLERANCE_S,
             qPrintable(QStringLiteral("total %1 s, expected %2 s").arg(got.totalHours() * 3600.0).arg(want.total)));
    QVERIFY2(std::fabs(got.zeitzone * 3600.0 - want.standard) < OFFSET_TOLERANCE_S,
             qPrintable(QStringLiteral("zone %1 s, expected %2 s").arg(got.zeitzone * 3600.0).arg(want.standard)));
    QVERIFY2(std::fabs(got.sommerzeit * 3600.0 - want.summer) < OFFSET_TOLERANCE_S,
             qPrintable(QStringLiteral("dst %1 s, expected %2 s").arg(got.sommerzeit * 3600.0).arg(want.summer)));
}

} // namespace

Q_DECLARE_METATYPE(Expected)

class TestBirthTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void zoneinfoCases_data();
    void zoneinfoCases();
    void everyListedZone_data();
    void everyListedZone();
    void badInput();
    void describe_data();
    void describe();
    void formatOffset_data();
    void formatOffset();
    void originOfStoredOffsets_data();
    void originOfStoredOffsets();
    void timeLines_data();
    void timeLines();
    void transitionsAround();
    void julianToGregorian_data();
    void julianToGregorian();
    void autoCalendar_data();
    void autoCalendar();
    void displayZone_data();
    void displayZone();
    void displayZoneChoice();
};

// The table tests/data/tz_cases.csv was written by tests/data/make_tz_cases.py
// from Python's zoneinfo over the same tzdata; its first line names the versions.
void TestBirthTimeZone::zoneinfoCases_data()
{
    QTest::addColumn<QString>("tzId");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Expected>("earlier");
    QTest::addColumn<Expected>("later");

    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/tz_cases.csv"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), "tests/data/tz_cases.csv is missing");
    int rows = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        QCOMPARE(f.size(), 14);
        const auto expected = [&f](int at) {
            return Expected{f.at(at).toDouble(), f.at(at + 1).toDouble(), f.at(at + 2).toDouble(), f.at(at + 3)};
        };
        QTest::newRow(qPrintable(f.at(0)))
            << f.at(1) << f.at(2).toDouble() << QDate::fromString(f.at(3), Qt::ISODate)
            << QTime::fromString(f.at(4), QStringLiteral("HH:mm")) << f.at(5) << expected(6) << expected(10);
        ++rows;
    }
    QVERIFY(rows > 0);
}

void TestBirthTimeZone::zoneinfoCases()
{
    QFETCH(QString, tzId);
    QFETCH(double, laenge);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, kind);
    QFETCH(Expected, earlier);
    QFETCH(Expected, later);

    BirthTimeZone zone(tzId);
    QVERIFY(zone.isValid());
    BirthOffset got;
    const BirthTimeZone::Resolution resolved = zone.resolve(date, time, laenge, BirthTimeZone::Choice::None, got);
    const int code = resolved.code;
    if (kind == QLatin1String("ok")) {
        QCOMPARE(code, int(BirthTimeZone::Ok));
        checkOffset(got, earlier, tzId);
        QVERIFY(resolved.candidates.isEmpty());
        QVERIFY(resolved.reason.isEmpty());
        // A choice changes nothing where the clock time is unique.
        BirthOffset chosen;
        QCOMPARE(zone.resolve(date, time, laenge, BirthTimeZone::Choice::Later, chosen).code, int(BirthTimeZone::Ok));
        QCOMPARE(chosen.totalSeconds(), got.totalSeconds());
        return;
    }

    // Never resolved silently: the result names both offsets.
    QCOMPARE(code, int(kind == QLatin1String("skipped") ? BirthTimeZone::Skipped : BirthTimeZone::Repeated));
    QCOMPARE(resolved.candidates.size(), 2);
    checkOffset(resolved.candidates.at(0), earlier, tzId);
    checkOffset(resolved.candidates.at(1), later, tzId);
    const QString error = resolved.reason;
    QVERIFY2(error.contains(TimeScale::formatOffset(earlier.total / 3600.0)), qPrintable(error));
    QVERIFY2(error.contains(TimeScale::formatOffset(later.total / 3600.0)), qPrintable(error));

    BirthOffset picked;
    QCOMPARE(zone.resolve(date, time, laenge, BirthTimeZone::Choice::Earlier, picked).code, int(BirthTimeZone::Ok));
    checkOffset(picked, earlier, tzId);
    QCOMPARE(zone.resolve(date, time, laenge, BirthTimeZone::Choice::Later, picked).code, int(BirthTimeZone::Ok));
    checkOffset(picked, later, tzId);
}

// Every id Qt lists, at noon in January and July 2026, against Python's
// zoneinfo (an independent reader of the same tzdata). Qt's own fixed ids
// ("UTC+05:45"), which zoneinfo does not know, carry their offset in the name.
// The zones without any clock change (UTC, Etc/GMT-14) are the ones that
// once came out as -596523 hours.
void TestBirthTimeZone::everyListedZone_data()
{
    QTest::addColumn<QString>("tzId");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("expected");

    const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    QByteArray input;
    for (const QByteArray &id : ids)
        input += id + '\n';
    const char *script = "import sys, datetime, zoneinfo\n"
                         "for line in sys.stdin:\n"
                         "    i = line.strip()\n"
                         "    try:\n"
                         "        z = zoneinfo.ZoneInfo(i)\n"
                         "    except Exception:\n"
                         "        print(i + '\\t-'); continue\n"
                         "    o = [int(datetime.datetime(2026, m, 15, 12, tzinfo=z).utcoffset().total_seconds())"
                         " for m in (1, 7)]\n"
                         "    print('%s\\t%d\\t%d' % (i, o[0], o[1]))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    if (!python.waitForStarted())
        QSKIP("python3 is not installed; its zoneinfo is the independent side of this comparison");
    python.write(input);
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    if (python.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("python3 without a usable zoneinfo: %1")
                             .arg(QString::fromUtf8(python.readAllStandardError()).trimmed())));

    static const QRegularExpression fixedId(QStringLiteral("^UTC([+-])(\\d\\d):(\\d\\d)$"));
    int rows = 0;
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 2)
            continue;
        const QString id = QString::fromUtf8(f.at(0));
        qint64 january = 0;
        qint64 july = 0;
        if (f.size() == 3) {
            january = f.at(1).toLongLong();
            july = f.at(2).toLongLong();
        } else {
            const QRegularExpressionMatch m = fixedId.match(id);
            QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("zoneinfo does not know %1").arg(id)));
            january = (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60) * (m.captured(1) == u"-" ? -1 : 1);
            july = january;
        }
        QTest::addRow("%s January", qPrintable(id)) << id << QDate(2026, 1, 15) << january;
        QTest::addRow("%s July", qPrintable(id)) << id << QDate(2026, 7, 15) << july;
        ++rows;
    }
    QCOMPARE(rows, ids.size());
}

void TestBirthTimeZone::everyListedZone()
{
    QFETCH(QString, tzId);
    QFETCH(QDate, date);
    QFETCH(qint64, expected);

    BirthTimeZone zone(tzId);
    QVERIFY(zone.isValid());
    BirthOffset got;
    QCOMPARE(zone.resolve(date, QTime(12, 0), 0.0, BirthTimeZone::Choice::None, got).code, int(BirthTimeZone::Ok));
    QCOMPARE(got.totalSeconds(), expected);
    QCOMPARE(got.source, OffsetSource::Tz);
    // The standard offset is one of the zone's own, never a marker value.
    QVERIFY2(std::fabs(got.zeitzone) <= 15.0 && std::fabs(got.sommerzeit) <= 2.0,
             qPrintable(QStringLiteral("zone %1 h, summer time %2 h").arg(got.zeitzone).arg(got.sommerzeit)));
}

void TestBirthTimeZone::badInput()
{
    BirthOffset out;
    out.zeitzone = 7.0;
    BirthTimeZone unknown(QStringLiteral("Europe/Atlantis"));
    QVERIFY(!unknown.isValid());
    const CalcStatus unknownZone =
        unknown.resolve(QDate(2000, 1, 1), QTime(12, 0), 0.0, BirthTimeZone::Choice::None, out);
    QCOMPARE(unknownZone.code, int(BirthTimeZone::UnknownZone));
    QVERIFY(unknownZone.reason.contains(QStringLiteral("Europe/Atlantis")));
    QCOMPARE(out.zeitzone, 7.0); // untouched on failure

    BirthTimeZone berlin(QStringLiteral("Europe/Berlin"));
    QCOMPARE(berlin.resolve(QDate(), QTime(12, 0), 13.4, BirthTimeZone::Choice::None, out).code,
             int(BirthTimeZone::InvalidInput));
    QCOMPARE(berlin.resolve(QDate(2000, 1, 1), QTime(12, 0), 200.0, BirthTimeZone::Choice::None, out).code,
             int(BirthTimeZone::InvalidInput));
    const CalcStatus skipped = berlin.resolve(QDate(2021, 3, 28), QTime(2, 30), 13.4, BirthTimeZone::Choice::None, out);
    QCOMPARE(skipped.code, int(BirthTimeZone::Skipped));
    QCOMPARE(out.zeitzone, 7.0);
    QVERIFY(skipped.reason.contains(QStringLiteral("vorgestellt")));
    QVERIFY(!BirthTimeZone::isKnownId(QString()));
    QVERIFY(BirthTimeZone::availableIds().contains(QStringLiteral("Europe/Berlin")));
}

void TestBirthTimeZone::describe_data()
{
    QTest::addColumn<QString>("tzId");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("summer time in German")
        << "Europe/Berlin" << 13.4 << QDate(1990, 7, 1) << "Europe/Berlin, Sommerzeit (MESZ)";
    QTest::newRow("standard time") << "Europe/Berlin" << 13.4 << QDate(1990, 1, 1) << "Europe/Berlin, Normalzeit (MEZ)";
    QTest::newRow("double summer time") << "Europe/Berlin" << 13.4 << QDate(1945, 6, 15)
                                        << "Europe/Berlin, doppelte Sommerzeit (MEHSZ)";
    QTest::newRow("local mean time east") << "Europe/Berlin" << 9.99 << QDate(1879, 3, 14) << "Ortszeit von 9°59' Ost";
    QTest::newRow("local mean time west")
        << "America/New_York" << -74.006 << QDate(1880, 7, 1) << "Ortszeit von 74°00' West";
}

void TestBirthTimeZone::describe()
{
    QFETCH(QString, tzId);
    QFETCH(double, laenge);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    BirthTimeZone zone(tzId);
    BirthOffset out;
    QCOMPARE(zone.resolve(date, QTime(12, 0), laenge, BirthTimeZone::Choice::None, out).code, int(BirthTimeZone::Ok));
    QCOMPARE(out.describe(), text);
    QCOMPARE(BirthOffset().describe(), QStringLiteral("von Hand eingegeben"));
}

void TestBirthTimeZone::formatOffset_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole hours") << 1.0 << "+1:00";
    QTest::newRow("west") << -4.0 << "-4:00";
    QTest::newRow("quarter hours") << 5.75 << "+5:45";
    QTest::newRow("seconds of Berlin's LMT") << 3208.0 / 3600.0 << "+0:53:28";
    QTest::newRow("zero has a plus") << 0.0 << "+0:00";
    QTest::newRow("Ulm's LMT keeps its seconds") << 9.99155 / 15.0 << "+0:39:58";
    QTest::newRow("just west of Greenwich") << -1.0 / 3600.0 << "-0:00:01";
    QTest::newRow("damaged value shown as it is") << 1e30 << "1e+30";
}

void TestBirthTimeZone::formatOffset()
{
    QFETCH(double, hours);
    QFETCH(QString, text);
    QCOMPARE(TimeScale::formatOffset(hours), text);
}

// The stored offsets of each zoneinfo case (Python zoneinfo, see the CSV)
// are recognised as the zone's or the longitude's; a zone half an hour off
// (no candidate of any case) was typed by hand.
void TestBirthTimeZone::originOfStoredOffsets_data()
{
    zoneinfoCases_data();
}

void TestBirthTimeZone::originOfStoredOffsets()
{
    QFETCH(QString, tzId);
    QFETCH(double, laenge);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(Expected, earlier);
    QFETCH(Expected, later);
    for (const Expected &want : {earlier, later}) {
        RadixFix fix;
        fix.zoneId = tzId;
        fix.laenge = laenge;
        fix.tag = qint16(date.day());
        fix.monat = qint16(date.month());
        fix.jahr = qint16(date.year());
        fix.zeit = time.hour() + time.minute() / 60.0;
        fix.zeitzone = float(want.standard / 3600.0);
        fix.sommerzeit = want.summer / 3600.0;
        const BirthOffset origin = BirthTimeZone::originOf(fix);
        QCOMPARE(sourceName(origin.source), want.source);
        // The stored numbers are kept, not replaced by the computed ones.
        QCOMPARE(origin.zeitzone, double(fix.zeitzone));
        QCOMPARE(origin.sommerzeit, fix.sommerzeit);

        fix.zeitzone += 0.5f;
        QCOMPARE(sourceName(BirthTimeZone::originOf(fix).source), QStringLiteral("manual"));
    }
}

void TestBirthTimeZone::timeLines_data()
{
    QTest::addColumn<QString>("tzId");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<QStringList>("values");

    // Universal times by hand from the offsets of tests/data/tz_cases.csv.
    QTest::newRow("Berlin 1945, double summer time")
        << "Europe/Berlin" << 13.41053 << QDateTime(QDate(1945, 6, 15), QTime(12, 0)) << 1.0 << 2.0
        << QStringList{"+1:00", "+2:00", "+3:00", "Europe/Berlin, doppelte Sommerzeit (MEHSZ)", "15.06.1945 09:00"};
    QTest::newRow("Ulm 1879, local mean time to the second")
        << "Europe/Berlin" << 9.99155 << QDateTime(QDate(1879, 3, 14), QTime(11, 30)) << 9.99155 / 15.0 << 0.0
        << QStringList{"+0:39:58", "+0:00", "+0:39:58", "Ortszeit von 9°59' Ost", "14.03.1879 10:50:02"};
    QTest::newRow("local mean time known without a zone")
        << "" << 9.99155 << QDateTime(QDate(1879, 3, 14), QTime(11, 30)) << 9.99155 / 15.0 << 0.0
        << QStringList{"+0:39:58", "+0:00", "+0:39:58", "Ortszeit von 9°59' Ost", "14.03.1879 10:50:02"};
    QTest::newRow("typed offsets, UT on the day before")
        << "Europe/Berlin" << 13.41053 << QDateTime(QDate(1990, 7, 1), QTime(0, 30)) << 1.0 << 0.0
        << QStringList{"+1:00", "+0:00", "+1:00", "von Hand eingegeben", "30.06.1990 23:30"};
    QTest::newRow("west of Greenwich, UT on the next day")
        << "America/New_York" << -74.006 << QDateTime(QDate(1990, 7, 1), QTime(22, 0)) << -5.0 << 1.0
        << QStringList{"-5:00", "+1:00", "-4:00", "America/New_York, Sommerzeit (EDT)", "02.07.1990 02:00"};
}

void TestBirthTimeZone::timeLines()
{
    QFETCH(QString, tzId);
    QFETCH(double, laenge);
    QFETCH(QDateTime, local);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(QStringList, values);
    RadixFix fix;
    fix.zoneId = tzId;
    fix.laenge = laenge;
    fix.tag = qint16(local.date().day());
    fix.monat = qint16(local.date().month());
    fix.jahr = qint16(local.date().year());
    fix.zeit = local.time().hour() + local.time().minute() / 60.0;
    fix.zeitzone = float(zone);
    fix.sommerzeit = dst;
    const QList<BirthTimeLine> lines = BirthTimeZone::timeLines(fix);
    QStringList labels;
    QStringList got;
    for (const BirthTimeLine &line : lines) {
        labels << line.label;
        got << line.value;
    }
    QCOMPARE(labels, (QStringList{"Zeitzone", "Sommerzeit", "Verschiebung gesamt", "Herkunft", "Weltzeit (UT)"}));
    QCOMPARE(got, values);
}

void TestBirthTimeZone::transitionsAround()
{
    // Berlin 1945: summer time from 2 April, the +3 of 24 May, back on 24
    // September and 18 November (zoneinfo agrees: tests/data/tz_cases.csv).
    BirthTimeZone berlin(QStringLiteral("Europe/Berlin"));
    const auto list = berlin.transitions(QDateTime(QDate(1945, 1, 1), QTime(0, 0), Qt::UTC),
                                         QDateTime(QDate(1945, 12, 31), QTime(0, 0), Qt::UTC));
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(1).atUtc, QDateTime(QDate(1945, 5, 24), QTime(0, 0), Qt::UTC));
    QCOMPARE(list.at(1).offsetSeconds, 10800);
    QCOMPARE(list.at(1).standardSeconds, 3600);
    QVERIFY(BirthTimeZone(QStringLiteral("Nowhere/Else")).transitions(list.first().atUtc, list.last().atUtc).isEmpty());
}

void TestBirthTimeZone::julianToGregorian_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("gregorian");

    // Gregorian equivalents: the calendars differ by 9 days in the 15th and
    // 16th centuries, 10 from 1582, 11 from 1 March 1700 (Julian).
    QTest::newRow("10 November 1483") << 1483 << 11 << 10 << QDate(1483, 11, 19);
    QTest::newRow("last Julian day 1582-10-04") << 1582 << 10 << 4 << QDate(1582, 10, 14);
    QTest::newRow("1582-10-05 Julian is the first Gregorian day") << 1582 << 10 << 5 << QDate(1582, 10, 15);
    QTest::newRow("1700-02-28 Julian") << 1700 << 2 << 28 << QDate(1700, 3, 10);
    QTest::newRow("1700-02-29 exists only in the Julian calendar") << 1700 << 2 << 29 << QDate(1700, 3, 11);
    QTest::newRow("1700-03-01 Julian") << 1700 << 3 << 1 << QDate(1700, 3, 12);
}

void TestBirthTimeZone::julianToGregorian()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, gregorian);
    const QDate got = CalendarConversion::julianToGregorian(year, month, day);
    QCOMPARE(got, gregorian);
    // The day is the same day for the Julian-day algorithm of the charts.
    QCOMPARE(TimeScale::julianDay(got.year(), got.month(), got.day(), 0.0),
             swe_julday(year, month, day, 0.0, SE_JUL_CAL));
    int y = 0;
    int m = 0;
    int d = 0;
    CalendarConversion::gregorianToJulian(got, y, m, d);
    QCOMPARE(QList<int>({y, m, d}), QList<int>({year, month, day}));
    QCOMPARE(CalendarConversion::toGregorian(year, month, day, CalendarConversion::Calendar::Julian), gregorian);
}

void TestBirthTimeZone::autoCalendar_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDate>("gregorian");

    QTest::newRow("1483 is read as Julian") << 1483 << 11 << 10 << QDate(1483, 11, 19);
    QTest::newRow("1582-10-04 is the last Julian day") << 1582 << 10 << 4 << QDate(1582, 10, 14);
    QTest::newRow("1582-10-10 never existed") << 1582 << 10 << 10 << QDate();
    QTest::newRow("1582-10-15 is Gregorian") << 1582 << 10 << 15 << QDate(1582, 10, 15);
    QTest::newRow("1700 is Gregorian") << 1700 << 2 << 28 << QDate(1700, 2, 28);
    QTest::newRow("1500-02-29 Julian leap day") << 1500 << 2 << 29 << QDate(1500, 3, 10);
    QTest::newRow("1700-02-29 does not exist in Gregorian") << 1700 << 2 << 29 << QDate();
}

void TestBirthTimeZone::autoCalendar()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDate, gregorian);
    QCOMPARE(CalendarConversion::toGregorian(year, month, day, CalendarConversion::Calendar::Auto), gregorian);
}

// The clock transit moments are shown on. Expected values from Python's
// zoneinfo (astimezone, utcoffset, dst) for the same UTC instants.
void TestBirthTimeZone::displayZone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("jd");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("daylight"); // -1: not compared

    QTest::newRow("Berlin summer") << "Europe/Berlin" << 2460871.9375 << "15.07.2025 12:30:00" << 7200 << 3600;
    QTest::newRow("Berlin winter, date rolls over")
        << "Europe/Berlin" << 2460691.4791666665 << "16.01.2025 00:30:00" << 3600 << 0;
    QTest::newRow("New York, last second of standard time")
        << "America/New_York" << 2460379.7916550925 << "10.03.2024 01:59:59" << -18000 << 0;
    QTest::newRow("New York, first second of summer time")
        << "America/New_York" << 2460379.7916666665 << "10.03.2024 03:00:00" << -14400 << 3600;
    QTest::newRow("Lord Howe half-hour summer time")
        << "Australia/Lord_Howe" << 2460676.5 << "01.01.2025 11:00:00" << 39600 << 1800;
    QTest::newRow("Kathmandu +5:45") << "Asia/Kathmandu" << 2460828.0 << "01.06.2025 17:45:00" << 20700 << 0;
    QTest::newRow("Berlin 1945 double summer time")
        << "Europe/Berlin" << 2431608.0 << "01.06.1945 15:00:00" << 10800 << -1;
}

void TestBirthTimeZone::displayZone()
{
    QFETCH(QString, zone);
    QFETCH(double, jd);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, daylight);

    const DisplayZone z = DisplayZone::iana(zone);
    QVERIFY(z.isValid());
    QCOMPARE(z.kind(), DisplayZone::Kind::Iana);
    QCOMPARE(z.name(), zone);
    QCOMPARE(z.dateTimeText(jd), text);
    QCOMPARE(z.dateText(jd), text.left(10));
    QCOMPARE(z.offsetSeconds(jd), offset);
    if (daylight >= 0)
        QCOMPARE(z.daylightSeconds(jd), daylight);
    // The clock time read back gives the same moment, to the second.
    const QDateTime local = z.toLocal(jd);
    QVERIFY(std::fabs(z.julianDay(local.date(), local.time()) - jd) * 86400.0 < 0.5);

    // A record written on this clock computes the same universal time.
    RadixFix fix;
    z.applyTo(fix, jd);
    QCOMPARE(QStringLiteral("%1.%2.%3")
                 .arg(fix.tag, 2, 10, QLatin1Char('0'))
                 .arg(fix.monat, 2, 10, QLatin1Char('0'))
                 .arg(fix.jahr),
             text.left(10));
    QVERIFY(std::fabs((double(fix.zeitzone) + fix.sommerzeit) * 3600.0 - offset) < 0.5);
    const double back = TimeScale::julianDay(fix.jahr, fix.monat, fix.tag, fix.zeit - fix.zeitzone - fix.sommerzeit);
    QVERIFY2(std::fabs(back - jd) * 86400.0 < 0.5, qPrintable(QString::number((back - jd) * 86400.0)));
}

void TestBirthTimeZone::displayZoneChoice()
{
    // The three values of --display-tz.
    QCOMPARE(DisplayZone::fromOption(QStringLiteral("system"), QString(), 1.0).kind(), DisplayZone::Kind::System);
    QCOMPARE(DisplayZone::fromOption(QStringLiteral("system"), QString(), 1.0).id(),
             QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    const DisplayZone rome = DisplayZone::fromOption(QStringLiteral("birth"), QStringLiteral("Europe/Rome"), 1.0);
    QCOMPARE(rome.kind(), DisplayZone::Kind::Birth);
    QCOMPARE(rome.id(), QStringLiteral("Europe/Rome"));
    QCOMPARE(rome.offsetSeconds(2460871.9375), 7200); // summer time counts
    QVERIFY(rome.name().contains(QStringLiteral("Geburtsort")));
    QVERIFY(DisplayZone::fromOption(QStringLiteral("Asia/Tokyo"), QString(), 1.0).isValid());
    QVERIFY(!DisplayZone::fromOption(QStringLiteral("Mars/Olympus"), QString(), 1.0).isValid());
    QVERIFY(!DisplayZone::iana(QString()).isValid());

    // Without a known zone id the birth's standard offset, named as such.
    const DisplayZone fixed = DisplayZone::birth(QString(), 0.6666666667); // +0:40, local mean time
    QVERIFY(fixed.isValid());
    QCOMPARE(fixed.offsetSeconds(2460871.9375), 2400);
    QCOMPARE(fixed.daylightSeconds(2460871.9375), 0);
    QCOMPARE(fixed.dateTimeText(2460871.9375), QStringLiteral("15.07.2025 11:10:00"));
    QCOMPARE(fixed.id(), QStringLiteral("UTC+00:40"));
    QCOMPARE(fixed.name(), QStringLiteral("UTC+00:40 (Geburtsort, ohne Sommerzeit)"));
    QCOMPARE(DisplayZone::birth(QString(), -3.5).id(), QStringLiteral("UTC-03:30"));
}

QTEST_GUILESS_MAIN(TestBirthTimeZone)
#include "tst_birthtimezone.moc"
