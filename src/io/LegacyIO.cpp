#include "LegacyIO.h"

#include "AtomicFile.h"
#include "AuInit.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "Orben.h"
#include "SafeFile.h"

#include <QCoreApplication>

namespace zenta {

namespace {

const char *const INI_FILE = "zentaini.dat";
const char *const DEFAULT_FILE = "default.dat";

constexpr qint64 INI_TABLES_OFFSET = 20;
constexpr int COLOR_BLOCK_BYTES = 2 * COLOR_SLOTS * 4;

// The section names of "default.dat" in file order: seven radix, seven transit
// ("T_") and seven synastry ("S_") sections, aspects in angle order.
const char *const ASP_NAMES[21] = {
    "KONJUNKTION",   "HALBSEXTIL",   "SEXTIL",   "QUADRAT",   "TRIGON",   "QUINCUNX",   "OPPOSITION",
    "T_KONJUNKTION", "T_HALBSEXTIL", "T_SEXTIL", "T_QUADRAT", "T_TRIGON", "T_QUINCUNX", "T_OPPOSITION",
    "S_KONJUNKTION", "S_HALBSEXTIL", "S_SEXTIL", "S_QUADRAT", "S_TRIGON", "S_QUINCUNX", "S_OPPOSITION"};

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(LegacyIO)
};

// The six orb tables in file order, with their full counts.
struct TableRef
{
    QList<float> *table;
    int count;
    float fallback;
};

void tablesOf(AuInit &ini, TableRef (&refs)[6])
{
    refs[0] = {&ini.orbenRadix, PLANET_ORB_COUNT, DEFAULT_ORB_RADIX};
    refs[1] = {&ini.orbenRadixHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_RADIX_HAUS};
    refs[2] = {&ini.orbenTransit, PLANET_ORB_COUNT, DEFAULT_ORB_TRANSIT};
    refs[3] = {&ini.orbenTransitHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_TRANSIT_HAUS};
    refs[4] = {&ini.orbenSynastrie, PLANET_ORB_COUNT, DEFAULT_ORB_SYNASTRIE};
    refs[5] = {&ini.orbenSynastrieHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_SYNASTRIE_HAUS};
}

// Splits at runs of white space, dropping empty pieces.
QList<QStringView> splitAtWhiteSpace(QStringView line)
{
    QList<QStringView> pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool space = i == line.size() || line.at(i).isSpace();
        if (space && start >= 0) {
            pieces.append(line.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return pieces;
}

// One data row of a default-orb section: pieces 1.. fill columns c0, c0 + 1, ...
void applyOrbRow(const QList<QStringView> &pieces, int c0, int aspect, int row, QList<float> &planets,
                 QList<float> &houses)
{
    // The columns after the bodies' (17..20) are houses 1, 4, 7, 10.
    constexpr int houseOfColumn[4] = {0, 3, 6, 9};
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const qsizetype column = c0 + i - 1;
        if (column > 21)
            break;
        const float v = pieces.at(i).toFloat(); // not a number: 0
        if (v == -1.0f)
            continue;
        const float orb = v * 0.5f;
        if (column < BODY_COUNT) {
            planets[Orben::planetIndex(aspect, row, int(column))] = orb;
        } else if (column < BODY_COUNT + 4) {
            houses[Orben::houseIndex(aspect, row, houseOfColumn[column - BODY_COUNT])] = orb;
        } else {
            // Column 21 stands for the eight intermediate houses and ends the row.
            for (int h : {1, 2, 4, 5, 7, 8, 10, 11})
                houses[Orben::houseIndex(aspect, row, h)] = orb;
            break;
        }
    }
}

// The colour block may be replaced only where it does not hold text. A block
// written by this program has a zero top byte in every value, and text never
// contains zero bytes, so bytes 2856..3079 that are not whole 32-bit values
// with zero top bytes belong to text that must not be overwritten.
bool colorRangeHoldsText(const QByteArray &content)
{
    const qint64 size = content.size();
    if (size <= LegacyIO::ColorBlockOffset)
        return false;
    const qint64 end = qMin(size, LegacyIO::ColorBlockEnd);
    if ((end - LegacyIO::ColorBlockOffset) % 4 != 0)
        return true;
    for (qint64 top = LegacyIO::ColorBlockOffset + 3; top < end; top += 4) {
        if (content.at(top) != 0)
            return true;
    }
    return false;
}

} // namespace

void LegacyIO::setDataPath(const QString &path)
{
    // An empty path stays empty: appending "/" would point every file at the
    // root directory.
    m_dataPath = path;
    if (!m_dataPath.isEmpty() && !m_dataPath.endsWith(QLatin1Char('/')) && !m_dataPath.endsWith(QLatin1Char('\\')))
        m_dataPath += QLatin1Char('/');
}

QString LegacyIO::filePath(const char *fileName) const
{
    return m_dataPath + QLatin1String(fileName);
}

int LegacyIO::readIni(AuInit &ini)
{
    const QString path = filePath(INI_FILE);
    QByteArray data;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxSettingsFileBytes, data, &error);
    if (read == SafeFile::Missing) {
        qCDebug(lcIo, "LegacyIO::readIni() - %s fehlt, lese default.dat", qUtf8Printable(path));
        return readDefaultOrben(ini);
    }
    if (read == SafeFile::Failed) {
        // Something is there but cannot be read (a device, a directory, a
        // huge file): the defaults are used, and the failure is reported
        // instead of passing for a missing file.
        readDefaultOrben(ini);
        setError(error);
        qCWarning(lcIo, "LegacyIO::readIni() - %s", qUtf8Printable(error));
        return ErrorCode;
    }

    // Version word (ignored), then the five scalars; a short file keeps the
    // scalars it does not reach.
    const QByteArray head = data.left(12);
    qint16 *scalars[5] = {&ini.hausSystem, &ini.horoTyp, &ini.reserve, &ini.aspektFlags, &ini.teilungFlags};
    for (int i = 0; i < 5; ++i) {
        const int at = 2 + 2 * i;
        if (at + 2 <= head.size())
            *scalars[i] = LegacyCodec::getInt16(head.constData() + at);
    }

    TableRef tables[6];
    tablesOf(ini, tables);
    qint64 total = 0;
    qint64 at = INI_TABLES_OFFSET;
    for (TableRef &t : tables) {
        t.table->resize(t.count);
        const QByteArray bytes = at < data.size() ? data.mid(qsizetype(at), t.count * 4) : QByteArray();
        at += bytes.size();
        total += bytes.size();
        const int values = int(bytes.size() / 4);
        float *dst = t.table->data();
        for (int i = 0; i < values; ++i)
            dst[i] = LegacyCodec::getFloat(bytes.constData() + 4 * i);
    }

    bool usable = false;
    for (int i = 0; i < 100 && i < ini.orbenRadix.size(); ++i) {
        if (ini.orbenRadix.at(i) > 0.0f) {
            usable = true;
            break;
        }
    }
    if (usable && total != 0)
        return 1;
    qCDebug(lcIo, "LegacyIO::readIni() - keine brauchbaren Orben in %s, lese default.dat", qUtf8Printable(path));
    return readDefaultOrben(ini);
}

int LegacyIO::writeIni(const AuInit &ini)
{
    const QString path = filePath(INI_FILE);

    QByteArray out(IniFileSize, '\0');
    char *d = out.data();
    LegacyCodec::putInt16(d + 0, 4);
    LegacyCodec::putInt16(d + 2, ini.hausSystem);
    LegacyCodec::putInt16(d + 4, ini.horoTyp);
    LegacyCodec::putInt16(d + 6, ini.reserve);
    LegacyCodec::putInt16(d + 8, ini.aspektFlags);
    LegacyCodec::putInt16(d + 10, ini.teilungFlags);

    // Every table goes to its fixed offset at its full count. A table that is
    // short is padded with its default orb instead of being left out: leaving
    // it out would shift every later table and the file would read back wrong.
    TableRef tables[6];
    tablesOf(const_cast<AuInit &>(ini), tables);
    qint64 at = INI_TABLES_OFFSET;
    for (const TableRef &t : tables) {
        for (int i = 0; i < t.count; ++i) {
            const float v = i < t.table->size() ? t.table->at(i) : t.fallback;
            LegacyCodec::putFloat(d + at, v);
            at += 4;
        }
    }
    Q_ASSERT(at == IniFileSize);

    QString error;
    if (!AtomicFile::write(path, out, &error)) {
        setError(error);
        qCWarning(lcIo, "LegacyIO::writeIni() - Kann Datei nicht schreiben: %s", qUtf8Printable(path));
        return ErrorCode;
    }
    return 1;
}

int LegacyIO::readDefaultOrben(AuInit &ini)
{
    const QString path = filePath(DEFAULT_FILE);
    QByteArray data;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxSettingsFileBytes, data, &error);
    if (read != SafeFile::Read) {
        ini.initOrben();
        if (read == SafeFile::Missing) {
            qCDebug(lcIo, "LegacyIO::readDefaultOrben() - %s fehlt, eingebaute Orben", qUtf8Printable(path));
            return 1;
        }
        setError(error);
        qCWarning(lcIo, "LegacyIO::readDefaultOrben() - %s", qUtf8Printable(error));
        return ErrorCode;
    }

    TableRef tables[6];
    tablesOf(ini, tables);
    for (TableRef &t : tables) {
        t.table->resize(t.count);
        t.table->fill(t.fallback);
    }

    // As a text-mode read gives it: line ends as line feeds.
    QString text = QString::fromUtf8(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));

    for (int j = 0; j < 21; ++j) {
        QList<float> &planets = *tables[2 * (j / 7)].table;
        QList<float> &houses = *tables[2 * (j / 7) + 1].table;
        const int aspect = j % 7;
        const int c0 = j < 7 ? 1 : 0;

        const QString header = QLatin1Char('[') + QLatin1String(ASP_NAMES[j]) + QLatin1Char(']');
        const qsizetype match = text.indexOf(header, 0, Qt::CaseInsensitive);
        if (match < 0)
            continue;
        const qsizetype firstFeed = text.indexOf(QLatin1Char('\n'), match);
        if (firstFeed < 0)
            continue;

        int row = 0;
        qsizetype pos = firstFeed + 1;
        while (pos <= text.size() && row < BODY_COUNT) {
            qsizetype feed = text.indexOf(QLatin1Char('\n'), pos);
            if (feed < 0)
                feed = text.size();
            const QStringView line = QStringView(text).mid(pos, feed - pos).trimmed();
            pos = feed + 1;
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')))
                break;
            const QList<QStringView> pieces = splitAtWhiteSpace(line);
            if (pieces.size() < 2)
                continue;
            applyOrbRow(pieces, c0, aspect, row, planets, houses);
            ++row;
        }
    }
    return 1;
}

int LegacyIO::readColors(QColor *first, QColor *second)
{
    const QString path = filePath(DEFAULT_FILE);
    QByteArray data;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, SafeFile::MaxSettingsFileBytes, data, &error);
    if (read != SafeFile::Read) {
        for (int i = 0; i < COLOR_SLOTS; ++i) {
            first[i] = sColorDefault[i];
            second[i] = pColorDefault[i];
        }
        if (read == SafeFile::Missing) {
            qCDebug(lcIo, "LegacyIO::readColors() - %s fehlt, eingebaute Farben", qUtf8Printable(path));
            return 1;
        }
        setError(error);
        qCWarning(lcIo, "LegacyIO::readColors() - %s", qUtf8Printable(error));
        return ErrorCode;
    }
    QByteArray block = data.size() > ColorBlockOffset ? data.mid(ColorBlockOffset, COLOR_BLOCK_BYTES) : QByteArray();
    // A value the file ends in, and every value beyond the end, reads as 0
    // (black), as a stream read past the end does.
    block.truncate(block.size() - block.size() % 4);
    block.append(QByteArray(COLOR_BLOCK_BYTES - block.size(), '\0'));
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        first[i] = legacyToColor(LegacyCodec::getUInt32(block.constData() + 4 * i));
        second[i] = legacyToColor(LegacyCodec::getUInt32(block.constData() + 4 * (COLOR_SLOTS + i)));
    }
    return 1;
}

int LegacyIO::writeColors(const QColor *first, const QColor *second)
{
    const QString path = filePath(DEFAULT_FILE);

    QByteArray content;
    QString error;
    if (SafeFile::read(path, SafeFile::MaxSettingsFileBytes, content, &error) == SafeFile::Failed) {
        setError(error);
        qCWarning(lcIo, "LegacyIO::writeColors() - %s", qUtf8Printable(error));
        return ErrorCode;
    }

    // A default.dat whose text runs into the colour block would lose that
    // text; the colours are then not written and the file stays as it is.
    if (colorRangeHoldsText(content)) {
        setError(Text::tr("Die Farben wurden nicht gespeichert: Der Text von %1 reicht über Byte %2 hinaus "
                          "und würde überschrieben.")
                     .arg(path)
                     .arg(ColorBlockOffset));
        qCWarning(lcIo, "LegacyIO::writeColors() - Text reicht in den Farbblock: %s", qUtf8Printable(path));
        return ErrorCode;
    }

    // Everything outside 2856..3079 stays byte for byte; a short file is
    // padded with zeros up to the block.
    if (content.size() < ColorBlockEnd)
        content.append(QByteArray(ColorBlockEnd - content.size(), '\0'));
    char *block = content.data() + ColorBlockOffset;
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        LegacyCodec::putUInt32(block + 4 * i, colorToLegacy(first[i]));
        LegacyCodec::putUInt32(block + 4 * (COLOR_SLOTS + i), colorToLegacy(second[i]));
    }

    if (!AtomicFile::write(path, content, &error)) {
        setError(error);
        qCWarning(lcIo, "LegacyIO::writeColors() - Kann Datei nicht schreiben: %s", qUtf8Printable(path));
        return ErrorCode;
    }
    return 1;
}

int LegacyIO::readColors(AuInit &settings)
{
    settings.bildschirmFarben.resize(COLOR_SLOTS);
    settings.druckFarben.resize(COLOR_SLOTS);
    return readColors(settings.bildschirmFarben.data(), settings.druckFarben.data());
}

int LegacyIO::writeColors(const AuInit &settings)
{
    // A table short of its slots (a record built by hand) is completed with
    // the built-in colours rather than read past its end.
    QList<QColor> screen = settings.bildschirmFarben.mid(0, COLOR_SLOTS);
    QList<QColor> print = settings.druckFarben.mid(0, COLOR_SLOTS);
    for (qsizetype i = screen.size(); i < COLOR_SLOTS; ++i)
        screen.append(sColorDefault[i]);
    for (qsizetype i = print.size(); i < COLOR_SLOTS; ++i)
        print.append(pColorDefault[i]);
    return writeColors(screen.constData(), print.constData());
}

quint32 LegacyIO::colorToLegacy(const QColor &color) const
{
    return quint32(color.red()) + quint32(color.green()) * 256u + quint32(color.blue()) * 65536u;
}

QColor LegacyIO::legacyToColor(quint32 value) const
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace zenta
