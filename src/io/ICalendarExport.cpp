#include "ICalendarExport.h"

#include "AtomicFile.h"
#include "CalendarText.h"
#include "DisplayZone.h"
#include "Radix.h"
#include "TimeScale.h"
#include "VelmoraVersion.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <libical/ical.h>

#include <memory>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ICalendarExport)
};

struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype utcTime(const QDateTime &moment)
{
    const QDateTime utc = moment.toUTC();
    icaltimetype t = icaltime_null_time();
    t.year = utc.date().year();
    t.month = utc.date().month();
    t.day = utc.date().day();
    t.hour = utc.time().hour();
    t.minute = utc.time().minute();
    t.second = utc.time().second();
    t.is_date = 0;
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icaltimetype utcTime(double jd)
{
    return utcTime(TimeScale::toDateTimeSeconds(jd));
}

icaltimetype dateOnly(const QDate &date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// The minute of a moment, as the UIDs carry it: a later, finer computation
// of the same event keeps its UID.
QString minuteKey(double jd)
{
    return TimeScale::toDateTimeSeconds(jd).toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmm"));
}

void addText(icalcomponent *event, icalproperty *property)
{
    icalcomponent_add_property(event, property);
}

void addKind(icalcomponent *event, const char *kind)
{
    icalproperty *p = icalproperty_new_x(kind);
    icalproperty_set_x_name(p, "X-VELMORA-TYPE");
    icalcomponent_add_property(event, p);
}

struct Builder
{
    icalcomponent *calendar;
    QString person;
    icaltimetype stamp;
    const DisplayZone *zone;

    icalcomponent *event(const QString &uid, const QString &summary, const char *kind)
    {
        icalcomponent *e = icalcomponent_new_vevent();
        const QByteArray id = (uid + QLatin1Char('-') + person + QStringLiteral("@velmora.de")).toUtf8();
        addText(e, icalproperty_new_uid(id.constData()));
        icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
        addText(e, icalproperty_new_summary(summary.toUtf8().constData()));
        addKind(e, kind);
        // Astrological moments never block time in a schedule.
        icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar, e);
        return e;
    }

    // A moment has no DTEND: such an event ends when it begins (RFC 5545,
    // 3.6.1), where a DTEND equal to DTSTART would be refused by some readers.
    void moment(icalcomponent *e, double jd) { icalcomponent_add_property(e, icalproperty_new_dtstart(utcTime(jd))); }

    void span(icalcomponent *e, double begin, double end)
    {
        icalcomponent_add_property(e, icalproperty_new_dtstart(utcTime(begin)));
        icalcomponent_add_property(e, icalproperty_new_dtend(utcTime(end)));
    }

    QDate day(double jd) const
    {
        return zone ? zone->toLocal(jd).date() : TimeScale::toDateTimeSeconds(jd).toUTC().date();
    }

    void days(icalcomponent *e, double begin, double end)
    {
        // DTEND of a date is the first day after the event.
        icalcomponent_add_property(e, icalproperty_new_dtstart(dateOnly(day(begin))));
        icalcomponent_add_property(e, icalproperty_new_dtend(dateOnly(day(end).addDays(1))));
    }
};

QString personKey(const Radix &person)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(person.fix.name.toUtf8());
    hash.addData(person.fix.vorname.toUtf8());
    hash.addData(QByteArray::number(person.jd, 'f', 6));
    return QString::fromLatin1(hash.result().toHex().left(12));
}

QString periodKey(const TransitPeriod &p)
{
    return QStringLiteral("%1-%2-%3%4")
        .arg(p.transitPlanet)
        .arg(p.aspect)
        .arg(p.isHouse ? QStringLiteral("h") : QString())
        .arg(p.radixObject);
}

// The moment that names a period: its first exact moment, else a side that
// is not cut by the range.
QString periodMoment(const TransitPeriod &p)
{
    if (!p.exact.isEmpty())
        return minuteKey(p.exact.first());
    if (!p.openBegin)
        return minuteKey(p.begin);
    if (!p.openEnd)
        return QStringLiteral("e") + minuteKey(p.end);
    return QStringLiteral("open");
}

} // namespace

QByteArray ICalendarExport::text(const Radix &person, const Content &content, QString *error)
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Velmora//Velmora " VELMORA_VERSION "//DE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    const QString personName = QStringList{person.fix.vorname, person.fix.name}.join(QLatin1Char(' ')).trimmed();
    icalproperty *title =
        icalproperty_new_x(Text::tr("Astrologischer Kalender: %1").arg(personName).toUtf8().constData());
    icalproperty_set_x_name(title, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), title);

    Builder b{calendar.get(), personKey(person),
              utcTime(content.stamp.isValid() ? content.stamp : QDateTime::currentDateTimeUtc()), content.zone};

    for (const CalendarEvent &e : content.events) {
        const QString summary = CalendarText::event(e);
        const QByteArray kind = CalendarText::typeKey(e.type).toLatin1();
        const QString uid =
            QStringLiteral("%1-%2-%3").arg(CalendarText::typeKey(e.type)).arg(e.body).arg(minuteKey(e.moment));
        icalcomponent *ev = b.event(uid, summary, kind.constData());
        if (e.type == CalendarEvent::Void)
            b.span(ev, e.moment, e.end);
        else
            b.moment(ev, e.moment);
        if (e.type != CalendarEvent::Void && e.type != CalendarEvent::Return)
            addText(ev, icalproperty_new_description(CalendarText::position(e.longitude).toUtf8().constData()));
    }

    for (const TransitPeriod &p : content.periods) {
        const QString key = periodKey(p);
        const QString name = CalendarText::period(p);
        icalcomponent *span = b.event(QStringLiteral("period-%1-%2").arg(key, periodMoment(p)), name, "period");
        if (content.periodsAllDay)
            b.days(span, p.begin, p.end);
        else
            b.span(span, p.begin, p.end);
        QStringList notes;
        if (p.openBegin)
            notes << Text::tr("Beginn vor dem Zeitraum");
        if (p.openEnd)
            notes << Text::tr("Ende nach dem Zeitraum");
        if (!notes.isEmpty())
            addText(span, icalproperty_new_description(notes.join(QStringLiteral("; ")).toUtf8().constData()));
        for (double t : p.exact) {
            icalcomponent *exact =
                b.event(QStringLiteral("exact-%1-%2").arg(key, minuteKey(t)), CalendarText::exact(p), "exact");
            b.moment(exact, t);
        }
    }

    char *raw = icalcomponent_as_ical_string_r(calendar.get());
    if (!raw) {
        if (error)
            *error = Text::tr("Der Kalender kann nicht geschrieben werden: %1")
                         .arg(QString::fromUtf8(icalerror_strerror(icalerrno)));
        return QByteArray();
    }
    QByteArray bytes(raw);
    icalmemory_free_buffer(raw);
    return bytes;
}

bool ICalendarExport::write(const QString &path, const Radix &person, const Content &content, QString *error)
{
    const QByteArray bytes = text(person, content, error);
    if (bytes.isEmpty())
        return false;
    return AtomicFile::write(path, bytes, error);
}

} // namespace zenta
