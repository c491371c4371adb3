#pragma once

#include "ChartTechniques.h"
#include "CliArgs.h"

#include <QJsonObject>
#include <QList>

namespace zenta {

class CliContext;

// The chart technique options shared by chart, wheel and print:
// --technique, --target, --year, --return-lon/--return-lat/--return-zone and
// the partner options of a composite or Davison chart.
class TechniqueInput
{
public:
    // The options above; the partner options only when the command does not
    // list them itself (wheel has them for its synastry).
    static QList<CliOption> options(bool withPartner);
    static QString help();

    // True when any --partner-... option was given.
    static bool wantsPartner(const CliContext &ctx);

    // Reads the technique and what it needs into the request; the person and
    // house system come from the chart read by BirthInput. allowSynastry: a
    // partner with --technique radix is a synastry (wheel), not an error.
    // Returns false once an error was recorded in the context.
    static bool read(CliContext &ctx, const Radix &chart, bool allowSynastry, ChartRequest &request);

    // --type picks the variant of a birth chart (chart and print); with any
    // other technique it is refused as a usage error. Returns false then.
    static bool checkTypeOption(CliContext &ctx, const ChartRequest &request);

    // Runs the request; a failure is recorded in the context (exit 1).
    static bool compute(CliContext &ctx, const ChartRequest &request, const AuInit &settings, ChartResult &result);

    // The radix-shaped JSON of the technique's chart with the "technique"
    // object and, for two-ring charts, "natal" and "ringAspects".
    static QJsonObject toJson(const ChartResult &result, const ChartRequest &request);
    static QString toText(const ChartResult &result, const ChartRequest &request);
    // "Sekundärprogression für Anna, Ziel 01.06.2020" and the like.
    static QString title(const ChartResult &result, const ChartRequest &request);
};

} // namespace zenta
