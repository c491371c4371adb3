// The events of a calendar range against independent computations: sign
// changes, stations and lunations bisected on the library called directly,
// eclipses from swetest's own eclipse search, and the void-of-course Moon on
// constructed motions.

#include "AuInit.h"
#include "CalendarEvents.h"
#include "CompletePeriods.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <cmath>
#include <swephexp.h>

using namespace zenta;

using Standing = QMap<int, double>;

namespace {

void library(int body, double jd, double &lon, double &speed)
{
    double xx[6] = {};
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SwissEph::toSwissEphPlanet(body), SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
    lon = xx[0];
    speed = xx[3];
}

// Moments in begin..end at which f changes its value, sampled every `step`
// days and bisected to a hundredth of a second.
QList<double> changes(const std::function<int(double)> &f, double begin, double end, double step)
{
    QList<double> out;
    int previous = f(begin);
    for (double a = begin; a < end; a += step) {
        const double b = qMin(end, a + step);
        const int next = f(b);
        if (next != previous) {
            double lo = a, hi = b;
            while (hi - lo > 1e-7) {
                const double mid = 0.5 * (lo + hi);
                (f(mid) == previous ? lo : hi) = mid;
            }
            out.append(0.5 * (lo + hi));
        }
        previous = next;
    }
    return out;
}

QList<double> momentsOf(const QList<CalendarEvent> &events, CalendarEvent::Type type, int body = -1)
{
    QList<double> out;
    for (const CalendarEvent &e : events)
        if (e.type == type && (body < 0 || e.body == body))
            out.append(e.moment);
    return out;
}

void compareMoments(const QList<double> &found, const QList<double> &expected, double toleranceSeconds)
{
    QCOMPARE(found.size(), expected.size());
    for (qsizetype k = 0; k < found.size(); ++k)
        QVERIFY2(std::fabs(found.at(k) - expected.at(k)) * 86400.0 < toleranceSeconds,
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(TimeScale::isoText(found.at(k)), TimeScale::isoText(expected.at(k)))));
}

double jdOf(int year, int month, int day)
{
    return TimeScale::julianDay(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC));
}

CalendarEventOptions only(void (*choose)(CalendarEventOptions &))
{
    CalendarEventOptions o;
    o.ingresses = o.stations = o.lunations = o.eclipses = o.voidMoon = o.returns = false;
    choose(o);
    return o;
}

// Constructed motions: the Moon at a steady pace from a longitude, the other
// bodies standing still at theirs.
struct Constructed
{
    double moonStart = 0.0;
    double moonSpeed = 13.0;
    QMap<int, double> standing;

    CalendarEvents::Position position() const
    {
        return [this](int body, double t, double &lon, double &speed) {
            if (body == 1) {
                lon = std::fmod(moonStart + moonSpeed * t, 360.0);
                speed = moonSpeed;
                return true;
            }
            lon = standing.value(body, 0.0);
            speed = 0.0;
            return standing.contains(body);
        };
    }
    // When the Moon stands at a longitude, on its first pass.
    double when(double lon) const { return (lon - moonStart) / moonSpeed; }
};

// The positions the period scan computes over begin..end for every body, as
// the calendar hands them to the events.
SkyTrack scannedTrack(double begin, double end)
{
    SkyTrack track;
    const QList<float> planetOrbs(PLANET_ORB_COUNT, 1.0f);
    const QList<float> houseOrbs(HOUSE_ORB_COUNT, 1.0f);
    QList<TransitPeriod> periods;
    bool complete = false;
    if (CompletePeriodFinder::find(Radix(), planetOrbs, houseOrbs, begin, end, 2, swissEph()->config(), nullptr,
                                   &periods, &complete, &track)
            .failed() ||
        !complete)
        return SkyTrack();
    return track;
}

} // namespace

class TestCalendarEvents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scanPositionsAsTheLibraryGivesThem_data();
    void scanPositionsAsTheLibraryGivesThem();
    void ingressesAndStations_data();
    void ingressesAndStations();
    void lunations_data();
    void lunations();
    void eclipsesAsSwetestFindsThem_data();
    void eclipsesAsSwetestFindsThem();
    void returns_data();
    void returns();
    void voidMoonOnTheTrack();
    void voidMoon_data();
    void voidMoon();
};

void TestCalendarEvents::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

// The scans' positions (without nutation from the library, the nutation
// added from a daily table) against the library's own apparent positions.
void TestCalendarEvents::scanPositionsAsTheLibraryGivesThem_data()
{
    QTest::addColumn<bool>("sidereal");
    QTest::newRow("tropical") << false;
    QTest::newRow("sidereal, Lahiri") << true;
}

void TestCalendarEvents::scanPositionsAsTheLibraryGivesThem()
{
    QFETCH(bool, sidereal);
    swissEph()->setZodiac(sidereal ? Zodiac::Sidereal : Zodiac::Tropical, SE_SIDM_LAHIRI);
    const int flags = SEFLG_SWIEPH | SEFLG_SPEED | (sidereal ? SEFLG_SIDEREAL : 0);
    double worstLon = 0.0, worstSpeed = 0.0;
    // Two centuries at an uneven step, so that the moments fall anywhere
    // between the table's whole days, and back and forth across them.
    for (int k = 0; k < 700; ++k) {
        const double jd = jdOf(1900, 1, 1) + k * 104.3719 + (k % 3) * 0.417;
        for (int body = 0; body < BODY_COUNT; ++body) {
            double xx[6] = {};
            char serr[AS_MAXCH];
            QVERIFY(swe_calc_ut(jd, SwissEph::toSwissEphPlanet(body), flags, xx, serr) >= 0);
            double lon = 0, lat = 0, speed = 0;
            QVERIFY(swissEph()->calcPlanetTrack(body, jd, lon, lat, speed));
            worstLon = qMax(worstLon, std::fabs(std::remainder(lon - xx[0], 360.0)));
            worstSpeed = qMax(worstSpeed, std::fabs(speed - xx[3]));
            QVERIFY(std::fabs(lat - xx[1]) < 1e-9);
        }
    }
    swissEph()->setZodiac(Zodiac::Tropical, 0);
    // A ten-thousandth of an arc second (4e-5 seen over the two centuries):
    // a tenth of a second of time for a body moving 0.01 degrees a day. The
    // library's own speed differs from the rate of its longitude by up to
    // about 1.3e-5 degrees a day (seen over the two centuries); it only
    // shapes the interpolation, and stations are settled on the library's.
    QVERIFY2(worstLon < 3e-8, qPrintable(QString::number(worstLon)));
    QVERIFY2(worstSpeed < 3e-5, qPrintable(QString::number(worstSpeed)));
}

void TestCalendarEvents::ingressesAndStations_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<double>("sampleDays");
    QTest::addColumn<bool>("tracked"); // searched on the period scan's positions
    for (const bool tracked : {false, true}) {
        const char *how = tracked ? ", on the track" : "";
        QTest::addRow("Moon%s", how) << 1 << 0.02 << tracked;
        QTest::addRow("Mercury, seven stations and a sign entered backwards%s", how) << 2 << 0.1 << tracked;
        QTest::addRow("Mars%s", how) << 4 << 0.2 << tracked;
        QTest::addRow("true node, turning often%s", how) << 10 << 0.02 << tracked;
        QTest::addRow("Chiron%s", how) << 12 << 0.5 << tracked;
        QTest::addRow("Jupiter%s", how) << 5 << 0.5 << tracked;
    }
}

void TestCalendarEvents::ingressesAndStations()
{
    QFETCH(int, body);
    QFETCH(double, sampleDays);
    QFETCH(bool, tracked);
    const double begin = jdOf(2024, 1, 1);
    const double end = jdOf(2024, 12, 31);
    Radix radix;
    CalendarEventOptions options = only([](CalendarEventOptions &o) { o.ingresses = o.stations = true; });
    options.bodies = {body};
    QList<CalendarEvent> events;
    const SkyTrack track = tracked ? scannedTrack(begin, end) : SkyTrack();
    QVERIFY(!tracked || track.covers(body, begin));
    QVERIFY(!CalendarEvents::find(radix, begin, end, options, &events, tracked ? &track : nullptr).failed());

    const auto sign = [body](double t) {
        double lon = 0, speed = 0;
        library(body, t, lon, speed);
        return int(std::floor(lon / 30.0));
    };
    const auto moving = [body](double t) {
        double lon = 0, speed = 0;
        library(body, t, lon, speed);
        return speed < 0.0 ? -1 : 1;
    };
    compareMoments(momentsOf(events, CalendarEvent::Ingress), changes(sign, begin, end, sampleDays), 1.0);
    compareMoments(momentsOf(events, CalendarEvent::Station), changes(moving, begin, end, sampleDays), 1.0);
    for (const CalendarEvent &e : std::as_const(events)) {
        double lon = 0, speed = 0;
        library(body, e.moment + 0.01, lon, speed);
        if (e.type == CalendarEvent::Ingress) {
            // The sign entered and the direction are those just after.
            QCOMPARE(e.sign, int(std::floor(lon / 30.0)));
            QCOMPARE(e.direction, speed < 0.0 ? -1 : 1);
        } else {
            QCOMPARE(e.direction, speed < 0.0 ? -1 : 1);
            library(body, e.moment, lon, speed);
            QVERIFY(std::fabs(e.longitude - lon) < 1e-4);
        }
    }
    if (body == 2) {
        // Direct on 2 January, then retrograde and direct three times.
        QCOMPARE(momentsOf(events, CalendarEvent::Station).size(), 7);
        QVERIFY(std::any_of(events.cbegin(), events.cend(), [](const CalendarEvent &e) {
            return e.type == CalendarEvent::Ingress && e.direction < 0;
        }));
    }
}

void TestCalendarEvents::lunations_data()
{
    QTest::addColumn<bool>("tracked");
    QTest::newRow("on the ephemeris") << false;
    QTest::newRow("on the track") << true;
}

void TestCalendarEvents::lunations()
{
    QFETCH(bool, tracked);
    const double begin = jdOf(2024, 1, 1);
    const double end = jdOf(2024, 7, 1);
    QList<CalendarEvent> events;
    const SkyTrack track = tracked ? scannedTrack(begin, end) : SkyTrack();
    QVERIFY(!tracked || track.covers(1, begin));
    QVERIFY(!CalendarEvents::find(Radix(), begin, end, only([](CalendarEventOptions &o) { o.lunations = true; }),
                                  &events, tracked ? &track : nullptr)
                 .failed());
    const auto quarter = [](double t) {
        double moon = 0, sun = 0, speed = 0;
        library(1, t, moon, speed);
        library(0, t, sun, speed);
        return int(std::floor(std::fmod(moon - sun + 720.0, 360.0) / 90.0));
    };
    compareMoments(momentsOf(events, CalendarEvent::Lunation), changes(quarter, begin, end, 0.05), 1.0);
    for (const CalendarEvent &e : std::as_const(events)) {
        QCOMPARE(e.phase, quarter(e.moment + 0.01));
        double moon = 0, speed = 0;
        library(1, e.moment, moon, speed);
        QVERIFY(std::fabs(e.longitude - moon) < 1e-4);
    }
    QCOMPARE(momentsOf(events, CalendarEvent::Lunation).size(), 25);
}

void TestCalendarEvents::eclipsesAsSwetestFindsThem_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("body");
    QTest::newRow("solar") << "-solecl" << 0;
    QTest::newRow("lunar") << "-lunecl" << 1;
}

void TestCalendarEvents::eclipsesAsSwetestFindsThem()
{
    QFETCH(QString, option);
    QFETCH(int, body);
    const QString swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
    if (swetest.isEmpty())
        QSKIP("swetest is not installed (Debian package \"swetest\"); nothing to compare against");
    // 2021 to 2025: total, annular, hybrid and partial solar eclipses,
    // total, partial and penumbral lunar ones.
    QProcess process;
    process.start(swetest, {option, QStringLiteral("-b1.1.2021"), QStringLiteral("-n20"),
                            QStringLiteral("-edir" VELMORA_EPHE_DIR)});
    QVERIFY(process.waitForFinished(60000));
    const QString text = QString::fromLatin1(process.readAllStandardOutput());
    // The heading line of each eclipse: its kind first, the Julian day (UT)
    // of greatest eclipse last.
    static const QRegularExpression heading(QStringLiteral("^(\\S+)[^\\n]*\\s(\\d{7}\\.\\d+)\\s*$"),
                                            QRegularExpression::MultilineOption);
    const double begin = jdOf(2021, 1, 1);
    const double end = jdOf(2026, 1, 1);
    QList<double> expected;
    QList<int> kinds;
    auto it = heading.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const double jd = m.captured(2).toDouble();
        if (jd > end)
            break;
        expected.append(jd);
        const QString word = m.captured(1);
        kinds.append(word == QLatin1String("ann-tot")   ? SwissEph::EclipseHybrid
                     : word == QLatin1String("total")   ? SwissEph::EclipseTotal
                     : word == QLatin1String("annular") ? SwissEph::EclipseAnnular
                     : word == QLatin1String("partial") ? SwissEph::EclipsePartial
                     : word == QLatin1String("penumb.") ? SwissEph::EclipsePenumbral
                                                        : -1);
    }
    QVERIFY2(expected.size() >= 9, qPrintable(text.left(500)));
    QVERIFY(!kinds.contains(-1));

    QList<CalendarEvent> events;
    QVERIFY(
        !CalendarEvents::find(Radix(), begin, end, only([](CalendarEventOptions &o) { o.eclipses = true; }), &events)
             .failed());
    // swetest prints the moment to a millionth of a day.
    compareMoments(momentsOf(events, CalendarEvent::Eclipse, body), expected, 0.1);
    QList<int> found;
    for (const CalendarEvent &e : std::as_const(events))
        if (e.body == body)
            found.append(e.kind);
    QCOMPARE(found, kinds);
}

void TestCalendarEvents::returns_data()
{
    QTest::addColumn<bool>("tracked");
    QTest::newRow("on the ephemeris") << false;
    QTest::newRow("on the track") << true;
}

void TestCalendarEvents::returns()
{
    QFETCH(bool, tracked);
    Radix radix;
    radix.planetPos[0] = 123.456;
    radix.planetPos[1] = 301.5;
    const double begin = jdOf(2023, 1, 1);
    const double end = jdOf(2025, 1, 1);
    QList<CalendarEvent> events;
    const SkyTrack track = tracked ? scannedTrack(begin, end) : SkyTrack();
    QVERIFY(!tracked || track.covers(0, begin));
    QVERIFY(!CalendarEvents::find(radix, begin, end, only([](CalendarEventOptions &o) { o.returns = true; }), &events,
                                  tracked ? &track : nullptr)
                 .failed());
    for (int body : {0, 1}) {
        const auto side = [body, &radix](double t) {
            double lon = 0, speed = 0;
            library(body, t, lon, speed);
            return std::fmod(lon - radix.planetPos.at(body) + 720.0, 360.0) < 180.0 ? 1 : 0;
        };
        // Every change from behind to past the natal point is a return; the
        // change half a circle later is not.
        QList<double> expected;
        for (double t : changes(side, begin, end, 0.05))
            if (side(t + 0.001) == 1)
                expected.append(t);
        compareMoments(momentsOf(events, CalendarEvent::Return, body), expected, 1.0);
    }
    QCOMPARE(momentsOf(events, CalendarEvent::Return, 0).size(), 2);
    QVERIFY(momentsOf(events, CalendarEvent::Return, 1).size() >= 26);
}

// The void Moon of two months found on the track, checked on the library:
// it begins at an exact major aspect of the Moon to one of the planets, no
// such aspect falls inside it, and it ends as the Moon changes sign.
void TestCalendarEvents::voidMoonOnTheTrack()
{
    const double begin = jdOf(2024, 3, 1);
    const double end = jdOf(2024, 5, 1);
    const SkyTrack track = scannedTrack(begin - 7.0, end);
    QVERIFY(track.covers(1, begin));
    QList<CalendarEvent> events;
    QVERIFY(!CalendarEvents::find(Radix(), begin, end, only([](CalendarEventOptions &o) { o.voidMoon = true; }),
                                  &events, &track)
                 .failed());
    QVERIFY(events.size() >= 18);
    const QList<int> planets{0, 2, 3, 4, 5, 6, 7, 8, 9};
    // The Moon's distance past the nearest major aspect to a planet, degrees.
    const auto past = [](int planet, double t, double &rate) {
        double moon = 0, moonSpeed = 0, lon = 0, speed = 0;
        library(1, t, moon, moonSpeed);
        library(planet, t, lon, speed);
        const double separation = moon - lon;
        const double level = 30.0 * std::round(separation / 30.0);
        rate = moonSpeed - speed;
        const int step = ((int(std::lround(level / 30.0)) % 12) + 12) % 12;
        return (step == 1 || step == 5 || step == 7 || step == 11) ? 999.0 : std::remainder(separation - level, 360.0);
    };
    for (const CalendarEvent &e : std::as_const(events)) {
        QCOMPARE(e.type, CalendarEvent::Void);
        bool aspect = false;
        for (int planet : planets) {
            double rate = 0;
            const double d = past(planet, e.moment, rate);
            aspect = aspect || std::fabs(d / rate) * 86400.0 < 1.0;
            // No exact aspect between its begin and the ingress.
            double rateBefore = 0;
            double previous = past(planet, e.moment + 1e-4, rateBefore);
            for (double t = e.moment + 1e-4; t < e.end;) {
                t = qMin(e.end, t + 0.05);
                double later = 0;
                const double next = past(planet, t, later);
                QVERIFY2(!(std::fabs(previous) < 5.0 && std::fabs(next) < 5.0 && (previous < 0.0) != (next < 0.0)),
                         qPrintable(QStringLiteral("planet %1 exact before %2 inside the void from %3")
                                        .arg(planet)
                                        .arg(TimeScale::isoText(t), TimeScale::isoText(e.moment))));
                previous = next;
            }
        }
        QVERIFY2(aspect, qPrintable(TimeScale::isoText(e.moment)));
        double before = 0, after = 0, speed = 0;
        library(1, e.end - 1.0 / 86400.0, before, speed);
        library(1, e.end + 1.0 / 86400.0, after, speed);
        QVERIFY(int(before / 30.0) != int(after / 30.0));
    }
}

void TestCalendarEvents::voidMoon_data()
{
    QTest::addColumn<Standing>("standing");
    QTest::addColumn<QList<double>>("expected"); // Moon longitudes: begin, end of each void
    // The Moon from 0.5° on at 13° a day, the planets standing still.
    QTest::newRow("a conjunction just before the ingress")
        << Standing{{0, 29.5}, {6, 45.0}} << QList<double>{29.5, 30.0, 45.0, 60.0};
    QTest::newRow("of several aspects in a sign the last one counts")
        << Standing{{6, 20.0}, {4, 25.0}, {0, 50.0}} << QList<double>{25.0, 30.0, 50.0, 60.0};
    // A planet at 5°: aspects at 5, 65, 95, ...; none in Taurus (30 to 60),
    // so the Moon is void from 5° right through Taurus to Gemini.
    QTest::newRow("no aspect at all in a sign") << Standing{{4, 5.0}} << QList<double>{5.0, 60.0};
    // The semisextile of Jupiter at 40° and Venus' at 5° are no major aspects.
    QTest::newRow("minor aspects do not count")
        << Standing{{3, 335.0}, {5, 10.0}} << QList<double>{10.0, 30.0, 35.0, 60.0};
}

void TestCalendarEvents::voidMoon()
{
    QFETCH(Standing, standing);
    QFETCH(QList<double>, expected);
    Constructed c;
    c.moonStart = 0.5;
    c.standing = standing;
    QList<CalendarEvent> found;
    // Two signs' worth of the Moon's way, after a start in Aries.
    const double end = c.when(61.0);
    QVERIFY(CalendarEvents::voidMoon(c.position(), standing.keys(), c.when(1.0), end, &found));
    QCOMPARE(found.size(), expected.size() / 2);
    for (qsizetype k = 0; k < found.size(); ++k) {
        QCOMPARE(found.at(k).type, CalendarEvent::Void);
        QVERIFY2(std::fabs(found.at(k).moment - c.when(expected.at(2 * k))) * 86400.0 < 1.0,
                 qPrintable(QString::number(found.at(k).moment * 13.0 + 0.5)));
        QVERIFY2(std::fabs(found.at(k).end - c.when(expected.at(2 * k + 1))) * 86400.0 < 1.0,
                 qPrintable(QString::number(found.at(k).end * 13.0 + 0.5)));
    }
}

QTEST_GUILESS_MAIN(TestCalendarEvents)
#include "tst_calendarevents.moc"
