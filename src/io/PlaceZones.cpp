#include "PlaceZones.h"

#include "IoLogging.h"
#include "LegacyCodec.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace zenta {

namespace {

// Coordinates of the bundled places carry five decimals (about 1 m); the key
// uses exactly those, so a value read back from the legacy file's doubles
// prints the same.
constexpr int KEY_DECIMALS = 5;
constexpr char SEPARATOR = '\t';

} // namespace

QString PlaceZones::companionPath(const QString &placeFile)
{
    QString path = placeFile;
    if (path.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive))
        path.chop(4);
    return path + QLatin1String(".tz");
}

QString PlaceZones::key(const QString &land, double breite, double laenge)
{
    return land.trimmed().toUpper() + QLatin1Char(' ') + QString::number(breite, 'f', KEY_DECIMALS) +
           QLatin1Char(' ') + QString::number(laenge, 'f', KEY_DECIMALS);
}

bool PlaceZones::read(const QString &path)
{
    m_entries.clear();
    m_byKey.clear();
    // Read like the place files themselves: regular files of a sane size only,
    // so a FIFO or a link to a device beside the place file cannot hang a start.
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
        const double breite = f.size() >= 4 ? f.at(1).toDouble(&okLat) : 0.0;
        const double laenge = f.size() >= 4 ? f.at(2).toDouble(&okLon) : 0.0;
        const QString tzId = f.size() >= 4 ? QString::fromUtf8(f.at(3)).trimmed() : QString();
        if (!okLat || !okLon || tzId.isEmpty()) {
            ++bad;
            continue;
        }
        const QString name = f.size() >= 5 ? QString::fromUtf8(f.at(4)).trimmed() : QString();
        m_byKey[key(QString::fromUtf8(f.at(0)), breite, laenge)].append(int(m_entries.size()));
        m_entries.append({LegacyCodec::lower(name), tzId});
    }
    if (bad > 0)
        qCWarning(lcIo, "PlaceZones::read() - %d unlesbare Zeilen in %s", bad, qUtf8Printable(path));
    return true;
}

QByteArray PlaceZones::serialize(const QList<Orte> &places, const QString &placeFileName)
{
    QByteArray out;
    out.reserve(places.size() * 48);
    out += "# Velmora: IANA-Zeitzonen der Orte von " + placeFileName.toUtf8() + "\n";
    out += "# Land\tBreite\tLaenge\tZeitzone\tName (UTF-8, Tabulator getrennt)\n";
    for (const Orte &place : places) {
        if (!place.aktiv || place.tzId.isEmpty())
            continue;
        out += place.land.trimmed().toUpper().toUtf8();
        out += SEPARATOR;
        out += QByteArray::number(place.breite, 'f', KEY_DECIMALS);
        out += SEPARATOR;
        out += QByteArray::number(place.laenge, 'f', KEY_DECIMALS);
        out += SEPARATOR;
        out += place.tzId.toUtf8();
        out += SEPARATOR;
        // Tabs and line breaks cannot occur in a stored name, but a name typed
        // into the dialog is not stored yet when it gets here.
        QString name = place.name.trimmed();
        name.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += name.toUtf8();
        out += '\n';
    }
    return out;
}

QString PlaceZones::match(const Orte &place) const
{
    const auto it = m_byKey.constFind(key(place.land, place.breite, place.laenge));
    if (it == m_byKey.constEnd())
        return QString();
    const QList<int> &hits = *it;
    if (hits.size() > 1) {
        // Several places at one spot (a town and its district): the name
        // decides; a renamed one falls back to the first.
        const QString lower = LegacyCodec::lower(place.name.trimmed());
        for (int i : hits) {
            if (m_entries.at(i).nameLower == lower)
                return m_entries.at(i).tzId;
        }
    }
    return m_entries.at(hits.first()).tzId;
}

} // namespace zenta
