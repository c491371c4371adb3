#pragma once

#include "Orte.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// The bundled name index "ortsnamen.idx": inhabitants and other names
// (Munich, Moscow, Roma) of the places of the bundled place files, one file for
// all of them beside the place files. Generated from GeoNames, never written
// by the program. A place is found like in the time-zone companion, by its
// country code and coordinates, and where several share those, by its name; so
// the index serves the user's own copy of a place file too, whatever was
// added, removed or renamed there. Layout in docs/places.md.
class PlaceNames
{
public:
    static constexpr const char *FileName = "ortsnamen.idx";

    // The index beside a place file: "ortsnamen.idx" in its directory.
    static QString pathFor(const QString &placeFile);

    // Reads the index; false when it cannot be opened. Lines that do not
    // parse are skipped.
    bool read(const QString &path);

    struct Entry
    {
        QString nameLower; // empty when the place is alone at its coordinates
        qint64 einwohner = 0;
        QStringList weitereNamen;
    };
    // The entry for this place, or null.
    const Entry *match(const Orte &place) const;
    int count() const { return int(m_entries.size()); }

private:
    QList<Entry> m_entries;
    QHash<QString, QList<int>> m_byKey;
};

} // namespace zenta
