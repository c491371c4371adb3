#pragma once

#include "PersonExchange.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace zenta {

class PersonDB;

// Takes the records of an exchange file into the person list. A record is a
// duplicate when a stored person has the same surname, first name and birth
// moment (to the minute); the rule decides what happens to it. Records that
// are not importable are never stored.
class PersonImport
{
public:
    enum class DuplicateRule { Skip, Replace, Keep };
    enum class Format { Aaf, Csv, Json };
    // "aaf", "csv", "json"; false for another word.
    static bool formatFromName(const QString &name, Format &format);
    static QString formatName(Format format);
    // The format of a file: by its suffix (.aaf, .csv, .json, .jsonl), else
    // by its first character ("#" AAF, "[" or "{" JSON, else CSV).
    static Format guessFormat(const QString &path, const QByteArray &bytes);
    static ExchangeFile read(const QByteArray &bytes, Format format);
    static QByteArray write(const QList<RadixFix> &persons, Format format);
    // "skip", "replace", "keep"; false for another word.
    static bool ruleFromName(const QString &name, DuplicateRule &rule);

    struct Summary
    {
        int added = 0;
        int replaced = 0;
        int skipped = 0; // duplicates left out
        int kept = 0;    // duplicates stored beside the stored person
        int refused = 0; // not importable
    };

    // What happened to one record.
    enum class Outcome { Added, Replaced, Skipped, Kept, Refused };

    explicit PersonImport(PersonDB &db);

    // The stored person a record duplicates (its index in the list), or -1.
    int duplicateOf(const RadixFix &person) const;
    // Applies one record; the summary counts what happened.
    Outcome apply(const ExchangeRecord &record, DuplicateRule rule);
    Summary summary() const { return m_summary; }

    // The whole import on the person file of dataPath, for a caller that
    // keeps no person list of its own (a worker thread): reads the file,
    // applies every record in order and, when save is set and anything
    // changed, saves once. outcomes (when given) gets one entry per record;
    // progress (when given) is called with the number of records done, every
    // so many records and at the end. False with the German reason in *error
    // when the person file cannot be read or saved.
    using Progress = std::function<void(qsizetype done)>;
    static bool importInto(const QString &dataPath, const QList<ExchangeRecord> &records, DuplicateRule rule, bool save,
                           Summary &summary, QList<Outcome> *outcomes, QString *error, const Progress &progress = {});

private:
    // The first name without the number an import added to tell a second
    // person of the same identity apart.
    static QString baseFirstName(const QString &vorname);
    static QString identity(const RadixFix &person);
    static QString nameKey(const RadixFix &person);
    void remember(const RadixFix &person, int index);

    PersonDB &m_db;
    // Stored persons by lower-cased names, for the duplicate test.
    QHash<QString, QList<int>> m_byName;
    // Surname, first name and date as the person file tells persons apart.
    QHash<QString, int> m_identities;
    Summary m_summary;
};

} // namespace zenta
