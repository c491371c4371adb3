#include "ZentaFontProvider.h"

#include "Radix.h"
#include "SymbolsLogging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>

namespace zenta {

const char *const STERNZEICHEN_SYMBOLS[12] = {"♈", "♉", "♊", "♋", "♌", "♍", "♎", "♏", "♐", "♑", "♒", "♓"};

namespace {

const char16_t PLANET_GLYPHS[BODY_COUNT] = {u'☉', u'☽', u'☿', u'♀', u'♂', u'♃', u'♄', u'♅', u'♆',
                                            u'♇', u'☊', u'⚸', u'⚷', u'⚳', u'⚴', u'⚵', u'⚶'};

// Aspect glyphs by aspect index: 0, 30, 60, 90, 120, 150, 180 degrees.
const char16_t ASPEKT_GLYPHS[7] = {u'☌', u'⚺', u'⚹', u'□', u'△', u'⚻', u'☍'};

// The legacy font draws the signs at Latin-1 positions 197..208.
constexpr char16_t LEGACY_SIGN_FIRST = 0x00C5;

const QString DEFAULT_FAMILY = QStringLiteral("Sans Serif");
const QString LEGACY_FONT_FILE = QStringLiteral("kyr_____.ttf");

} // namespace

ZentaFontProvider &ZentaFontProvider::instance()
{
    static ZentaFontProvider provider;
    return provider;
}

ZentaFontProvider::ZentaFontProvider()
{
    fillTables();
    detectFont(QFontDatabase::families(), QCoreApplication::applicationDirPath());
}

ZentaFontProvider::ZentaFontProvider(const QStringList &installedFamilies, const QString &programDir)
{
    fillTables();
    detectFont(installedFamilies, programDir);
}

void ZentaFontProvider::fillTables()
{
    m_legacyFont = false;
    m_fontFamily = DEFAULT_FAMILY;
    for (char16_t c : PLANET_GLYPHS)
        m_planets.append(QString(QChar(c)));
    for (int i = 0; i < 12; ++i) {
        m_legacySigns.append(QString(QChar(char16_t(LEGACY_SIGN_FIRST + i))));
        m_signs.append(QString::fromUtf8(STERNZEICHEN_SYMBOLS[i]));
    }
    for (char16_t c : ASPEKT_GLYPHS)
        m_aspects.append(QString(QChar(c)));
    m_retrograde = QString(QChar(u'℞'));
    m_grad = QString(QChar(u'°'));
}

QStringList ZentaFontProvider::candidateFiles(const QString &programDir)
{
    return {programDir + QStringLiteral("/resources/fonts/") + LEGACY_FONT_FILE,
            programDir + QStringLiteral("/fonts/") + LEGACY_FONT_FILE,
            programDir + QStringLiteral("/../resources/fonts/") + LEGACY_FONT_FILE,
            QStringLiteral(":/fonts/") + LEGACY_FONT_FILE};
}

void ZentaFontProvider::detectFont(const QStringList &installedFamilies, const QString &programDir)
{
    for (const QString &family : installedFamilies) {
        if (family.contains(QLatin1String("Velmora"), Qt::CaseInsensitive)) {
            m_fontFamily = family;
            m_legacyFont = true;
            return;
        }
    }

    for (const QString &path : candidateFiles(programDir)) {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        if (id == -1)
            continue;
        // A registered file without a family stays registered; the next one is tried.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        m_fontFamily = families.first();
        m_legacyFont = true;
        qCInfo(lcSymbols) << "ZentaFontProvider: Velmora-Font geladen aus:" << path;
        return;
    }

    qCInfo(lcSymbols) << "ZentaFontProvider: Velmora-Font nicht gefunden, verwende Unicode-Symbole";
}

QFont ZentaFontProvider::getSymbolFont(int size) const
{
    QFont font(m_fontFamily);
    font.setPointSize(m_legacyFont ? size + 3 : size);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QString ZentaFontProvider::planetSymbol(int index) const
{
    return m_planets.value(index);
}

QString ZentaFontProvider::sternzeichenSymbol(int index) const
{
    if (index < 0 || index >= 12)
        return QString();
    return m_legacyFont ? m_legacySigns.at(index) : m_signs.at(index);
}

QString ZentaFontProvider::aspektSymbol(int value) const
{
    if (value >= 0 && value <= 6)
        return m_aspects.at(value);
    switch (value) {
    case 30: return m_aspects.at(1);
    case 60: return m_aspects.at(2);
    case 90: return m_aspects.at(3);
    case 120: return m_aspects.at(4);
    case 150: return m_aspects.at(5);
    case 180: return m_aspects.at(6);
    // The minor kinds: Unicode has the semi-square's angle sign and the
    // sesquiquadrate; the quintiles have no glyph of their own anywhere, so a
    // short text stands in, as astrologers write them.
    case 45: return QStringLiteral("∠");
    case 135: return QStringLiteral("⚼");
    case 72: return QStringLiteral("Q");
    case 144: return QStringLiteral("bQ");
    default: return QString();
    }
}

} // namespace zenta
