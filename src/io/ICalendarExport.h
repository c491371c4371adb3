#pragma once

#include "CalendarEvents.h"
#include "TransitPeriods.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace zenta {

class DisplayZone;
class Radix;

// The astrological calendar of a range as an iCalendar file (RFC 5545) for
// calendar programs, written through libical: one event per calendar event
// (a void Moon as its span), one per transit period (a timed span, or
// all-day over the days it touches) and one per exact moment of a period.
// Times are UTC; the texts are the installed language's, in UTF-8. Every
// event's UID is built from what it is (person, kind, bodies, moment to the
// minute), so a calendar imported again updates its events instead of
// doubling them.
class ICalendarExport
{
public:
    struct Content
    {
        QList<CalendarEvent> events;
        QList<TransitPeriod> periods;
        double begin = 0.0; // the range, Julian days (UT)
        double end = 0.0;
        bool periodsAllDay = false;
        // The calendar days of all-day periods are those of this zone's clock;
        // null: UTC days.
        const DisplayZone *zone = nullptr;
        // DTSTAMP of every event; invalid: now.
        QDateTime stamp;
    };

    // The calendar's text; empty with *error (one German sentence) set when
    // libical refused it.
    static QByteArray text(const Radix &person, const Content &content, QString *error = nullptr);
    // Writes the calendar to path atomically; false with *error on failure.
    static bool write(const QString &path, const Radix &person, const Content &content, QString *error = nullptr);
};

} // namespace zenta
