// Symbol font provider: glyph tables, symbol look-ups and the font search.
#include "Radix.h"
#include "ZentaFontProvider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;

namespace {

// Any TrueType file serves as a stand-in for the legacy symbol font: the
// search only registers the file and takes its family name.
const QString STAND_IN_FONT = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

struct LogCapture
{
    static QStringList &lines()
    {
        static QStringList captured;
        return captured;
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QByteArray(context.category) == "velmora.symbols")
            lines().append(message);
    }
    LogCapture()
    {
        lines().clear();
        previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous = nullptr;
};

bool placeFile(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (content.isNull())
        return QFile::copy(STAND_IN_FONT, path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QString codePoints(const QString &text)
{
    QStringList parts;
    for (QChar c : text)
        parts << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestFontProvider : public QObject
{
    Q_OBJECT

private slots:
    void planetSymbol_data();
    void planetSymbol();
    void sternzeichenSymbol_data();
    void sternzeichenSymbol();
    void aspektSymbol_data();
    void aspektSymbol();
    void fixedSymbols();
    void instanceIsSingle();

    void installedFamilyWins_data();
    void installedFamilyWins();
    void nothingFound();
    void candidateFiles_data();
    void candidateFiles();
};

void TestFontProvider::planetSymbol_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("glyph");
    const char16_t glyphs[BODY_COUNT] = {0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643, 0x2644, 0x2645, 0x2646,
                                         0x2647, 0x260A, 0x26B8, 0x26B7, 0x26B3, 0x26B4, 0x26B5, 0x26B6};
    const char *names[BODY_COUNT] = {"Sonne",  "Mond",   "Merkur", "Venus", "Mars",       "Jupiter",
                                     "Saturn", "Uranus", "Neptun", "Pluto", "Mondknoten", "Lilith",
                                     "Chiron", "Ceres",  "Pallas", "Juno",  "Vesta"};
    for (int i = 0; i < BODY_COUNT; ++i)
        QTest::newRow(names[i]) << i << QString(QChar(glyphs[i]));
    QTest::newRow("17 is empty") << BODY_COUNT << QString();
    QTest::newRow("-1 is empty") << -1 << QString();
}

void TestFontProvider::planetSymbol()
{
    QFETCH(int, index);
    QFETCH(QString, glyph);
    const ZentaFontProvider unicode({}, QStringLiteral("/nonexistent"));
    QCOMPARE(codePoints(unicode.planetSymbol(index)), codePoints(glyph));
    // Planets never follow the legacy font.
    const ZentaFontProvider legacy({QStringLiteral("Velmora")}, QStringLiteral("/nonexistent"));
    QCOMPARE(legacy.planetSymbol(index), glyph);
}

void TestFontProvider::sternzeichenSymbol_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("unicodeGlyph");
    QTest::addColumn<QString>("legacyGlyph");
    const char *names[12] = {"Widder", "Stier",    "Zwillinge", "Krebs",     "Löwe",       "Jungfrau",
                             "Waage",  "Skorpion", "Schütze",   "Steinbock", "Wassermann", "Fische"};
    for (int i = 0; i < 12; ++i)
        QTest::newRow(names[i]) << i << QString(QChar(char16_t(0x2648 + i))) << QString(QChar(char16_t(0xC5 + i)));
    QTest::newRow("12 is empty") << 12 << QString() << QString();
    QTest::newRow("-1 is empty") << -1 << QString() << QString();
}

void TestFontProvider::sternzeichenSymbol()
{
    QFETCH(int, index);
    QFETCH(QString, unicodeGlyph);
    QFETCH(QString, legacyGlyph);
    const ZentaFontProvider unicode({}, QStringLiteral("/nonexistent"));
    QCOMPARE(codePoints(unicode.sternzeichenSymbol(index)), codePoints(unicodeGlyph));
    const ZentaFontProvider legacy({QStringLiteral("Velmora")}, QStringLiteral("/nonexistent"));
    QCOMPARE(codePoints(legacy.sternzeichenSymbol(index)), codePoints(legacyGlyph));
    if (index >= 0 && index < 12)
        QCOMPARE(QString::fromUtf8(STERNZEICHEN_SYMBOLS[index]), unicodeGlyph);
}

void TestFontProvider::aspektSymbol_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("0: conjunction") << 0 << QStringLiteral("☌");
    QTest::newRow("30°") << 30 << QStringLiteral("⚺");
    QTest::newRow("index 1") << 1 << QStringLiteral("⚺");
    QTest::newRow("60°") << 60 << QStringLiteral("⚹");
    QTest::newRow("index 2") << 2 << QStringLiteral("⚹");
    QTest::newRow("90°") << 90 << QStringLiteral("□");
    QTest::newRow("index 3") << 3 << QStringLiteral("□");
    QTest::newRow("120°") << 120 << QStringLiteral("△");
    QTest::newRow("index 4") << 4 << QStringLiteral("△");
    QTest::newRow("150°") << 150 << QStringLiteral("⚻");
    QTest::newRow("index 5") << 5 << QStringLiteral("⚻");
    QTest::newRow("180°") << 180 << QStringLiteral("☍");
    QTest::newRow("index 6") << 6 << QStringLiteral("☍");
    QTest::newRow("45°: semi-square") << 45 << QStringLiteral("∠");
    QTest::newRow("135°: sesquiquadrate") << 135 << QStringLiteral("⚼");
    QTest::newRow("72°: quintile, no glyph") << 72 << QStringLiteral("Q");
    QTest::newRow("144°: biquintile, no glyph") << 144 << QStringLiteral("bQ");
    QTest::newRow("36 unknown") << 36 << QString();
    QTest::newRow("7 unknown") << 7 << QString();
    QTest::newRow("-30 unknown") << -30 << QString();
    QTest::newRow("255 (no aspect)") << 255 << QString();
}

void TestFontProvider::aspektSymbol()
{
    QFETCH(int, value);
    QFETCH(QString, glyph);
    const ZentaFontProvider provider({}, QStringLiteral("/nonexistent"));
    QCOMPARE(codePoints(provider.aspektSymbol(value)), codePoints(glyph));
}

void TestFontProvider::fixedSymbols()
{
    const ZentaFontProvider unicode({}, QStringLiteral("/nonexistent"));
    const ZentaFontProvider legacy({QStringLiteral("Velmora")}, QStringLiteral("/nonexistent"));
    QVERIFY(legacy.hasLegacyFont());
    for (const ZentaFontProvider *p : {&unicode, &legacy}) {
        QCOMPARE(codePoints(p->retrogradeSymbol()), QStringLiteral("U+211E"));
        QCOMPARE(codePoints(p->gradSymbol()), QStringLiteral("U+00B0"));
    }
}

void TestFontProvider::instanceIsSingle()
{
    ZentaFontProvider &a = ZentaFontProvider::instance();
    ZentaFontProvider &b = ZentaFontProvider::instance();
    QCOMPARE(&a, &b);
    QCOMPARE(a.planetSymbol(0), QStringLiteral("☉"));
}

void TestFontProvider::installedFamilyWins_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("lower case with further words")
        << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("velmora symbole extra"),
                       QStringLiteral("Velmora")}
        << QStringLiteral("velmora symbole extra");
    QTest::newRow("exact name") << QStringList{QStringLiteral("Velmora")} << QStringLiteral("Velmora");
    QTest::newRow("inside another word") << QStringList{QStringLiteral("Noto Sans"), QStringLiteral("MyVELMORAFont")}
                                         << QStringLiteral("MyVELMORAFont");
}

void TestFontProvider::installedFamilyWins()
{
    QFETCH(QStringList, families);
    QFETCH(QString, chosen);
    // A usable file beside the program must not be looked at when a family fits.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (QFile::exists(STAND_IN_FONT))
        QVERIFY(placeFile(dir.filePath(QStringLiteral("fonts/kyr_____.ttf"))));

    LogCapture log;
    const ZentaFontProvider provider(families, dir.path());
    QVERIFY(provider.hasLegacyFont());
    QCOMPARE(provider.fontFamily(), chosen);
    QVERIFY2(LogCapture::lines().isEmpty(), qPrintable(LogCapture::lines().join(QLatin1Char('\n'))));

    const QFont font = provider.getSymbolFont(18);
    QCOMPARE(font.pointSize(), 21);
    QCOMPARE(font.family(), chosen);
    QCOMPARE(font.italic(), false);
    QCOMPARE(font.weight(), QFont::Normal);
}

void TestFontProvider::nothingFound()
{
    QTemporaryDir dir;
    LogCapture log;
    const ZentaFontProvider provider({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")}, dir.path());
    QVERIFY(!provider.hasLegacyFont());
    QCOMPARE(provider.fontFamily(), QStringLiteral("Sans Serif"));
    QCOMPARE(LogCapture::lines(),
             QStringList{QStringLiteral("ZentaFontProvider: Velmora-Font nicht gefunden, verwende Unicode-Symbole")});
    const QFont font = provider.getSymbolFont(18);
    QCOMPARE(font.pointSize(), 18);
    QCOMPARE(font.family(), QStringLiteral("Sans Serif"));
}

void TestFontProvider::candidateFiles_data()
{
    QTest::addColumn<QStringList>("goodFiles"); // relative to <tmp>/bin, the program directory
    QTest::addColumn<QStringList>("brokenFiles");
    QTest::addColumn<QStringList>("directories");
    QTest::addColumn<QString>("expected");

    const QString c1 = QStringLiteral("resources/fonts/kyr_____.ttf");
    const QString c2 = QStringLiteral("fonts/kyr_____.ttf");
    const QString c3 = QStringLiteral("../resources/fonts/kyr_____.ttf");
    QTest::newRow("candidate 1") << QStringList{c1, c2} << QStringList{} << QStringList{} << c1;
    QTest::newRow("candidate 2, fonts beside the program") << QStringList{c2} << QStringList{} << QStringList{} << c2;
    QTest::newRow("candidate 3") << QStringList{c3} << QStringList{} << QStringList{} << c3;
    QTest::newRow("broken file 1 is skipped") << QStringList{c2} << QStringList{c1} << QStringList{} << c2;
    QTest::newRow("directory of that name is skipped") << QStringList{c3} << QStringList{} << QStringList{c1, c2} << c3;
    QTest::newRow("only broken files") << QStringList{} << QStringList{c1, c2, c3} << QStringList{} << QString();
}

void TestFontProvider::candidateFiles()
{
    QFETCH(QStringList, goodFiles);
    QFETCH(QStringList, brokenFiles);
    QFETCH(QStringList, directories);
    QFETCH(QString, expected);
    if (!QFile::exists(STAND_IN_FONT))
        QSKIP("DejaVuSans.ttf (fonts-dejavu-core) is needed as a stand-in font file");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programDir = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(programDir));
    for (const QString &f : goodFiles)
        QVERIFY(placeFile(programDir + QLatin1Char('/') + f));
    for (const QString &f : brokenFiles)
        QVERIFY(placeFile(programDir + QLatin1Char('/') + f, QByteArrayLiteral("not a font")));
    for (const QString &d : directories)
        QVERIFY(QDir().mkpath(programDir + QLatin1Char('/') + d));

    LogCapture log;
    const ZentaFontProvider provider({QStringLiteral("DejaVu Sans")}, programDir);
    if (expected.isEmpty()) {
        QVERIFY(!provider.hasLegacyFont());
        QCOMPARE(provider.fontFamily(), QStringLiteral("Sans Serif"));
        QCOMPARE(LogCapture::lines().size(), 1);
        QVERIFY(LogCapture::lines().first().contains(QStringLiteral("nicht gefunden")));
        return;
    }
    QVERIFY(provider.hasLegacyFont());
    QCOMPARE(provider.fontFamily(), QStringLiteral("DejaVu Sans"));
    const QString path = programDir + QLatin1Char('/') + expected;
    QCOMPARE(LogCapture::lines(),
             QStringList{QStringLiteral("ZentaFontProvider: Velmora-Font geladen aus: \"%1\"").arg(path)});
    QCOMPARE(provider.getSymbolFont(9).pointSize(), 12);
    QCOMPARE(codePoints(provider.sternzeichenSymbol(0)), QStringLiteral("U+00C5"));
}

QTEST_MAIN(TestFontProvider)
#include "tst_fontprovider.moc"
