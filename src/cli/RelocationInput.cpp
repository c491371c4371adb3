#include "RelocationInput.h"

#include "AstroMap.h"
#include "BirthInput.h"
#include "ChartRequest.h"
#include "CliContext.h"
#include "Orte.h"

#include <QCoreApplication>

namespace zenta {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(RelocationInput)
};

const char *const OPTIONS[] = {"relocate-at", "relocate-lon", "relocate-lat", "relocate-zone"};

} // namespace

QList<CliOption> RelocationInput::options()
{
    QList<CliOption> list;
    for (const char *name : OPTIONS)
        list.append({QLatin1String(name)});
    return list;
}

QString RelocationInput::help()
{
    return Text::tr("  --relocate-at ORT oder --relocate-lon GRAD --relocate-lat GRAD [--relocate-zone STUNDEN]\n"
                    "                        relocation: der Ort, für den das Geburtshoroskop versetzt wird\n"
                    "                        (ohne Zeitzone die nautische Zone der Länge)\n");
}

bool RelocationInput::given(const CliContext &ctx)
{
    for (const char *name : OPTIONS) {
        if (ctx.has(QLatin1String(name)))
            return true;
    }
    return false;
}

bool RelocationInput::read(CliContext &ctx, ChartRequest &request)
{
    if (request.technique != Technique::Relocation) {
        if (!given(ctx))
            return true;
        ctx.usageError(Text::tr("Die Angaben --relocate-... gelten nur für --technique relocation"));
        return false;
    }
    const bool byPlace = ctx.has(QStringLiteral("relocate-at"));
    const bool byLon = ctx.has(QStringLiteral("relocate-lon"));
    const bool byLat = ctx.has(QStringLiteral("relocate-lat"));
    if (byPlace && (byLon || byLat || ctx.has(QStringLiteral("relocate-zone")))) {
        ctx.usageError(Text::tr("--relocate-at und --relocate-lon/--relocate-lat/--relocate-zone schließen sich aus"));
        return false;
    }
    if (!byPlace && !(byLon && byLat)) {
        ctx.usageError(Text::tr("Für --technique relocation fehlt der Ort: --relocate-at ORT oder "
                                "--relocate-lon GRAD --relocate-lat GRAD"));
        return false;
    }
    request.returnAtOtherPlace = true;
    if (byPlace) {
        const QString text = ctx.value(QStringLiteral("relocate-at")).trimmed();
        if (text.isEmpty()) {
            ctx.usageError(Text::tr("--relocate-at braucht einen Ortsnamen"));
            return false;
        }
        Orte place;
        if (!BirthInput::findPlace(ctx, text, place))
            return false;
        request.returnPlace = place.name;
        request.returnLand = place.land;
        request.returnLon = place.laenge;
        request.returnLat = place.breite;
        request.returnZone = double(place.zeitzone);
        return true;
    }
    request.returnLon = ctx.number(QStringLiteral("relocate-lon"), -180.0, 180.0, 0.0);
    request.returnLat = ctx.number(QStringLiteral("relocate-lat"), -90.0, 90.0, 0.0);
    request.returnZone = ctx.has(QStringLiteral("relocate-zone"))
                             ? ctx.number(QStringLiteral("relocate-zone"), -14.0, 14.0, 0.0)
                             : AstroMap::nauticalZone(request.returnLon);
    return !ctx.failed();
}

} // namespace zenta
