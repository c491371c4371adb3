#include "DisplayZone.h"
#include "DateText.h"

#include "RadixFix.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DisplayZone)
};

// Whole seconds: the zone's clock has no finer step, and a Julian day read
// back from the clock must give the same second.
QDateTime utcOf(double jdUt)
{
    return TimeScale::toDateTimeSeconds(jdUt);
}

} // namespace

DisplayZone::DisplayZone()
    : DisplayZone(Kind::System, QTimeZone::systemTimeZone())
{}

DisplayZone::DisplayZone(Kind kind, const QTimeZone &zone)
    : m_kind(kind)
    , m_zone(zone)
{}

DisplayZone DisplayZone::system()
{
    return DisplayZone();
}

DisplayZone DisplayZone::iana(const QString &id)
{
    const QByteArray bytes = id.trimmed().toUtf8();
    if (bytes.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(bytes))
        return DisplayZone(Kind::Iana, QTimeZone());
    return DisplayZone(Kind::Iana, QTimeZone(bytes));
}

DisplayZone DisplayZone::birth(const QString &tzId, double standardHours)
{
    const QByteArray bytes = tzId.trimmed().toUtf8();
    if (!bytes.isEmpty() && QTimeZone::isTimeZoneIdAvailable(bytes))
        return DisplayZone(Kind::Birth, QTimeZone(bytes));
    DisplayZone fixed(Kind::Birth, QTimeZone(int(std::lround(standardHours * 3600.0))));
    fixed.m_fixed = true;
    return fixed;
}

DisplayZone DisplayZone::fromOption(const QString &value, const QString &birthTzId, double birthStandardHours)
{
    if (value == QLatin1String("system"))
        return system();
    if (value == QLatin1String("birth"))
        return birth(birthTzId, birthStandardHours);
    return iana(value);
}

QString DisplayZone::id() const
{
    if (!m_zone.isValid())
        return QString();
    if (m_fixed) {
        // Always with minutes, "UTC+01:00", "UTC+00:40": a reader compares
        // it with the offsets the birth data show.
        const int seconds = m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        const int minutes = std::abs(seconds) / 60;
        return QStringLiteral("UTC%1%2:%3")
            .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    return QString::fromUtf8(m_zone.id());
}

QString DisplayZone::name() const
{
    QString zoneId = id();
    switch (m_kind) {
    case Kind::System: return Text::tr("%1 (Systemzeit)").arg(zoneId);
    case Kind::Birth:
        // A fixed offset has no summer time: say so, the user asked for it.
        if (m_fixed)
            return Text::tr("%1 (Geburtsort, ohne Sommerzeit)").arg(zoneId);
        return Text::tr("%1 (Geburtsort)").arg(zoneId);
    case Kind::Iana: break;
    }
    return zoneId;
}

QDateTime DisplayZone::toLocal(double jdUt) const
{
    return utcOf(jdUt).toTimeZone(m_zone);
}

double DisplayZone::julianDay(const QDate &date, const QTime &time) const
{
    // Whole seconds, as utcOf reads them back.
    const QTime second(time.hour(), time.minute(), time.second());
    return TimeScale::julianDay(QDateTime(date, second, m_zone));
}

QString DisplayZone::dateTimeText(double jdUt) const
{
    return DateText::dateTimeSeconds(toLocal(jdUt));
}

QString DisplayZone::dateText(double jdUt) const
{
    return DateText::date(toLocal(jdUt).date());
}

int DisplayZone::offsetSeconds(double jdUt) const
{
    return m_zone.offsetFromUtc(utcOf(jdUt));
}

int DisplayZone::daylightSeconds(double jdUt) const
{
    return m_zone.daylightTimeOffset(utcOf(jdUt));
}

void DisplayZone::applyTo(RadixFix &fix, double jdUt) const
{
    const QDateTime local = toLocal(jdUt);
    const int total = offsetSeconds(jdUt);
    const int daylight = daylightSeconds(jdUt);
    fix.tag = qint16(local.date().day());
    fix.monat = qint16(local.date().month());
    fix.jahr = qint16(local.date().year());
    const QTime t = local.time();
    fix.zeit = t.hour() + t.minute() / 60.0 + t.second() / 3600.0;
    fix.zeitzone = float((total - daylight) / 3600.0);
    fix.sommerzeit = daylight / 3600.0;
    // The printout and the side panel name the clock the moment is read on.
    fix.zoneId = m_fixed ? QString() : id();
}

} // namespace zenta
