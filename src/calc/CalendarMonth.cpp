#include "CalendarMonth.h"

#include "CalendarText.h"
#include "CompletePeriods.h"
#include "DisplayZone.h"
#include "Names.h"

#include <QCoreApplication>
#include <algorithm>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CalendarMonth)
};

QString signGlyph(int sign)
{
    return sign >= 0 && sign < 12 ? QString(QChar(0x2648 + sign)) : QString();
}

QString aspectGlyph(int angle)
{
    switch (angle) {
    case 0: return QStringLiteral("☌");
    case 30: return QStringLiteral("⚺");
    case 45: return QStringLiteral("∠");
    case 60: return QStringLiteral("⚹");
    case 72: return QStringLiteral("Q");
    case 90: return QStringLiteral("□");
    case 120: return QStringLiteral("△");
    case 135: return QStringLiteral("⚼");
    case 144: return QStringLiteral("bQ");
    case 150: return QStringLiteral("⚻");
    case 180: return QStringLiteral("☍");
    default: return QString::number(angle) + QChar(0x00B0);
    }
}

QString bodyGlyph(int body)
{
    const QString glyph = Names::bodySymbol(body);
    return glyph.isEmpty() ? QString::number(body) : glyph;
}

} // namespace

void CalendarMonth::range(const QDate &month, const DisplayZone &zone, double &begin, double &end)
{
    const QDate first(month.year(), month.month(), 1);
    begin = zone.julianDay(first, QTime(0, 0));
    end = zone.julianDay(first.addMonths(1), QTime(0, 0));
}

CalcStatus CalendarMonth::compute(const Radix &birth, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                                  double begin, double end, const EphemerisConfig &ephemeris,
                                  const CalendarEventOptions &options, const std::atomic<bool> *cancel,
                                  QList<CalendarEvent> *events, QList<TransitPeriod> *periods,
                                  const AspectRules::MinorOrbs &minor)
{
    CalcStatus found = CompletePeriodFinder::find(birth, planetOrbs, houseOrbs, begin, end, 1, ephemeris, cancel,
                                                  periods, nullptr, nullptr, minor);
    if (found.failed())
        return found;
    if (cancel && cancel->load())
        return found;
    swissEph()->apply(ephemeris);
    return CalendarEvents::find(birth, begin, end, options, events);
}

QList<CalendarEntry> CalendarMonth::entries(const QList<CalendarEvent> &events, const QList<TransitPeriod> &periods,
                                            double begin, double end, const DisplayZone &zone)
{
    QList<CalendarEntry> out;
    for (const CalendarEvent &e : events) {
        if (e.moment < begin || e.moment >= end)
            continue;
        CalendarEntry entry;
        entry.kind = e.type;
        entry.moment = e.moment;
        entry.end = e.end;
        entry.body = e.type == CalendarEvent::Lunation || e.type == CalendarEvent::Void ? 1 : e.body;
        entry.day = zone.toLocal(e.moment).date();
        entry.text = CalendarText::event(e);
        entry.glyphs = glyphs(e);
        out.append(entry);
    }
    for (const TransitPeriod &p : periods) {
        for (double t : p.exact) {
            if (t < begin || t >= end)
                continue;
            CalendarEntry entry;
            entry.kind = CalendarEntry::Exact;
            entry.moment = t;
            entry.body = p.transitPlanet;
            entry.day = zone.toLocal(t).date();
            entry.text = CalendarText::exact(p);
            entry.glyphs = glyphs(p);
            out.append(entry);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CalendarEntry &a, const CalendarEntry &b) { return a.moment < b.moment; });
    return out;
}

QString CalendarMonth::kindName(int kind)
{
    if (kind == CalendarEntry::Exact)
        return Text::tr("Exakter Transit");
    return CalendarText::typeName(kind);
}

QString CalendarMonth::glyphs(const CalendarEvent &e)
{
    switch (e.type) {
    case CalendarEvent::Ingress:
        return bodyGlyph(e.body) + QStringLiteral(" → ") + signGlyph(e.sign) +
               (e.direction < 0 ? QStringLiteral(" R") : QString());
    case CalendarEvent::Station:
        return bodyGlyph(e.body) + (e.direction < 0 ? QStringLiteral(" SR") : QStringLiteral(" SD"));
    case CalendarEvent::Lunation: {
        static const char16_t phases[4] = {u'●', u'◐', u'○', u'◑'};
        return QString(QChar(phases[qBound(0, e.phase, 3)])) + QLatin1Char(' ') +
               signGlyph(int(e.longitude / 30.0) % 12);
    }
    case CalendarEvent::Eclipse:
        return (e.body == 0 ? Text::tr("SoFi") : Text::tr("MoFi")) + QLatin1Char(' ') +
               signGlyph(int(e.longitude / 30.0) % 12);
    case CalendarEvent::Void: return bodyGlyph(1) + QStringLiteral(" v/c");
    case CalendarEvent::Return: return bodyGlyph(e.body) + QStringLiteral(" Ret");
    }
    return QString();
}

QString CalendarMonth::glyphs(const TransitPeriod &p)
{
    QString natal;
    if (p.isHouse) {
        const QString angle = Names::angle(p.radixObject);
        natal = angle.isEmpty() ? QString::number(p.radixObject + 1) : angle;
    } else {
        natal = bodyGlyph(p.radixObject);
    }
    return bodyGlyph(p.transitPlanet) + QLatin1Char(' ') + aspectGlyph(p.aspect) + QLatin1Char(' ') + natal;
}

} // namespace zenta
