#pragma once

#include "BirthTimeZone.h"
#include "CliArgs.h"

#include <QList>

namespace zenta {

class CliContext;
class Radix;
struct RadixFix;
struct Orte;

// Where the zone and summer time of a birth read from the options came from,
// for the output of the chart command.
struct BirthOrigin
{
    QString tzId;                               // the IANA id in effect, empty for none
    OffsetSource source = OffsetSource::Manual; // of the resulting zone and dst
    bool julianInput = false;                   // the date was given in the Julian calendar

    // "tz", "lmt" or "manual", as in the JSON output.
    QString sourceName() const;
};

// The birth data options shared by every command that computes a chart:
// --date --time --zone --dst --lon --lat, the optional names, --house,
// --person, and the time-zone options --tz --at --ambiguous --calendar.
class BirthInput
{
public:
    static QList<CliOption> options();
    // Help text lines describing the options above.
    static QString help();

    // Fills the chart's person and house system. With --person the first match
    // of the person database is taken, and any birth option given as well
    // overrides that person's value (to try another birth time, say). Without
    // --person, date, time, zone, longitude and latitude are required.
    // Returns false once an error was recorded in the context.
    // --at PLACE takes the place's name, country, coordinates and zone id;
    // --tz ID (or the zone id of --at) computes the zone and summer time from
    // the local birth time, explicit --zone/--dst still win. A local time that
    // was skipped or repeated is an error unless --ambiguous picks an offset.
    static bool read(CliContext &ctx, Radix &chart, BirthOrigin *origin = nullptr);

    // --calendar gregorian|julian|auto applied to --date (with prefix).
    // Returns an invalid date (after recording the error) when the option or
    // the date is wrong, and an invalid date without error when --date is absent.
    static QDate readDate(CliContext &ctx, const QString &prefix, bool *julian = nullptr);
    // --ambiguous earlier|later; None when absent.
    static BirthTimeZone::Choice readChoice(CliContext &ctx, const QString &prefix);
    // The first place of the place search for text over the three place files.
    static bool findPlace(CliContext &ctx, const QString &text, Orte &place);

    // The second person of a synastry: the same options with the prefix
    // "partner-" (--partner-date, ..., --partner-person), without names.
    static bool readPartner(CliContext &ctx, RadixFix &fix);

private:
    static bool readPerson(CliContext &ctx, RadixFix &fix, const QString &prefix, int *house, BirthOrigin *origin);
};

} // namespace zenta
