#include "PersonTable.h"

#include "BirthTimeZone.h"
#include "PersonExtras.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonTable)
};

using Fields = QHash<QString, QString>;

// A header name as it is compared: lower case, without "-", "_" and spaces,
// German names of the person dialog taken as their key.
QString canonicalKey(const QString &name)
{
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("name"), QStringLiteral("surname")},
        {QStringLiteral("nachname"), QStringLiteral("surname")},
        {QStringLiteral("vorname"), QStringLiteral("firstname")},
        {QStringLiteral("beruf"), QStringLiteral("occupation")},
        {QStringLiteral("ort"), QStringLiteral("place")},
        {QStringLiteral("land"), QStringLiteral("country")},
        {QStringLiteral("tag"), QStringLiteral("day")},
        {QStringLiteral("monat"), QStringLiteral("month")},
        {QStringLiteral("jahr"), QStringLiteral("year")},
        {QStringLiteral("zeit"), QStringLiteral("time")},
        {QStringLiteral("uhrzeit"), QStringLiteral("time")},
        {QStringLiteral("zeitzone"), QStringLiteral("zone")},
        {QStringLiteral("sommerzeit"), QStringLiteral("dst")},
        {QStringLiteral("breite"), QStringLiteral("latitude")},
        {QStringLiteral("länge"), QStringLiteral("longitude")},
        {QStringLiteral("laenge"), QStringLiteral("longitude")},
        {QStringLiteral("kalender"), QStringLiteral("calendar")},
        {QStringLiteral("zonenid"), QStringLiteral("zoneid")},
        {QStringLiteral("bewertung"), QStringLiteral("rating")},
        {QStringLiteral("quelle"), QStringLiteral("source")},
        {QStringLiteral("art"), QStringLiteral("kind")},
        {QStringLiteral("geschlecht"), QStringLiteral("sex")},
        {QStringLiteral("notizen"), QStringLiteral("notes")},
        {QStringLiteral("notiz"), QStringLiteral("notes")},
    };
    QString key = name.trimmed().toLower();
    key.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return aliases.value(key, key);
}

// The keys a reader takes; a column or member with another name is counted
// as one without a place.
const QStringList &knownKeys()
{
    static const QStringList list = [] {
        QStringList out;
        for (const QString &key : PersonTable::keys())
            out.append(canonicalKey(key));
        // What "persons --json" adds for reading only.
        out << QStringLiteral("index") << QStringLiteral("damaged") << QStringLiteral("damage");
        return out;
    }();
    return list;
}

// "50.5", "50,5" (decimal comma of German spreadsheets).
bool number(const QString &text, double &out)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Decimal hours, or "h:mm[:ss]" with an optional sign.
bool hours(const QString &text, double &out)
{
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return number(text, out);
    const int minutes = m.captured(3).toInt();
    const int seconds = m.captured(4).toInt();
    if (minutes > 59 || seconds > 59)
        return false;
    out = m.captured(2).toInt() + minutes / 60.0 + seconds / 3600.0;
    if (m.captured(1) == QLatin1String("-"))
        out = -out;
    return true;
}

QString clockText(double decimalHours)
{
    const qint64 s = qRound64(decimalHours * 3600.0);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

ExchangeRecord fromFields(const Fields &f, int line)
{
    ExchangeRecord rec;
    rec.line = line;
    RadixFix &p = rec.person;
    p.name = f.value(QStringLiteral("surname")).trimmed();
    p.vorname = f.value(QStringLiteral("firstname")).trimmed();
    p.beruf = f.value(QStringLiteral("occupation")).trimmed();
    p.ort = f.value(QStringLiteral("place")).trimmed();
    p.land = f.value(QStringLiteral("country")).trimmed();
    p.notiz = f.value(QStringLiteral("notes"));
    p.source = f.value(QStringLiteral("source")).trimmed();
    const QString rating = f.value(QStringLiteral("rating")).trimmed().toUpper();
    if (PersonExtras::isRating(rating))
        p.rating = rating;
    else if (!rating.isEmpty())
        rec.problems.append(Text::tr("Unbekannte Bewertung „%1“ nicht übernommen").arg(rating.left(8)));
    const QString kind = f.value(QStringLiteral("kind")).trimmed().toLower();
    if (kind == QLatin1String("event"))
        p.kind = QStringLiteral("event");
    else if (!kind.isEmpty() && kind != QLatin1String("person"))
        rec.problems.append(Text::tr("Unbekannte Art „%1“, Person angenommen").arg(kind.left(16)));
    const QString sex = f.value(QStringLiteral("sex")).trimmed().toLower();
    if (sex == QLatin1String("m") || sex == QLatin1String("f"))
        p.sex = sex;
    const QString calendar = f.value(QStringLiteral("calendar")).trimmed().toLower();
    if (calendar == QLatin1String("julian"))
        p.calendar = QStringLiteral("julian");
    else if (!calendar.isEmpty() && calendar != QLatin1String("gregorian"))
        rec.problems.append(Text::tr("Unbekannter Kalender „%1“, gregorianisch angenommen").arg(calendar.left(16)));
    const QString zoneId = f.value(QStringLiteral("zoneid")).trimmed();
    if (!zoneId.isEmpty()) {
        if (BirthTimeZone::isKnownId(zoneId))
            p.zoneId = zoneId;
        else
            rec.problems.append(Text::tr("Unbekannte Zeitzone „%1“ nicht übernommen").arg(zoneId.left(64)));
    }

    auto need = [&](const char *key, const QString &what, double &out, bool (*parse)(const QString &, double &)) {
        const QString text = f.value(QLatin1String(key));
        if (text.trimmed().isEmpty()) {
            rec.problems.append(Text::tr("%1 fehlt").arg(what));
            rec.importable = false;
            return false;
        }
        if (!parse(text, out)) {
            rec.problems.append(Text::tr("%1 „%2“ ist ungültig").arg(what, text.left(32)));
            rec.importable = false;
            return false;
        }
        return true;
    };
    double day = 0, month = 0, year = 0, clock = 0, lat = 0, lon = 0;
    need("day", Text::tr("Der Tag"), day, number);
    need("month", Text::tr("Der Monat"), month, number);
    need("year", Text::tr("Das Jahr"), year, number);
    need("time", Text::tr("Die Uhrzeit"), clock, hours);
    need("latitude", Text::tr("Die Breite"), lat, number);
    need("longitude", Text::tr("Die Länge"), lon, number);
    if (!(std::fabs(year) <= 9999.0) || day != std::trunc(day) || month != std::trunc(month) ||
        year != std::trunc(year)) {
        rec.problems.append(Text::tr("Das Datum ist ungültig"));
        rec.importable = false;
    }
    p.tag = qint16(qBound(-1.0, day, 99.0));
    p.monat = qint16(qBound(-1.0, month, 99.0));
    p.jahr = qint16(qBound(-9999.0, year, 9999.0));
    p.zeit = clock;
    p.breite = lat;
    p.laenge = lon;

    double dst = 0.0;
    const QString dstText = f.value(QStringLiteral("dst"));
    if (!dstText.trimmed().isEmpty() && !hours(dstText, dst)) {
        rec.problems.append(Text::tr("Die Sommerzeit „%1“ ist ungültig").arg(dstText.left(32)));
        rec.importable = false;
    }
    double zone = 0.0;
    const QString zoneText = f.value(QStringLiteral("zone"));
    if (!zoneText.trimmed().isEmpty()) {
        if (!hours(zoneText, zone)) {
            rec.problems.append(Text::tr("Die Zeitzone „%1“ ist ungültig").arg(zoneText.left(32)));
            rec.importable = false;
        }
    } else if (!p.zoneId.isEmpty() && rec.importable) {
        // No offsets given: the zone id gives them for the birth.
        BirthTimeZone tz(p.zoneId);
        BirthOffset offset;
        const QDate date(p.jahr, p.monat, p.tag);
        const qint64 s = qRound64(clock * 3600.0);
        const CalcStatus resolved = tz.resolve(date, QTime(int(s / 3600) % 24, int(s / 60 % 60), int(s % 60)), lon,
                                               BirthTimeZone::Choice::None, offset);
        if (!resolved.failed()) {
            zone = offset.zeitzone;
            dst = offset.sommerzeit;
        } else {
            rec.problems.append(resolved.reason);
            rec.importable = false;
        }
    } else {
        rec.problems.append(Text::tr("Die Zeitzone fehlt"));
        rec.importable = false;
    }
    p.zeitzone = float(zone);
    p.sommerzeit = dst;
    PersonExchange::finish(rec);
    return rec;
}

void countUnknown(const QStringList &names, ExchangeFile &file)
{
    for (const QString &name : names) {
        if (!knownKeys().contains(canonicalKey(name)))
            ++file.ignored[name.trimmed().left(32)];
    }
}

// The rows of a CSV text: fields split at sep outside quotes, a doubled quote
// inside quotes is one, a quoted field may span lines. rowLines gets each
// row's first line.
QList<QStringList> csvRows(const QString &text, QChar sep, QList<int> &rowLines)
{
    QList<QStringList> rows;
    QStringList row;
    QString fieldText;
    bool quoted = false;
    bool any = false;
    int line = 1;
    int rowLine = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    fieldText += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                fieldText += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && fieldText.trimmed().isEmpty()) {
            fieldText.clear();
            quoted = true;
            any = true;
        } else if (c == sep) {
            row.append(fieldText);
            fieldText.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (any || !fieldText.trimmed().isEmpty()) {
                row.append(fieldText);
                rows.append(row);
                rowLines.append(rowLine);
            }
            row.clear();
            fieldText.clear();
            any = false;
            ++line;
            rowLine = line;
        } else {
            fieldText += c;
            any = true;
        }
    }
    if (any || !fieldText.trimmed().isEmpty()) {
        row.append(fieldText);
        rows.append(row);
        rowLines.append(rowLine);
    }
    return rows;
}

QByteArray csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && text.trimmed() == text)
        return text.toUtf8();
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

// The values of a person under its keys, in the writers' order.
QStringList values(const RadixFix &p, bool csv)
{
    return {p.name,
            p.vorname,
            p.beruf,
            p.ort,
            p.land,
            QString::number(p.tag),
            QString::number(p.monat),
            QString::number(p.jahr),
            csv ? clockText(p.zeit) : QString::number(p.zeit, 'g', 17),
            QString::number(double(p.zeitzone), 'g', 9),
            QString::number(p.sommerzeit, 'g', 17),
            QString::number(p.breite, 'f', 6),
            QString::number(p.laenge, 'f', 6),
            p.calendar.isEmpty() ? QStringLiteral("gregorian") : p.calendar,
            p.zoneId,
            p.rating,
            p.source,
            PersonExchange::kindName(p),
            p.sex,
            p.notiz};
}

} // namespace

const QStringList &PersonTable::keys()
{
    static const QStringList list = {
        QStringLiteral("surname"),   QStringLiteral("firstName"), QStringLiteral("occupation"),
        QStringLiteral("place"),     QStringLiteral("country"),   QStringLiteral("day"),
        QStringLiteral("month"),     QStringLiteral("year"),      QStringLiteral("time"),
        QStringLiteral("zone"),      QStringLiteral("dst"),       QStringLiteral("latitude"),
        QStringLiteral("longitude"), QStringLiteral("calendar"),  QStringLiteral("zoneId"),
        QStringLiteral("rating"),    QStringLiteral("source"),    QStringLiteral("kind"),
        QStringLiteral("sex"),       QStringLiteral("notes")};
    return list;
}

ExchangeFile PersonTable::readCsv(const QByteArray &bytes)
{
    ExchangeFile file;
    const QString text = PersonExchange::decode(bytes, &file.encoding);
    // The separator is the one the header row uses more.
    const QString header = text.section(QLatin1Char('\n'), 0, 0);
    const QChar sep =
        header.count(QLatin1Char(';')) > header.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
    QList<int> lines;
    const QList<QStringList> rows = csvRows(text, sep, lines);
    if (rows.isEmpty())
        return file;
    const QStringList &names = rows.first();
    QStringList keys;
    for (const QString &name : names)
        keys.append(canonicalKey(name));
    for (const char *required : {"day", "month", "year", "time", "latitude", "longitude"}) {
        if (!keys.contains(QLatin1String(required))) {
            file.problems.append(Text::tr("Die Kopfzeile nennt die Spalte „%1“ nicht").arg(QLatin1String(required)));
        }
    }
    if (!file.problems.isEmpty())
        return file;
    countUnknown(names, file);
    for (qsizetype r = 1; r < rows.size(); ++r) {
        Fields fields;
        const QStringList &row = rows.at(r);
        for (qsizetype c = 0; c < row.size() && c < keys.size(); ++c)
            fields.insert(keys.at(c), row.at(c));
        ExchangeRecord rec = fromFields(fields, lines.at(r));
        if (row.size() > keys.size())
            rec.problems.append(Text::tr("Die Zeile hat mehr Felder als die Kopfzeile"));
        file.records.append(rec);
    }
    return file;
}

ExchangeFile PersonTable::readJson(const QByteArray &bytes)
{
    ExchangeFile file;
    const QString text = PersonExchange::decode(bytes, &file.encoding);
    const QByteArray utf8 = text.toUtf8();
    QList<QPair<QJsonValue, int>> items;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error == QJsonParseError::NoError && doc.isArray()) {
        const QJsonArray array = doc.array();
        for (qsizetype i = 0; i < array.size(); ++i)
            items.append({array.at(i), int(i + 1)});
    } else if (error.error == QJsonParseError::NoError && doc.isObject()) {
        items.append({doc.object(), 1});
    } else {
        // JSON Lines: one object per line.
        const QList<QByteArray> lines = utf8.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i).trimmed().isEmpty())
                continue;
            QJsonParseError lineError;
            const QJsonDocument line = QJsonDocument::fromJson(lines.at(i), &lineError);
            if (lineError.error != QJsonParseError::NoError || !line.isObject()) {
                ExchangeRecord bad;
                bad.line = int(i + 1);
                bad.importable = false;
                bad.problems.append(lineError.error != QJsonParseError::NoError
                                        ? Text::tr("Kein gültiges JSON: %1").arg(lineError.errorString())
                                        : Text::tr("Kein JSON-Objekt"));
                file.records.append(bad);
                continue;
            }
            items.append({line.object(), int(i + 1)});
        }
    }
    for (const auto &[value, line] : std::as_const(items)) {
        if (!value.isObject()) {
            ExchangeRecord bad;
            bad.line = line;
            bad.importable = false;
            bad.problems.append(Text::tr("Kein JSON-Objekt"));
            file.records.append(bad);
            continue;
        }
        const QJsonObject o = value.toObject();
        Fields fields;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QJsonValue v = it.value();
            QString s;
            if (v.isDouble())
                s = QString::number(v.toDouble(), 'g', 17);
            else if (v.isString())
                s = v.toString();
            else if (v.isBool())
                s = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            fields.insert(canonicalKey(it.key()), s);
        }
        countUnknown(o.keys(), file);
        file.records.append(fromFields(fields, line));
    }
    if (items.isEmpty() && file.records.isEmpty() && !utf8.trimmed().isEmpty())
        file.problems.append(Text::tr("Kein gültiges JSON: %1").arg(error.errorString()));
    std::sort(file.records.begin(), file.records.end(),
              [](const ExchangeRecord &a, const ExchangeRecord &b) { return a.line < b.line; });
    return file;
}

QByteArray PersonTable::writeCsv(const QList<RadixFix> &persons)
{
    QByteArray out = "\xEF\xBB\xBF";
    out += keys().join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const RadixFix &p : persons) {
        const QStringList v = values(p, true);
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (i > 0)
                out += ',';
            out += csvField(v.at(i));
        }
        out += "\r\n";
    }
    return out;
}

QJsonObject PersonTable::toJson(const RadixFix &p)
{
    QJsonObject o;
    o.insert(QStringLiteral("firstName"), p.vorname);
    o.insert(QStringLiteral("surname"), p.name);
    o.insert(QStringLiteral("occupation"), p.beruf);
    o.insert(QStringLiteral("place"), p.ort);
    o.insert(QStringLiteral("country"), p.land);
    o.insert(QStringLiteral("day"), p.tag);
    o.insert(QStringLiteral("month"), p.monat);
    o.insert(QStringLiteral("year"), p.jahr);
    o.insert(QStringLiteral("time"), p.zeit);
    o.insert(QStringLiteral("zone"), double(p.zeitzone));
    o.insert(QStringLiteral("dst"), p.sommerzeit);
    o.insert(QStringLiteral("longitude"), p.laenge);
    o.insert(QStringLiteral("latitude"), p.breite);
    o.insert(QStringLiteral("calendar"), p.calendar.isEmpty() ? QStringLiteral("gregorian") : p.calendar);
    o.insert(QStringLiteral("zoneId"), p.zoneId.isEmpty() ? QJsonValue() : QJsonValue(p.zoneId));
    o.insert(QStringLiteral("rating"), p.rating.isEmpty() ? QJsonValue() : QJsonValue(p.rating));
    o.insert(QStringLiteral("source"), p.source);
    o.insert(QStringLiteral("kind"), PersonExchange::kindName(p));
    o.insert(QStringLiteral("sex"), p.sex.isEmpty() ? QJsonValue() : QJsonValue(p.sex));
    o.insert(QStringLiteral("notes"), p.notiz);
    return o;
}

QByteArray PersonTable::writeJson(const QList<RadixFix> &persons)
{
    QJsonArray array;
    for (const RadixFix &p : persons)
        array.append(toJson(p));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

} // namespace zenta
