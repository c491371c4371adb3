#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

namespace zenta {

// Applies one program's changes to the records of a data file as another
// program may have left it meanwhile (the window and velmora-cli on one data
// directory). base is the list as this program read or last wrote it, mine
// the list with its changes, disk the file's list now. A record of mine that
// differs from its base record replaces that base record where disk still
// holds it unchanged; a record new in mine is appended. key gives the bytes a
// record is stored as (without its position), same whether two records are
// the same person or place (what a new record must not duplicate), and
// sameHash a hash that two records equal under same always share: both lookups
// go through hash tables, so that a save of tens of thousands of new records
// stays linear.
//
// Returns -1 with merged set, or the index in mine of the first record whose
// change meets a change of the other program to the same record (merged is
// then undefined).
template<typename T, typename Key, typename Same, typename SameHash>
int mergeRecordChanges(const QList<T> &base, const QList<T> &mine, const QList<T> &disk, Key key, Same same,
                       SameHash sameHash, QList<T> &merged)
{
    merged = disk;
    QList<QByteArray> diskKeys;
    diskKeys.reserve(disk.size());
    for (const T &record : disk)
        diskKeys.append(key(record));
    // A record of the file takes at most one change. Only records not yet
    // taken are ever looked up, and those still hold the file's record: the
    // indexes below are built from the file's records once and never change.
    std::vector<bool> taken(size_t(disk.size()), false);
    // Positions by stored bytes, built on the first miss of the hint (when
    // the other program moved records).
    QHash<QByteArray, QList<qsizetype>> byKey;
    auto find = [&](const QByteArray &wanted, qsizetype hint) -> qsizetype {
        if (hint < diskKeys.size() && !taken[size_t(hint)] && diskKeys.at(hint) == wanted)
            return hint;
        if (byKey.isEmpty()) {
            byKey.reserve(disk.size());
            for (qsizetype j = 0; j < disk.size(); ++j)
                byKey[diskKeys.at(j)].append(j);
        }
        const auto it = byKey.constFind(wanted);
        if (it == byKey.constEnd())
            return -1;
        for (qsizetype j : *it) {
            if (!taken[size_t(j)])
                return j;
        }
        return -1;
    };
    // The file's active records by sameHash, each list in file order, so
    // that the first match is the one a scan from the start would find.
    QHash<size_t, QList<qsizetype>> byIdentity;
    byIdentity.reserve(disk.size());
    for (qsizetype j = 0; j < disk.size(); ++j) {
        if (disk.at(j).aktiv)
            byIdentity[sameHash(disk.at(j))].append(j);
    }
    auto activeSame = [&](const T &record) -> qsizetype {
        const auto it = byIdentity.constFind(sameHash(record));
        if (it == byIdentity.constEnd())
            return -1;
        for (qsizetype j : *it) {
            if (!taken[size_t(j)] && same(merged.at(j), record))
                return j;
        }
        return -1;
    };

    for (qsizetype i = 0; i < mine.size(); ++i) {
        const T &record = mine.at(i);
        const QByteArray mineKey = key(record);
        const bool known = i < base.size();
        if (known) {
            const QByteArray baseKey = key(base.at(i));
            if (mineKey == baseKey)
                continue;
            const qsizetype j = find(baseKey, i);
            if (j >= 0) {
                merged[j] = record;
                taken[size_t(j)] = true;
                continue;
            }
            // The other program made the same change.
            const qsizetype equal = find(mineKey, i);
            if (equal >= 0) {
                taken[size_t(equal)] = true;
                continue;
            }
            if (base.at(i).aktiv) {
                // The other program changed or removed the record this one
                // changed. Both removing it is no conflict: the file then
                // holds no such record any more.
                if (!record.aktiv && activeSame(base.at(i)) < 0)
                    continue;
                return int(i);
            }
            // A removed record brought back: the file no longer holds removed
            // records, so it is new there.
        }
        if (!record.aktiv)
            continue;
        const qsizetype j = activeSame(record);
        if (j >= 0) {
            // Added by the other program too: the same record is no conflict.
            if (diskKeys.value(j) == mineKey) {
                taken[size_t(j)] = true;
                continue;
            }
            return int(i);
        }
        merged.append(record);
        taken.push_back(true);
        diskKeys.append(mineKey);
    }
    return -1;
}

} // namespace zenta
