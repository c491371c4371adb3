#pragma once

#include "Orte.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zenta {

// The companion file of a place file: the IANA time-zone id of each place,
// kept beside the legacy file ("zentager.dat" -> "zentager.tz") so that the
// legacy byte layout stays untouched. A place is found by its country code and
// coordinates (to 1e-5 degrees) and, where several share those, by its name:
// no entry depends on its position in either file, so renaming, adding or
// removing a place never moves the id of another. Layout in docs/places.md.
class PlaceZones
{
public:
    // The companion path of a place file: its ".dat" suffix replaced by ".tz".
    static QString companionPath(const QString &placeFile);

    enum ReadResult { Read = 1, Missing = 0, Failed = -1 };
    // Reads a companion file. Missing: there is none (the places then have no
    // id). Failed: it exists but cannot be read (not a regular file, a link
    // loop, over the size limit), or a line is broken: fields missing, an id
    // with control characters or one the system's tz database does not know.
    // error() then names the file (and the line); no entry is kept, so that
    // no place takes an id from a file known to be damaged.
    ReadResult read(const QString &path);
    QString error() const { return m_error; }
    // The file's text for the active places that have an id, in list order.
    static QByteArray serialize(const QList<Orte> &places, const QString &placeFileName);

    // The id stored for this place, or an empty string.
    QString match(const Orte &place) const;
    int count() const { return int(m_entries.size()); }

    // The key a companion line is found by: the country code in upper case and
    // the coordinates printed to five decimals.
    static QString key(const QString &land, double breite, double laenge);

private:
    struct Entry
    {
        QString nameLower;
        QString tzId;
    };
    QList<Entry> m_entries;
    QString m_error;
    QHash<QString, QList<int>> m_byKey;
};

} // namespace zenta
