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

QString PersonImport::baseFirstName(const QString &vorname)
{
    // The number an import gives a second person of one identity: " (2)",
    // " (3)", ... at the end of the first name.
    QString text = vorname.trimmed();
    if (!text.endsWith(QLatin1Char(')')))
        return text;
    const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
    if (open < 0 || open + 3 >= text.size())
        return text;
    for (qsizetype i = open + 2; i < text.size() - 1; ++i) {
        if (!text.at(i).isDigit())
            return text;
    }
    return text.left(open).trimmed();
}

QString PersonImport::nameKey(const RadixFix &p)
{
    return p.name.trimmed().toLower() + QLatin1Char('\t') + baseFirstName(p.vorname).toLower();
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
    // A person numbered by an earlier import is the record it was made from:
    // importing the same file again finds the twins as well.
    RadixFix wanted = person;
    wanted.vorname = baseFirstName(person.vorname);
    for (int i : *it) {
        RadixFix stored = m_db.getByIndex(i);
        stored.vorname = baseFirstName(stored.vorname);
        if (stored.aktiv && PersonExchange::sameBirth(stored, wanted))
            return i;
    }
    return -1;
}

PersonImport::Outcome PersonImport::apply(const ExchangeRecord &record, DuplicateRule rule)
{
    if (!record.importable) {
        ++m_summary.refused;
        return Outcome::Refused;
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
        return Outcome::Skipped;
    }
    if (duplicate >= 0 && rule == DuplicateRule::Replace) {
        const RadixFix old = m_db.getByIndex(duplicate);
        // The stored person keeps its number, so that it stays apart from
        // the other person of its identity.
        if (baseFirstName(old.vorname) != old.vorname.trimmed())
            chart.fix.vorname = old.vorname;
        m_identities.remove(identity(old));
        m_db.update(duplicate, chart);
        m_identities.insert(identity(chart.fix), duplicate);
        ++m_summary.replaced;
        return Outcome::Replaced;
    }
    // The person file tells persons apart by names and date: a second person
    // of that identity (a kept duplicate, a twin born another hour) gets a
    // number after the first name.
    const QString first = chart.fix.vorname;
    for (int n = 2; m_identities.contains(identity(chart.fix)); ++n)
        chart.fix.vorname = (first + QStringLiteral(" (%1)").arg(n)).trimmed();
    const int index = m_db.add(chart);
    remember(chart.fix, index);
    if (duplicate >= 0) {
        ++m_summary.kept;
        return Outcome::Kept;
    }
    ++m_summary.added;
    return Outcome::Added;
}

bool PersonImport::importInto(const QString &dataPath, const QList<ExchangeRecord> &records, DuplicateRule rule,
                              bool save, Summary &summary, QList<Outcome> *outcomes, QString *error,
                              const Progress &progress)
{
    // Often enough for a progress bar to move, seldom enough to cost nothing.
    constexpr qsizetype PROGRESS_STEP = 250;
    summary = Summary();
    PersonDB db;
    if (db.load(dataPath) < 0) {
        if (error)
            *error = db.getLastError();
        return false;
    }
    PersonImport import(db);
    if (outcomes) {
        outcomes->clear();
        outcomes->reserve(records.size());
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Outcome outcome = import.apply(records.at(i), rule);
        if (outcomes)
            outcomes->append(outcome);
        if (progress && (i + 1) % PROGRESS_STEP == 0)
            progress(i + 1);
    }
    summary = import.summary();
    if (progress)
        progress(records.size());
    if (save && (summary.added + summary.replaced + summary.kept) > 0 && !db.save()) {
        if (error)
            *error = db.getLastError();
        return false;
    }
    return true;
}

} // namespace zenta
