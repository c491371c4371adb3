#include "OrteDB.h"

#include "AtomicFile.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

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
    for (const char *reserved : {"zentanam.dat", "zentaini.dat", "default.dat"}) {
        if (fileName.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void OrteDB::clearList()
{
    m_places.clear();
    m_lowerNames.clear();
}

void OrteDB::appendPlace(Orte place)
{
    m_lowerNames.append(LegacyCodec::lower(place.name));
    m_places.append(std::move(place));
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
    QByteArray data;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxPlaceFileBytes, data, &error);
    if (read != SafeFile::Read) {
        // A file that exists but cannot be read is not replaced by a save
        // to the same path.
        m_readFailed = read == SafeFile::Failed;
        setError(read == SafeFile::Missing ? Text::tr("Kann Datei nicht öffnen: %1").arg(path) : error);
        qCWarning(lcIo, "OrteDB::load() - %s", qUtf8Printable(getLastError()));
        return -1;
    }
    m_places.reserve(data.size() / (OrteLegacy::Size + 8));
    m_lowerNames.reserve(m_places.capacity());
    appendRecords(data, false);
    m_loaded = true;
    qCDebug(lcIo, "OrteDB::load() - %lld Orte aus %s", qlonglong(m_places.size()), qUtf8Printable(path));
    return count();
}

int OrteDB::loadAll(const QString &dir)
{
    clearList();
    m_loaded = false;
    m_modified = false;

    m_readFailed = false;
    for (const char *name : {"zentaorg.dat", "zentager.dat", "europa.dat"}) {
        QByteArray data;
        QString error;
        const SafeFile::ReadResult read =
            SafeFile::read(dir + QLatin1Char('/') + QLatin1String(name), SafeFile::MaxPlaceFileBytes, data, &error);
        if (read == SafeFile::Failed) {
            // The other files still give their places; the failure is kept.
            setError(error);
            qCWarning(lcIo, "OrteDB::loadAll() - %s", qUtf8Printable(error));
            m_readFailed = m_readFailed || QLatin1String(name) == QLatin1String("zentaorg.dat");
        }
        if (read != SafeFile::Read)
            continue;
        appendRecords(data, true);
    }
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
    if (isReservedFileName(QFileInfo(target).fileName())) {
        setError(Text::tr("Kann Datei nicht schreiben: %1 (keine Ortsdatei; die Personen- und Einstellungsdateien werden "
                    "nie mit Orten überschrieben)")
                     .arg(target));
        qCWarning(lcIo, "OrteDB::save() - keine Ortsdatei: %s", qUtf8Printable(target));
        return false;
    }
    if (m_readFailed && target == m_filePath) {
        setError(Text::tr("Die Ortsdatei %1 konnte nicht gelesen werden und wird nicht überschrieben").arg(target));
        qCWarning(lcIo, "OrteDB::save() - %s nicht gelesen, nicht gespeichert", qUtf8Printable(target));
        return false;
    }

    // The list as the next load will see it, so memory and file agree after a
    // successful save.
    QList<Orte> stored;
    stored.reserve(m_places.size());
    QByteArray out;
    out.reserve(m_places.size() * (OrteLegacy::Size + 12));
    for (const Orte &place : m_places) {
        const QByteArray name = storedName(place.name);
        OrteLegacy head = place.toLegacy();
        head.nameLength = qint16(name.size());
        LegacyCodec::appendOrteHead(out, head);
        out.append(name);
        Orte back = Orte::fromLegacy(head, QString::fromLatin1(name).trimmed());
        back.aktiv = place.aktiv;
        stored.append(back);
    }

    QString error;
    if (!AtomicFile::write(target, out, &error)) {
        setError(error);
        qCWarning(lcIo, "OrteDB::save() - Kann Datei nicht schreiben: %s", qUtf8Printable(target));
        return false;
    }

    clearList();
    for (const Orte &place : std::as_const(stored))
        appendPlace(place);
    m_modified = false;
    qCDebug(lcIo, "OrteDB::save() - %lld Orte nach %s", qlonglong(m_places.size()), qUtf8Printable(target));
    return true;
}

int OrteDB::add(const Orte &place)
{
    Orte copy = place;
    copy.aktiv = true;
    copy.index = qint32(m_places.size());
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
    m_lowerNames[index] = LegacyCodec::lower(place.name);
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

QList<Orte> OrteDB::search(const QString &text, int max) const
{
    if (!m_loaded || text.isEmpty())
        return {};
    const QString lower = LegacyCodec::lower(text);
    QList<int> hits;
    for (int i = 0; i < count(); ++i) {
        if (!m_lowerNames.at(i).startsWith(lower))
            continue;
        hits.append(i);
        if (hits.size() >= max)
            break;
    }
    std::sort(hits.begin(), hits.end(), [this](int a, int b) { return m_lowerNames.at(a) < m_lowerNames.at(b); });
    QList<Orte> result;
    result.reserve(hits.size());
    for (int i : std::as_const(hits))
        result.append(m_places.at(i));
    return result;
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

OrteDB *orteDB()
{
    static OrteDB instance;
    return &instance;
}

} // namespace zenta
