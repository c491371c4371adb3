#pragma once

#include "RadixFix.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// The companion file of the person file: what a person record has no room
// for (notes, source and Rodden rating of the birth time, kind, sex, the
// calendar the date was given in and the IANA zone id), kept beside it
// ("zentanam.dat" -> "zentanam.ext") so that the legacy byte layout stays
// untouched. A person is found by surname, first name and birth date (the
// identity the person file itself uses) and, where several share those, by
// the birth time: no entry depends on its position in either file. Layout in
// docs/persons.md.
class PersonExtras
{
public:
    // The Rodden ratings a birth time may carry, best first.
    static const QStringList &ratings();
    static bool isRating(const QString &text) { return ratings().contains(text); }
    // Whether the person has anything the companion keeps.
    static bool hasExtras(const RadixFix &person);

    static QString companionPath(const QString &nameFile);

    enum ReadResult { Read = 1, Missing = 0, Failed = -1 };
    // Missing: there is none. Failed: it cannot be read or a line is broken
    // (too few fields, an unknown rating); error() names the file and line and
    // no entry is kept.
    ReadResult read(const QString &path);
    QString error() const { return m_error; }
    int count() const { return int(m_entries.size()); }

    // Fills the extra fields of person from its entry; false when none matches.
    bool apply(RadixFix &person) const;

    // The file's text for the active persons that have extras, in list order.
    static QByteArray serialize(const QList<RadixFix> &persons, const QString &nameFileName);
    // The extras of one person as they are stored, for telling changes apart.
    static QByteArray line(const RadixFix &person);

private:
    static QString key(const QString &name, const QString &vorname, int tag, int monat, int jahr);
    struct Entry
    {
        QString time;
        RadixFix extras;
    };
    QList<Entry> m_entries;
    QHash<QString, QList<int>> m_byKey;
    QString m_error;
};

} // namespace zenta
