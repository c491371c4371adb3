// The iCalendar export read back with libical's own parser: every event,
// period and exact moment is there once, at its moment to the second in UTC,
// with its text intact in both languages, and each event keeps its UID when
// the calendar is exported again for another range.

#include "AuInit.h"
#include "CalendarEvents.h"
#include "CalendarText.h"
#include "CompletePeriods.h"
#include "DisplayZone.h"
#include "ICalendarExport.h"
#include "Language.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <libical/ical.h>

#include <cmath>
#include <memory>

using namespace zenta;

namespace {

class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
    {
        m_installed = language == QLatin1String(Language::GERMAN) || Language::install(language, m_own, m_qt);
    }
    bool installed() const { return m_installed; }

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_installed = false;
};

double jdOf(int year, int month, int day, int hour = 0)
{
    return TimeScale::julianDay(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC));
}

// A natal chart with bodies and cusps spread over the circle; only the
// positions matter to the periods.
Radix syntheticChart()
{
    Radix radix;
    radix.fix.vorname = QStringLiteral("Jürgen");
    radix.fix.name = QStringLiteral("Müller");
    radix.jd = 2440000.25;
    for (int i = 0; i < BODY_COUNT; ++i)
        radix.planetPos[i] = std::fmod(7.77 + i * 21.3, 360.0);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        radix.hausPos[h] = std::fmod(101.5 + h * 31.0, 360.0);
    return radix;
}

struct Computed
{
    QList<CalendarEvent> events;
    QList<TransitPeriod> periods;
};

bool compute(const Radix &radix, double begin, double end, Computed &out)
{
    QList<float> planetOrbs(PLANET_ORB_COUNT, 0.0f);
    QList<float> houseOrbs(HOUSE_ORB_COUNT, 0.0f);
    // Conjunctions, squares and oppositions of every pair at 2°.
    for (int m : {0, 3, 6})
        for (int i = 0; i < BODY_COUNT; ++i) {
            for (int j = 0; j < BODY_COUNT; ++j)
                planetOrbs[(m * BODY_COUNT + i) * BODY_COUNT + j] = 2.0f;
            for (int h = 0; h < HOUSE_COUNT; ++h)
                houseOrbs[(m * BODY_COUNT + i) * HOUSE_COUNT + h] = 1.0f;
        }
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    if (CompletePeriodFinder::find(radix, planetOrbs, houseOrbs, begin, end, 1, ephemeris, nullptr, &out.periods)
            .failed())
        return false;
    swissEph()->apply(ephemeris);
    return !CalendarEvents::find(radix, begin, end, CalendarEventOptions(), &out.events).failed();
}

struct CalendarFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Calendar = std::unique_ptr<icalcomponent, CalendarFree>;

struct Entry
{
    QString uid;
    QString type;
    QString summary;
    icaltimetype start;
    icaltimetype end;
    icaltimetype stamp;
};

QList<Entry> entriesOf(icalcomponent *calendar)
{
    QList<Entry> out;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Entry entry;
        entry.uid = QString::fromUtf8(icalcomponent_get_uid(e));
        entry.summary = QString::fromUtf8(icalcomponent_get_summary(e));
        entry.start = icalcomponent_get_dtstart(e);
        // A moment has no DTEND of its own.
        entry.end = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY) ? icalcomponent_get_dtend(e) : entry.start;
        entry.stamp = icalcomponent_get_dtstamp(e);
        for (icalproperty *p = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
            if (qstrcmp(icalproperty_get_x_name(p), "X-VELMORA-TYPE") == 0)
                entry.type = QString::fromUtf8(icalproperty_get_x(p));
        }
        out.append(entry);
    }
    return out;
}

// Seconds since 1970 of a moment as the export must round it.
qint64 secondsOf(double jd)
{
    return TimeScale::toDateTimeSeconds(jd).toSecsSinceEpoch();
}

qint64 secondsOf(const icaltimetype &t)
{
    return qint64(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()));
}

QDate dateOf(const icaltimetype &t)
{
    return QDate(t.year, t.month, t.day);
}

// The expected entries as "type|summary|start|end" lines, one per event,
// period and exact moment.
QStringList expectedLines(const Computed &c, bool allDay)
{
    QStringList lines;
    const auto span = [allDay](double begin, double end) {
        if (!allDay)
            return QStringLiteral("%1|%2").arg(secondsOf(begin)).arg(secondsOf(end));
        return QStringLiteral("%1|%2").arg(TimeScale::toDateTimeSeconds(begin).date().toString(Qt::ISODate),
                                           TimeScale::toDateTimeSeconds(end).date().addDays(1).toString(Qt::ISODate));
    };
    for (const CalendarEvent &e : c.events) {
        const QString when = e.type == CalendarEvent::Void
                                 ? QStringLiteral("%1|%2").arg(secondsOf(e.moment)).arg(secondsOf(e.end))
                                 : QStringLiteral("%1|%1").arg(secondsOf(e.moment));
        lines << CalendarText::typeKey(e.type) + QLatin1Char('|') + CalendarText::event(e) + QLatin1Char('|') + when;
    }
    for (const TransitPeriod &p : c.periods) {
        lines << QStringLiteral("period|") + CalendarText::period(p) + QLatin1Char('|') + span(p.begin, p.end);
        for (double t : p.exact)
            lines << QStringLiteral("exact|%1|%2|%2").arg(CalendarText::exact(p)).arg(secondsOf(t));
    }
    lines.sort();
    return lines;
}

QStringList readLines(const QList<Entry> &entries)
{
    QStringList lines;
    for (const Entry &e : entries) {
        const bool date = e.start.is_date;
        const QString when = date ? QStringLiteral("%1|%2").arg(dateOf(e.start).toString(Qt::ISODate),
                                                                dateOf(e.end).toString(Qt::ISODate))
                                  : QStringLiteral("%1|%2").arg(secondsOf(e.start)).arg(secondsOf(e.end));
        lines << e.type + QLatin1Char('|') + e.summary + QLatin1Char('|') + when;
    }
    lines.sort();
    return lines;
}

} // namespace

class TestICalendar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyEntryReadsBack_data();
    void everyEntryReadsBack();
    void uidsStayForTheSameEvent();
    void writesOnlyWholeFiles();

private:
    Radix m_radix = syntheticChart();
    Computed m_april;
};

void TestICalendar::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    // April 2024: the total solar eclipse of the 8th, Mercury's station on
    // the 1st, new and full moon, void Moons and the Moon's periods.
    QVERIFY(compute(m_radix, jdOf(2024, 4, 1), jdOf(2024, 4, 30), m_april));
    QVERIFY(m_april.events.size() > 20);
    QVERIFY(m_april.periods.size() > 20);
}

void TestICalendar::everyEntryReadsBack_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("allDay");
    QTest::addColumn<QString>("needle"); // a text of the file with letters beyond ASCII
    QTest::newRow("German, timed periods") << "de" << false << QStringLiteral("Mond ohne Kurs bis zum Eintritt in");
    QTest::newRow("German, all-day periods") << "de" << true << QStringLiteral("Totale Sonnenfinsternis in Widder");
    QTest::newRow("English, timed periods") << "en" << false << QStringLiteral("Total solar eclipse in Aries");
}

void TestICalendar::everyEntryReadsBack()
{
    QFETCH(QString, language);
    QFETCH(bool, allDay);
    QFETCH(QString, needle);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());

    ICalendarExport::Content content;
    content.events = m_april.events;
    content.periods = m_april.periods;
    content.begin = jdOf(2024, 4, 1);
    content.end = jdOf(2024, 4, 30);
    content.periodsAllDay = allDay;
    const DisplayZone utc = DisplayZone::iana(QStringLiteral("UTC"));
    content.zone = &utc;
    content.stamp = QDateTime(QDate(2024, 3, 20), QTime(8, 9, 10), Qt::UTC);
    QString error;
    const QByteArray text = ICalendarExport::text(m_radix, content, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));

    Calendar calendar(icalparser_parse_string(text.constData()));
    QVERIFY(calendar);
    QCOMPARE(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    QCOMPARE(icalcomponent_count_errors(calendar.get()), 0);
    QCOMPARE(QString::fromUtf8(
                 icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY)
                     ? icalproperty_get_version(icalcomponent_get_first_property(calendar.get(), ICAL_VERSION_PROPERTY))
                     : ""),
             QStringLiteral("2.0"));
    const QList<Entry> entries = entriesOf(calendar.get());

    qsizetype exact = 0;
    for (const TransitPeriod &p : m_april.periods)
        exact += p.exact.size();
    QCOMPARE(entries.size(), m_april.events.size() + m_april.periods.size() + exact);
    QCOMPARE(readLines(entries), expectedLines(m_april, allDay));
    bool found = false;
    for (const Entry &e : entries) {
        found = found || e.summary.contains(needle);
        QCOMPARE(secondsOf(e.stamp), content.stamp.toSecsSinceEpoch());
        QVERIFY(icaltime_is_utc(e.stamp));
        if (!e.start.is_date) {
            QVERIFY2(icaltime_is_utc(e.start) && icaltime_is_utc(e.end), qPrintable(e.summary));
        } else {
            QVERIFY(allDay);
            QCOMPARE(e.type, QStringLiteral("period"));
        }
    }
    QVERIFY2(found, qPrintable(needle));
    // German letters beyond ASCII, read back through the parser as written.
    if (language == QLatin1String("de")) {
        QVERIFY(std::any_of(entries.cbegin(), entries.cend(),
                            [](const Entry &e) { return e.summary.contains(QStringLiteral("rückläufig")); }));
        QVERIFY(text.contains(QStringLiteral("Jürgen Müller").toUtf8()));
    }
}

void TestICalendar::uidsStayForTheSameEvent()
{
    // The same person exported for two overlapping ranges, at two moments:
    // the events of the overlap keep their UIDs, and no UID is used twice.
    Computed later;
    QVERIFY(compute(m_radix, jdOf(2024, 4, 10), jdOf(2024, 5, 10), later));
    const auto uids = [this](const Computed &c, int day) {
        ICalendarExport::Content content;
        content.events = c.events;
        content.periods = c.periods;
        content.stamp = QDateTime(QDate(2024, 4, day), QTime(12, 0), Qt::UTC);
        Calendar calendar(icalparser_parse_string(ICalendarExport::text(m_radix, content).constData()));
        QMap<QString, QString> out; // uid -> type and start
        for (const Entry &e : entriesOf(calendar.get())) {
            if (out.contains(e.uid))
                return QMap<QString, QString>();
            out.insert(e.uid, QStringLiteral("%1 %2").arg(e.type).arg(secondsOf(e.start)));
        }
        return out;
    };
    const QMap<QString, QString> first = uids(m_april, 1);
    const QMap<QString, QString> second = uids(later, 15);
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());
    // Every event of the overlap (lunations, ingresses, exact moments inside
    // both ranges) has one UID in both files, naming the same moment.
    int shared = 0;
    for (const CalendarEvent &e : m_april.events) {
        if (e.moment < jdOf(2024, 4, 10) || e.type == CalendarEvent::Void)
            continue;
        bool matched = false;
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            if (it.value() == QStringLiteral("%1 %2").arg(CalendarText::typeKey(e.type)).arg(secondsOf(e.moment))) {
                QVERIFY2(second.contains(it.key()), qPrintable(it.key()));
                QCOMPARE(second.value(it.key()), it.value());
                matched = true;
            }
        }
        QVERIFY(matched);
        ++shared;
    }
    QVERIFY(shared > 5);
    // Another person's calendar shares no UID.
    Radix other = m_radix;
    other.fix.vorname = QStringLiteral("Anna");
    ICalendarExport::Content content;
    content.events = m_april.events;
    Calendar calendar(icalparser_parse_string(ICalendarExport::text(other, content).constData()));
    for (const Entry &e : entriesOf(calendar.get()))
        QVERIFY(!first.contains(e.uid));
}

void TestICalendar::writesOnlyWholeFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ICalendarExport::Content content;
    content.events = m_april.events;
    const QString path = dir.filePath(QStringLiteral("april.ics"));
    QString error;
    QVERIFY2(ICalendarExport::write(path, m_radix, content, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
    QVERIFY(bytes.trimmed().endsWith("END:VCALENDAR"));
    file.close();
    // Through a link the file is not written, and the link's target stays.
    const QString target = dir.filePath(QStringLiteral("target.ics"));
    QVERIFY(QFile::copy(path, target));
    const QString link = dir.filePath(QStringLiteral("link.ics"));
    QVERIFY(QFile::link(target, link));
    content.events.clear();
    QVERIFY(!ICalendarExport::write(link, m_radix, content, &error));
    QVERIFY(!error.isEmpty());
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
}

QTEST_GUILESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
