#pragma once

#include <QDate>
#include <QString>

namespace zenta {

struct CalendarEvent;
struct TransitPeriod;

// The words of the astrological calendar as the window, its printout and an
// exported calendar show them, in the installed language: one line per
// event, per transit period and per exact moment.
class CalendarText
{
public:
    // "Neumond in Widder 18°02'", "Merkur wird rückläufig in Stier 4°21'".
    static QString event(const CalendarEvent &event);
    // "Mars Quadrat Sonne", "Saturn Konjunktion MC".
    static QString period(const TransitPeriod &period);
    // The period's line with "exakt" appended.
    static QString exact(const TransitPeriod &period);
    // "Widder 18°02'".
    static QString position(double longitude);
    // The English key of an event type, as JSON and the export name it:
    // ingress, station, lunation, eclipse, void, return.
    static QString typeKey(int type);
    // The event type's name: "Zeichenwechsel", "Stillstand", ...
    static QString typeName(int type);
    // "März 2024", in the program's language (not the system's locale).
    static QString monthTitle(const QDate &month);
    // Weekday 1 = Monday .. 7 = Sunday: "Montag", or short "Mo".
    static QString weekday(int day, bool shortForm);
};

} // namespace zenta
