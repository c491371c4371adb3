#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace zenta {

struct AuInit;

// Reads and writes the two settings files of the data directory in their
// legacy layouts: "zentaini.dat" (scalars and orb tables) and "default.dat"
// (default-orb text sections and, from byte 2856, the colour block).
class LegacyIO
{
public:
    static constexpr int ErrorCode = -12;
    static constexpr qint64 IniFileSize = 41432;
    static constexpr qint64 ColorBlockOffset = 2856;
    static constexpr qint64 ColorBlockEnd = 3080;

    void setDataPath(const QString &path);
    QString getDataPath() const { return m_dataPath; }
    QString getLastError() const { return m_lastError; }
    void setError(const QString &text) { m_lastError = text; }

    int readIni(AuInit &ini);
    int writeIni(const AuInit &ini);
    int readDefaultOrben(AuInit &ini);
    // COLOR_SLOTS colours into and out of each table.
    int readColors(QColor *first, QColor *second);
    int writeColors(const QColor *first, const QColor *second);
    // The settings' screen and print tables.
    int readColors(AuInit &settings);
    int writeColors(const AuInit &settings);

    quint32 colorToLegacy(const QColor &color) const;
    QColor legacyToColor(quint32 value) const;

private:
    QString filePath(const char *fileName) const;

    QString m_dataPath;
    QString m_lastError;
};

} // namespace zenta
