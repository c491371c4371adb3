#include "BirthInput.h"

#include "Calculations.h"
#include "CliContext.h"
#include "PersonDB.h"
#include "Radix.h"

#include <QCoreApplication>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BirthInput)
};

// Ranges of the person dialog where it has one; the zones span the world's
// offsets from UTC-12 to UTC+14.
constexpr double MAX_ZONE = 14.0;
constexpr double MAX_DST = 2.0;

} // namespace

QList<CliOption> BirthInput::options()
{
    return {{QStringLiteral("date")},       {QStringLiteral("time")},    {QStringLiteral("zone")},
            {QStringLiteral("dst")},        {QStringLiteral("lon")},     {QStringLiteral("lat")},
            {QStringLiteral("first-name")}, {QStringLiteral("surname")}, {QStringLiteral("place")},
            {QStringLiteral("country")},    {QStringLiteral("house")},   {QStringLiteral("person")}};
}

QString BirthInput::help()
{
    return Text::tr("Geburtsdaten:\n"
                    "  --date JJJJ-MM-TT     Geburtsdatum (gregorianischer Kalender)\n"
                    "  --time HH:MM          Geburtszeit, Ortszeit\n"
                    "  --zone STUNDEN        Zeitzone, östlich von Greenwich positiv (z. B. 1, -5, 5.5)\n"
                    "  --dst STUNDEN         Sommerzeit-Verschiebung (Voreinstellung 0)\n"
                    "  --lon GRAD            geographische Länge, Osten positiv\n"
                    "  --lat GRAD            geographische Breite, Norden positiv\n"
                    "  --first-name TEXT  --surname TEXT  --place TEXT  --country CODE\n"
                    "  --house CODE          Häusersystem 0..13 (Voreinstellung 1, Placidus)\n"
                    "  --person TEXT         erste Person der Personendatei, deren Name oder Vorname\n"
                    "                        mit TEXT beginnt; weitere Angaben überschreiben ihre Daten\n"
                    "Negative Werte dürfen direkt folgen (--zone -3.5) oder angehängt werden (--zone=-3.5).\n");
}

bool BirthInput::readPerson(CliContext &ctx, RadixFix &fix, const QString &prefix, int *house)
{
    const auto key = [&prefix](const char *name) { return prefix + QLatin1String(name); };
    const bool partner = !prefix.isEmpty();
    // Every value is checked before the person file is read, so a usage error
    // always wins over a lookup failure.
    const bool byPerson = ctx.has(key("person"));
    const QString personText = ctx.value(key("person")).trimmed();
    if (byPerson && personText.isEmpty()) {
        ctx.usageError(Text::tr("Die Option --%1 braucht einen Suchtext").arg(key("person")));
        return false;
    }
    if (!byPerson) {
        QStringList missing;
        for (const char *name : {"date", "time", "zone", "lon", "lat"}) {
            if (!ctx.has(key(name)))
                missing.append(QStringLiteral("--") + key(name));
        }
        if (!missing.isEmpty()) {
            const QString list = missing.join(QStringLiteral(", "));
            ctx.usageError(
                partner ? Text::tr("Geburtsdaten des Partners fehlen: %1 (oder --partner-person angeben)").arg(list)
                        : Text::tr("Geburtsdaten fehlen: %1 (oder --person angeben)").arg(list));
            return false;
        }
    }
    const QDate date = ctx.date(key("date"));
    const QTime time = ctx.time(key("time"));
    const double zone = ctx.number(key("zone"), -MAX_ZONE, MAX_ZONE, 0.0);
    const double dst = ctx.number(key("dst"), -MAX_DST, MAX_DST, 0.0);
    const double lon = ctx.number(key("lon"), -180.0, 180.0, 0.0);
    const double lat = ctx.number(key("lat"), -90.0, 90.0, 0.0);
    if (house)
        *house = ctx.integer(key("house"), 0, 13, 1);
    if (ctx.failed())
        return false;

    if (byPerson) {
        if (!ctx.requireDataDir())
            return false;
        if (personDB()->load(ctx.dataDir()) < 0) {
            ctx.failure(personDB()->getLastError());
            return false;
        }
        const QList<RadixFix> found = personDB()->search(personText, 100);
        if (found.isEmpty()) {
            ctx.failure(
                Text::tr("Keine Person gefunden für „%1“ in %2").arg(personText, personDB()->getNameFilePath()));
            return false;
        }
        fix = found.first();
    }
    if (date.isValid()) {
        fix.tag = qint16(date.day());
        fix.monat = qint16(date.month());
        fix.jahr = qint16(date.year());
    }
    if (time.isValid())
        fix.zeit = Calculations::timeToDecimal(short(time.hour()), short(time.minute()));
    if (ctx.has(key("zone")))
        fix.zeitzone = float(zone);
    if (ctx.has(key("dst")))
        fix.sommerzeit = dst;
    if (ctx.has(key("lon")))
        fix.laenge = lon;
    if (ctx.has(key("lat")))
        fix.breite = lat;
    return true;
}

bool BirthInput::readPartner(CliContext &ctx, RadixFix &fix)
{
    return readPerson(ctx, fix, QStringLiteral("partner-"), nullptr);
}

bool BirthInput::read(CliContext &ctx, Radix &chart)
{
    int house = 1;
    if (!readPerson(ctx, chart.fix, QString(), &house))
        return false;
    RadixFix &fix = chart.fix;
    if (ctx.has(QStringLiteral("first-name")))
        fix.vorname = ctx.value(QStringLiteral("first-name"));
    if (ctx.has(QStringLiteral("surname")))
        fix.name = ctx.value(QStringLiteral("surname"));
    if (ctx.has(QStringLiteral("place")))
        fix.ort = ctx.value(QStringLiteral("place"));
    if (ctx.has(QStringLiteral("country")))
        fix.land = ctx.value(QStringLiteral("country"));
    chart.hausSystem = quint8(house);
    return true;
}

} // namespace zenta
