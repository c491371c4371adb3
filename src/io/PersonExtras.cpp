#include "PersonExtras.h"

#include "BirthTimeZone.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "SafeFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonExtras)
};

constexpr char SEPARATOR = '\t';
constexpr int FIELD_COUNT = 11;
// The birth time as the key prints it: enough decimals that a time read back
// from the legacy file's double prints the same.
constexpr int TIME_DECIMALS = 6;

// Notes span lines and may hold tabs: they are escaped so that one person
// stays one line.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

QString unescaped(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const char next = field.at(++i);
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return QString::fromUtf8(out);
}

bool hasControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

const QStringList &PersonExtras::ratings()
{
    static const QStringList list = {QStringLiteral("AA"), QStringLiteral("A"),  QStringLiteral("B"),
                                     QStringLiteral("C"),  QStringLiteral("DD"), QStringLiteral("X"),
                                     QStringLiteral("XX")};
    return list;
}

bool PersonExtras::hasExtras(const RadixFix &p)
{
    return !p.notiz.isEmpty() || !p.source.isEmpty() || !p.rating.isEmpty() || !p.kind.isEmpty() || !p.sex.isEmpty() ||
           !p.calendar.isEmpty() || !p.zoneId.isEmpty();
}

QString PersonExtras::companionPath(const QString &nameFile)
{
    QString path = nameFile;
    if (path.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QLatin1String(".ext");
}

QString PersonExtras::key(const QString &name, const QString &vorname, int tag, int monat, int jahr)
{
    return LegacyCodec::lower(name.trimmed()) + QLatin1Char('\t') + LegacyCodec::lower(vorname.trimmed()) +
           QLatin1Char('\t') + QStringLiteral("%1-%2-%3").arg(jahr).arg(monat).arg(tag);
}

QByteArray PersonExtras::line(const RadixFix &p)
{
    QByteArray out;
    out += escaped(p.name.trimmed());
    out += SEPARATOR;
    out += escaped(p.vorname.trimmed());
    out += SEPARATOR;
    out += QByteArray::number(p.jahr) + '-' + QByteArray::number(p.monat) + '-' + QByteArray::number(p.tag);
    out += SEPARATOR;
    out += QByteArray::number(p.zeit, 'f', TIME_DECIMALS);
    for (const QString *field : {&p.rating, &p.kind, &p.sex, &p.calendar, &p.zoneId, &p.source, &p.notiz}) {
        out += SEPARATOR;
        out += escaped(*field);
    }
    out += '\n';
    return out;
}

QByteArray PersonExtras::serialize(const QList<RadixFix> &persons, const QString &nameFileName)
{
    QByteArray out;
    out += "# Velmora: Angaben zu den Personen von " + nameFileName.toUtf8() + ", die sie nicht fasst\n";
    out += "# Name\tVorname\tDatum\tZeit\tBewertung\tArt\tGeschlecht\tKalender\tZeitzone\tQuelle\tNotizen"
           " (UTF-8, Tabulator getrennt)\n";
    for (const RadixFix &p : persons) {
        if (p.aktiv && hasExtras(p))
            out += line(p);
    }
    return out;
}

PersonExtras::ReadResult PersonExtras::read(const QString &path)
{
    m_entries.clear();
    m_byKey.clear();
    m_error.clear();
    QByteArray data;
    const SafeFile::ReadResult result = SafeFile::read(path, SafeFile::MaxPersonFileBytes, data, &m_error);
    if (result == SafeFile::Missing)
        return Missing;
    if (result == SafeFile::Failed) {
        qCWarning(lcIo, "PersonExtras::read() - %s", qUtf8Printable(m_error));
        return Failed;
    }
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines.at(n);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split(SEPARATOR);
        QString problem;
        QList<int> date;
        bool okTime = false;
        if (f.size() == FIELD_COUNT) {
            for (const QByteArray &part : f.at(2).split('-')) {
                bool ok = false;
                date.append(part.toInt(&ok));
                if (!ok)
                    date.clear();
            }
            f.at(3).toDouble(&okTime);
        }
        const QString rating = f.size() == FIELD_COUNT ? unescaped(f.at(4)) : QString();
        const QString zoneId = f.size() == FIELD_COUNT ? unescaped(f.at(8)) : QString();
        if (f.size() != FIELD_COUNT || date.size() != 3 || !okTime)
            problem = Text::tr("Name, Vorname, Datum, Zeit und sieben Angaben erwartet");
        else if (!rating.isEmpty() && !isRating(rating))
            problem = Text::tr("unbekannte Bewertung „%1“").arg(rating.left(8));
        else if (hasControl(zoneId) || (!zoneId.isEmpty() && !BirthTimeZone::isKnownId(zoneId)))
            problem = Text::tr("unbekannte Zeitzone „%1“").arg(zoneId.left(64));
        if (!problem.isEmpty()) {
            m_entries.clear();
            m_byKey.clear();
            m_error = Text::tr("Fehler in der Datei %1, Zeile %2: %3").arg(path).arg(n + 1).arg(problem);
            qCWarning(lcIo, "PersonExtras::read() - %s", qUtf8Printable(m_error));
            return Failed;
        }
        Entry entry;
        entry.time = QString::fromLatin1(f.at(3));
        entry.extras.rating = rating;
        entry.extras.kind = unescaped(f.at(5));
        entry.extras.sex = unescaped(f.at(6));
        entry.extras.calendar = unescaped(f.at(7));
        entry.extras.zoneId = zoneId;
        entry.extras.source = unescaped(f.at(9));
        entry.extras.notiz = unescaped(f.at(10));
        m_byKey[key(unescaped(f.at(0)), unescaped(f.at(1)), date.at(2), date.at(1), date.at(0))].append(
            int(m_entries.size()));
        m_entries.append(entry);
    }
    return Read;
}

bool PersonExtras::apply(RadixFix &person) const
{
    const auto it = m_byKey.constFind(key(person.name, person.vorname, person.tag, person.monat, person.jahr));
    if (it == m_byKey.constEnd())
        return false;
    int chosen = it->first();
    if (it->size() > 1) {
        // Several persons of one name and day: the birth time decides.
        const QString time = QString::number(person.zeit, 'f', TIME_DECIMALS);
        for (int i : *it) {
            if (m_entries.at(i).time == time) {
                chosen = i;
                break;
            }
        }
    }
    const RadixFix &e = m_entries.at(chosen).extras;
    person.notiz = e.notiz;
    person.source = e.source;
    person.rating = e.rating;
    person.kind = e.kind;
    person.sex = e.sex;
    person.calendar = e.calendar;
    person.zoneId = e.zoneId;
    return true;
}

} // namespace zenta
