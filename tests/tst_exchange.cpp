#include "AafFormat.h"
#include "PersonDB.h"
#include "PersonExtras.h"
#include "PersonImport.h"
#include "PersonTable.h"
#include "Radix.h"

#include <QtTest>

#include <cmath>

using namespace zenta;

namespace {

// One tolerance per kind of value.
constexpr double JD_TOLERANCE = 1e-6;     // days, about 0.09 s: the examples give six decimals
constexpr double HOURS_TOLERANCE = 1e-6;  // offsets and clock times
constexpr double DEGREE_TOLERANCE = 1e-9; // coordinates read from degrees and minutes

bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

QByteArray fixture(const char *a93, const char *b93, const char *more = "")
{
    return QByteArray("#A93:") + a93 + "\n#B93:" + b93 + "\n" + more;
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void publishedExamples_data();
    void publishedExamples();
    void julianDayWins_data();
    void julianDayWins();
    void fieldForms_data();
    void fieldForms();
    void encodings_data();
    void encodings();
    void legacyLimits_data();
    void legacyLimits();
    void damagedRecords_data();
    void damagedRecords();
    void optionalChunks();
    void calendarMarks_data();
    void calendarMarks();
    void roundTrip();
    void companionTravelsWithPersonFile();
    void companionMatchesByNameDateAndTime();
    void damagedCompanionBlocksSave();
    void csvForms_data();
    void csvForms();
    void tableRoundTrip_data();
    void tableRoundTrip();
    void jsonLinesWithBadLine();
    void duplicates_data();
    void duplicates();
    void importAgainFindsNumberedTwins_data();
    void importAgainFindsNumberedTwins();
    void importEqualsOneRecordAtATime_data();
    void importEqualsOneRecordAtATime();
};

void TestExchange::publishedExamples_data()
{
    QTest::addColumn<QByteArray>("aaf");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("clock");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("jd");

    // The format description's examples. Julian days: as published; the one
    // without (Ferber) from Python's datetime for 1970-09-27 10:04 UT.
    QTest::newRow("Cezanne, local mean time") << fixture("Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F",
                                                         "2392758.526528,43n31,5e27,0e21:48,m", "#ZNAM:LMT\n")
                                              << 19 << 1 << 1839 << 1.0 << (21 * 60 + 48) / 3600.0 << 0.0
                                              << 43 + 31 / 60.0 << 5 + 27 / 60.0 << 2392758.526528;
    QTest::newRow("Niehenke, German summer time 1949")
        << fixture("Niehenke,Peter,m,9.5.1949,22:30,Hamm,D", "2433046.354167,51n41,7e49,1he,1") << 9 << 5 << 1949
        << 22.5 << 1.0 << 1.0 << 51 + 41 / 60.0 << 7 + 49 / 60.0 << 2433046.354167;
    QTest::newRow("Ferber, no Julian day")
        << fixture("Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D", "*,49n05,8e11,1he,0", "#ZNAM:CET\n") << 27 << 9
        << 1970 << 11 + 4 / 60.0 << 1.0 << 0.0 << 49 + 5 / 60.0 << 8 + 11 / 60.0 << 2440856.919444;
}

void TestExchange::publishedExamples()
{
    QFETCH(QByteArray, aaf);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(double, clock);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, jd);

    const ExchangeFile file = AafFormat::read(aaf);
    QCOMPARE(file.records.size(), 1);
    const ExchangeRecord &r = file.records.first();
    QVERIFY2(r.importable, qPrintable(r.problems.join(QLatin1Char('|'))));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
    QCOMPARE(r.person.tag, day);
    QCOMPARE(r.person.monat, month);
    QCOMPARE(r.person.jahr, year);
    QVERIFY(near(r.person.zeit, clock, HOURS_TOLERANCE));
    QVERIFY2(near(r.person.zeitzone, zone, HOURS_TOLERANCE), qPrintable(QString::number(r.person.zeitzone, 'f', 8)));
    QVERIFY(near(r.person.sommerzeit, dst, HOURS_TOLERANCE));
    QVERIFY(near(r.person.breite, latitude, DEGREE_TOLERANCE));
    QVERIFY(near(r.person.laenge, longitude, DEGREE_TOLERANCE));
    QVERIFY2(near(r.jd, jd, JD_TOLERANCE), qPrintable(QString::number(r.jd, 'f', 7)));
    QCOMPARE(r.person.sex, QStringLiteral("m"));
    QVERIFY(r.person.kind.isEmpty());
    QCOMPARE(file.encoding, QStringLiteral("UTF-8"));
}

void TestExchange::julianDayWins_data()
{
    QTest::addColumn<QByteArray>("b93");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<bool>("reported");

    // 9.5.1949 22:30 at Hamm; 2433046.354167 is 20:30 UT.
    QTest::newRow("agrees") << QByteArray("2433046.354167,51n41,7e49,1he,1") << 1.0 << 1.0 << false;
    QTest::newRow("agrees within a second (five decimals)")
        << QByteArray("2433046.35417,51n41,7e49,1he,1") << 1.0 << 1.0 << false;
    // 21:30 UT: the clock stays, the zone gives way, the summer time mark stays.
    QTest::newRow("one hour later") << QByteArray("2433046.395833,51n41,7e49,1he,1") << 0.0 << 1.0 << true;
    QTest::newRow("zone unknown") << QByteArray("2433046.354167,51n41,7e49,*,1") << 1.0 << 1.0 << false;
    QTest::newRow("west zone stated, JD east") << QByteArray("2433046.354167,51n41,7e49,5hw,0") << 2.0 << 0.0 << true;
}

void TestExchange::julianDayWins()
{
    QFETCH(QByteArray, b93);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(bool, reported);

    const ExchangeFile file = AafFormat::read(fixture("Niehenke,Peter,m,9.5.1949,22:30,Hamm,D", b93.constData()));
    QCOMPARE(file.records.size(), 1);
    const ExchangeRecord &r = file.records.first();
    QVERIFY(r.importable);
    QVERIFY(near(r.person.zeit, 22.5, HOURS_TOLERANCE));
    QVERIFY2(near(r.person.zeitzone, zone, HOURS_TOLERANCE), qPrintable(QString::number(r.person.zeitzone)));
    QVERIFY(near(r.person.sommerzeit, dst, HOURS_TOLERANCE));
    QCOMPARE(!r.problems.isEmpty(), reported);
    // Whatever the zone said, the moment is the Julian day's.
    const double given = b93.split(',').first().toDouble();
    QVERIFY(near(r.jd, given, 1e-5));
}

void TestExchange::fieldForms_data()
{
    QTest::addColumn<QByteArray>("b93");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");

    QTest::newRow("seconds of arc") << QByteArray("*,51n41:30,7e49:15,1he,0") << 51 + 41 / 60.0 + 30 / 3600.0
                                    << 7 + 49 / 60.0 + 15 / 3600.0 << 1.0 << 0.0;
    QTest::newRow("south and west, zone west")
        << QByteArray("*,33s52,70w40,5hw,0") << -(33 + 52 / 60.0) << -(70 + 40 / 60.0) << -5.0 << 0.0;
    QTest::newRow("zone with minutes") << QByteArray("*,27n42,85e19,5he45,0") << 27.7 << 85 + 19 / 60.0 << 5.75 << 0.0;
    QTest::newRow("zone west with minutes and seconds")
        << QByteArray("*,40n43,74w00,4hw56:02,0") << 40 + 43 / 60.0 << -74.0 << -(4 + 56 / 60.0 + 2 / 3600.0) << 0.0;
    QTest::newRow("plain zone number") << QByteArray(" *,51n21,9e35,1,0") << 51.35 << 9 + 35 / 60.0 << 1.0 << 0.0;
    QTest::newRow("German o for east") << QByteArray("*,48n08,11o34,1he,0") << 48 + 8 / 60.0 << 11 + 34 / 60.0 << 1.0
                                       << 0.0;
    QTest::newRow("double summer time") << QByteArray("*,52n31,13e24,1he,2") << 52 + 31 / 60.0 << 13.4 << 1.0 << 2.0;
    QTest::newRow("double summer time as D")
        << QByteArray("*,52n31,13e24,1he,D") << 52 + 31 / 60.0 << 13.4 << 1.0 << 2.0;
    // Local mean time: the longitude's offset, whatever the zone field says.
    QTest::newRow("L for local mean time")
        << QByteArray("*,43n31,5e27,*,L") << 43 + 31 / 60.0 << 5.45 << 5.45 / 15.0 << 0.0;
}

void TestExchange::fieldForms()
{
    QFETCH(QByteArray, b93);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, zone);
    QFETCH(double, dst);

    const ExchangeFile file = AafFormat::read(fixture("Probe,Anna,f,1.6.1950,12:00,Ort,D", b93.constData()));
    QCOMPARE(file.records.size(), 1);
    const ExchangeRecord &r = file.records.first();
    QVERIFY2(r.importable && r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
    QVERIFY(near(r.person.breite, latitude, DEGREE_TOLERANCE));
    QVERIFY(near(r.person.laenge, longitude, DEGREE_TOLERANCE));
    QVERIFY2(near(r.person.zeitzone, zone, HOURS_TOLERANCE), qPrintable(QString::number(r.person.zeitzone)));
    QVERIFY(near(r.person.sommerzeit, dst, HOURS_TOLERANCE));
    QCOMPARE(r.person.sex, QStringLiteral("f"));
}

void TestExchange::encodings_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("encoding");

    QTest::newRow("UTF-8") << QByteArray("M\xC3\xBCller") << QStringLiteral("Müller") << QStringLiteral("UTF-8");
    QTest::newRow("Latin-1") << QByteArray("M\xFCller") << QStringLiteral("Müller") << QStringLiteral("ISO-8859-1");
    // 0x84 and 0x93 are German quotes in Windows-1252, controls in Latin-1.
    QTest::newRow("Windows-1252") << QByteArray("\x84M\xFCller\x93") << QStringLiteral("„Müller“")
                                  << QStringLiteral("Windows-1252");
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("M\xC3\xBCller") << QStringLiteral("Müller") << QStringLiteral("UTF-8");
}

void TestExchange::encodings()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    QFETCH(QString, encoding);

    QByteArray bytes = "#A93:" + name + ",Hans,m,1.6.1950,12:00,K\xC3\xB6ln,D\n#B93:*,50n56,6e57,1he,0\n";
    if (encoding != QLatin1String("UTF-8"))
        bytes.replace("K\xC3\xB6ln", "K\xF6ln");
    if (QByteArray(QTest::currentDataTag()).contains("byte-order"))
        bytes.prepend("\xEF\xBB\xBF");
    const ExchangeFile file = AafFormat::read(bytes);
    QCOMPARE(file.encoding, encoding);
    QCOMPARE(file.records.size(), 1);
    QCOMPARE(file.records.first().person.name, expected);
    QCOMPARE(file.records.first().person.ort, QStringLiteral("Köln"));
}

void TestExchange::legacyLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    QTest::newRow("Latin-1 fits") << QStringLiteral("Ørsted") << QString();
    QTest::newRow("outside Latin-1") << QStringLiteral("Łukasiewicz") << QStringLiteral("?ukasiewicz");
    QTest::newRow("99 bytes fit") << QString(99, QLatin1Char('a')) << QString();
    QTest::newRow("100 bytes are cut") << QString(100, QLatin1Char('a')) << QString(99, QLatin1Char('a'));
}

void TestExchange::legacyLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);

    const QByteArray bytes = "#A93:" + name.toUtf8() + ",Jan,m,1.6.1950,12:00,Ort,PL\n#B93:*,52n14,21e01,1he,0\n";
    const ExchangeFile file = AafFormat::read(bytes);
    QCOMPARE(file.records.size(), 1);
    const ExchangeRecord &r = file.records.first();
    // Text that does not fit is reported, never a reason to refuse the person.
    QVERIFY(r.importable);
    if (stored.isEmpty()) {
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(r.problems.size(), 1);
        QVERIFY2(r.problems.first().contains(QStringLiteral("„%1“").arg(stored)), qPrintable(r.problems.first()));
    }
}

void TestExchange::damagedRecords_data()
{
    QTest::addColumn<QByteArray>("aaf");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("importable");

    QTest::newRow("no B93 line") << QByteArray("#A93:A,B,m,1.1.1950,12:00,X,D\n") << 1 << false;
    QTest::newRow("31 February") << fixture("A,B,m,31.2.1950,12:00,X,D", "*,50n00,8e00,1he,0") << 1 << false;
    QTest::newRow("latitude beyond the pole")
        << fixture("A,B,m,1.1.1950,12:00,X,D", "*,91n00,8e00,1he,0") << 1 << false;
    QTest::newRow("minutes of 60") << fixture("A,B,m,1.1.1950,12:00,X,D", "*,50n60,8e00,1he,0") << 1 << false;
    QTest::newRow("no zone and no Julian day") << fixture("A,B,m,1.1.1950,12:00,X,D", "*,50n00,8e00,*,0") << 1 << false;
    QTest::newRow("no time and no Julian day") << fixture("A,B,m,1.1.1950,*,X,D", "*,50n00,8e00,1he,0") << 1 << false;
    QTest::newRow("time from the Julian day")
        << fixture("A,B,m,9.5.1949,*,X,D", "2433046.354167,51n41,7e49,1he,1") << 1 << true;
    // A date taken from the Julian day must fit the person file's years.
    QTest::newRow("time from a Julian day before the year 1")
        << fixture("A,B,m,19.1.1839,*,X,D", "392758.053056,43n31,5e27,0e21:48,m") << 1 << false;
    QTest::newRow("time from a Julian day beyond the year 9999")
        << fixture("A,B,m,19.1.1839,*,X,D", "1e12,43n31,5e27,0e21:48,m") << 1 << false;
    QTest::newRow("Julian day not a number")
        << fixture("A,B,m,1.1.1950,12:00,X,D", "24x,50n00,8e00,1he,0") << 1 << true;
    QTest::newRow("zone beyond 14 hours") << fixture("A,B,m,1.1.1950,12:00,X,D", "*,50n00,8e00,15he,0") << 1 << false;
    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("only garbage") << QByteArray("\x00\xFF\xFE garbage\n#B93:*,1n1,1e1,1he,0\n", 32) << 0 << false;
    QTest::newRow("A93 with nothing") << QByteArray("#A93:\n") << 1 << false;
    QTest::newRow("six fields, type left out")
        << fixture("Garms,Martin,11.10.1958,1.10,Brilon-Wald, D", " *,51n21,9e35,1,0") << 1 << true;
}

void TestExchange::damagedRecords()
{
    QFETCH(QByteArray, aaf);
    QFETCH(int, records);
    QFETCH(bool, importable);

    const ExchangeFile file = AafFormat::read(aaf);
    QCOMPARE(file.records.size(), records);
    if (records == 0)
        return;
    const ExchangeRecord &r = file.records.first();
    QCOMPARE(r.importable, importable);
    // A record that cannot be imported always says why.
    if (!importable)
        QVERIFY(!r.problems.isEmpty());
    else
        QVERIFY(!std::isnan(r.jd));
}

void TestExchange::optionalChunks()
{
    // Continuation lines belong to the comment; computed chunks have no
    // place and are counted; the rating comes from the source line.
    const QByteArray aaf = "#: a comment line\n"
                           "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
                           "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
                           "#ZNAM:LMT\n"
                           "#COM:Frz. Maler, Pionier der modernen Malerei.\n"
                           "gest. 22.10.1906\n"
                           "#SRC:AA,Standesamt, Aix\n"
                           "#VIA:Archiv\n"
                           "#LPOS:SO28CP19:16,MO12PI56:26,\n"
                           "JU18LI22:42\n"
                           "#CWORD:Maler\n"
                           "#A93:Zweite,Person,e,1.1.2000,0:00,Ort,D\n"
                           "#B93:*,50n00,8e00,1he,0\n"
                           "#ZNAM:CET\n";
    const ExchangeFile file = AafFormat::read(aaf);
    QCOMPARE(file.records.size(), 2);
    const RadixFix &p = file.records.at(0).person;
    QCOMPARE(p.notiz, QStringLiteral("Frz. Maler, Pionier der modernen Malerei.\ngest. 22.10.1906"));
    QCOMPARE(p.rating, QStringLiteral("AA"));
    QVERIFY2(p.source.startsWith(QStringLiteral("Standesamt, Aix")), qPrintable(p.source));
    QVERIFY(p.source.contains(QStringLiteral("Archiv")));
    QCOMPARE(file.records.at(1).person.kind, QStringLiteral("event"));
    QCOMPARE(file.ignored.value(QStringLiteral("ZNAM")), 2);
    QCOMPARE(file.ignored.value(QStringLiteral("LPOS")), 1);
    QCOMPARE(file.ignored.value(QStringLiteral("CWORD")), 1);
    QVERIFY(file.problems.isEmpty());
}

void TestExchange::calendarMarks_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("calendar");

    // The reform: 4 October 1582 (Julian) was followed by 15 October.
    QTest::newRow("before the reform reads Julian")
        << QByteArray("4.10.1582") << QDate(1582, 10, 14) << QStringLiteral("julian");
    QTest::newRow("g forces Gregorian") << QByteArray("4.10.1582g") << QDate(1582, 10, 4) << QString();
    QTest::newRow("after the reform reads Gregorian") << QByteArray("15.10.1582") << QDate(1582, 10, 15) << QString();
    // Russia before 1918: 25 October 1917 Julian is 7 November Gregorian.
    QTest::newRow("j after the reform") << QByteArray("25.10.1917j") << QDate(1917, 11, 7) << QStringLiteral("julian");
}

void TestExchange::calendarMarks()
{
    QFETCH(QByteArray, date);
    QFETCH(QDate, gregorian);
    QFETCH(QString, calendar);

    const QByteArray a93 = "A,B,m," + date + ",12:00,X,D";
    const ExchangeFile file = AafFormat::read(fixture(a93.constData(), "*,50n00,8e00,1he,0"));
    QCOMPARE(file.records.size(), 1);
    const RadixFix &p = file.records.first().person;
    QCOMPARE(QDate(p.jahr, p.monat, p.tag), gregorian);
    QCOMPARE(p.calendar, calendar);
}

void TestExchange::roundTrip()
{
    QList<RadixFix> persons;
    RadixFix a;
    a.name = QStringLiteral("Müller");
    a.vorname = QStringLiteral("Anna");
    a.ort = QStringLiteral("Köln");
    a.land = QStringLiteral("D");
    a.tag = 3;
    a.monat = 7;
    a.jahr = 1961;
    a.zeit = 4 + 5 / 60.0 + 6 / 3600.0;
    a.zeitzone = 1.0f;
    a.sommerzeit = 0.0;
    a.breite = 50 + 56 / 60.0 + 33 / 3600.0;
    a.laenge = 6 + 57 / 60.0;
    a.sex = QStringLiteral("f");
    a.rating = QStringLiteral("AA");
    a.source = QStringLiteral("Geburtsurkunde, Standesamt");
    a.notiz = QStringLiteral("Zeile eins\n#keine Kennung\nZeile drei");
    a.zoneId = QStringLiteral("Europe/Berlin");
    persons << a;

    RadixFix b;
    b.name = QStringLiteral("Ereignis");
    b.kind = QStringLiteral("event");
    b.tag = 14;
    b.monat = 10;
    b.jahr = 1066;
    b.calendar = QStringLiteral("julian");
    b.zeit = 9.0;
    b.laenge = 0 + 29 / 60.0;
    b.breite = 50 + 55 / 60.0;
    b.zeitzone = float(b.laenge / 15.0);
    persons << b;

    RadixFix c;
    c.name = QStringLiteral("Westen");
    c.vorname = QStringLiteral("Süd");
    c.tag = 29;
    c.monat = 2;
    c.jahr = 2000;
    c.zeit = 23.5;
    c.zeitzone = -3.0f;
    c.sommerzeit = 1.0;
    c.breite = -(34 + 36 / 60.0);
    c.laenge = -(58 + 22 / 60.0);
    persons << c;

    const ExchangeFile file = AafFormat::read(AafFormat::write(persons));
    QCOMPARE(file.records.size(), persons.size());
    for (int i = 0; i < persons.size(); ++i) {
        const RadixFix &want = persons.at(i);
        const ExchangeRecord &r = file.records.at(i);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
        const RadixFix &got = r.person;
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.vorname, want.vorname);
        QCOMPARE(got.ort, want.ort);
        QCOMPARE(got.land, want.land);
        QCOMPARE(QDate(got.jahr, got.monat, got.tag), QDate(want.jahr, want.monat, want.tag));
        QVERIFY(near(got.zeit, want.zeit, HOURS_TOLERANCE));
        QVERIFY2(near(got.zeitzone, want.zeitzone, 1.0 / 3600.0), qPrintable(QString::number(got.zeitzone)));
        QVERIFY(near(got.sommerzeit, want.sommerzeit, HOURS_TOLERANCE));
        QVERIFY(near(got.breite, want.breite, 1.0 / 3600.0));
        QVERIFY(near(got.laenge, want.laenge, 1.0 / 3600.0));
        QCOMPARE(got.sex, want.sex);
        QCOMPARE(got.kind, want.kind);
        QCOMPARE(got.calendar, want.calendar);
        QCOMPARE(got.rating, want.rating);
        QCOMPARE(got.source, want.source);
        QCOMPARE(got.zoneId, want.zoneId);
        // A note line that would start a chunk comes back indented.
        QCOMPARE(got.notiz, QString(want.notiz).replace(QStringLiteral("\n#"), QStringLiteral("\n #")));
    }
}

void TestExchange::companionTravelsWithPersonFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        PersonDB db;
        QCOMPARE(db.load(dir.path()), 0);
        Radix chart;
        chart.fix.name = QStringLiteral("Muster");
        chart.fix.vorname = QStringLiteral("Max");
        chart.fix.tag = 2;
        chart.fix.monat = 3;
        chart.fix.jahr = 1980;
        chart.fix.zeit = 10.25;
        chart.fix.notiz = QStringLiteral("Notiz\tmit Tab\nund Zeile \\ Schrägstrich");
        chart.fix.source = QStringLiteral("Mutter");
        chart.fix.rating = QStringLiteral("A");
        chart.fix.zoneId = QStringLiteral("Europe/Berlin");
        db.add(chart);
        Radix plain;
        plain.fix.name = QStringLiteral("Ohne");
        db.add(plain);
        QVERIFY2(db.save(), qPrintable(db.getLastError()));
    }
    const QString companion = PersonExtras::companionPath(dir.filePath(QStringLiteral("zentanam.dat")));
    QVERIFY(QFileInfo::exists(companion));
    PersonDB again;
    QCOMPARE(again.load(dir.path()), 2);
    const QList<RadixFix> all = again.getAll();
    const auto muster =
        std::find_if(all.cbegin(), all.cend(), [](const RadixFix &p) { return p.name == QLatin1String("Muster"); });
    QVERIFY(muster != all.cend());
    QCOMPARE(muster->notiz, QStringLiteral("Notiz\tmit Tab\nund Zeile \\ Schrägstrich"));
    QCOMPARE(muster->source, QStringLiteral("Mutter"));
    QCOMPARE(muster->rating, QStringLiteral("A"));
    QCOMPARE(muster->zoneId, QStringLiteral("Europe/Berlin"));
    const auto ohne =
        std::find_if(all.cbegin(), all.cend(), [](const RadixFix &p) { return p.name == QLatin1String("Ohne"); });
    QVERIFY(ohne != all.cend());
    QVERIFY(!PersonExtras::hasExtras(*ohne));
}

void TestExchange::companionMatchesByNameDateAndTime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString companion = PersonExtras::companionPath(dir.filePath(QStringLiteral("zentanam.dat")));
    QFile f(companion);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two twins of one name and day, told apart by the time; the surname in
    // other case still matches.
    f.write("# comment\n"
            "muster\tmax\t1980-3-2\t10.000000\tAA\t\t\t\t\tfrüh\t\n"
            "Muster\tMax\t1980-3-2\t10.250000\tC\t\t\t\t\tspät\t\n");
    f.close();
    PersonExtras extras;
    QCOMPARE(extras.read(companion), PersonExtras::Read);
    RadixFix early;
    early.name = QStringLiteral("Muster");
    early.vorname = QStringLiteral("Max");
    early.tag = 2;
    early.monat = 3;
    early.jahr = 1980;
    early.zeit = 10.0;
    RadixFix late = early;
    late.zeit = 10.25;
    RadixFix other = early;
    other.tag = 3;
    QVERIFY(extras.apply(early));
    QVERIFY(extras.apply(late));
    QVERIFY(!extras.apply(other));
    QCOMPARE(early.source, QStringLiteral("früh"));
    QCOMPARE(late.source, QStringLiteral("spät"));
    QCOMPARE(late.rating, QStringLiteral("C"));
}

void TestExchange::damagedCompanionBlocksSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        PersonDB db;
        db.load(dir.path());
        Radix chart;
        chart.fix.name = QStringLiteral("Muster");
        chart.fix.rating = QStringLiteral("B");
        db.add(chart);
        QVERIFY(db.save());
    }
    const QString companion = PersonExtras::companionPath(dir.filePath(QStringLiteral("zentanam.dat")));
    QFile f(companion);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray damaged = "Muster\t\t2000-1-1\t12.000000\tZZ\t\t\t\t\t\t\n";
    f.write(damaged);
    f.close();
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 1);
    QVERIFY(db.getLastError().contains(companion));
    Radix chart;
    chart.fix.name = QStringLiteral("Neu");
    db.add(chart);
    QVERIFY(!db.save());
    QFile check(companion);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), damaged);
}

void TestExchange::csvForms_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("importable");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<QString>("notes");

    QTest::newRow("comma, quotes, note over two lines")
        << QByteArray("surname,firstName,day,month,year,time,zone,dst,latitude,longitude,notes\n"
                      "\"Müller, geb. Maier\",Anna,3,7,1961,04:05:06,1,0,50.9425,6.9583,\"eins\n\"\"zwei\"\"\"\n")
        << true << 1.0 << 0.0 << QStringLiteral("eins\n\"zwei\"");
    // German spreadsheets: ";" between fields, decimal comma, a byte-order mark.
    QTest::newRow("semicolon, decimal comma, German headers, BOM")
        << QByteArray("\xEF\xBB\xBFName;Vorname;Tag;Monat;Jahr;Zeit;Zeitzone;Sommerzeit;Breite;Länge\r\n"
                      "Müller;Anna;3;7;1961;4,085;1;0;50,9425;6,9583\r\n")
        << true << 1.0 << 0.0 << QString();
    // No offsets: the zone id gives them (Berlin kept summer time on 1 July 1990).
    QTest::newRow("offsets from the zone id")
        << QByteArray("surname,day,month,year,time,latitude,longitude,zoneId\nA,1,7,1990,12:00,52.5,13.4,"
                      "Europe/Berlin\n")
        << true << 1.0 << 1.0 << QString();
    // 2:30 on 28 March 2021 did not exist in Berlin: never resolved silently.
    QTest::newRow("skipped hour of the zone id")
        << QByteArray("surname,day,month,year,time,latitude,longitude,zoneId\nA,28,3,2021,02:30,52.5,13.4,"
                      "Europe/Berlin\n")
        << false << 0.0 << 0.0 << QString();
    QTest::newRow("no zone at all") << QByteArray("surname,day,month,year,time,latitude,longitude\nA,1,7,1990,12:00,"
                                                  "52.5,13.4\n")
                                    << false << 0.0 << 0.0 << QString();
    QTest::newRow("bad latitude") << QByteArray("surname,day,month,year,time,zone,latitude,longitude\nA,1,7,1990,"
                                                "12:00,1,95,13.4\n")
                                  << false << 0.0 << 0.0 << QString();
}

void TestExchange::csvForms()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, importable);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(QString, notes);

    const ExchangeFile file = PersonTable::readCsv(csv);
    QVERIFY2(file.problems.isEmpty(), qPrintable(file.problems.join(QLatin1Char('|'))));
    QCOMPARE(file.records.size(), 1);
    const ExchangeRecord &r = file.records.first();
    QCOMPARE(r.importable, importable);
    if (!importable) {
        QVERIFY(!r.problems.isEmpty());
        return;
    }
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
    QVERIFY(near(r.person.zeitzone, zone, HOURS_TOLERANCE));
    QVERIFY(near(r.person.sommerzeit, dst, HOURS_TOLERANCE));
    QCOMPARE(r.person.notiz, notes);
    if (r.person.name.startsWith(QStringLiteral("Müller"))) {
        QVERIFY(near(r.person.zeit, 4 + 5 / 60.0 + 6 / 3600.0, 1e-3));
        QVERIFY(near(r.person.breite, 50.9425, DEGREE_TOLERANCE));
    }
}

void TestExchange::tableRoundTrip_data()
{
    QTest::addColumn<bool>("csv");
    QTest::newRow("CSV") << true;
    QTest::newRow("JSON") << false;
}

void TestExchange::tableRoundTrip()
{
    QFETCH(bool, csv);
    RadixFix a;
    a.name = QStringLiteral("Müller, geb. \"Maier\"");
    a.vorname = QStringLiteral("Anna");
    a.beruf = QStringLiteral("Malerin");
    a.ort = QStringLiteral("Köln");
    a.land = QStringLiteral("D");
    a.tag = 3;
    a.monat = 7;
    a.jahr = 1961;
    a.zeit = 4 + 5 / 60.0 + 6 / 3600.0;
    a.zeitzone = float(6.95833 / 15.0);
    a.breite = 50.9425;
    a.laenge = -6.958333;
    a.notiz = QStringLiteral("eins\nzwei; drei, vier");
    a.source = QStringLiteral("Urkunde");
    a.rating = QStringLiteral("DD");
    a.kind = QStringLiteral("event");
    a.sex = QStringLiteral("f");
    a.calendar = QStringLiteral("julian");
    a.zoneId = QStringLiteral("Europe/Berlin");
    RadixFix b;
    b.name = QStringLiteral("Zweite");
    b.tag = 31;
    b.monat = 12;
    b.jahr = 1999;
    b.zeit = 23.75;
    b.zeitzone = -5.0f;
    b.sommerzeit = 1.0;
    const QList<RadixFix> persons{a, b};

    const ExchangeFile file = csv ? PersonTable::readCsv(PersonTable::writeCsv(persons))
                                  : PersonTable::readJson(PersonTable::writeJson(persons));
    QVERIFY(file.problems.isEmpty());
    QVERIFY2(file.ignored.isEmpty(), qPrintable(file.ignored.keys().join(QLatin1Char(','))));
    QCOMPARE(file.records.size(), persons.size());
    for (int i = 0; i < persons.size(); ++i) {
        const RadixFix &want = persons.at(i);
        const ExchangeRecord &r = file.records.at(i);
        QVERIFY2(r.importable && r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('|'))));
        const RadixFix &got = r.person;
        QCOMPARE(got.name, want.name);
        QCOMPARE(got.vorname, want.vorname);
        QCOMPARE(got.beruf, want.beruf);
        QCOMPARE(got.ort, want.ort);
        QCOMPARE(got.land, want.land);
        QCOMPARE(QDate(got.jahr, got.monat, got.tag), QDate(want.jahr, want.monat, want.tag));
        QVERIFY(near(got.zeit, want.zeit, csv ? 1.0 / 7200.0 : 1e-12));
        QCOMPARE(got.zeitzone, want.zeitzone);
        QCOMPARE(got.sommerzeit, want.sommerzeit);
        QVERIFY(near(got.breite, want.breite, 1e-6));
        QVERIFY(near(got.laenge, want.laenge, 1e-6));
        QCOMPARE(got.notiz, want.notiz);
        QCOMPARE(got.source, want.source);
        QCOMPARE(got.rating, want.rating);
        QCOMPARE(got.kind, want.kind);
        QCOMPARE(got.sex, want.sex);
        QCOMPARE(got.calendar, want.calendar);
        QCOMPARE(got.zoneId, want.zoneId);
    }
}

void TestExchange::jsonLinesWithBadLine()
{
    const QByteArray lines =
        "{\"surname\":\"A\",\"day\":1,\"month\":2,\"year\":1950,\"time\":12,\"zone\":1,"
        "\"latitude\":50,\"longitude\":8,\"extra\":1}\n"
        "{not json\n"
        "\n"
        "{\"surname\":\"B\",\"day\":1,\"month\":2,\"year\":1950,\"time\":\"12:30\",\"zone\":\"+1:00\","
        "\"latitude\":50,\"longitude\":8}\n";
    const ExchangeFile file = PersonTable::readJson(lines);
    QCOMPARE(file.records.size(), 3);
    QCOMPARE(file.records.at(0).person.name, QStringLiteral("A"));
    QVERIFY(file.records.at(0).importable);
    QCOMPARE(file.records.at(1).line, 2);
    QVERIFY(!file.records.at(1).importable);
    QCOMPARE(file.records.at(2).line, 4);
    QVERIFY(file.records.at(2).importable);
    QVERIFY(near(file.records.at(2).person.zeit, 12.5, HOURS_TOLERANCE));
    QCOMPARE(file.ignored.value(QStringLiteral("extra")), 1);
}

void TestExchange::duplicates_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("secondFirstName");

    // Stored: Muster, Max, 2.3.1980 10:15, Alt. Imported: the same with place Neu.
    QTest::newRow("skip") << QStringLiteral("skip") << QByteArray("10:15") << 1 << QStringLiteral("Alt") << QString();
    QTest::newRow("replace") << QStringLiteral("replace") << QByteArray("10:15") << 1 << QStringLiteral("Neu")
                             << QString();
    QTest::newRow("keep") << QStringLiteral("keep") << QByteArray("10:15") << 2 << QStringLiteral("Alt")
                          << QStringLiteral("Max (2)");
    // Seconds differ only: still the same minute, still a duplicate.
    QTest::newRow("skip, seconds apart") << QStringLiteral("skip") << QByteArray("10:15:20") << 1
                                         << QStringLiteral("Alt") << QString();
    // Another hour of the same day is another person (a twin), whatever the rule.
    QTest::newRow("twin under skip") << QStringLiteral("skip") << QByteArray("11:40") << 2 << QStringLiteral("Alt")
                                     << QStringLiteral("Max (2)");
}

void TestExchange::duplicates()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, time);
    QFETCH(int, count);
    QFETCH(QString, place);
    QFETCH(QString, secondFirstName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 0);
    Radix stored;
    stored.fix.name = QStringLiteral("Muster");
    stored.fix.vorname = QStringLiteral("Max");
    stored.fix.ort = QStringLiteral("Alt");
    stored.fix.tag = 2;
    stored.fix.monat = 3;
    stored.fix.jahr = 1980;
    stored.fix.zeit = 10.25;
    stored.fix.zeitzone = 1.0f;
    db.add(stored);

    PersonImport::DuplicateRule r = PersonImport::DuplicateRule::Skip;
    QVERIFY(PersonImport::ruleFromName(rule, r));
    const ExchangeFile file =
        AafFormat::read(fixture(("Muster,Max,m,2.3.1980," + time + ",Neu,D").constData(), "*,50n00,8e00,1he,0"));
    PersonImport import(db);
    for (const ExchangeRecord &record : file.records)
        import.apply(record, r);
    QVERIFY(db.save());
    PersonDB back;
    QCOMPARE(back.load(dir.path()), count);
    QCOMPARE(back.getByIndex(0).ort, place);
    if (count == 2)
        QCOMPARE(back.getByIndex(1).vorname, secondFirstName);
}

void TestExchange::importAgainFindsNumberedTwins_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("expected"); // first name and place of every stored person

    // Stored by a first import: Max (10:15) and his twin, stored as "Max (2)"
    // (11:40), both in Alt. The same two records come again, now in Neu.
    QTest::newRow("skip") << QStringLiteral("skip") << QStringList{"Max Alt", "Max (2) Alt"};
    QTest::newRow("replace") << QStringLiteral("replace") << QStringList{"Max Neu", "Max (2) Neu"};
    QTest::newRow("keep") << QStringLiteral("keep")
                          << QStringList{"Max Alt", "Max (2) Alt", "Max (3) Neu", "Max (4) Neu"};
}

void TestExchange::importAgainFindsNumberedTwins()
{
    QFETCH(QString, rule);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto twins = [](const char *place) {
        return AafFormat::read(fixture(
            (QByteArray("Muster,Max,m,2.3.1980,10:15,") + place + ",D").constData(), "*,50n00,8e00,1he,0",
            (QByteArray("#A93:Muster,Max,m,2.3.1980,11:40,") + place + ",D\n#B93:*,50n00,8e00,1he,0\n").constData()));
    };
    PersonImport::Summary summary;
    QString error;
    QVERIFY2(PersonImport::importInto(dir.path(), twins("Alt").records, PersonImport::DuplicateRule::Skip, true,
                                      summary, nullptr, &error),
             qPrintable(error));
    QCOMPARE(summary.added, 2);

    PersonImport::DuplicateRule r = PersonImport::DuplicateRule::Skip;
    QVERIFY(PersonImport::ruleFromName(rule, r));
    QVERIFY2(PersonImport::importInto(dir.path(), twins("Neu").records, r, true, summary, nullptr, &error),
             qPrintable(error));
    PersonDB back;
    QCOMPARE(back.load(dir.path()), int(expected.size()));
    QStringList stored;
    for (int i = 0; i < back.count(); ++i)
        stored.append(back.getByIndex(i).vorname + QLatin1Char(' ') + back.getByIndex(i).ort);
    QCOMPARE(stored, expected);
}

void TestExchange::importEqualsOneRecordAtATime_data()
{
    QTest::addColumn<QString>("rule");
    QTest::newRow("skip") << QStringLiteral("skip");
    QTest::newRow("replace") << QStringLiteral("replace");
    QTest::newRow("keep") << QStringLiteral("keep");
}

// The whole file in one go (one save) must leave the same person file and
// companion, byte for byte, as the records imported one at a time, each
// saved before the next is read: the indexes of the quick path decide as the
// list itself does.
void TestExchange::importEqualsOneRecordAtATime()
{
    QFETCH(QString, rule);
    PersonImport::DuplicateRule r = PersonImport::DuplicateRule::Skip;
    QVERIFY(PersonImport::ruleFromName(rule, r));

    const QByteArray stored = "#A93:Muster,Max,m,2.3.1980,10:15,Alt,D\n#B93:*,50n00,8e00,1he,0\n"
                              "#A93:Adler,Anna,f,7.7.1977,7:07,Ulm,D\n#B93:*,48n24,10e00,1he,1\n"
                              "#COM:gespeichert\n";
    const QByteArray incoming =
        // A duplicate of a stored person, with a note.
        "#A93:Muster,Max,m,2.3.1980,10:15,Neu,D\n#B93:*,50n00,8e00,1he,0\n#COM:aus der Datei\n"
        // Its twin, another hour of the same day.
        "#A93:Muster,Max,m,2.3.1980,11:40,Neu,D\n#B93:*,50n00,8e00,1he,0\n"
        // A new person, twice in the file, the second with a source.
        "#A93:Berg,Bo,m,1.1.1950,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n"
        "#A93:Berg,Bo,m,1.1.1950,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n#SRC:Urkunde\n"
        // No chart can be computed from it.
        "#A93:Kaputt,Karl,m,31.2.1950,12:00,Bern,CH\n#B93:*,46n57,7e26,1he,0\n"
        // Same names as a stored person, in other letter case, another day.
        "#A93:adler,anna,f,8.7.1977,7:07,Ulm,D\n#B93:*,48n24,10e00,1he,1\n";
    const ExchangeFile start = AafFormat::read(stored);
    const ExchangeFile file = AafFormat::read(incoming);
    QCOMPARE(file.records.size(), 6);
    QVERIFY(!file.records.at(4).importable);

    QTemporaryDir whole;
    QTemporaryDir single;
    PersonImport::Summary summary;
    QString error;
    for (const QTemporaryDir *dir : {&whole, &single}) {
        QVERIFY(dir->isValid());
        QVERIFY2(PersonImport::importInto(dir->path(), start.records, PersonImport::DuplicateRule::Skip, true, summary,
                                          nullptr, &error),
                 qPrintable(error));
    }
    QList<PersonImport::Outcome> wholeOutcomes;
    QVERIFY2(PersonImport::importInto(whole.path(), file.records, r, true, summary, &wholeOutcomes, &error),
             qPrintable(error));
    QList<PersonImport::Outcome> singleOutcomes;
    for (const ExchangeRecord &record : file.records) {
        QList<PersonImport::Outcome> one;
        QVERIFY2(PersonImport::importInto(single.path(), {record}, r, true, summary, &one, &error), qPrintable(error));
        singleOutcomes += one;
    }
    QCOMPARE(wholeOutcomes, singleOutcomes);
    for (const char *name : {"zentanam.dat", "zentanam.ext"}) {
        QFile a(whole.filePath(QLatin1String(name)));
        QFile b(single.filePath(QLatin1String(name)));
        QVERIFY2(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly), name);
        const QByteArray bytes = a.readAll();
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(bytes, b.readAll());
    }
    PersonDB back;
    QCOMPARE(back.load(whole.path()), r == PersonImport::DuplicateRule::Keep ? 7 : 5);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
