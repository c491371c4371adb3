#pragma once

#include "CalcStatus.h"
#include "CalendarEvents.h"
#include "SwissEph.h"
#include "TransitPeriods.h"

#include <QDate>
#include <QList>
#include <QString>
#include <atomic>

namespace zenta {

class DisplayZone;
class Radix;

// One line of the astrological calendar: an event, or an exact moment of a
// transit period, on the day the display zone's clock gives it.
struct CalendarEntry
{
    // The event types of CalendarEvent::Type, then the exact transits.
    enum Kind { Ingress, Station, Lunation, Eclipse, Void, Return, Exact };
    static constexpr int KIND_COUNT = Exact + 1;

    int kind = Ingress;
    double moment = 0.0; // Julian day (UT); a void Moon's begin
    double end = 0.0;    // a void Moon's end
    int body = 0;        // the moving body (an eclipse, a return: 0 Sun, 1 Moon)
    QDate day;           // on the display zone's clock
    QString text;        // the full line (CalendarText)
    QString glyphs;      // a compact form for a month cell: "☿ R", "♂ □ ☉"
};

// The calendar of a span (a month of the window, its printout): computed in
// one call, and laid out as entries per day.
class CalendarMonth
{
public:
    // Julian days (UT) of 0:00 on the first of the month and of the first of
    // the next month, on the zone's clock.
    static void range(const QDate &month, const DisplayZone &zone, double &begin, double &end);

    // The events and every transit period of begin..end on the ephemeris of
    // the calling thread (periods through CompletePeriodFinder on one thread).
    static CalcStatus compute(const Radix &birth, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                              double begin, double end, const EphemerisConfig &ephemeris,
                              const CalendarEventOptions &options, const std::atomic<bool> *cancel,
                              QList<CalendarEvent> *events, QList<TransitPeriod> *periods,
                              const AspectRules::MinorOrbs &minor = AspectRules::MinorOrbs());

    // Every event and every exact moment within begin..end, in time order.
    static QList<CalendarEntry> entries(const QList<CalendarEvent> &events, const QList<TransitPeriod> &periods,
                                        double begin, double end, const DisplayZone &zone);

    // "Zeichenwechsel", ..., "Exakter Transit".
    static QString kindName(int kind);
    // Compact glyph forms.
    static QString glyphs(const CalendarEvent &event);
    static QString glyphs(const TransitPeriod &period);
};

} // namespace zenta
