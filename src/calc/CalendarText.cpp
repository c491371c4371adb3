#include "CalendarText.h"

#include "Calculations.h"
#include "CalendarEvents.h"
#include "Names.h"
#include "TransitPeriods.h"

#include <QCoreApplication>
#include <QtMath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CalendarText)
};

QString bodyName(int body)
{
    const QString name = Names::body(body);
    return name.isEmpty() ? QString::number(body) : name;
}

QString objectName(const TransitPeriod &period)
{
    if (!period.isHouse)
        return bodyName(period.radixObject);
    QString angle = Names::angle(period.radixObject);
    if (!angle.isEmpty())
        return angle;
    const QString house = Names::house(period.radixObject);
    return house.isEmpty() ? QString::number(period.radixObject + 1) : house;
}

} // namespace

QString CalendarText::position(double longitude)
{
    double lon = std::fmod(longitude, 360.0);
    if (lon < 0.0)
        lon += 360.0;
    const int sign = Calculations::getZeichen(lon);
    // Rounded to the minute as a whole, so 29°59'40" never reads 29°60'.
    int minutes = int(std::lround((lon - sign * 30.0) * 60.0));
    minutes = qMin(minutes, 30 * 60 - 1);
    return Text::tr("%1 %2°%3'").arg(Names::sign(sign)).arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString CalendarText::monthTitle(const QDate &month)
{
    const QString names[12] = {Text::tr("Januar"),    Text::tr("Februar"), Text::tr("März"),     Text::tr("April"),
                               Text::tr("Mai"),       Text::tr("Juni"),    Text::tr("Juli"),     Text::tr("August"),
                               Text::tr("September"), Text::tr("Oktober"), Text::tr("November"), Text::tr("Dezember")};
    return QStringLiteral("%1 %2").arg(names[qBound(1, month.month(), 12) - 1]).arg(month.year());
}

QString CalendarText::weekday(int day, bool shortForm)
{
    const QString full[7] = {Text::tr("Montag"),  Text::tr("Dienstag"), Text::tr("Mittwoch"), Text::tr("Donnerstag"),
                             Text::tr("Freitag"), Text::tr("Samstag"),  Text::tr("Sonntag")};
    const QString brief[7] = {Text::tr("Mo"), Text::tr("Di"), Text::tr("Mi"), Text::tr("Do"),
                              Text::tr("Fr"), Text::tr("Sa"), Text::tr("So")};
    const int k = qBound(1, day, 7) - 1;
    return shortForm ? brief[k] : full[k];
}

QString CalendarText::typeKey(int type)
{
    static const char *const keys[6] = {"ingress", "station", "lunation", "eclipse", "void", "return"};
    return QLatin1String(keys[qBound(0, type, 5)]);
}

QString CalendarText::typeName(int type)
{
    switch (type) {
    case CalendarEvent::Ingress: return Text::tr("Zeichenwechsel");
    case CalendarEvent::Station: return Text::tr("Stillstand");
    case CalendarEvent::Lunation: return Text::tr("Mondphase");
    case CalendarEvent::Eclipse: return Text::tr("Finsternis");
    case CalendarEvent::Void: return Text::tr("Mond ohne Kurs");
    case CalendarEvent::Return: return Text::tr("Return");
    default: return QString();
    }
}

QString CalendarText::event(const CalendarEvent &e)
{
    switch (e.type) {
    case CalendarEvent::Ingress:
        return e.direction < 0 ? Text::tr("%1 tritt rückläufig in %2 ein").arg(bodyName(e.body), Names::sign(e.sign))
                               : Text::tr("%1 tritt in %2 ein").arg(bodyName(e.body), Names::sign(e.sign));
    case CalendarEvent::Station:
        return e.direction < 0 ? Text::tr("%1 wird rückläufig in %2").arg(bodyName(e.body), position(e.longitude))
                               : Text::tr("%1 wird direktläufig in %2").arg(bodyName(e.body), position(e.longitude));
    case CalendarEvent::Lunation: {
        const QString phases[4] = {Text::tr("Neumond"), Text::tr("Erstes Viertel"), Text::tr("Vollmond"),
                                   Text::tr("Letztes Viertel")};
        return Text::tr("%1 in %2").arg(phases[qBound(0, e.phase, 3)], position(e.longitude));
    }
    case CalendarEvent::Eclipse: {
        const QString solar[5] = {Text::tr("Totale Sonnenfinsternis"), Text::tr("Ringförmige Sonnenfinsternis"),
                                  Text::tr("Hybride Sonnenfinsternis"), Text::tr("Partielle Sonnenfinsternis"),
                                  Text::tr("Sonnenfinsternis")};
        const QString lunar[5] = {Text::tr("Totale Mondfinsternis"), Text::tr("Mondfinsternis"),
                                  Text::tr("Mondfinsternis"), Text::tr("Partielle Mondfinsternis"),
                                  Text::tr("Halbschatten-Mondfinsternis")};
        const int kind = qBound(0, e.kind, 4);
        return Text::tr("%1 in %2").arg(e.body == 0 ? solar[kind] : lunar[kind], position(e.longitude));
    }
    case CalendarEvent::Void: return Text::tr("Mond ohne Kurs bis zum Eintritt in %1").arg(Names::sign(e.sign));
    case CalendarEvent::Return: return e.body == 0 ? Text::tr("Solar-Return") : Text::tr("Lunar-Return");
    }
    return QString();
}

QString CalendarText::period(const TransitPeriod &p)
{
    QString aspect = Names::aspectAt(p.aspect);
    if (aspect.isEmpty())
        aspect = QStringLiteral("%1°").arg(p.aspect);
    return Text::tr("%1 %2 %3").arg(bodyName(p.transitPlanet), aspect, objectName(p));
}

QString CalendarText::exact(const TransitPeriod &p)
{
    return Text::tr("%1 exakt").arg(period(p));
}

} // namespace zenta
