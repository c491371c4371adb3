#pragma once

#include "CliArgs.h"

#include <QList>

namespace zenta {

class CliContext;
class Radix;
struct RadixFix;

// The birth data options shared by every command that computes a chart:
// --date --time --zone --dst --lon --lat, the optional names, --house and
// --person.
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
    static bool read(CliContext &ctx, Radix &chart);

    // The second person of a synastry: the same options with the prefix
    // "partner-" (--partner-date, ..., --partner-person), without names.
    static bool readPartner(CliContext &ctx, RadixFix &fix);

private:
    static bool readPerson(CliContext &ctx, RadixFix &fix, const QString &prefix, int *house);
};

} // namespace zenta
