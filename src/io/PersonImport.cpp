#include "PersonImport.h"

#include "AafFormat.h"
#include "PersonDB.h"
#include "PersonTable.h"
#include "Radix.h"

#include <QFileInfo>

namespace zenta {

bool PersonImport::ruleFromName(const QString &name, DuplicateRule &rule)
{
    if (name == QLatin1String("skip"))
        rule = DuplicateRule::Skip;
    else if (name == QLatin1String("replace"))
        rule = DuplicateRule::Replace;
    else if (name == QLatin1String("keep"))
        rule = DuplicateRule::Keep;
    else
        return false;
    return true;
}

bool PersonImport::formatFromName(const QString &name, Format &format)
{
    if (name == QLatin1String("aaf"))
        format = Format::Aaf;
    else if (name == QLatin1String("csv"))
        format = Format::Csv;
    else if (name == QLatin1String("json"))
        format = Format::Json;
    else
        return false;
    return true;
}

QString PersonImport::formatName(Format format)
{
    switch (format) {
    case Format::Aaf: return QStringLiteral("aaf");
    case Format::Csv: return QStringLiteral("csv");
    case Format::Json: return QStringLiteral("json");
    }
    return QString();
}

PersonImport::Format PersonImport::guessFormat(const QString &path, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("aaf"))
        return Format::Aaf;
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    if (suffix == QLatin1String("json") || suffix == QLatin1String("jsonl"))
        return Format::Json;
    QByteArray start = bytes.left(64);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    start = start.trimmed();
    if (start.startsWith('#'))
        return Format::Aaf;
    if (start.startsWith('[') || start.startsWith('{'))
        return Format::Json;
    return Format::Csv;
}

ExchangeFile PersonImport::read(const QByteArray &bytes, Format format)
{
    switch (format) {
    case Format::Aaf: return AafFormat::read(bytes);
    case Format::Csv: return PersonTable::readCsv(bytes);
    case Format::Json: return PersonTable::readJson(bytes);
    }
    return ExchangeFile();
}

QByteArray PersonImport::write(const QList<RadixFix> &persons, Format format)
{
    switch (format) {
    case Format::Aaf: return AafFormat::write(persons);
    case Format::Csv: return PersonTable::writeCsv(persons);
    case Format::Json: return PersonTable::writeJson(persons);
    }
    return QByteArray();
}

PersonImport::PersonImport(PersonDB &db)
    : m_db(db)
{
    for (int i = 0; i < db.count(); ++i) {
        const RadixFix p = db.getByIndex(i);
        if (p.aktiv)
            remember(p, i);
    }
}

QString PersonImport::nameKey(const RadixFix &p)
{
    return p.name.trimmed().toLower() + QLatin1Char('\t') + p.vorname.trimmed().toLower();
}

QString PersonImport::identity(const RadixFix &p)
{
    return p.name + QLatin1Char('\t') + p.vorname + QLatin1Char('\t') +
           QStringLiteral("%1-%2-%3").arg(p.jahr).arg(p.monat).arg(p.tag);
}

void PersonImport::remember(const RadixFix &p, int index)
{
    m_byName[nameKey(p)].append(index);
    m_identities.insert(identity(p), index);
}

int PersonImport::duplicateOf(const RadixFix &person) const
{
    const auto it = m_byName.constFind(nameKey(person));
    if (it == m_byName.constEnd())
        return -1;
    for (int i : *it) {
        const RadixFix stored = m_db.getByIndex(i);
        if (stored.aktiv && PersonExchange::sameBirth(stored, person))
            return i;
    }
    return -1;
}

void PersonImport::apply(const ExchangeRecord &record, DuplicateRule rule)
{
    if (!record.importable) {
        ++m_summary.refused;
        return;
    }
    // Names as the person file will hold them, so that the duplicate test
    // and the identities see what is stored.
    Radix chart;
    chart.fix = record.person;
    chart.fix.aktiv = true;
    chart.fix.name = QString::fromLatin1(chart.fix.name.toLatin1().left(PersonDB::MaxStringBytes));
    chart.fix.vorname = QString::fromLatin1(chart.fix.vorname.toLatin1().left(PersonDB::MaxStringBytes));
    const int duplicate = duplicateOf(chart.fix);
    if (duplicate >= 0 && rule == DuplicateRule::Skip) {
        ++m_summary.skipped;
        return;
    }
    if (duplicate >= 0 && rule == DuplicateRule::Replace) {
        const RadixFix old = m_db.getByIndex(duplicate);
        m_identities.remove(identity(old));
        m_db.update(duplicate, chart);
        m_identities.insert(identity(chart.fix), duplicate);
        ++m_summary.replaced;
        return;
    }
    // The person file tells persons apart by names and date: a second person
    // of that identity (a kept duplicate, a twin born another hour) gets a
    // number after the first name.
    const QString first = chart.fix.vorname;
    for (int n = 2; m_identities.contains(identity(chart.fix)); ++n)
        chart.fix.vorname = (first + QStringLiteral(" (%1)").arg(n)).trimmed();
    const int index = m_db.add(chart);
    remember(chart.fix, index);
    if (duplicate >= 0)
        ++m_summary.kept;
    else
        ++m_summary.added;
}

} // namespace zenta
