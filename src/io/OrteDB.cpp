#include "OrteDB.h"

#include "AtomicFile.h"
#include "DataFileLock.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "PlaceNames.h"
#include "PlaceZones.h"
#include "RecordMerge.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(OrteDB)
};

// The bytes a name is stored as. The reader trims names and accepts only
// 1..255 bytes, so the name is trimmed, cut to 255 bytes (and trimmed again if
// the cut left a blank at the end), and an empty name is stored as one blank:
// it reads back as the empty name, and the places after it are not lost.
// Characters Latin-1 cannot hold become "?" as in every legacy conversion.
QByteArray storedName(const QString &name)
{
    QString trimmed = name.trimmed();
    QByteArray bytes = trimmed.toLatin1();
    if (bytes.size() > OrteDB::MaxNameBytes) {
        trimmed = QString::fromLatin1(bytes.left(OrteDB::MaxNameBytes)).trimmed();
        bytes = trimmed.toLatin1();
    }
    if (bytes.isEmpty())
        bytes = QByteArrayLiteral(" ");
    return bytes;
}

// A place with a zone as a point on the unit sphere: the squared chord
// between two points grows with their great-circle distance, which is all the
// nearest-place search needs, and costs no trigonometry per comparison.
struct ZonePoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const Orte *place = nullptr;
};

ZonePoint toPoint(double breite, double laenge)
{
    constexpr double rad = M_PI / 180.0;
    return {std::cos(breite * rad) * std::cos(laenge * rad), std::cos(breite * rad) * std::sin(laenge * rad),
            std::sin(breite * rad), nullptr};
}

QList<ZonePoint> zonePoints(const QList<Orte> &places)
{
    QList<ZonePoint> points;
    for (const Orte &place : places) {
        if (place.tzId.isEmpty())
            continue;
        ZonePoint p = toPoint(place.breite, place.laenge);
        p.place = &place;
        points.append(p);
    }
    return points;
}

QString nearestOf(const QList<ZonePoint> &points, const QString &land, double breite, double laenge)
{
    const QString code = land.trimmed();
    const ZonePoint at = toPoint(breite, laenge);
    double bestSame = 10.0; // above the largest squared chord, 4
    double bestAny = 10.0;
    const Orte *same = nullptr;
    const Orte *any = nullptr;
    for (const ZonePoint &p : points) {
        const double d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
        if (d < bestAny) {
            bestAny = d;
            any = p.place;
        }
        if (d < bestSame && !code.isEmpty() && p.place->land.compare(code, Qt::CaseInsensitive) == 0) {
            bestSame = d;
            same = p.place;
        }
    }
    if (same)
        return same->tzId;
    return any ? any->tzId : QString();
}

// The record as save() stores it at position index, and in *back as the next
// load reads it.
QByteArray storedRecord(const Orte &place, qint32 index, Orte *back)
{
    const QByteArray name = storedName(place.name);
    Orte copy = place;
    copy.index = index;
    OrteLegacy head = copy.toLegacy();
    head.nameLength = qint16(name.size());
    QByteArray out;
    LegacyCodec::appendOrteHead(out, head);
    out.append(name);
    if (back) {
        *back = Orte::fromLegacy(head, QString::fromLatin1(name).trimmed());
        back->aktiv = place.aktiv;
        back->tzId = place.tzId;
        back->einwohner = place.einwohner;
        back->weitereNamen = place.weitereNamen;
    }
    return out;
}

// What a place is stored as, without its position: equal keys, equal places.
QByteArray recordKey(const Orte &place)
{
    QByteArray key = storedRecord(place, 0, nullptr);
    key += '\0';
    key += place.tzId.toUtf8();
    return key;
}

bool samePlace(const Orte &a, const Orte &b)
{
    return LegacyCodec::lower(a.name.trimmed()) == LegacyCodec::lower(b.name.trimmed());
}

size_t samePlaceHash(const Orte &place)
{
    return qHash(LegacyCodec::lower(place.name.trimmed()));
}

} // namespace

OrteDB::OrteDB()
{
    // The logging category must outlive this instance: the destructor may save
    // and log after main() has returned.
    lcIo();
}

// No save here: the instance is destroyed after main() has returned, where
// nobody could see a failure. The program saves at explicit points (after each
// edit, and when it quits) and reports there.
OrteDB::~OrteDB() = default;

bool OrteDB::isReservedFileName(const QString &fileName)
{
    // The person and settings files share the data directory with the place
    // files; place records must never replace them.
    for (const char *reserved : {"zentanam.dat", "zentaini.dat", "default.dat", "velmora.ini", "velmora.conf"}) {
        if (fileName.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString OrteDB::placeFileNameError(const QString &fileName)
{
    if (isReservedFileName(fileName)) {
        return Text::tr(
                   "„%1“ ist keine Ortsdatei: die Personen-, Einstellungs-, Sitzungs- und Sprachdateien werden nie "
                   "mit Orten überschrieben")
            .arg(fileName);
    }
    if (fileName.endsWith(QLatin1String(".tz"), Qt::CaseInsensitive))
        return Text::tr("„%1“ ist keine Ortsdatei, sondern die Zeitzonen-Datei einer Ortsdatei").arg(fileName);
    // The companion of "x" or "x.DAT" would be "x.tz", the companion of the
    // place file "x.dat".
    if (!fileName.endsWith(QLatin1String(".dat"))) {
        QString base = fileName;
        if (base.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
            base.chop(4);
        return Text::tr("„%1“ ist keine Ortsdatei: der Name einer Ortsdatei endet auf „.dat“ (die Zeitzonen-Datei "
                        "„%2“ gehört zu „%3“)")
            .arg(fileName, base + QLatin1String(".tz"), base + QLatin1String(".dat"));
    }
    return QString();
}

void OrteDB::clearList()
{
    m_places.clear();
    m_lowerNames.clear();
    m_nameKeys.clear();
    m_otherKeys.clear();
    m_anyZone = false;
}

void OrteDB::appendPlace(Orte place)
{
    if (!place.tzId.isEmpty())
        m_anyZone = true;
    m_lowerNames.append(LegacyCodec::lower(place.name));
    m_nameKeys.append(PlaceRanking::keys(place.name));
    QStringList other;
    for (const QString &name : std::as_const(place.weitereNamen))
        other += PlaceRanking::keys(name);
    m_otherKeys.append(other);
    m_places.append(std::move(place));
}

void OrteDB::updateKeys(qsizetype i)
{
    const Orte &place = m_places.at(i);
    m_lowerNames[i] = LegacyCodec::lower(place.name);
    m_nameKeys[i] = PlaceRanking::keys(place.name);
    QStringList other;
    for (const QString &name : place.weitereNamen)
        other += PlaceRanking::keys(name);
    m_otherKeys[i] = other;
}

// Reads records until the data ends or a record is broken (short head, name
// length outside 1..255, short name); the records before stay.
void OrteDB::appendRecords(const QByteArray &data, bool skipBlankNames)
{
    const char *d = data.constData();
    const qsizetype size = data.size();
    QHash<quint32, QString> countries;
    qsizetype p = 0;
    while (p < size) {
        if (size - p < OrteLegacy::Size)
            break;
        const OrteLegacy head = LegacyCodec::readOrteHead(d + p);
        const int n = head.nameLength;
        if (n < 1 || n > MaxNameBytes)
            break;
        if (size - p - OrteLegacy::Size < n)
            break;
        const QString name = QString::fromLatin1(d + p + OrteLegacy::Size, n).trimmed();
        p += OrteLegacy::Size + n;
        if (head.aktiv == 0)
            continue;
        if (skipBlankNames && name.isEmpty())
            continue;
        Orte place = Orte::fromLegacy(head, name);
        place.index = qint32(m_places.size());
        // A file holds few country codes; sharing one string per code saves
        // an allocation per place.
        const quint32 code =
            quint32(quint8(head.land[0])) | quint32(quint8(head.land[1])) << 8 | quint32(quint8(head.land[2])) << 16;
        auto known = countries.constFind(code);
        if (known == countries.constEnd())
            known = countries.insert(code, place.land);
        place.land = *known;
        appendPlace(std::move(place));
    }
}

int OrteDB::load(const QString &path)
{
    clearList();
    m_loaded = false;
    m_modified = false;
    m_filePath = path;

    m_readFailed = false;
    m_zoneFileFailed = false;
    QByteArray data;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxPlaceFileBytes, data, &error);
    m_base.clear();
    m_baseValid = false;
    if (read != SafeFile::Read) {
        // A file that exists but cannot be read is not replaced by a save
        // to the same path.
        m_readFailed = read == SafeFile::Failed;
        m_readError = error;
        // A missing file is an empty one to which a save adds.
        m_baseValid = read == SafeFile::Missing;
        setError(read == SafeFile::Missing ? Text::tr("Kann Datei nicht öffnen: %1").arg(path) : error);
        qCWarning(lcIo, "OrteDB::load() - %s", qUtf8Printable(getLastError()));
        return -1;
    }
    m_places.reserve(data.size() / (OrteLegacy::Size + 8));
    m_lowerNames.reserve(m_places.capacity());
    appendRecords(data, false);
    if (!applyZones(path, 0)) {
        // As for an unreadable place file: nothing is offered, and a save
        // to this path (which writes the companion too) is refused.
        clearList();
        m_readFailed = true;
        m_readError = getLastError();
        qCWarning(lcIo, "OrteDB::load() - %s", qUtf8Printable(getLastError()));
        return -1;
    }
    applyNames(PlaceNames::pathFor(path), 0);
    fillMissingZones();
    m_loaded = true;
    m_base = m_places;
    m_baseValid = true;
    qCDebug(lcIo, "OrteDB::load() - %lld Orte aus %s", qlonglong(m_places.size()), qUtf8Printable(path));
    return count();
}

int OrteDB::loadAll(const QString &dir)
{
    clearList();
    m_loaded = false;
    m_modified = false;
    // Three files are no base for applying changes to one of them.
    m_base.clear();
    m_baseValid = false;

    m_readFailed = false;
    m_zoneFileFailed = false;
    for (const char *name : {"zentaorg.dat", "zentager.dat", "europa.dat"}) {
        QByteArray data;
        QString error;
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxPlaceFileBytes, data, &error);
        if (read == SafeFile::Failed) {
            // The other files still give their places; the failure is kept.
            setError(error);
            qCWarning(lcIo, "OrteDB::loadAll() - %s", qUtf8Printable(error));
            m_readFailed = m_readFailed || QLatin1String(name) == QLatin1String("zentaorg.dat");
        }
        if (read != SafeFile::Read)
            continue;
        const qsizetype from = m_places.size();
        appendRecords(data, true);
        if (!applyZones(path, from))
            qCWarning(lcIo, "OrteDB::loadAll() - %s", qUtf8Printable(getLastError()));
    }
    applyNames(dir + QLatin1Char('/') + QLatin1String(PlaceNames::FileName), 0);
    fillMissingZones();
    m_loaded = !m_places.isEmpty();
    m_filePath = dir + QLatin1String("/zentaorg.dat");
    qCDebug(lcIo, "OrteDB::loadAll() - %lld Orte aus %s", qlonglong(m_places.size()), qUtf8Printable(dir));
    return count();
}

bool OrteDB::save(const QString &path)
{
    const QString target = path.isEmpty() ? m_filePath : path;
    if (target.isEmpty()) {
        setError(Text::tr("Kein Dateipfad angegeben"));
        qCWarning(lcIo, "OrteDB::save() - Kein Dateipfad angegeben");
        return false;
    }
    const QString nameError = placeFileNameError(QFileInfo(target).fileName());
    if (!nameError.isEmpty()) {
        setError(Text::tr("Kann Datei nicht schreiben: %1 (%2)").arg(target, nameError));
        qCWarning(lcIo, "OrteDB::save() - keine Ortsdatei: %s", qUtf8Printable(target));
        return false;
    }
    if (m_readFailed && target == m_filePath) {
        // The reason of the failed load names the file that could not be
        // read: the place file or its companion.
        setError(Text::tr("Die Ortsdatei %1 konnte nicht gelesen werden und wird nicht überschrieben: %2")
                     .arg(target, m_readError));
        qCWarning(lcIo, "OrteDB::save() - %s nicht gelesen, nicht gespeichert", qUtf8Printable(target));
        return false;
    }

    // Another program (the window, velmora-cli) may save the same pair at
    // the same time; from here to the end the pair is this program's.
    DataFileLock lock(target);
    QString error;
    if (!lock.lock(&error)) {
        setError(error);
        qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(error));
        return false;
    }
    // Both targets are checked before either is written, so a refused place
    // file never leaves a new companion behind.
    const QString zonesPath = PlaceZones::companionPath(target);
    if (!SafeFile::checkDataTarget(target, &error) || !SafeFile::checkDataTarget(zonesPath, &error)) {
        setError(error);
        qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(error));
        return false;
    }
    // A companion that could not be read would lose every id it holds when
    // replaced by this list's.
    std::optional<QByteArray> previousZones;
    QByteArray zonesNow;
    switch (SafeFile::read(zonesPath, SafeFile::MaxPlaceFileBytes, zonesNow, &error)) {
    case SafeFile::Read: previousZones = zonesNow; break;
    case SafeFile::Missing: break;
    case SafeFile::Failed:
        setError(Text::tr("Die Zeitzonen-Datei %1 konnte nicht gelesen werden und wird nicht überschrieben; die Orte "
                          "wurden nicht gespeichert: %2")
                     .arg(zonesPath, error));
        qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(getLastError()));
        return false;
    }

    QList<Orte> places = m_places;
    if (m_baseValid && target == m_filePath) {
        OrteDB disk;
        if (disk.load(target) < 0 && disk.m_readFailed) {
            setError(Text::tr("Die Ortsdatei %1 konnte nicht gelesen werden und wird nicht überschrieben: %2")
                         .arg(target, disk.getLastError()));
            qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(getLastError()));
            return false;
        }
        const int conflict =
            mergeRecordChanges(m_base, m_places, disk.m_places, recordKey, samePlace, samePlaceHash, places);
        if (conflict >= 0) {
            setError(Text::tr("Der Ort „%1“ wurde inzwischen von einem anderen Programm geändert; die Änderung wurde "
                              "nicht gespeichert. Die Ortsliste zeigt jetzt den Stand der Datei %2.")
                         .arg(m_places.at(conflict).name.trimmed(), target));
            qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(getLastError()));
            clearList();
            for (const Orte &place : std::as_const(disk.m_places))
                appendPlace(place);
            m_base = m_places;
            m_modified = false;
            return false;
        }
    }

    // The list as the next load will see it, so memory and file agree after a
    // successful save.
    QList<Orte> stored;
    stored.reserve(places.size());
    QByteArray out;
    out.reserve(places.size() * (OrteLegacy::Size + 12));
    for (const Orte &place : std::as_const(places)) {
        Orte back;
        out += storedRecord(place, qint32(stored.size()), &back);
        stored.append(back);
    }

    // A list without any id and without a companion so far (a legacy data
    // directory) gets none: there is nothing to keep.
    const bool anyId =
        std::any_of(stored.cbegin(), stored.cend(), [](const Orte &p) { return p.aktiv && !p.tzId.isEmpty(); });
    QList<AtomicFile::Part> parts;
    if (anyId || previousZones)
        parts.append({zonesPath, PlaceZones::serialize(stored, QFileInfo(target).fileName()), previousZones});
    parts.append({target, out, std::nullopt});
    if (!AtomicFile::writeAll(parts, &error)) {
        setError(error);
        qCWarning(lcIo, "OrteDB::save() - %s", qUtf8Printable(error));
        return false;
    }

    clearList();
    for (const Orte &place : std::as_const(stored))
        appendPlace(place);
    if (target == m_filePath) {
        m_base = m_places;
        m_baseValid = true;
    }
    m_modified = false;
    qCDebug(lcIo, "OrteDB::save() - %lld Orte nach %s", qlonglong(m_places.size()), qUtf8Printable(target));
    return true;
}

int OrteDB::add(const Orte &place)
{
    Orte copy = place;
    copy.aktiv = true;
    copy.index = qint32(m_places.size());
    // A new place takes the zone of its nearest neighbour until the user picks
    // another one.
    if (copy.tzId.isEmpty() && m_anyZone)
        copy.tzId = nearestZone(copy.land, copy.breite, copy.laenge);
    appendPlace(copy);
    m_modified = true;
    return copy.index;
}

bool OrteDB::update(int index, const Orte &place)
{
    if (index < 0 || index >= count())
        return false;
    m_places[index] = place;
    m_places[index].index = index;
    if (place.tzId.isEmpty() && m_anyZone)
        m_places[index].tzId = nearestZone(place.land, place.breite, place.laenge);
    else if (!place.tzId.isEmpty())
        m_anyZone = true;
    updateKeys(index);
    m_modified = true;
    return true;
}

bool OrteDB::remove(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_places[index].aktiv = false;
    m_modified = true;
    return true;
}

QList<OrteDB::Hit> OrteDB::find(const QString &text, int max) const
{
    if (!m_loaded || max <= 0)
        return {};
    const QString folded = PlaceRanking::fold(text);
    if (folded.isEmpty())
        return {};
    struct Ranked
    {
        int index;
        PlaceRanking::Match match;
    };
    QList<Ranked> hits;
    for (int i = 0; i < count(); ++i) {
        const PlaceRanking::Match match = PlaceRanking::match(folded, m_nameKeys.at(i), m_otherKeys.at(i));
        if (match != PlaceRanking::Match::None)
            hits.append({i, match});
    }
    const auto before = [this](const Ranked &a, const Ranked &b) {
        const Orte &pa = m_places.at(a.index);
        const Orte &pb = m_places.at(b.index);
        if (PlaceRanking::ranksBefore(a.match, pa.einwohner, b.match, pb.einwohner))
            return true;
        if (PlaceRanking::ranksBefore(b.match, pb.einwohner, a.match, pa.einwohner))
            return false;
        const int byName = m_lowerNames.at(a.index).compare(m_lowerNames.at(b.index));
        return byName != 0 ? byName < 0 : a.index < b.index;
    };
    const qsizetype n = qMin<qsizetype>(max, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + n, hits.end(), before);
    QList<Hit> result;
    result.reserve(n);
    for (qsizetype k = 0; k < n; ++k)
        result.append({m_places.at(hits.at(k).index), hits.at(k).match});
    return result;
}

QList<Orte> OrteDB::search(const QString &text, int max) const
{
    QList<Orte> result;
    for (const Hit &hit : find(text, max))
        result.append(hit.place);
    return result;
}

bool OrteDB::applyZones(const QString &placeFile, qsizetype from)
{
    PlaceZones zones;
    const PlaceZones::ReadResult read = zones.read(PlaceZones::companionPath(placeFile));
    if (read == PlaceZones::Failed) {
        // Without its ids every place of the file would silently compute
        // with the standard offset typed into the legacy record.
        m_zoneFileFailed = true;
        setError(zones.error());
        return false;
    }
    if (read == PlaceZones::Missing)
        return true;
    for (qsizetype i = from; i < m_places.size(); ++i) {
        m_places[i].tzId = zones.match(m_places.at(i));
        if (!m_places.at(i).tzId.isEmpty())
            m_anyZone = true;
    }
    return true;
}

void OrteDB::applyNames(const QString &indexFile, qsizetype from)
{
    PlaceNames names;
    if (!names.read(indexFile))
        return;
    int found = 0;
    for (qsizetype i = from; i < m_places.size(); ++i) {
        const PlaceNames::Entry *entry = names.match(m_places.at(i));
        if (!entry)
            continue;
        m_places[i].einwohner = entry->einwohner;
        m_places[i].weitereNamen = entry->weitereNamen;
        QStringList other;
        for (const QString &name : entry->weitereNamen)
            other += PlaceRanking::keys(name);
        m_otherKeys[i] = other;
        ++found;
    }
    qCDebug(lcIo, "OrteDB::applyNames() - %d Orte im Namensindex %s", found, qUtf8Printable(indexFile));
}

QString OrteDB::nearestZone(const QString &land, double breite, double laenge) const
{
    return nearestOf(zonePoints(m_places), land, breite, laenge);
}

int OrteDB::fillMissingZones(const OrteDB *reference)
{
    const OrteDB *source = reference ? reference : this;
    int filled = 0;
    QList<int> missing;
    for (int i = 0; i < count(); ++i) {
        if (m_places.at(i).tzId.isEmpty())
            missing.append(i);
    }
    if (missing.isEmpty())
        return 0;
    const QList<ZonePoint> points = zonePoints(source->m_places);
    if (points.isEmpty())
        return 0;
    // Filled after the search, so that a place never takes an id derived from
    // another place of the same pass.
    QList<QString> ids;
    for (int i : std::as_const(missing)) {
        const Orte &place = m_places.at(i);
        ids.append(nearestOf(points, place.land, place.breite, place.laenge));
    }
    for (qsizetype k = 0; k < missing.size(); ++k) {
        if (ids.at(k).isEmpty())
            continue;
        m_places[missing.at(k)].tzId = ids.at(k);
        m_anyZone = true;
        ++filled;
    }
    if (filled > 0)
        qCDebug(lcIo, "OrteDB::fillMissingZones() - %d Orte erhielten die Zone des nächsten Orts", filled);
    return filled;
}

Orte OrteDB::getByName(const QString &name) const
{
    const QString lower = LegacyCodec::lower(name);
    for (int i = 0; i < count(); ++i) {
        if (m_lowerNames.at(i) == lower)
            return m_places.at(i);
    }
    return Orte();
}

Orte OrteDB::getByIndex(int index) const
{
    if (index < 0 || index >= count())
        return Orte();
    return m_places.at(index);
}

} // namespace zenta
