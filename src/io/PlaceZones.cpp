#include "PlaceZones.h"

#include "BirthTimeZone.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PlaceZones)
};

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
    return land.trimmed().toUpper() + QLatin1Char(' ') + QString::number(breite, 'f', KEY_DECIMALS) + QLatin1Char(' ') +
           QString::number(laenge, 'f', KEY_DECIMALS);
}

PlaceZones::ReadResult PlaceZones::read(const QString &path)
{
    m_entries.clear();
    m_byKey.clear();
    m_error.clear();
    // Read like the place files themselves: regular files of a sane size only,
    // so a FIFO or a link to a device beside the place file cannot hang a start.
    QByteArray data;
    const SafeFile::ReadResult result = SafeFile::read(path, SafeFile::MaxPlaceFileBytes, data, &m_error);
    if (result == SafeFile::Missing)
        return Missing;
    if (result == SafeFile::Failed) {
        qCWarning(lcIo, "PlaceZones::read() - %s", qUtf8Printable(m_error));
        return Failed;
    }
    const QList<QByteArray> lines = data.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QByteArray trimmed = lines.at(n).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        // Split before trimming: a place without a country starts its line
        // with the separator, and trimming would shift every field by one.
        QByteArray line = lines.at(n);
        if (line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> f = line.split(SEPARATOR);
        bool okLat = false;
        bool okLon = false;
        const double breite = f.size() >= 4 ? f.at(1).toDouble(&okLat) : 0.0;
        const double laenge = f.size() >= 4 ? f.at(2).toDouble(&okLon) : 0.0;
        const QByteArray rawId = f.size() >= 4 ? f.at(3).trimmed() : QByteArray();
        const QString tzId = QString::fromUtf8(rawId);
        QString problem;
        if (!okLat || !okLon || rawId.isEmpty() || !std::isfinite(breite) || !std::isfinite(laenge)) {
            problem = Text::tr("Land, Breite, Länge und Zeitzone erwartet");
        } else if (std::any_of(tzId.cbegin(), tzId.cend(), [](QChar c) {
                       // C0 and C1 controls and the Unicode line breaks: none
                       // belongs in an id, and each would break a message.
                       const char16_t u = c.unicode();
                       return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
                   })) {
            problem = Text::tr("Steuerzeichen in der Zeitzone");
        } else if (!BirthTimeZone::isKnownId(tzId)) {
            // Shown as read, but bounded: the text comes from a file.
            const QString shown = tzId.size() > 64 ? tzId.left(64) + QStringLiteral("…") : tzId;
            problem = Text::tr("unbekannte Zeitzone „%1“").arg(shown);
        }
        if (!problem.isEmpty()) {
            m_entries.clear();
            m_byKey.clear();
            m_error = Text::tr("Fehler in der Zeitzonen-Datei %1, Zeile %2: %3").arg(path).arg(n + 1).arg(problem);
            qCWarning(lcIo, "PlaceZones::read() - %s", qUtf8Printable(m_error));
            return Failed;
        }
        const QString name = f.size() >= 5 ? QString::fromUtf8(f.at(4)).trimmed() : QString();
        m_byKey[key(QString::fromUtf8(f.at(0)), breite, laenge)].append(int(m_entries.size()));
        m_entries.append({LegacyCodec::lower(name), tzId});
    }
    return Read;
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
