#pragma once

#include "CalcStatus.h"
#include "RadixFix.h"
#include "TimeScale.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

namespace zenta {

// Where the zone and summer-time offsets of a birth came from.
enum class OffsetSource { Tz, Lmt, Manual };

// The offset between a birth's clock time and universal time, split into the
// two fields the person record keeps, with its origin so that a window can say
// where the numbers came from.
struct BirthOffset
{
    OffsetSource source = OffsetSource::Manual;
    QString tzId;            // the IANA id the offset came from (empty for Manual)
    QString abbreviation;    // the tz abbreviation ("CEST", "LMT", "+0545")
    double zeitzone = 0.0;   // standard offset in hours east of Greenwich
    double sommerzeit = 0.0; // the rest: summer time in hours
    double laenge = 0.0;     // the birthplace's longitude (for the words of local mean time)

    double totalHours() const { return zeitzone + sommerzeit; }
    // The offset in whole seconds east of Greenwich, as the clock differed.
    qint64 totalSeconds() const;
    // "Europe/Berlin, Sommerzeit (MESZ)", "Ortszeit von 9°59' Ost", "von Hand eingegeben".
    QString describe() const;
};

// One line of a birth's time data as the side panel, the printout and the
// lists show it: a label and its value, both in the UI language.
struct BirthTimeLine
{
    QString label;
    QString value;
};

// One clock change of a zone, for checking a birth by hand.
struct TzTransition
{
    QDateTime atUtc;
    int offsetSeconds = 0; // in force from this moment on
    int standardSeconds = 0;
    QString abbreviation;
};

// Computes the offset of a local birth time at a place from the system's tz
// database through QTimeZone. Periods that tz keeps as local mean time ("LMT",
// before a zone kept standard time) take the local mean time of the
// birthplace's own longitude instead of the zone's main city. A local time that
// did not exist (clock put forward) or existed twice (clock put back) is never
// resolved silently: resolve() returns Skipped or Repeated with both candidate
// offsets unless the caller picked one.
class BirthTimeZone
{
public:
    enum Code {
        Ok = 1,
        UnknownZone = -31,
        InvalidInput = -32,
        Skipped = -33,
        Repeated = -34,
    };
    // Which of two possible offsets is meant: the one in force before the clock
    // change (for a repeated hour the earlier moment, summer time) or after it.
    enum class Choice { None, Earlier, Later };

    explicit BirthTimeZone(const QString &tzId);

    bool isValid() const { return m_valid; }
    QString id() const { return m_id; }

    // The outcome of resolve(): Ok, or the code of a failure with its German
    // reason; for Skipped and Repeated the reason names both offsets and
    // candidates holds them (before the change, after it).
    struct Resolution : CalcStatus
    {
        QList<BirthOffset> candidates;
    };
    // Offset of the local clock time date/time at a place of the given longitude,
    // written to out on Ok. Fails with Skipped or Repeated (a clock time that
    // did not exist or existed twice), UnknownZone or InvalidInput. With Choice
    // Earlier/Later a skipped or repeated time resolves to that candidate and
    // gives Ok.
    Resolution resolve(const QDate &date, const QTime &time, double laenge, Choice choice, BirthOffset &out) const;

    // The zone's clock changes between two moments (UTC), oldest first.
    QList<TzTransition> transitions(const QDateTime &fromUtc, const QDateTime &toUtc) const;
    // Up to before changes up to the moment and after changes following it, oldest first.
    QList<TzTransition> transitionsAround(const QDateTime &utc, int before, int after) const;

    // Whether QTimeZone knows the id (cached; the system list is long).
    static bool isKnownId(const QString &tzId);
    // Every IANA id of the system's tz database, sorted, for choosing one by hand.
    static QStringList availableIds();
    // Where a stored birth's offsets come from: the zone's result (or one of
    // the two of a skipped or repeated hour) when the stored numbers are that
    // result, local mean time when they are the longitude's, else by hand. The
    // numbers returned are the stored ones.
    static BirthOffset originOf(const RadixFix &fix);
    // Zone, summer time, the total, its origin, and universal time of a
    // birth: what every view that shows birth data shows.
    static QList<BirthTimeLine> timeLines(const RadixFix &fix);
    // How numbers are written for the UI language (decimal comma in German).
    static QLocale numberLocale();
    // The German text for both candidates of a skipped or repeated local time.
    static QString candidatesText(int code, const QList<BirthOffset> &candidates);

private:
    struct Data
    {
        qint64 offset = 0; // seconds, LMT replaced by the birthplace's
        qint64 standard = 0;
        QString abbreviation;
        bool lmt = false;
    };
    Data dataAt(qint64 utcSecs, double laenge) const;
    BirthOffset toBirthOffset(const Data &d, double laenge) const;

    QString m_id;
    bool m_valid = false;
};

} // namespace zenta
