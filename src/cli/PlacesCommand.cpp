#include "BirthTimeZone.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "OrteDB.h"
#include "PlaceCsv.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace zenta {

namespace {

const QString DEFAULT_PLACE_FILE = QStringLiteral("zentager.dat");

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PlacesCommand)
};

QString placesUsage()
{
    return Text::tr("Aufruf: velmora-cli places [--search TEXT] [--file NAME] [--json] [--data VERZ]\n"
                    "       velmora-cli places import DATEI.csv --file NAME [--json] [--data VERZ]\n\n"
                    "Listet die Orte einer Ortsdatei des Daten-Verzeichnisses (Voreinstellung \"zentager.dat\")\n"
                    "in Dateireihenfolge; mit --search die (höchstens 100) Orte, deren Name mit TEXT beginnt,\n"
                    "sortiert nach Namen. Die Datei wird dabei nur gelesen.\n\n"
                    "\"import\" liest eine CSV-Datei und schreibt daraus die Ortsdatei NAME im\n"
                    "Daten-Verzeichnis neu. Eine vorhandene Datei wird dabei ersetzt; sie bleibt erhalten,\n"
                    "wenn das Schreiben misslingt.\n");
}

// --file names a file inside the data directory, never a path: the import
// writes there, and a name like "../x" must not reach outside.
bool placeFileName(CliContext &ctx, QString &name)
{
    name = ctx.has(QStringLiteral("file")) ? ctx.value(QStringLiteral("file")).trimmed() : DEFAULT_PLACE_FILE;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        ctx.usageError(Text::tr("--file erwartet einen Dateinamen im Daten-Verzeichnis, keinen Pfad: „%1“").arg(name));
        return false;
    }
    return true;
}

QJsonObject toJson(const Orte &place)
{
    QJsonObject o;
    o.insert(QStringLiteral("index"), place.index);
    o.insert(QStringLiteral("name"), place.name);
    o.insert(QStringLiteral("country"), place.land);
    o.insert(QStringLiteral("longitude"), place.laenge);
    o.insert(QStringLiteral("latitude"), place.breite);
    o.insert(QStringLiteral("zone"), double(place.zeitzone));
    o.insert(QStringLiteral("tz"), place.tzId.isEmpty() ? QJsonValue() : QJsonValue(place.tzId));
    return o;
}

QString toText(const Orte &place)
{
    return QStringLiteral("%1  %2 %3  %4° %5  %6° %7  Zone %8  %9\n")
        .arg(place.index, 6)
        .arg(place.name, -30)
        .arg(place.land, -3)
        .arg(CliFormat::number(std::fabs(place.breite), 4), 8)
        .arg(place.breite < 0 ? Text::tr("S") : Text::tr("N"))
        .arg(CliFormat::number(std::fabs(place.laenge), 4), 9)
        .arg(place.laenge < 0 ? Text::tr("W") : Text::tr("O"))
        .arg(TimeScale::formatOffset(place.zeitzone))
        .arg(place.tzId.isEmpty() ? QStringLiteral("-") : place.tzId);
}

int importPlaces(CliContext &ctx)
{
    const QStringList args = ctx.positional();
    if (args.size() < 2)
        return ctx.usageError(Text::tr("Für „places import“ fehlt die CSV-Datei"));
    if (args.size() > 2)
        return ctx.unexpectedArgument(args.at(2));
    if (ctx.has(QStringLiteral("search")))
        return ctx.usageError(Text::tr("--search passt nicht zu „places import“"));
    // Importing into the working place file by accident would replace it, so
    // the target is never implied.
    if (!ctx.has(QStringLiteral("file")))
        return ctx.usageError(Text::tr("Für „places import“ fehlt --file NAME (die zu schreibende Ortsdatei)"));
    QString name;
    if (!placeFileName(ctx, name))
        return ctx.exitCode();
    // Only place files are targets: the person, settings, session and
    // language files and the zone companions live in the same directory and
    // would be replaced by place records.
    const QString nameError = OrteDB::placeFileNameError(name);
    if (!nameError.isEmpty())
        return ctx.usageError(Text::tr("%1; --file muss eine Ortsdatei nennen (z. B. zentager.dat)").arg(nameError));
    if (!ctx.requireDataDir())
        return ctx.exitCode();
    const QString &csvPath = args.at(1);
    const QString target = QDir(ctx.dataDir()).filePath(name);

    // Rows without an IANA id take the zone of the nearest bundled place.
    OrteDB bundled;
    bundled.loadAll(ctx.dataDir());
    OrteDB db;
    QString error;
    int skipped = 0;
    const int imported = importPlacesCsv(csvPath, db, &error, &skipped, &bundled);
    if (imported < 0)
        return ctx.failure(error.isEmpty() ? Text::tr("CSV-Datei nicht lesbar: %1").arg(csvPath) : error);
    // An empty result would replace a place file with nothing.
    if (imported == 0)
        return ctx.failure(Text::tr("Keine Orte in %1 gefunden; %2 nicht geschrieben").arg(csvPath, target));
    if (!db.save(target))
        return ctx.failure(db.getLastError());

    if (ctx.json()) {
        ctx.printJson(QJsonDocument(QJsonObject{{QStringLiteral("imported"), imported},
                                                {QStringLiteral("skipped"), skipped},
                                                {QStringLiteral("file"), QFileInfo(target).absoluteFilePath()}}));
    } else {
        ctx.print(Text::tr("%1 Orte aus %2 nach %3 geschrieben, %4 Zeilen übersprungen")
                      .arg(imported)
                      .arg(csvPath, target)
                      .arg(skipped));
    }
    return CliContext::Ok;
}

} // namespace

int runPlacesCommand(CliContext &ctx)
{
    const int parsed = ctx.parseOptions({{QStringLiteral("search")}, {QStringLiteral("file")}}, placesUsage(),
                                        CliContext::OwnPositional);
    if (parsed != CliContext::Continue)
        return parsed;
    const QStringList args = ctx.positional();
    if (!args.isEmpty() && args.first() == QLatin1String("import"))
        return importPlaces(ctx);
    if (!args.isEmpty())
        return ctx.unexpectedArgument(args.first());

    const bool searching = ctx.has(QStringLiteral("search"));
    const QString text = ctx.value(QStringLiteral("search"));
    if (searching && text.isEmpty())
        return ctx.emptySearchText(QStringLiteral("search"));
    QString name;
    if (!placeFileName(ctx, name) || !ctx.requireDataDir())
        return ctx.exitCode();

    OrteDB *db = ctx.app().places();
    if (db->load(QDir(ctx.dataDir()).filePath(name)) < 0)
        return ctx.failure(db->getLastError());
    QList<Orte> places;
    if (searching) {
        places = db->search(text, 100);
    } else {
        for (int i = 0; i < db->count(); ++i)
            places.append(db->getByIndex(i));
    }

    if (ctx.json()) {
        QJsonArray list;
        for (const Orte &place : std::as_const(places))
            list.append(toJson(place));
        ctx.printJson(QJsonDocument(list));
        return CliContext::Ok;
    }
    QString out;
    for (const Orte &place : std::as_const(places))
        out += toText(place);
    out += places.size() == 1 ? Text::tr("1 Ort") : Text::tr("%1 Orte").arg(places.size());
    ctx.print(out);
    return CliContext::Ok;
}

} // namespace zenta
