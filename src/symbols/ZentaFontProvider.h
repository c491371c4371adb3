#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace zenta {

// The twelve Unicode zodiac signs, Aries to Pisces, as UTF-8. The small signs
// of the wheel's 3°20' ring always use these, whatever font is active.
extern const char *const STERNZEICHEN_SYMBOLS[12];

// The one place that knows how planet, sign, aspect, retrograde and degree
// symbols are written. Zodiac signs follow the legacy symbol font when it is
// installed or shipped beside the program; everything else is Unicode.
class ZentaFontProvider
{
public:
    static ZentaFontProvider &instance();

    // A provider that searches the given font families and program directory
    // instead of the system's. The program itself only uses instance(); this
    // lets the search be exercised on chosen families and files.
    ZentaFontProvider(const QStringList &installedFamilies, const QString &programDir);

    ZentaFontProvider(const ZentaFontProvider &) = delete;
    ZentaFontProvider &operator=(const ZentaFontProvider &) = delete;

    QFont getSymbolFont(int size) const;
    QString planetSymbol(int index) const;
    QString sternzeichenSymbol(int index) const;
    // Accepts an aspect angle (30..180, 45, 135, 72, 144) or an aspect index
    // (0..6).
    QString aspektSymbol(int value) const;
    QString retrogradeSymbol() const { return m_retrograde; }
    QString gradSymbol() const { return m_grad; }

    bool hasLegacyFont() const { return m_legacyFont; }
    QString fontFamily() const { return m_fontFamily; }

    // The files tried, in order, when no installed family fits.
    static QStringList candidateFiles(const QString &programDir);

private:
    ZentaFontProvider();
    void fillTables();
    void detectFont(const QStringList &installedFamilies, const QString &programDir);

    bool m_legacyFont = false;
    QString m_fontFamily;
    QList<QString> m_legacySigns;
    QList<QString> m_planets;
    QList<QString> m_signs;
    QList<QString> m_aspects;
    QString m_retrograde;
    QString m_grad;
};

} // namespace zenta
