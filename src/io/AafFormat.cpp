#include "AafFormat.h"

#include "BirthTimeZone.h"
#include "PersonExtras.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AafFormat)
};

// A Julian day and a clock time with its zone that differ by no more than
// this agree: the format writes the day to five or six decimals (about a
// second or less).
constexpr double AGREEING_SECONDS = 2.0;

QString field(const QStringList &fields, int i)
{
    const QString value = fields.value(i).trimmed();
    return value == QLatin1String("*") ? QString() : value;
}

// "49n05", "51n41:00", "8e11", "5w27:30": degrees, a direction letter,
// minutes and optional seconds. Also plain decimal degrees.
bool parseAngle(const QString &text, QChar positive, QChar negative, double limit, double &out)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,3})\\s*([a-z])\\s*(\\d{1,2})?(?::(\\d{1,2}))?$"));
    const QString lower = text.trimmed().toLower();
    const QRegularExpressionMatch m = re.match(lower);
    double value = 0.0;
    if (m.hasMatch()) {
        const QChar dir = m.captured(2).at(0);
        // "o" for ost: files of German programs.
        const bool east = positive == QLatin1Char('e') && dir == QLatin1Char('o');
        if (dir != positive && dir != negative && !east)
            return false;
        const int minutes = m.captured(3).toInt();
        const int seconds = m.captured(4).toInt();
        if (minutes > 59 || seconds > 59)
            return false;
        value = m.captured(1).toInt() + minutes / 60.0 + seconds / 3600.0;
        if (dir == negative)
            value = -value;
    } else {
        bool ok = false;
        value = lower.toDouble(&ok);
        if (!ok)
            return false;
    }
    if (!(std::fabs(value) <= limit))
        return false;
    out = value;
    return true;
}

// "1he", "5hw", "1he00", "0e21:48", or a plain number of hours east.
bool parseZone(const QString &text, double &hours)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})h?([ew])(\\d{1,2})?(?::(\\d{1,2}))?$"));
    const QString lower = text.trimmed().toLower();
    const QRegularExpressionMatch m = re.match(lower);
    double value = 0.0;
    if (m.hasMatch()) {
        const int minutes = m.captured(3).toInt();
        const int seconds = m.captured(4).toInt();
        if (minutes > 59 || seconds > 59)
            return false;
        value = m.captured(1).toInt() + minutes / 60.0 + seconds / 3600.0;
        if (m.captured(2) == QLatin1String("w"))
            value = -value;
    } else {
        QString plain = lower;
        if (plain.endsWith(QLatin1Char('h')))
            plain.chop(1);
        bool ok = false;
        value = plain.toDouble(&ok);
        if (!ok)
            return false;
    }
    if (!(std::fabs(value) <= RadixFix::MaxZone))
        return false;
    hours = value;
    return true;
}

struct Record
{
    ExchangeRecord out;
    QString a93;
    QString b93;
    QStringList notes;
    QString source;
    QString via;
    QString zoneId;
    QString lastChunk;
};

// The A93 and B93 lines into the person, by the rules of the format.
void interpret(Record &r, QMap<QString, int> &ignored)
{
    Q_UNUSED(ignored);
    ExchangeRecord &rec = r.out;
    RadixFix &p = rec.person;
    QStringList a = r.a93.split(QLatin1Char(','));
    // Files that leave the type out have six fields with the date third.
    static const QRegularExpression dateRe(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(-?\\d{1,5})\\s*([a-z]*)$"));
    if (a.size() == 6 && dateRe.match(a.at(2).trimmed().toLower()).hasMatch())
        a.insert(2, QStringLiteral("*"));
    if (a.size() < 7)
        rec.problems.append(Text::tr("Die #A93-Zeile hat %1 statt 7 Felder").arg(a.size()));
    p.name = field(a, 0);
    p.vorname = field(a, 1);
    const QString type = field(a, 2).toLower();
    if (type == QLatin1String("m"))
        p.sex = QStringLiteral("m");
    else if (type == QLatin1String("f") || type == QLatin1String("w"))
        p.sex = QStringLiteral("f");
    else if (!type.isEmpty())
        p.kind = QStringLiteral("event");
    // Places with more parts than the format has fields: the rest is the country.
    p.ort = field(a, 5);
    p.land = a.size() > 7 ? QStringList(a.mid(6)).join(QLatin1Char(',')).trimmed() : field(a, 6);

    bool haveDate = false;
    bool julian = false;
    int day = 0, month = 0, year = 0;
    const QRegularExpressionMatch dm = dateRe.match(field(a, 3).toLower());
    if (dm.hasMatch()) {
        day = dm.captured(1).toInt();
        month = dm.captured(2).toInt();
        year = dm.captured(3).toInt();
        const QString mark = dm.captured(4);
        CalendarConversion::Calendar cal = CalendarConversion::Calendar::Auto;
        if (mark == QLatin1String("g"))
            cal = CalendarConversion::Calendar::Gregorian;
        else if (mark == QLatin1String("j"))
            cal = CalendarConversion::Calendar::Julian;
        else if (!mark.isEmpty())
            rec.problems.append(Text::tr("Unbekannte Kalenderangabe „%1“, das Datum gilt nach der Kalenderreform als "
                                         "gregorianisch")
                                    .arg(mark));
        // Years of four digits, after the year 1: what the person file's
        // dates and the calendars' conversions share.
        const QDate g = year >= 1 && year <= 9999 ? CalendarConversion::toGregorian(year, month, day, cal) : QDate();
        julian = cal == CalendarConversion::Calendar::Julian ||
                 (cal == CalendarConversion::Calendar::Auto && g.isValid() && g < CalendarConversion::gregorianStart());
        if (g.isValid()) {
            haveDate = true;
            p.tag = qint16(g.day());
            p.monat = qint16(g.month());
            p.jahr = qint16(g.year());
        }
    }
    if (!haveDate && !field(a, 3).isEmpty())
        rec.problems.append(Text::tr("Das Datum „%1“ ist ungültig").arg(field(a, 3)));
    if (julian)
        p.calendar = QStringLiteral("julian");

    static const QRegularExpression timeRe(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{1,2})(?:[:.](\\d{1,2}))?)?$"));
    bool haveTime = false;
    const QRegularExpressionMatch tm = timeRe.match(field(a, 4));
    if (tm.hasMatch()) {
        const int h = tm.captured(1).toInt();
        const int mi = tm.captured(2).toInt();
        const int s = tm.captured(3).toInt();
        if (h < 24 && mi < 60 && s < 60) {
            p.zeit = h + mi / 60.0 + s / 3600.0;
            haveTime = true;
        }
    }
    if (!haveTime && !field(a, 4).isEmpty())
        rec.problems.append(Text::tr("Die Uhrzeit „%1“ ist ungültig").arg(field(a, 4)));

    if (r.b93.isNull()) {
        rec.problems.append(Text::tr("Keine #B93-Zeile: Koordinaten und Zeitzone fehlen"));
        rec.importable = false;
        return;
    }
    const QStringList b = r.b93.split(QLatin1Char(','));
    if (b.size() < 5)
        rec.problems.append(Text::tr("Die #B93-Zeile hat %1 statt 5 Felder").arg(b.size()));
    bool haveJd = false;
    double jd = 0.0;
    if (!field(b, 0).isEmpty()) {
        jd = field(b, 0).toDouble(&haveJd);
        if (!haveJd || !std::isfinite(jd)) {
            haveJd = false;
            rec.problems.append(Text::tr("Der Julianische Tag „%1“ ist ungültig").arg(field(b, 0)));
        }
    }
    if (!parseAngle(field(b, 1), QLatin1Char('n'), QLatin1Char('s'), RadixFix::MaxLatitude, p.breite)) {
        rec.problems.append(Text::tr("Die Breite „%1“ ist ungültig").arg(field(b, 1)));
        rec.importable = false;
    }
    if (!parseAngle(field(b, 2), QLatin1Char('e'), QLatin1Char('w'), RadixFix::MaxLongitude, p.laenge)) {
        rec.problems.append(Text::tr("Die Länge „%1“ ist ungültig").arg(field(b, 2)));
        rec.importable = false;
    }
    const QString mark = field(b, 4).toLower();
    bool lmt = false;
    double dst = 0.0;
    if (mark == QLatin1String("l") || mark == QLatin1String("m"))
        lmt = true;
    else if (mark == QLatin1String("1"))
        dst = 1.0;
    else if (mark == QLatin1String("2") || mark == QLatin1String("d"))
        dst = 2.0;
    else if (!mark.isEmpty() && mark != QLatin1String("0"))
        rec.problems.append(Text::tr("Unbekannte Sommerzeit-Angabe „%1“, keine Sommerzeit angenommen").arg(mark));

    bool haveZone = false;
    double zone = 0.0;
    if (lmt) {
        zone = p.laenge / 15.0;
        haveZone = rec.importable;
    } else if (!field(b, 3).isEmpty()) {
        haveZone = parseZone(field(b, 3), zone);
        if (!haveZone)
            rec.problems.append(Text::tr("Die Zeitzone „%1“ ist ungültig").arg(field(b, 3)));
    }

    if (!haveDate) {
        rec.importable = false;
        if (field(a, 3).isEmpty())
            rec.problems.append(Text::tr("Das Geburtsdatum fehlt"));
        return;
    }
    if (haveJd && haveTime) {
        // The Julian day wins: the clock time stays, the offset follows.
        const double local = TimeScale::julianDay(p.jahr, p.monat, p.tag, p.zeit);
        const double totalSeconds = std::round((local - jd) * 86400.0);
        const double stated = (zone + dst) * 3600.0;
        if (!haveZone || std::fabs(totalSeconds - stated) > AGREEING_SECONDS) {
            if (haveZone) {
                rec.problems.append(
                    Text::tr("Julianischer Tag und Uhrzeit mit Zone passen nicht zusammen (Zone und Sommerzeit %1, "
                             "nach dem Julianischen Tag %2): der Julianische Tag gilt")
                        .arg(TimeScale::formatOffset(zone + dst), TimeScale::formatOffset(totalSeconds / 3600.0)));
            }
            zone = totalSeconds / 3600.0 - dst;
            haveZone = true;
        }
    } else if (haveJd && !haveTime && haveZone) {
        int y = 0, mo = 0, d = 0;
        double hours = 0.0;
        // Half a second on, then cut to the second: rounded without ever
        // reaching 24:00.
        // The same four-digit years as a stated date: a Julian day far in
        // the past would give a year the person file cannot hold.
        const bool inRange = jd > 1721000.0 && jd < 5374000.0;
        if (inRange)
            TimeScale::toLocal(jd + 0.5 / 86400.0, zone + dst, y, mo, d, hours);
        if (!inRange || y < 1 || y > 9999) {
            rec.problems.append(
                Text::tr("Der Julianische Tag „%1“ liegt außerhalb der Jahre 1 bis 9999").arg(field(b, 0)));
            rec.importable = false;
            return;
        }
        p.zeit = std::floor(hours * 3600.0) / 3600.0;
        p.tag = qint16(d);
        p.monat = qint16(mo);
        p.jahr = qint16(y);
        haveTime = true;
        rec.problems.append(Text::tr("Die Uhrzeit fehlt und wurde aus dem Julianischen Tag bestimmt"));
    }
    if (!haveTime) {
        rec.problems.append(Text::tr("Die Uhrzeit fehlt"));
        rec.importable = false;
    }
    if (!haveZone) {
        rec.problems.append(Text::tr("Die Zeitzone fehlt, und es gibt keinen Julianischen Tag"));
        rec.importable = false;
    }
    p.zeitzone = float(zone);
    p.sommerzeit = dst;
}

void finishRecord(Record &r, ExchangeFile &file)
{
    interpret(r, file.ignored);
    RadixFix &p = r.out.person;
    p.notiz = r.notes.join(QLatin1Char('\n'));
    p.source = r.source;
    if (!r.via.isEmpty())
        p.source += (p.source.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("via %1").arg(r.via);
    if (!r.zoneId.isEmpty()) {
        if (BirthTimeZone::isKnownId(r.zoneId))
            p.zoneId = r.zoneId;
        else
            r.out.problems.append(Text::tr("Unbekannte Zeitzone „%1“ nicht übernommen").arg(r.zoneId.left(64)));
    }
    PersonExchange::finish(r.out);
    file.records.append(r.out);
}

// "49n05", "51n41:30": whole degrees, minutes, seconds only where present.
QByteArray angleText(double value, char positive, char negative)
{
    const qint64 total = qRound64(std::fabs(value) * 3600.0);
    QByteArray out = QByteArray::number(total / 3600) + (value < 0 ? negative : positive);
    out += QByteArray::number(total / 60 % 60).rightJustified(2, '0');
    if (total % 60 != 0)
        out += ':' + QByteArray::number(total % 60).rightJustified(2, '0');
    return out;
}

QByteArray zoneText(double hours)
{
    const qint64 total = qRound64(std::fabs(hours) * 3600.0);
    QByteArray out = QByteArray::number(total / 3600) + 'h' + (hours < 0 ? 'w' : 'e');
    out += QByteArray::number(total / 60 % 60).rightJustified(2, '0');
    if (total % 60 != 0)
        out += ':' + QByteArray::number(total % 60).rightJustified(2, '0');
    return out;
}

// A field of a line whose fields are separated by commas.
QByteArray fieldText(const QString &text)
{
    QString clean = text.trimmed();
    clean.replace(QLatin1Char(','), QLatin1Char(';'));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return clean.isEmpty() ? QByteArray("*") : clean.toUtf8();
}

// Text that may span lines; a line that would start a chunk is indented.
QByteArray freeText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        line.remove(QLatin1Char('\r'));
        if (line.startsWith(QLatin1Char('#')))
            line.prepend(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace

ExchangeFile AafFormat::read(const QByteArray &bytes)
{
    ExchangeFile file;
    const QString text = PersonExchange::decode(bytes, &file.encoding);
    Record current;
    bool inRecord = false;
    int lineNo = 0;
    int outside = 0;
    qsizetype pos = 0;
    while (pos <= text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        const QString line = text.mid(pos, end - pos);
        ++lineNo;
        // "\r\n" is one line break.
        if (end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        pos = end + 1;
        if (!line.startsWith(QLatin1Char('#'))) {
            // A continuation of the chunk before: the comment keeps it, the
            // other chunks' continuations go with them.
            if (inRecord && current.lastChunk == QLatin1String("COM") && !current.notes.isEmpty())
                current.notes.last() += QLatin1Char('\n') + line;
            else if (!inRecord && !line.trimmed().isEmpty())
                ++outside;
            continue;
        }
        if (line.startsWith(QLatin1String("#:")))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        const QString chunk = (colon < 0 ? line.mid(1) : line.mid(1, colon - 1)).trimmed().toUpper();
        const QString data = colon < 0 ? QString() : line.mid(colon + 1);
        if (chunk == QLatin1String("A93")) {
            if (inRecord)
                finishRecord(current, file);
            current = Record();
            current.out.line = lineNo;
            current.a93 = data;
            inRecord = true;
        } else if (!inRecord) {
            ++outside;
            continue;
        } else if (chunk == QLatin1String("B93")) {
            if (current.b93.isNull())
                current.b93 = data;
            else
                ++file.ignored[chunk];
        } else if (chunk == QLatin1String("COM")) {
            current.notes.append(data.trimmed());
        } else if (chunk == QLatin1String("SRC")) {
            const QString first = data.section(QLatin1Char(','), 0, 0).trimmed();
            const QString rest = data.section(QLatin1Char(','), 1).trimmed();
            if (PersonExtras::isRating(first.toUpper())) {
                current.out.person.rating = first.toUpper();
                current.source = rest;
            } else if (first == QLatin1String("*")) {
                current.source = rest;
            } else {
                current.source = data.trimmed();
            }
        } else if (chunk == QLatin1String("VIA")) {
            current.via = data.trimmed();
        } else if (chunk == QLatin1String("TZID")) {
            current.zoneId = data.trimmed();
        } else {
            ++file.ignored[chunk.left(16)];
        }
        current.lastChunk = chunk;
    }
    if (inRecord)
        finishRecord(current, file);
    if (outside > 0)
        file.problems.append(Text::tr("%n Zeile(n) außerhalb eines Datensatzes übergangen", nullptr, outside));
    return file;
}

QByteArray AafFormat::write(const QList<RadixFix> &persons)
{
    QByteArray out;
    out.reserve(persons.size() * 120);
    out += "#: Velmora AAF\n";
    for (const RadixFix &p : persons) {
        QDate date(p.jahr, p.monat, p.tag);
        int day = p.tag, month = p.monat, year = p.jahr;
        QByteArray mark;
        const bool early = date < CalendarConversion::gregorianStart();
        if (p.calendar == QLatin1String("julian")) {
            CalendarConversion::gregorianToJulian(date, year, month, day);
            if (!early)
                mark = "j";
        } else if (early) {
            mark = "g";
        }
        const qint64 seconds = qRound64(p.zeit * 3600.0);
        QByteArray clock =
            QByteArray::number(seconds / 3600) + ':' + QByteArray::number(seconds / 60 % 60).rightJustified(2, '0');
        if (seconds % 60 != 0)
            clock += ':' + QByteArray::number(seconds % 60).rightJustified(2, '0');
        const QByteArray type = p.kind == QLatin1String("event") ? "e"
                                : p.sex == QLatin1String("m")    ? "m"
                                : p.sex == QLatin1String("f")    ? "f"
                                                                 : "*";
        out += "#A93:" + fieldText(p.name) + ',' + fieldText(p.vorname) + ',' + type + ',' + QByteArray::number(day) +
               '.' + QByteArray::number(month) + '.' + QByteArray::number(year) + mark + ',' + clock + ',' +
               fieldText(p.ort) + ',' + fieldText(p.land) + '\n';
        // Summer time as the format marks it; any other part of an hour goes
        // into the zone, so that the total stays.
        double dst = p.sommerzeit;
        double zone = p.zeitzone;
        if (dst != 0.0 && dst != 1.0 && dst != 2.0) {
            zone += dst;
            dst = 0.0;
        }
        out += "#B93:" + QByteArray::number(TimeScale::julianDay(p), 'f', 6) + ',' + angleText(p.breite, 'n', 's') +
               ',' + angleText(p.laenge, 'e', 'w') + ',' + zoneText(zone) + ',' + QByteArray::number(int(dst)) + '\n';
        if (!p.notiz.isEmpty())
            out += "#COM:" + freeText(p.notiz) + '\n';
        if (!p.rating.isEmpty() || !p.source.isEmpty())
            out += "#SRC:" + (p.rating.isEmpty() ? QByteArray("*") : p.rating.toUtf8()) + ',' +
                   freeText(p.source).replace('\n', ' ') + '\n';
        if (!p.zoneId.isEmpty())
            out += "#TZID:" + p.zoneId.toUtf8() + '\n';
    }
    return out;
}

} // namespace zenta
