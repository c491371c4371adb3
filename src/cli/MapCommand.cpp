// velmora-cli map: the astro-cartography lines of a birth, as JSON or text,
// and the map as a PNG, SVG or PDF file drawn like the map window.
#include "AstroMap.h"
#include "AuInit.h"
#include "BirthInput.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "MapPicture.h"
#include "Names.h"
#include "OrteDB.h"
#include "Radix.h"
#include "TimeScale.h"
#include "WheelPalette.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MapCommand)
};

constexpr int DEFAULT_WIDTH = 2000;
constexpr double DEFAULT_DISTANCE_KM = 150.0;
constexpr qint64 MIN_POPULATION = 100000;

// The bodies by their command-line and JSON names.
const char *const BODY_IDS[BODY_COUNT] = {"sun",    "moon",   "mercury", "venus", "mars",      "jupiter",
                                          "saturn", "uranus", "neptune", "pluto", "true-node", "lilith",
                                          "chiron", "ceres",  "pallas",  "juno",  "vesta"};

QString bodyId(int body)
{
    return body >= 0 && body < BODY_COUNT ? QLatin1String(BODY_IDS[body]) : QString();
}

QString bodyIdList()
{
    QStringList ids;
    for (const char *id : BODY_IDS)
        ids.append(QLatin1String(id));
    return ids.join(QStringLiteral(", "));
}

QString mapUsage()
{
    return Text::tr(
               "Aufruf: velmora-cli map GEBURTSDATEN [--out DATEI] [--bodies LISTE] [--mundo]\n"
               "                       [--distance KM] [--width PIXEL] [--json] [--data VERZ] [--ephe VERZ]\n\n"
               "Astro-Karte: wo auf der Erde jeder Körper im Moment der Geburt aufgeht (ASC), untergeht\n"
               "(DSC), kulminiert (MC) und unterkulminiert (IC), und die Orte mit mehr als 100.000\n"
               "Einwohnern nahe diesen Linien.\n\n"
               "  --out DATEI           Karte als Bild (.png, .svg oder .pdf); eine vorhandene Datei wird ersetzt\n"
               "  --bodies LISTE        Körper, durch Kommas getrennt (Voreinstellung: sun bis pluto,\n"
               "                        true-node, chiron); erlaubt: %1\n"
               "  --mundo               Linien mit der Breite der Körper (in mundo) statt zodiakal\n"
               "  --distance KM         Orte bis zu diesem Abstand von einer Linie (Voreinstellung %2)\n"
               "  --width PIXEL         Breite des Bildes, %3 bis %4 (Voreinstellung %5); Höhe die Hälfte\n"
               "  --json                Linien und Orte als JSON\n\n")
               .arg(bodyIdList())
               .arg(DEFAULT_DISTANCE_KM, 0, 'f', 0)
               .arg(MAP_EXPORT_MIN_WIDTH)
               .arg(MAP_EXPORT_MAX_WIDTH)
               .arg(DEFAULT_WIDTH) +
           BirthInput::help();
}

bool readBodies(CliContext &ctx, QList<int> &bodies)
{
    bodies = AstroMap::defaultBodies();
    if (!ctx.has(QStringLiteral("bodies")))
        return true;
    bodies.clear();
    const QStringList parts = ctx.value(QStringLiteral("bodies")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString id = part.trimmed().toLower();
        int found = -1;
        for (int i = 0; i < BODY_COUNT; ++i) {
            if (id == QLatin1String(BODY_IDS[i]))
                found = i;
        }
        if (found < 0) {
            ctx.usageError(Text::tr("Unbekannter Körper für --bodies: „%1“ (erlaubt: %2)").arg(id, bodyIdList()));
            return false;
        }
        if (!bodies.contains(found))
            bodies.append(found);
    }
    if (bodies.isEmpty()) {
        ctx.usageError(Text::tr("--bodies nennt keinen Körper"));
        return false;
    }
    return true;
}

QJsonArray pointArray(const QList<QPointF> &points)
{
    QJsonArray array;
    for (const QPointF &p : points)
        array.append(QJsonArray{p.x(), p.y()});
    return array;
}

} // namespace

int runMapCommand(CliContext &ctx)
{
    QList<CliOption> options = BirthInput::options();
    options.append({QStringLiteral("out")});
    options.append({QStringLiteral("bodies")});
    options.append({QStringLiteral("mundo"), false});
    options.append({QStringLiteral("distance")});
    options.append({QStringLiteral("width")});
    const int parsed = ctx.parseOptions(options, mapUsage());
    if (parsed != CliContext::Continue)
        return parsed;

    const QString out = ctx.value(QStringLiteral("out"));
    const bool picture = ctx.has(QStringLiteral("out"));
    if (picture) {
        if (out.trimmed().isEmpty())
            return ctx.usageError(Text::tr("Die Zieldatei fehlt: --out DATEI (.png, .svg oder .pdf)"));
        const QString format = QFileInfo(out).suffix().toLower();
        if (format != QLatin1String("png") && format != QLatin1String("svg") && format != QLatin1String("pdf"))
            return ctx.usageError(Text::tr("Unbekanntes Bildformat: „%1“ (erlaubt: .png, .svg, .pdf)").arg(out));
        // Fonts and painting need the GUI application that main() creates for this command.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return ctx.failure(Text::tr("Der Befehl map braucht eine grafische Anwendung (QGuiApplication)"));
    } else if (ctx.has(QStringLiteral("width"))) {
        return ctx.usageError(Text::tr("--width gilt nur mit --out"));
    }
    const int width = ctx.integer(QStringLiteral("width"), MAP_EXPORT_MIN_WIDTH, MAP_EXPORT_MAX_WIDTH, DEFAULT_WIDTH);
    const double distance = ctx.number(QStringLiteral("distance"), 1.0, 2000.0, DEFAULT_DISTANCE_KM);
    if (ctx.failed())
        return ctx.exitCode();
    QList<int> bodies;
    if (!readBodies(ctx, bodies))
        return ctx.exitCode();
    const bool mundo = ctx.has(QStringLiteral("mundo"));

    Radix chart;
    if (!BirthInput::read(ctx, chart))
        return ctx.exitCode();
    if (!ctx.prepareEphemeris())
        return ctx.exitCode();
    const QString invalid = chart.fix.birthDataError();
    if (!invalid.isEmpty())
        return ctx.failure(invalid);
    const double jd = TimeScale::julianDay(chart.fix);
    QList<MapBody> positions;
    double gst = 0.0;
    QString error;
    if (!AstroMap::computeBodies(jd, bodies, mundo, positions, gst, &error))
        return ctx.failure(ChartCalc::failureMessage(error));

    // The bundled places with their inhabitants.
    OrteDB places;
    places.loadAll(ctx.dataDir());
    QList<Orte> all;
    all.reserve(places.count());
    for (int i = 0; i < places.count(); ++i)
        all.append(places.getByIndex(i));
    const QList<PlaceNearLine> near = AstroMap::placesNearLines(positions, gst, all, distance, MIN_POPULATION);

    MapPicture map;
    map.setBodies(positions, gst);
    QString path;
    if (picture) {
        if (!ctx.loadSettings() || !ctx.loadColors())
            return ctx.exitCode();
        const QString name =
            QStringList{chart.fix.vorname.trimmed(), chart.fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
        map.setTitle(Text::tr("Astro-Karte: %1").arg(name.isEmpty() ? Names::chartType(HoroRadix) : name));
        map.setBirthplace(chart.fix.laenge, chart.fix.breite, chart.fix.ort.trimmed());
        map.setPalette(WheelPalette::screen(ctx.app().settings()));
        if (!exportMap(map, out, width, &error))
            return ctx.failure(error);
        path = QFileInfo(out).absoluteFilePath();
    }

    if (ctx.json()) {
        QJsonArray lines;
        for (const MapLine &line : map.lines()) {
            lines.append(QJsonObject{{QStringLiteral("body"), bodyId(line.body)},
                                     {QStringLiteral("angle"), AstroMap::angleId(line.angle)},
                                     {QStringLiteral("points"), pointArray(line.points)}});
        }
        QJsonArray found;
        for (const PlaceNearLine &p : near) {
            found.append(QJsonObject{{QStringLiteral("name"), p.place.name},
                                     {QStringLiteral("country"), p.place.land},
                                     {QStringLiteral("body"), bodyId(p.body)},
                                     {QStringLiteral("angle"), AstroMap::angleId(p.angle)},
                                     {QStringLiteral("distanceKm"), p.distanceKm}});
        }
        QJsonObject root{{QStringLiteral("jd"), jd},
                         {QStringLiteral("siderealTime"), gst},
                         {QStringLiteral("mundo"), mundo},
                         {QStringLiteral("lines"), lines},
                         {QStringLiteral("places"), found}};
        if (picture)
            root.insert(QStringLiteral("file"), path);
        ctx.printJson(QJsonDocument(root));
        return CliContext::Ok;
    }

    QString text = Text::tr("Astro-Karte (%1), Sternzeit Greenwich %2°\n")
                       .arg(mundo ? Text::tr("in mundo") : Text::tr("zodiakal"), CliFormat::number(gst, 4));
    for (const MapBody &body : positions) {
        const double mc = AstroMap::meridianLongitude(body.rightAscension, gst);
        text += Text::tr("  %1 MC %2°  IC %3°  Deklination %4°, auf- und untergehend bis %5° Breite\n")
                    .arg(CliFormat::bodyName(body.body), -11)
                    .arg(CliFormat::number(mc, 2), CliFormat::number(Calculations::signedAngle(mc + 180.0), 2),
                         CliFormat::number(body.declination, 2),
                         CliFormat::number(AstroMap::circumpolarLatitude(body.declination), 2));
    }
    text += Text::tr("\nOrte an Linien (bis %1 km, mehr als 100.000 Einwohner):\n").arg(CliFormat::number(distance, 0));
    for (const PlaceNearLine &p : near) {
        text += Text::tr("  %1 %2 %3 (%4) %5 km\n")
                    .arg(CliFormat::bodyName(p.body), -11)
                    .arg(AstroMap::angleId(p.angle), -3)
                    .arg(p.place.name, p.place.land, CliFormat::number(p.distanceKm, 0));
    }
    if (near.isEmpty())
        text += Text::tr("  keine\n");
    if (picture)
        text += Text::tr("\nKarte geschrieben: %1\n").arg(path);
    ctx.print(text.chopped(1));
    return CliContext::Ok;
}

} // namespace zenta
