#pragma once

#include "RadixFix.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zenta {

class Radix;

// The person database: all persons of "zentanam.dat" in memory, searched by
// name prefix and written back in the legacy layout.
class PersonDB
{
public:
    // Each string is stored with at most 99 Latin-1 bytes; the reader leaves
    // longer strings empty.
    static constexpr int MaxStringBytes = 99;
    // The reader takes a head as a record only when its four string lengths
    // add up to at most this.
    static constexpr int MaxRecordStringBytes = 1000;

    PersonDB();
    ~PersonDB();
    PersonDB(const PersonDB &) = delete;
    PersonDB &operator=(const PersonDB &) = delete;

    // The number of persons, or -1 when the person file exists but cannot
    // be read (not a regular file, too large, no permission); a missing file
    // is an empty database. After a failed read save() refuses to write.
    int load(const QString &dataPath);
    // Applies this list's changes (added, changed and removed persons) to the
    // person file as it is now, under a lock against other programs on the
    // same data directory, and writes it atomically; the list then holds the
    // file's persons, those another program added included. Refused, with the
    // file untouched, when another program changed or removed a person this
    // list changed; the list then holds the file's persons without this
    // program's changes.
    bool save();
    int add(const Radix &chart);
    // The record add() would update for this person (same surname, first
    // name and birth date, removed records included), or -1: add() appends.
    int indexOfSame(const RadixFix &person) const;
    // The record at index (active or removed); the default person outside.
    RadixFix getByIndex(int index) const;
    bool update(int index, const Radix &chart);
    bool remove(int index);
    QList<RadixFix> search(const QString &text, int max) const;
    QList<RadixFix> getAll() const;
    QString getNameFilePath() const;
    int count() const { return int(m_persons.size()); }
    bool isLoaded() const { return m_loaded; }
    bool isModified() const { return m_modified; }
    QString getLastError() const { return m_lastError; }
    void setError(const QString &text) { m_lastError = text; }

private:
    struct SortKey
    {
        QString name;
        QString vorname;
        // First characters (0 for an empty string), so that a search passes
        // over most persons without touching their strings.
        char16_t nameFirst = 0;
        char16_t vornameFirst = 0;
    };

    void clearList();
    bool applyExtras();
    void appendPerson(RadixFix person);
    // Puts person at index and keeps the keys and the identity index.
    void replacePerson(int index, RadixFix person);
    static SortKey keyOf(const RadixFix &person);
    bool lessByName(int a, int b) const;
    QList<RadixFix> sortedByName(QList<int> indices) const;

    QList<RadixFix> m_persons;
    // The list as last read or written: what a save compares with to find
    // this program's changes.
    QList<RadixFix> m_base;
    // Lower-cased surname and first name, parallel to m_persons.
    QList<SortKey> m_keys;
    // Every index in name order, kept until a name changes, so that listing
    // all persons again does not sort again.
    mutable QList<int> m_nameOrder;
    // Every index (removed records included), ascending, by the hash of its
    // identity (surname, first name, birth date): add() and the import find
    // the record to update without passing over the whole list.
    QHash<size_t, QList<int>> m_byIdentity;
    mutable bool m_nameOrderValid = false;
    QString m_dataPath;
    QString m_lastError;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_readFailed = false;
    // The companion file exists but could not be read: save() refuses.
    bool m_extrasFailed = false;
};

} // namespace zenta
