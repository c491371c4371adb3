#include "PlaceCsv.h"

#include "BirthTimeZone.h"
#include "IoLogging.h"
#include "OrteDB.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QStringList>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PlaceCsv)
};

// Letters without a Unicode decomposition to a Latin-1 base, and punctuation
// that has a plain equivalent.
const char *specialTransliteration(char16_t c)
{
    switch (c) {
    case u'Ł': return "L";
    case u'ł': return "l";
    case u'Đ': return "D";
    case u'đ': return "d";
    case u'Ħ': return "H";
    case u'ħ': return "h";
    case u'ı': return "i";
    case u'Ŀ': return "L";
    case u'ŀ': return "l";
    case u'Ŋ': return "Ng";
    case u'ŋ': return "ng";
    case u'Œ': return "Oe";
    case u'œ': return "oe";
    case u'Ŧ': return "T";
    case u'ŧ': return "t";
    case u'ſ': return "s";
    case u'Ə': return "A";
    case u'ə': return "a";
    case u'ʻ':
    case u'ʼ':
    case u'ʾ':
    case u'ʿ':
    case u'‘':
    case u'’': return "'";
    case u'“':
    case u'”':
    case u'„': return "\"";
    case u'‐':
    case u'‑':
    case u'‒':
    case u'–':
    case u'—': return "-";
    default: return nullptr;
    }
}

// A base character of the canonical or compatibility decomposition that
// Latin-1 holds, e.g. "ő" (o + double acute) -> "o", "ǆ" -> "dž" -> "dz".
bool decomposeToLatin1(QChar c, QString &out)
{
    QString decomposed = c.decomposition();
    if (decomposed.isEmpty())
        return false;
    // Decompose repeatedly: "ṩ" -> "ṣ" + dot -> "s" + dot below + dot.
    QString flat;
    for (int round = 0; round < 4 && !decomposed.isEmpty(); ++round) {
        flat.clear();
        bool again = false;
        for (QChar d : std::as_const(decomposed)) {
            if (d.category() == QChar::Mark_NonSpacing || d.category() == QChar::Mark_SpacingCombining)
                continue;
            if (d.unicode() > 0xFF && !d.decomposition().isEmpty()) {
                flat += d.decomposition();
                again = true;
            } else {
                flat += d;
            }
        }
        decomposed = flat;
        if (!again)
            break;
    }
    for (QChar d : std::as_const(flat)) {
        if (d.unicode() > 0xFF)
            return false;
    }
    if (flat.isEmpty())
        return false;
    out += flat;
    return true;
}

// Splits CSV text into records of fields (RFC 4180 style: quoted fields may
// hold commas, quotes as "" and line breaks). Returns false when a quote is
// still open at the end of the text, with the line it was opened on (1-based,
// counting every line break of the file) in *openQuoteLine: such a quote
// would swallow every row after it.
bool parseCsv(const QString &text, QList<QStringList> &records, qsizetype *openQuoteLine)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    qsizetype line = 1;
    qsizetype quoteLine = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && !(i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))))
            ++line;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            quoteLine = line;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
                ++line;
            }
            fields.append(field);
            if (!(fields.size() == 1 && fields.first().isEmpty()))
                records.append(fields);
            fields.clear();
            field.clear();
            fieldStarted = false;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        if (openQuoteLine)
            *openQuoteLine = quoteLine;
        return false;
    }
    if (fieldStarted || !fields.isEmpty()) {
        fields.append(field);
        records.append(fields);
    }
    return true;
}

// A control character (a zero byte, an escape) is no part of a place name or
// country code; a zero byte in a code would even cut it short on reading.
bool hasControl(const QString &text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool toNumber(const QString &field, double min, double max, double &value)
{
    bool ok = false;
    value = field.trimmed().toDouble(&ok);
    return ok && value >= min && value <= max;
}

} // namespace

QString latin1PlaceName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c.unicode() <= 0xFF) {
            out += c;
        } else if (const char *special = specialTransliteration(c.unicode())) {
            out += QLatin1String(special);
        } else if (!decomposeToLatin1(c, out)) {
            return QString();
        }
    }
    return out.simplified();
}

int importPlacesCsv(const QString &csvPath, OrteDB &db, QString *error, int *skipped, const OrteDB *zoneReference)
{
    if (skipped)
        *skipped = 0;
    QByteArray bytes;
    QString readError;
    const SafeFile::ReadResult read = SafeFile::read(csvPath, SafeFile::MaxCsvFileBytes, bytes, &readError);
    if (read != SafeFile::Read) {
        if (error)
            *error = read == SafeFile::Missing ? Text::tr("Kann Datei nicht öffnen: %1").arg(csvPath) : readError;
        return -1;
    }
    QString text = QString::fromUtf8(bytes);
    bytes.clear();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<QStringList> records;
    qsizetype openQuoteLine = 0;
    if (!parseCsv(text, records, &openQuoteLine)) {
        if (error)
            *error = Text::tr("Nicht geschlossenes Anführungszeichen in Zeile %1 von %2; es wurde nichts importiert")
                         .arg(openQuoteLine)
                         .arg(csvPath);
        return -1;
    }
    QStringList expected = {QStringLiteral("name"), QStringLiteral("country"), QStringLiteral("latitude"),
                            QStringLiteral("longitude"), QStringLiteral("zone")};
    QStringList header;
    if (!records.isEmpty()) {
        for (const QString &f : records.first())
            header.append(f.trimmed().toLower());
    }
    // The IANA id column is optional; without it every place gets the zone of
    // its nearest neighbour (OrteDB::add).
    if (header.size() == expected.size() + 1)
        expected.append(QStringLiteral("tz"));
    if (header != expected) {
        if (error)
            *error = Text::tr("Unerwartete Kopfzeile in %1, erwartet: name,country,latitude,longitude,zone[,tz]")
                         .arg(csvPath);
        return -1;
    }
    const qsizetype columns = expected.size();

    int added = 0;
    int dropped = 0;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList &f = records.at(r);
        double lat = 0.0;
        double lon = 0.0;
        double zone = 0.0;
        const bool complete = f.size() == columns;
        const QString name = complete ? latin1PlaceName(f.at(0).trimmed()) : QString();
        const QString land = complete ? f.at(1).trimmed() : QString();
        const QString tzId = complete && columns == 6 ? f.at(5).trimmed() : QString();
        if (!complete || name.isEmpty() || (!tzId.isEmpty() && !BirthTimeZone::isKnownId(tzId)) ||
            name.size() > OrteDB::MaxNameBytes || land.size() > 3 || land.toLatin1() != land.toUtf8() ||
            hasControl(name) || hasControl(land) || !toNumber(f.at(2), -90.0, 90.0, lat) ||
            !toNumber(f.at(3), -180.0, 180.0, lon) || !toNumber(f.at(4), -12.0, 14.0, zone)) {
            ++dropped;
            qCDebug(lcIo, "importPlacesCsv() - Zeile %lld übersprungen", qlonglong(r + 1));
            continue;
        }
        Orte place;
        place.name = name;
        place.land = land;
        place.breite = lat;
        place.laenge = lon;
        place.zeitzone = float(zone);
        place.tzId = tzId;
        if (place.tzId.isEmpty() && zoneReference)
            place.tzId = zoneReference->nearestZone(place.land, place.breite, place.laenge);
        db.add(place);
        ++added;
    }
    if (skipped)
        *skipped = dropped;
    qCDebug(lcIo, "importPlacesCsv() - %d Orte aus %s, %d übersprungen", added, qUtf8Printable(csvPath), dropped);
    return added;
}

} // namespace zenta
