#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace zenta {

struct RadixFix;

// The zone transit moments are shown in. The search computes in universal
// time; what the user reads is a clock: by default the system's own zone with
// its summer time, else one chosen by IANA id, or the birthplace's zone with
// its summer time. A birth whose place has no known zone id falls back to the
// birth's standard offset, and says so in its name.
class DisplayZone
{
public:
    enum class Kind { System, Birth, Iana };

    // The system's zone.
    DisplayZone();
    static DisplayZone system();
    // An IANA id; invalid when the system's tz database does not know it.
    static DisplayZone iana(const QString &id);
    // The birthplace's zone (tzId, may be empty) with its summer time; without
    // a known id the standard offset of the birth (hours east of Greenwich).
    static DisplayZone birth(const QString &tzId, double standardHours);
    // "system", "birth" or an IANA id, as velmora-cli's --display-tz takes it.
    // Invalid for an unknown id.
    static DisplayZone fromOption(const QString &value, const QString &birthTzId, double birthStandardHours);

    bool isValid() const { return m_zone.isValid(); }
    Kind kind() const { return m_kind; }
    // The IANA id, or "UTC+01:00" for a fixed offset.
    QString id() const;
    // What the screen, the CSV header and the printout name: "Europe/Berlin
    // (Systemzeit)", "Europe/Rome (Geburtsort)", "Asia/Tokyo",
    // "UTC+01:00 (Geburtsort, ohne Sommerzeit)".
    QString name() const;

    // The moment (Julian day, UT) on this zone's clock.
    QDateTime toLocal(double jdUt) const;
    // The Julian day (UT) of a clock time of this zone. A clock time the zone
    // skipped takes the offset before the change.
    double julianDay(const QDate &date, const QTime &time) const;
    // Date and time to the second, and the date, on this zone's clock in the
    // UI language (DateText).
    QString dateTimeText(double jdUt) const;
    QString dateText(double jdUt) const;
    // Offset east of Greenwich at the moment, in seconds: all of it, and the
    // part that is summer time.
    int offsetSeconds(double jdUt) const;
    int daylightSeconds(double jdUt) const;

    // Writes the moment into a person record as this zone's clock shows it:
    // date, decimal clock time, the standard offset and the summer time, so
    // that a chart computed from the record falls on the same moment; and the
    // IANA id, for naming the clock (empty for a fixed offset).
    void applyTo(RadixFix &fix, double jdUt) const;

    bool operator==(const DisplayZone &other) const
    {
        return m_kind == other.m_kind && m_zone == other.m_zone && m_fixed == other.m_fixed;
    }
    bool operator!=(const DisplayZone &other) const { return !(*this == other); }

private:
    DisplayZone(Kind kind, const QTimeZone &zone);

    Kind m_kind = Kind::System;
    QTimeZone m_zone;
    bool m_fixed = false; // an offset, no IANA zone
};

} // namespace zenta
