#pragma once

#include "Orte.h"
#include "PlaceRanking.h"

#include <QList>
#include <QString>

namespace zenta {

// The place database: places in memory, searched by name prefix and written
// back in the legacy layout. They come either from one place file (load; the
// window program's place list is "zentager.dat" of the data directory) or from
// the three bundled files together (loadAll).
class OrteDB
{
public:
    // A name is stored with 1..255 Latin-1 bytes; the reader stops a file at
    // any other length.
    static constexpr int MaxNameBytes = 255;

    OrteDB();
    ~OrteDB();
    OrteDB(const OrteDB &) = delete;
    OrteDB &operator=(const OrteDB &) = delete;

    // "zentanam.dat", "zentaini.dat", "default.dat", "velmora.ini" and
    // "velmora.conf" (in any letter case): the data directory's files that are
    // not place files.
    static bool isReservedFileName(const QString &fileName);
    // Why fileName cannot be a place file, as one German sentence; empty when
    // it can. The one rule for every place-file target: a place file's name
    // ends in ".dat" (its companion is the name with ".tz" instead), so a
    // zone companion, a name without that suffix or with it in other letters
    // (whose companion would be another place file's) and the reserved names
    // are refused.
    static QString placeFileNameError(const QString &fileName);

    // The number of places, or -1 when the file is missing or cannot be read
    // (not a regular file, too large, no permission). A file that exists but
    // cannot be read is then never replaced by save() to the same path.
    int load(const QString &path);
    // "zentaorg.dat", "zentager.dat" and "europa.dat" of dir, in this order; a
    // missing file is skipped, one that cannot be read keeps its error in
    // getLastError(). Returns the number of places. save() without a path then
    // writes all of them to "zentaorg.dat".
    int loadAll(const QString &dir);
    // Refuses a name that is no place file's (placeFileNameError), a symbolic
    // link or anything but a regular file at the place file or its companion,
    // and a companion that exists but cannot be read. Saving to the file that
    // was loaded applies this list's changes (added, changed and removed
    // places) to the file as it is now, under a lock against other programs,
    // and refuses when another program changed the same place meanwhile; the
    // list then holds the file's places. Saving to another file writes the
    // list as it is. Place file and companion are replaced together or not at
    // all.
    bool save(const QString &path = QString());
    int add(const Orte &place);
    bool update(int index, const Orte &place);
    bool remove(int index);
    // One hit of find(): the place and how it matched the typed text.
    struct Hit
    {
        Orte place;
        PlaceRanking::Match match = PlaceRanking::Match::None;
    };
    // The places whose name or one of whose other names begins with text
    // (case, accents and the German umlaut spellings ignored: "muenchen",
    // "Munchen", "Munich" find München), best first: exact names, then
    // places whose own name begins with the text, then those found by another
    // name; within each, the larger place first, then by name. At most max.
    // Removed places are among them; the caller decides.
    QList<Hit> find(const QString &text, int max) const;
    // The places of find().
    QList<Orte> search(const QString &text, int max) const;
    Orte getByName(const QString &name) const;
    Orte getByIndex(int index) const;
    int count() const { return int(m_places.size()); }
    bool isLoaded() const { return m_loaded; }
    bool isModified() const { return m_modified; }
    QString getFilePath() const { return m_filePath; }

    // The IANA id of the place nearest to the given coordinates among the
    // places that have one: of the same country when there is such a place,
    // else of any country; empty when no place has an id.
    QString nearestZone(const QString &land, double breite, double laenge) const;
    // Gives every place without an id the nearest zone (nearestZone) of
    // reference, or of this list when reference is null. Returns how many
    // places got one.
    int fillMissingZones(const OrteDB *reference = nullptr);
    QString getLastError() const { return m_lastError; }
    void setError(const QString &text) { m_lastError = text; }
    // Whether the zone companion of a file of the last load or loadAll exists
    // but could not be read; getLastError() then names it. load() fails
    // then; loadAll() keeps the places, without the ids of that file.
    bool zoneFileFailed() const { return m_zoneFileFailed; }

private:
    void clearList();
    void appendRecords(const QByteArray &data, bool skipBlankNames);
    void appendPlace(Orte place);
    // False (with the error set) when the companion exists but cannot be read.
    bool applyZones(const QString &placeFile, qsizetype from);
    void applyNames(const QString &indexFile, qsizetype from);
    void updateKeys(qsizetype i);

    QList<Orte> m_places;
    // The list as last read from or written to m_filePath (valid only then):
    // what a save compares with to find this program's changes.
    QList<Orte> m_base;
    bool m_baseValid = false;
    // Lower-cased names, parallel to m_places, so a search does not lower-case
    // the whole list again.
    QList<QString> m_lowerNames;
    // The search forms of each place's name and of its other names, parallel
    // to m_places (PlaceRanking::keys).
    QList<QStringList> m_nameKeys;
    QList<QStringList> m_otherKeys;
    QString m_filePath;
    QString m_lastError;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_readFailed = false;
    QString m_readError;
    bool m_zoneFileFailed = false;
    // Some place may have a zone id; while none has, adding a place skips the
    // nearest-place search (a bulk import of places without ids stays linear).
    bool m_anyZone = false;
};

} // namespace zenta
