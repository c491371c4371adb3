#include "PlaceNames.h"

#include "IoLogging.h"
#include "LegacyCodec.h"
#include "PlaceZones.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace zenta {

namespace {

constexpr char SEPARATOR = '\t';
constexpr char NAME_SEPARATOR = '|';

} // namespace

QString PlaceNames::pathFor(const QString &placeFile)
{
    return QFileInfo(placeFile).dir().filePath(QLatin1String(FileName));
}

bool PlaceNames::read(const QString &path)
{
    m_entries.clear();
    m_byKey.clear();
    QByteArray data;
    if (SafeFile::read(path, SafeFile::MaxPlaceFileBytes, data, nullptr) != SafeFile::Read)
        return false;
    int bad = 0;
    for (const QByteArray &rawLine : data.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split(SEPARATOR);
        bool okLat = false;
        bool okLon = false;
        bool okPop = false;
        const double breite = f.size() >= 4 ? f.at(1).toDouble(&okLat) : 0.0;
        const double laenge = f.size() >= 4 ? f.at(2).toDouble(&okLon) : 0.0;
        const qint64 einwohner = f.size() >= 4 ? f.at(3).toLongLong(&okPop) : 0;
        if (!okLat || !okLon || !okPop || einwohner < 0) {
            ++bad;
            continue;
        }
        Entry entry;
        entry.einwohner = einwohner;
        if (f.size() >= 5)
            entry.nameLower = LegacyCodec::lower(QString::fromUtf8(f.at(4)).trimmed());
        if (f.size() >= 6) {
            for (const QByteArray &other : f.at(5).split(NAME_SEPARATOR)) {
                const QString name = QString::fromUtf8(other).trimmed();
                if (!name.isEmpty())
                    entry.weitereNamen.append(name);
            }
        }
        m_byKey[PlaceZones::key(QString::fromUtf8(f.at(0)), breite, laenge)].append(int(m_entries.size()));
        m_entries.append(std::move(entry));
    }
    if (bad > 0)
        qCWarning(lcIo, "PlaceNames::read() - %d unlesbare Zeilen in %s", bad, qUtf8Printable(path));
    return true;
}

const PlaceNames::Entry *PlaceNames::match(const Orte &place) const
{
    const auto it = m_byKey.constFind(PlaceZones::key(place.land, place.breite, place.laenge));
    if (it == m_byKey.constEnd())
        return nullptr;
    const QList<int> &hits = *it;
    if (hits.size() == 1 && m_entries.at(hits.first()).nameLower.isEmpty())
        return &m_entries.at(hits.first());
    // Several places at one spot (a town and its district) carry their names:
    // only the same name matches, so a district never takes the town's figures.
    const QString lower = LegacyCodec::lower(place.name.trimmed());
    for (int i : hits) {
        if (m_entries.at(i).nameLower == lower)
            return &m_entries.at(i);
    }
    return nullptr;
}

} // namespace zenta
