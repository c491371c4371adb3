#include "WorldMap.h"

#include "MapLogging.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WorldMap)
};

constexpr quint16 FORMAT_VERSION = 1;
constexpr int HEADER_SIZE = 4 + 2 + 4;
constexpr int LINE_HEAD_SIZE = 1 + 4;
constexpr int POINT_SIZE = 4;

// Reads little-endian numbers and notices the end of the data.
class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_data(data)
    {}
    bool has(qsizetype bytes) const { return bytes >= 0 && m_pos + bytes <= m_data.size(); }
    template<typename T> T read()
    {
        const T value = qFromLittleEndian<T>(m_data.constData() + m_pos);
        m_pos += qsizetype(sizeof(T));
        return value;
    }
    qsizetype left() const { return m_data.size() - m_pos; }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool WorldMap::parse(const QByteArray &data, QList<WorldLine> &lines, QString *error)
{
    lines.clear();
    if (data.size() < HEADER_SIZE || !data.startsWith("VMAP"))
        return fail(error, Text::tr("Die Kartendatei hat nicht das erwartete Format"));
    Reader reader(data);
    reader.read<quint32>();
    if (reader.read<quint16>() != FORMAT_VERSION)
        return fail(error, Text::tr("Die Kartendatei hat eine unbekannte Version"));
    const quint32 count = reader.read<quint32>();
    // Every line takes at least its head: a count beyond that is damage.
    if (qsizetype(count) > reader.left() / LINE_HEAD_SIZE)
        return fail(error, Text::tr("Die Kartendatei ist unvollständig"));
    QList<WorldLine> read;
    read.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        if (!reader.has(LINE_HEAD_SIZE))
            return fail(error, Text::tr("Die Kartendatei ist unvollständig"));
        const quint8 kind = reader.read<quint8>();
        const quint32 points = reader.read<quint32>();
        if (kind > 1 || qsizetype(points) > reader.left() / POINT_SIZE)
            return fail(error, Text::tr("Die Kartendatei ist unvollständig"));
        WorldLine line;
        line.border = kind == 1;
        line.points.reserve(qsizetype(points));
        for (quint32 p = 0; p < points; ++p) {
            const double lon = reader.read<qint16>() / 100.0;
            const double lat = reader.read<qint16>() / 100.0;
            if (lon < -180.0 || lon > 180.0 || lat < -90.0 || lat > 90.0)
                return fail(error, Text::tr("Die Kartendatei enthält Punkte außerhalb der Erde"));
            line.points.append(QPointF(lon, lat));
        }
        read.append(line);
    }
    lines = read;
    return true;
}

const QList<WorldLine> &WorldMap::bundled()
{
    static const QList<WorldLine> lines = [] {
        QList<WorldLine> result;
        QFile file(QStringLiteral(":/map/world.vmap"));
        QString error;
        if (!file.open(QIODevice::ReadOnly) || !parse(file.readAll(), result, &error))
            qCWarning(lcMap).noquote() << "WorldMap - the built-in map cannot be read:" << error;
        return result;
    }();
    return lines;
}

} // namespace zenta
