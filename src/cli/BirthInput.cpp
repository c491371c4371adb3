#include "BirthInput.h"

#include "BirthTimeModel.h"
#include "Calculations.h"
#include "CliContext.h"
#include "CliFormat.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "Radix.h"

#include <QCoreApplication>
#include <QRegularExpression>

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
            {QStringLiteral("country")},    {QStringLiteral("house")},   {QStringLiteral("person")},
            {QStringLiteral("tz")},         {QStringLiteral("at")},      {QStringLiteral("ambiguous")},
            {QStringLiteral("calendar")}};
}

QString BirthInput::help()
{
    return Text::tr("Geburtsdaten:\n"
                    "  --date JJJJ-MM-TT     Geburtsdatum (Kalender nach --calendar)\n"
                    "  --calendar gregorian|julian|auto\n"
                    "                        Kalender von --date (Voreinstellung gregorian;\n"
                    "                        auto = julianisch vor dem 15.10.1582)\n"
                    "  --time HH:MM          Geburtszeit, Ortszeit\n"
                    "  --zone STUNDEN        Zeitzone, östlich von Greenwich positiv (z. B. 1, -5, 5.5)\n"
                    "  --dst STUNDEN         Sommerzeit-Verschiebung (Voreinstellung 0)\n"
                    "  --tz ID               IANA-Zeitzone (z. B. Europe/Berlin): --zone und --dst werden aus\n"
                    "                        der Ortszeit berechnet, vor der Zonenzeit die Ortszeit der Länge;\n"
                    "                        ausdrücklich angegebene --zone/--dst gehen vor\n"
                    "  --at ORT              bester Ort der Ortssuche in den Ortsdateien (wie im Dialog\n"
                    "                        „Ort suchen“; auch weitere Namen wie Munich): Name, Land,\n"
                    "                        Länge, Breite und Zeitzone\n"
                    "  --ambiguous earlier|later\n"
                    "                        bei einer übersprungenen oder doppelten Stunde die Verschiebung\n"
                    "                        vor (earlier) oder nach (later) der Umstellung\n"
                    "  --lon GRAD            geographische Länge, Osten positiv\n"
                    "  --lat GRAD            geographische Breite, Norden positiv\n"
                    "  --first-name TEXT  --surname TEXT  --place TEXT  --country CODE\n"
                    "  --house CODE          Häusersystem 0..13 (Voreinstellung 1, Placidus)\n"
                    "  --person TEXT         erste Person der Personendatei, deren Name oder Vorname\n"
                    "                        mit TEXT beginnt; weitere Angaben überschreiben ihre Daten\n"
                    "Negative Werte dürfen direkt folgen (--zone -3.5) oder angehängt werden (--zone=-3.5).\n");
}

QString BirthOrigin::sourceName() const
{
    switch (source) {
    case OffsetSource::Tz: return QStringLiteral("tz");
    case OffsetSource::Lmt: return QStringLiteral("lmt");
    case OffsetSource::Manual: break;
    }
    return QStringLiteral("manual");
}

QDate BirthInput::readDate(CliContext &ctx, const QString &prefix, bool *julian)
{
    const QString dateKey = prefix + QLatin1String("date");
    const QString calKey = prefix + QLatin1String("calendar");
    if (julian)
        *julian = false;
    CalendarConversion::Calendar kalender = CalendarConversion::Calendar::Gregorian;
    if (ctx.has(calKey)) {
        const QString text = ctx.value(calKey).trimmed().toLower();
        if (text == QLatin1String("julian"))
            kalender = CalendarConversion::Calendar::Julian;
        else if (text == QLatin1String("auto"))
            kalender = CalendarConversion::Calendar::Auto;
        else if (text != QLatin1String("gregorian")) {
            ctx.usageError(Text::tr("Ungültiger Kalender für --%1: „%2“ (erwartet gregorian, julian oder auto)")
                               .arg(calKey, ctx.value(calKey)));
            return QDate();
        }
    }
    if (!ctx.has(dateKey)) {
        // The calendar says how --date is read; without one (a person's
        // stored date is Gregorian) it would be silently ignored.
        if (ctx.has(calKey))
            ctx.usageError(Text::tr("Die Option --%1 wirkt nur zusammen mit --%2").arg(calKey, dateKey));
        return QDate();
    }
    if (kalender == CalendarConversion::Calendar::Gregorian)
        return ctx.date(dateKey);
    // A Julian date may be a day the Gregorian calendar lacks (29 February
    // 1700), so the numbers are read before any QDate is built.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString text = ctx.value(dateKey).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    const int y = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int mo = m.hasMatch() ? m.captured(2).toInt() : 0;
    const int d = m.hasMatch() ? m.captured(3).toInt() : 0;
    const QDate date = m.hasMatch() ? CalendarConversion::toGregorian(y, mo, d, kalender) : QDate();
    if (!date.isValid()) {
        if (kalender == CalendarConversion::Calendar::Auto && y == 1582 && mo == 10 && d > 4 && d < 15)
            ctx.usageError(Text::tr("Den %1 gibt es nicht: auf den 4.10.1582 (julianisch) folgte der 15.10.1582 "
                                    "(gregorianisch)")
                               .arg(text));
        else
            ctx.usageError(Text::tr("Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT)").arg(dateKey, text));
        return QDate();
    }
    if (julian)
        *julian = kalender == CalendarConversion::Calendar::Julian || date < CalendarConversion::gregorianStart();
    return date;
}

BirthTimeZone::Choice BirthInput::readChoice(CliContext &ctx, const QString &prefix)
{
    const QString key = prefix + QLatin1String("ambiguous");
    if (!ctx.has(key))
        return BirthTimeZone::Choice::None;
    // Only a zone id (--tz, or the place's of --at) has changeovers to choose in.
    const QString tzKey = prefix + QLatin1String("tz");
    const QString atKey = prefix + QLatin1String("at");
    if (!ctx.has(tzKey) && !ctx.has(atKey)) {
        ctx.usageError(Text::tr("Die Option --%1 wirkt nur zusammen mit --%2 oder --%3").arg(key, tzKey, atKey));
        return BirthTimeZone::Choice::None;
    }
    const QString text = ctx.value(key).trimmed().toLower();
    if (text == QLatin1String("earlier"))
        return BirthTimeZone::Choice::Earlier;
    if (text == QLatin1String("later"))
        return BirthTimeZone::Choice::Later;
    ctx.usageError(Text::tr("Ungültiger Wert für --%1: „%2“ (erwartet earlier oder later)").arg(key, ctx.value(key)));
    return BirthTimeZone::Choice::None;
}

bool BirthInput::findPlace(CliContext &ctx, const QString &text, Orte &place)
{
    if (!ctx.requireDataDir())
        return false;
    // All three place files in the program's order, ranked as the place
    // search dialog ranks them: its preselected place is the one taken here.
    OrteDB places;
    places.loadAll(ctx.dataDir());
    // A place file that exists but cannot be read may hold the place meant;
    // taking another one of the same name, or saying there is none, would
    // hide the real cause; a place found without the id its companion holds
    // would compute with the standard offset alone, an hour off in summer.
    if (!places.getLastError().isEmpty() || places.zoneFileFailed()) {
        ctx.failure(places.getLastError());
        return false;
    }
    const QList<OrteDB::Hit> found = places.find(text, 1);
    if (found.isEmpty()) {
        ctx.failure(Text::tr("Kein Ort gefunden für „%1“ in %2").arg(text, ctx.dataDir()));
        return false;
    }
    place = found.first().place;
    // A place merely beginning with the text may not be the one meant
    // ("Roma" once gave Romainville): say which one was taken.
    if (found.first().match != PlaceRanking::Match::Exact) {
        ctx.note(Text::tr("Kein Ort heißt „%1“; genommen wurde %2 (%3, Breite %4, Länge %5)")
                     .arg(text, place.name, place.land, QString::number(place.breite, 'f', 4),
                          QString::number(place.laenge, 'f', 4)));
    }
    return true;
}

bool BirthInput::readPerson(CliContext &ctx, RadixFix &fix, const QString &prefix, int *house, BirthOrigin *origin)
{
    const auto key = [&prefix](const char *name) { return prefix + QLatin1String(name); };
    const bool partner = !prefix.isEmpty();
    // Every value is checked before the person and place files are read, so a
    // usage error always wins over a lookup failure.
    const bool byPerson = ctx.has(key("person"));
    const QString personText = ctx.value(key("person")).trimmed();
    if (byPerson && personText.isEmpty()) {
        ctx.emptySearchText(key("person"));
        return false;
    }
    const bool byPlace = ctx.has(key("at"));
    const QString placeText = ctx.value(key("at")).trimmed();
    if (byPlace && placeText.isEmpty()) {
        ctx.usageError(Text::tr("Die Option --%1 braucht einen Ortsnamen").arg(key("at")));
        return false;
    }
    QString tzId = ctx.value(key("tz")).trimmed();
    if (ctx.has(key("tz")) && !BirthTimeZone::isKnownId(tzId)) {
        ctx.usageError(Text::tr("Unbekannte Zeitzone für --%1: „%2“ (erwartet eine IANA-Kennung wie Europe/Berlin)")
                           .arg(key("tz"), tzId));
        return false;
    }
    if (!byPerson) {
        QStringList missing;
        const bool zoneKnown = ctx.has(key("tz")) || byPlace;
        for (const char *name : {"date", "time", "zone", "lon", "lat"}) {
            const QString n = QLatin1String(name);
            if (n == QLatin1String("zone") && zoneKnown)
                continue;
            if ((n == QLatin1String("lon") || n == QLatin1String("lat")) && byPlace)
                continue;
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
    bool julian = false;
    const QDate date = readDate(ctx, prefix, &julian);
    const QTime time = ctx.time(key("time"));
    const double zone = ctx.number(key("zone"), -MAX_ZONE, MAX_ZONE, 0.0);
    const double dst = ctx.number(key("dst"), -MAX_DST, MAX_DST, 0.0);
    const double lon = ctx.number(key("lon"), -180.0, 180.0, 0.0);
    const double lat = ctx.number(key("lat"), -90.0, 90.0, 0.0);
    const BirthTimeZone::Choice choice = readChoice(ctx, prefix);
    if (house)
        *house = ctx.integer(key("house"), 0, 13, 1);
    if (ctx.failed())
        return false;

    RadixFix result = fix;
    if (byPerson) {
        PersonDB *persons = ctx.persons();
        if (!persons)
            return false;
        const QList<RadixFix> found = persons->search(personText, 100);
        if (found.isEmpty()) {
            ctx.failure(Text::tr("Keine Person gefunden für „%1“ in %2").arg(personText, persons->getNameFilePath()));
            return false;
        }
        result = found.first();
    }
    if (byPlace) {
        Orte place;
        if (!findPlace(ctx, placeText, place))
            return false;
        result.ort = place.name;
        result.land = place.land;
        result.laenge = place.laenge;
        result.breite = place.breite;
        result.zeitzone = place.zeitzone;
        result.sommerzeit = 0.0;
        if (tzId.isEmpty())
            tzId = place.tzId;
    }
    if (date.isValid()) {
        result.tag = qint16(date.day());
        result.monat = qint16(date.month());
        result.jahr = qint16(date.year());
    }
    if (time.isValid())
        result.zeit = Calculations::timeToDecimal(short(time.hour()), short(time.minute()));
    if (ctx.has(key("lon")))
        result.laenge = lon;
    if (ctx.has(key("lat")))
        result.breite = lat;

    BirthOrigin from;
    from.tzId = tzId;
    from.julianInput = julian;
    const bool zoneGiven = ctx.has(key("zone"));
    const bool dstGiven = ctx.has(key("dst"));
    if (!tzId.isEmpty() && !(zoneGiven && dstGiven)) {
        // The person dialog's rules in automatic mode: computed from the zone,
        // and a skipped or repeated hour only as the user chose it.
        short h = 0;
        short m = 0;
        Calculations::decimalToTime(result.zeit, h, m);
        const QDate birthDate(result.jahr, result.monat, result.tag);
        BirthTimeModel birthTime;
        birthTime.setZoneId(tzId);
        birthTime.setDate(birthDate);
        birthTime.setTime(QTime(h % 24, m));
        birthTime.setLongitude(result.laenge);
        if (birthTime.state() == BirthTimeModel::State::Ambiguous && !birthTime.choose(choice)) {
            ctx.usageError(
                Text::tr("%1 %2 in %3: %4 --%5 earlier oder later wählt eine.")
                    .arg(CliFormat::date(birthDate),
                         QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')), tzId,
                         birthTime.errorText(), key("ambiguous")));
            return false;
        }
        if (!birthTime.usesComputed()) {
            ctx.failure(birthTime.errorText());
            return false;
        }
        const BirthOffset offset = birthTime.effective();
        result.zeitzone = float(offset.zeitzone);
        result.sommerzeit = offset.sommerzeit;
        from.source = offset.source;
    }
    if (zoneGiven)
        result.zeitzone = float(zone);
    if (dstGiven)
        result.sommerzeit = dst;
    fix = result;
    if (origin)
        *origin = from;
    return true;
}

bool BirthInput::readPartner(CliContext &ctx, RadixFix &fix)
{
    return readPerson(ctx, fix, QStringLiteral("partner-"), nullptr, nullptr);
}

bool BirthInput::read(CliContext &ctx, Radix &chart, BirthOrigin *origin)
{
    int house = 1;
    if (!readPerson(ctx, chart.fix, QString(), &house, origin))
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
