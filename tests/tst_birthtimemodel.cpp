// The birth-time decisions the person dialog and velmora-cli share: what the
// zone gives, which mode a stored person comes back in, what a change of
// date, time or place does in each mode, and the unclear hour.
//
// Expected offsets are Python zoneinfo's (Python 3.11, tzdata 2025b), taken as
//   dt = datetime(Y, M, D, h, m, tzinfo=ZoneInfo(ID)).replace(fold=F)
//   dt.utcoffset()   # the total offset; fold 0 / 1 give the offset before /
//                    # after a skipped or repeated hour
// and split into standard time and summer time by the zone's offset in the
// same year's winter (zoneinfo's own dst() reads +1 h for Berlin's +3 h of
// 1945, which is standard +1 with two hours of summer time). Periods zoneinfo
// calls "LMT" are local mean time, which the birthplace's own longitude gives:
// 4 minutes of time per degree.
#include "BirthTimeModel.h"
#include "RadixFix.h"

#include <QtTest>

#include <cmath>

using namespace zenta;

Q_DECLARE_METATYPE(BirthTimeModel::State)
Q_DECLARE_METATYPE(OffsetSource)
Q_DECLARE_METATYPE(BirthTimeZone::Choice)

namespace {

constexpr double BERLIN_LON = 13.41053;
constexpr double ULM_LON = 9.99155;
constexpr double NEW_YORK_LON = -74.00597;
// Offsets to a hundredth of a second: local mean time carries fractions.
constexpr double HOURS_TOLERANCE = 0.01 / 3600.0;

// Local mean time in hours east of Greenwich.
double meanTime(double longitude)
{
    return longitude * 240.0 / 3600.0;
}

struct Birth
{
    QString zoneId;
    double longitude = 0.0;
    QDate date;
    QTime time;
};

// A model in automatic mode with the birth typed in, as a user enters it.
void enter(BirthTimeModel &model, const Birth &birth)
{
    model.setZoneId(birth.zoneId);
    model.setLongitude(birth.longitude);
    model.setDate(birth.date);
    model.setTime(birth.time);
}

RadixFix stored(const Birth &birth, double zone, double dst)
{
    RadixFix fix;
    fix.vorname = QStringLiteral("Gespeichert");
    fix.ort = QStringLiteral("Ort");
    fix.zoneId = birth.zoneId;
    fix.laenge = birth.longitude;
    fix.tag = qint16(birth.date.day());
    fix.monat = qint16(birth.date.month());
    fix.jahr = qint16(birth.date.year());
    fix.zeit = birth.time.hour() + birth.time.minute() / 60.0;
    fix.zeitzone = float(zone);
    fix.sommerzeit = dst;
    return fix;
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= HOURS_TOLERANCE;
}

} // namespace

class TestBirthTimeModel : public QObject
{
    Q_OBJECT

private slots:
    void resolvesBirth_data();
    void resolvesBirth();
    void unclearHourWaitsForChoice_data();
    void unclearHourWaitsForChoice();
    void changeOfBirthData_data();
    void changeOfBirthData();
    void storedPersonMode_data();
    void storedPersonMode();
    void switchingModes();
};

void TestBirthTimeModel::resolvesBirth_data()
{
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<BirthTimeModel::State>("state");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<OffsetSource>("source");

    using S = BirthTimeModel::State;
    // zoneinfo: +3:00 CEMT; the winter of 1945 +1:00 CET.
    QTest::newRow("Berlin 1945, double summer time") << "Europe/Berlin" << BERLIN_LON << QDate(1945, 6, 15)
                                                     << QTime(12, 0) << S::Resolved << 1.0 << 2.0 << OffsetSource::Tz;
    // zoneinfo: +0:53:28 LMT (Berlin's own), so Ulm keeps its longitude's time.
    QTest::newRow("Ulm 1879, local mean time") << "Europe/Berlin" << ULM_LON << QDate(1879, 3, 14) << QTime(11, 30)
                                               << S::Resolved << meanTime(ULM_LON) << 0.0 << OffsetSource::Lmt;
    // zoneinfo: +2:00 CEST; January +1:00 CET.
    QTest::newRow("München 1985, summer time") << "Europe/Berlin" << 11.57549 << QDate(1985, 7, 15) << QTime(12, 0)
                                               << S::Resolved << 1.0 << 1.0 << OffsetSource::Tz;
    // zoneinfo: -4:00 EDT; January -5:00 EST.
    QTest::newRow("New York 1950, summer time") << "America/New_York" << NEW_YORK_LON << QDate(1950, 7, 1)
                                                << QTime(12, 0) << S::Resolved << -5.0 << 1.0 << OffsetSource::Tz;
    // zoneinfo: +5:45 all year.
    QTest::newRow("Kathmandu, quarter hour") << "Asia/Kathmandu" << 85.3206 << QDate(2000, 1, 1) << QTime(12, 0)
                                             << S::Resolved << 5.75 << 0.0 << OffsetSource::Tz;
    // zoneinfo: +11:00 in January, +10:30 in July: half an hour of summer time.
    QTest::newRow("Lord Howe, half-hour summer time") << "Australia/Lord_Howe" << 159.0833 << QDate(2020, 1, 1)
                                                      << QTime(12, 0) << S::Resolved << 10.5 << 0.5 << OffsetSource::Tz;
    QTest::newRow("no zone") << "" << BERLIN_LON << QDate(1990, 1, 1) << QTime(12, 0) << S::NoZone << 0.0 << 0.0
                             << OffsetSource::Manual;
    QTest::newRow("unknown zone") << "Europe/Atlantis" << BERLIN_LON << QDate(1990, 1, 1) << QTime(12, 0) << S::Failed
                                  << 0.0 << 0.0 << OffsetSource::Manual;
    QTest::newRow("skipped hour") << "Europe/Berlin" << BERLIN_LON << QDate(2021, 3, 28) << QTime(2, 30) << S::Ambiguous
                                  << 0.0 << 0.0 << OffsetSource::Manual;
    QTest::newRow("repeated hour") << "Europe/Berlin" << BERLIN_LON << QDate(2021, 10, 31) << QTime(2, 30)
                                   << S::Ambiguous << 0.0 << 0.0 << OffsetSource::Manual;
}

void TestBirthTimeModel::resolvesBirth()
{
    QFETCH(QString, zoneId);
    QFETCH(double, longitude);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(BirthTimeModel::State, state);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(OffsetSource, source);

    BirthTimeModel model;
    QVERIFY(model.isAutomatic()); // a new person starts in automatic mode
    enter(model, {zoneId, longitude, date, time});
    QCOMPARE(model.state(), state);
    // Whatever cannot be computed says why, in German.
    QCOMPARE(model.errorText().isEmpty(),
             state == BirthTimeModel::State::Resolved || state == BirthTimeModel::State::NoZone);
    QCOMPARE(model.usesComputed(), state == BirthTimeModel::State::Resolved);
    if (state != BirthTimeModel::State::Resolved)
        return;
    const BirthOffset offset = model.effective();
    QVERIFY2(near(offset.zeitzone, zone), qPrintable(QString::number(offset.zeitzone, 'f', 6)));
    QVERIFY2(near(offset.sommerzeit, dst), qPrintable(QString::number(offset.sommerzeit, 'f', 6)));
    QCOMPARE(offset.source, source);
    QCOMPARE(offset.tzId, zoneId);
}

void TestBirthTimeModel::unclearHourWaitsForChoice_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("totalBefore");
    QTest::addColumn<double>("totalAfter");
    QTest::addColumn<BirthTimeZone::Choice>("choice");
    QTest::addColumn<double>("dst");

    // zoneinfo at 02:30: 28 March 2021 fold 0 +1:00, fold 1 +2:00;
    // 31 October 2021 fold 0 +2:00, fold 1 +1:00. Standard time +1:00.
    const QDate skipped(2021, 3, 28);
    const QDate repeated(2021, 10, 31);
    QTest::newRow("skipped, before the change") << skipped << 1.0 << 2.0 << BirthTimeZone::Choice::Earlier << 0.0;
    QTest::newRow("skipped, after the change") << skipped << 1.0 << 2.0 << BirthTimeZone::Choice::Later << 1.0;
    QTest::newRow("repeated, the first") << repeated << 2.0 << 1.0 << BirthTimeZone::Choice::Earlier << 1.0;
    QTest::newRow("repeated, the second") << repeated << 2.0 << 1.0 << BirthTimeZone::Choice::Later << 0.0;
    QTest::newRow("repeated, no choice") << repeated << 2.0 << 1.0 << BirthTimeZone::Choice::None << -1.0;
}

void TestBirthTimeModel::unclearHourWaitsForChoice()
{
    QFETCH(QDate, date);
    QFETCH(double, totalBefore);
    QFETCH(double, totalAfter);
    QFETCH(BirthTimeZone::Choice, choice);
    QFETCH(double, dst);

    BirthTimeModel model;
    model.setManualOffsets(1.0, 0.0);
    enter(model, {QStringLiteral("Europe/Berlin"), BERLIN_LON, date, QTime(2, 30)});
    QCOMPARE(model.state(), BirthTimeModel::State::Ambiguous);
    // Never resolved silently: until a choice the computed offsets are not used.
    QVERIFY(!model.usesComputed());
    const QList<BirthOffset> candidates = model.candidates();
    QCOMPARE(candidates.size(), 2);
    QVERIFY(near(candidates.at(0).totalHours(), totalBefore));
    QVERIFY(near(candidates.at(1).totalHours(), totalAfter));

    const bool chosen = model.choose(choice);
    QCOMPARE(chosen, choice != BirthTimeZone::Choice::None);
    if (!chosen) {
        QCOMPARE(model.state(), BirthTimeModel::State::Ambiguous);
        return;
    }
    QCOMPARE(model.state(), BirthTimeModel::State::Resolved);
    QVERIFY(near(model.effective().zeitzone, 1.0));
    QVERIFY(near(model.effective().sommerzeit, dst));
    // A later change of the time asks again: the choice was for that hour.
    model.setTime(QTime(2, 45));
    QCOMPARE(model.state(), BirthTimeModel::State::Ambiguous);
}

void TestBirthTimeModel::changeOfBirthData_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<bool>("asked");

    // Start: Berlin, 31 March 1985 01:30; zoneinfo +1:00 CET.
    // Changes: 15 July 1985 (zoneinfo +2:00 CEST); 12:00 of the same day,
    // after the clocks went forward (zoneinfo +2:00 CEST); 23:30 of the day
    // before (zoneinfo +1:00 CET); New York on the same day (zoneinfo -5:00
    // EST); Ulm in 1879 (zoneinfo LMT).
    QTest::newRow("automatic, date") << true << "date" << 1.0 << 1.0 << false;
    QTest::newRow("automatic, time") << true << "time" << 1.0 << 1.0 << false;
    QTest::newRow("automatic, place") << true << "place" << -5.0 << 0.0 << false;
    QTest::newRow("automatic, place and year of local mean time")
        << true << "ulm1879" << meanTime(ULM_LON) << 0.0 << false;
    // Manual mode keeps the typed offsets; where the zone now gives others,
    // the user is to be asked.
    QTest::newRow("manual, date") << false << "date" << 1.0 << 0.0 << true;
    QTest::newRow("manual, time") << false << "time" << 1.0 << 0.0 << true;
    QTest::newRow("manual, place") << false << "place" << 1.0 << 0.0 << true;
    QTest::newRow("manual, date, offsets still right") << false << "eve" << 1.0 << 0.0 << false;
    QTest::newRow("manual, latitude or name only") << false << "name" << 1.0 << 0.0 << false;
}

void TestBirthTimeModel::changeOfBirthData()
{
    QFETCH(bool, automatic);
    QFETCH(QString, change);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(bool, asked);

    const Birth winter{QStringLiteral("Europe/Berlin"), BERLIN_LON, QDate(1985, 3, 31), QTime(1, 30)};
    BirthTimeModel model;
    model.load(stored(winter, 1.0, 0.0), QString());
    QVERIFY(model.isAutomatic()); // stored as the zone gives them
    model.setAutomatic(automatic);
    QVERIFY(!model.birthDataChanged());

    if (change == QLatin1String("date")) {
        model.setDate(QDate(1985, 7, 15));
    } else if (change == QLatin1String("time")) {
        model.setTime(QTime(12, 0));
    } else if (change == QLatin1String("eve")) {
        model.setDate(QDate(1985, 3, 30));
        model.setTime(QTime(23, 30));
    } else if (change == QLatin1String("place")) {
        model.setZoneId(QStringLiteral("America/New_York"));
        model.setLongitude(NEW_YORK_LON);
    } else if (change == QLatin1String("ulm1879")) {
        model.setLongitude(ULM_LON);
        model.setDate(QDate(1879, 3, 14));
    } else {
        model.notePlaceChanged();
    }
    QVERIFY(model.birthDataChanged());
    QCOMPARE(model.isAutomatic(), automatic);
    QCOMPARE(model.state(), BirthTimeModel::State::Resolved);
    const BirthOffset offset = model.effective();
    QVERIFY2(near(offset.zeitzone, zone), qPrintable(QString::number(offset.zeitzone, 'f', 6)));
    QVERIFY2(near(offset.sommerzeit, dst), qPrintable(QString::number(offset.sommerzeit, 'f', 6)));
    QCOMPARE(model.needsRecomputeQuestion(), asked);
    if (!asked)
        return;
    // Kept by the user: no question until the next change.
    model.keepManual();
    QVERIFY(!model.needsRecomputeQuestion());
    model.setTime(QTime(12, 45));
    QVERIFY(model.needsRecomputeQuestion());
}

void TestBirthTimeModel::storedPersonMode_data()
{
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("differs");

    const QDate july1990(1990, 7, 1);
    const QTime noon(12, 0);
    // zoneinfo: 1 July 1990 +2:00 CEST (standard +1:00).
    QTest::newRow("computed summer time")
        << "Europe/Berlin" << BERLIN_LON << july1990 << noon << 1.0 << 1.0 << true << false;
    QTest::newRow("typed, summer time missing")
        << "Europe/Berlin" << BERLIN_LON << july1990 << noon << 1.0 << 0.0 << false << true;
    QTest::newRow("typed, another zone") << "Europe/Berlin" << BERLIN_LON << july1990 << noon << 2.0 << 0.0 << false
                                         << true;
    QTest::newRow("local mean time of Ulm 1879") << "Europe/Berlin" << ULM_LON << QDate(1879, 3, 14) << QTime(11, 30)
                                                 << meanTime(ULM_LON) << 0.0 << true << false;
    // zoneinfo at 02:30 on 31 October 2021: +2:00 (fold 0) or +1:00 (fold 1);
    // either one stored was chosen and stays, without asking again.
    QTest::newRow("repeated hour chosen earlier")
        << "Europe/Berlin" << BERLIN_LON << QDate(2021, 10, 31) << QTime(2, 30) << 1.0 << 1.0 << false << false;
    QTest::newRow("repeated hour chosen later")
        << "Europe/Berlin" << BERLIN_LON << QDate(2021, 10, 31) << QTime(2, 30) << 1.0 << 0.0 << false << false;
}

void TestBirthTimeModel::storedPersonMode()
{
    QFETCH(QString, zoneId);
    QFETCH(double, longitude);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(bool, automatic);
    QFETCH(bool, differs);

    // A stored record keeps no zone id; its place gives one.
    RadixFix fix = stored({zoneId, longitude, date, time}, zone, dst);
    fix.zoneId.clear();
    BirthTimeModel model;
    model.load(fix, zoneId);
    QCOMPARE(model.zoneId(), zoneId);
    QCOMPARE(model.isAutomatic(), automatic);
    QCOMPARE(model.manualDiffers(), differs);
    QVERIFY(!model.birthDataChanged());
    QVERIFY(!model.needsRecomputeQuestion());
    // Stored as loaded: a save without changes keeps the stored offsets.
    QVERIFY(std::fabs(model.effective().zeitzone - double(float(zone))) < 1e-6);
    QVERIFY(near(model.effective().sommerzeit, dst));

    // The same record typed in anew is a new person: automatic whatever it holds.
    RadixFix fresh = fix;
    fresh.vorname.clear();
    fresh.ort.clear();
    BirthTimeModel newModel;
    newModel.load(fresh, zoneId);
    QVERIFY(newModel.isAutomatic());
}

void TestBirthTimeModel::switchingModes()
{
    // Berlin, 1 July 1990, stored with summer time 0: typed, and wrong.
    const Birth birth{QStringLiteral("Europe/Berlin"), BERLIN_LON, QDate(1990, 7, 1), QTime(12, 0)};
    BirthTimeModel model;
    model.load(stored(birth, 1.0, 0.0), QString());
    QVERIFY(!model.isAutomatic());
    QVERIFY(near(model.effective().sommerzeit, 0.0));

    // Automatic: the computed values (zoneinfo +2:00 CEST) replace the typed ones.
    model.setAutomatic(true);
    QVERIFY(model.usesComputed());
    QVERIFY(near(model.effective().sommerzeit, 1.0));
    QVERIFY(!model.manualDiffers());

    // Back to manual: the offsets shown so far stay, exactly, and may be typed again.
    model.setAutomatic(false);
    QVERIFY(!model.usesComputed());
    QVERIFY(near(model.effective().zeitzone, 1.0));
    QVERIFY(near(model.effective().sommerzeit, 1.0));
    model.setManualOffsets(1.0, 0.0);
    QVERIFY(near(model.effective().sommerzeit, 0.0));
    QVERIFY(model.manualDiffers());

    // Local mean time keeps its seconds through the switch (0,67 h in a field).
    BirthTimeModel ulm;
    enter(ulm, {QStringLiteral("Europe/Berlin"), ULM_LON, QDate(1879, 3, 14), QTime(11, 30)});
    ulm.setAutomatic(false);
    QVERIFY(near(ulm.effective().zeitzone, meanTime(ULM_LON)));
    ulm.setManualOffsets(0.67, 0.0); // as the field rounds it: no difference
    QVERIFY(!ulm.manualDiffers());
}

QTEST_APPLESS_MAIN(TestBirthTimeModel)
#include "tst_birthtimemodel.moc"
