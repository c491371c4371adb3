#pragma once

#include "RadixFix.h"

#include <QList>
#include <QString>

namespace zenta {

class Radix;

// The person database: all persons of "zentanam.dat" in memory, searched by
// name prefix and written back in the legacy layout.
class PersonDB
{
public:
    PersonDB() = default;
    ~PersonDB();
    PersonDB(const PersonDB &) = delete;
    PersonDB &operator=(const PersonDB &) = delete;

    int load(const QString &dataPath);
    bool save();
    int add(const Radix &chart);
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
    QList<RadixFix> m_persons;
    QString m_dataPath;
    QString m_lastError;
    bool m_loaded = false;
    bool m_modified = false;
};

PersonDB *personDB();

} // namespace zenta
