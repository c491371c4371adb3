#include "AuInit.h"
#include "LegacyIO.h"

#include "LegacyBytes.h"

#include <QtTest>

using namespace zenta;
using namespace legacybytes;

namespace {

// Cells of one aspect kind in a planet orb table and in a house orb table.
constexpr int BODY_PAIRS = BODY_COUNT * BODY_COUNT;
constexpr int BODY_CUSPS = BODY_COUNT * HOUSE_COUNT;

// Settings-file bytes assembled from the layout tables, independently of the
// code under test.
float f32At(const QByteArray &b, int at)
{
    quint32 bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= quint32(quint8(b.at(at + i))) << (8 * i);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// A "zentaini.dat" with the given scalars and every table filled from fill(table, i).
template<typename Fill>
QByteArray iniFile(qint16 haus, qint16 typ, qint16 reserve, qint16 aspekt, qint16 teilung, Fill fill)
{
    QByteArray b;
    le16(b, 4);
    le16(b, haus);
    le16(b, typ);
    le16(b, reserve);
    le16(b, aspekt);
    le16(b, teilung);
    b.append(8, '\0');
    const int counts[6] = {2023, 1428, 2023, 1428, 2023, 1428};
    for (int t = 0; t < 6; ++t) {
        for (int i = 0; i < counts[t]; ++i)
            f32(b, fill(t, i));
    }
    Q_ASSERT(b.size() == 41432);
    return b;
}

QList<float> *table(AuInit &ini, int t)
{
    QList<float> *tables[6] = {&ini.orbenRadix,       &ini.orbenRadixHaus, &ini.orbenTransit,
                               &ini.orbenTransitHaus, &ini.orbenSynastrie, &ini.orbenSynastrieHaus};
    return tables[t];
}

// Indices of the entries that differ from a uniform default.
QList<int> changed(const QList<float> &t, float def)
{
    QList<int> idx;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) != def)
            idx << i;
    }
    return idx;
}

} // namespace

class TestLegacyIO : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dataPathEndsInSeparator_data();
    void dataPathEndsInSeparator();
    void writeIniLayout();
    void readIniFixture();
    void iniRoundTrip();
    void readIniFallsBack_data();
    void readIniFallsBack();
    void shortIniKeepsTheRest();
    void defaultOrbRows_data();
    void defaultOrbRows();
    void defaultOrbsWithoutFile();
    void colorConversion();
    void readColorsFixture();
    void readColorsWithoutFile();
    void writeColorsCreatesFile();
    void settingsColorsRoundTrip();
    void writeColorsKeepsEverythingElse();
    void writeColorsGuardsText_data();
    void writeColorsGuardsText();
    void writeFailures();
    void failedWritesKeepTheOldFiles();
    void bundledDefaultOrbs();
    void bundledColors();

private:
    QTemporaryDir m_dir;
    LegacyIO m_io;
    QString file(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
};

void TestLegacyIO::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(file("zentaini.dat"));
    QFile::remove(file("default.dat"));
    QFile::remove(file("blocker"));
    m_io.setDataPath(m_dir.path());
    m_io.setError(QString());
}

void TestLegacyIO::dataPathEndsInSeparator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    QTest::newRow("slash appended") << QStringLiteral("/a/data") << QStringLiteral("/a/data/");
    QTest::newRow("slash kept") << QStringLiteral("/a/data/") << QStringLiteral("/a/data/");
    QTest::newRow("backslash kept") << QStringLiteral("C:\\data\\") << QStringLiteral("C:\\data\\");
    QTest::newRow("empty stays empty") << QString() << QString();
}

void TestLegacyIO::dataPathEndsInSeparator()
{
    QFETCH(QString, path);
    QFETCH(QString, stored);
    LegacyIO io;
    io.setDataPath(path);
    QCOMPARE(io.getDataPath(), stored);
}

void TestLegacyIO::writeIniLayout()
{
    AuInit ini;
    ini.hausSystem = 7;
    ini.horoTyp = 2;
    ini.reserve = -3;
    ini.aspektFlags = 0x407F;
    ini.teilungFlags = 3;
    ini.orbenRadix[0] = 9.5f;
    ini.orbenRadixHaus[1427] = 0.75f;
    ini.orbenSynastrieHaus[5] = -1.25f;
    QCOMPARE(m_io.writeIni(ini), 1);
    const QByteArray b = readBytes(file("zentaini.dat"));
    QCOMPARE(b.size(), 41432);
    QCOMPARE(b.left(12), QByteArray("\x04\x00\x07\x00\x02\x00\xFD\xFF\x7F\x40\x03\x00", 12));
    QCOMPARE(b.mid(12, 8), QByteArray(8, '\0'));
    QCOMPARE(f32At(b, 20), 9.5f);
    QCOMPARE(f32At(b, 24), 2.5f);
    QCOMPARE(f32At(b, 8112 + 4 * 1427), 0.75f);
    QCOMPARE(f32At(b, 13824), 0.8f);
    QCOMPARE(f32At(b, 21916), 0.15f);
    QCOMPARE(f32At(b, 27628), 2.0f);
    QCOMPARE(f32At(b, 35720 + 4 * 5), -1.25f);
    QCOMPARE(f32At(b, 41428), 0.15f);
}

void TestLegacyIO::readIniFixture()
{
    QVERIFY(writeBytes(file("zentaini.dat"),
                       iniFile(5, 1, 9, 0x007F, 2, [](int t, int i) { return float(t) + float(i) / 4096.0f; })));
    AuInit ini;
    QCOMPARE(m_io.readIni(ini), 1);
    QCOMPARE(ini.hausSystem, qint16(5));
    QCOMPARE(ini.horoTyp, qint16(1));
    QCOMPARE(ini.reserve, qint16(9));
    QCOMPARE(ini.aspektFlags, qint16(0x007F));
    QCOMPARE(ini.teilungFlags, qint16(2));
    for (int t = 0; t < 6; ++t) {
        const QList<float> &tab = *table(ini, t);
        QCOMPARE(tab.size(), t % 2 == 0 ? 2023 : 1428);
        for (int i : {0, 1, 100, int(tab.size()) - 1})
            QCOMPARE(tab.at(i), float(t) + float(i) / 4096.0f);
    }
}

void TestLegacyIO::iniRoundTrip()
{
    AuInit ini;
    ini.hausSystem = 13;
    ini.aspektFlags = 0x5FFF;
    for (int t = 0; t < 6; ++t) {
        QList<float> &tab = *table(ini, t);
        for (int i = 0; i < tab.size(); ++i)
            tab[i] = 0.1f * float((i * 7 + t) % 97);
    }
    QCOMPARE(m_io.writeIni(ini), 1);
    AuInit back;
    back.orbenTransit.clear(); // grown back to full size by the reader
    QCOMPARE(m_io.readIni(back), 1);
    QCOMPARE(back.hausSystem, ini.hausSystem);
    QCOMPARE(back.aspektFlags, ini.aspektFlags);
    for (int t = 0; t < 6; ++t)
        QCOMPARE(*table(back, t), *table(ini, t));
}

void TestLegacyIO::readIniFallsBack_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("scalarsFromFile");

    QTest::newRow("no zentaini.dat") << QByteArray() << false;
    QTest::newRow("radix orbs all zero") << iniFile(6, 2, 1, 0x4000, 1, [](int t, int) { return t == 0 ? 0.0f : 5.0f; })
                                         << true;
    // Only the first 100 radix orbs are looked at.
    QTest::newRow("first 100 radix orbs not positive")
        << iniFile(6, 2, 1, 0x4000, 1, [](int t, int i) { return t == 0 && i < 100 ? -1.0f : 5.0f; }) << true;
    QTest::newRow("file ends after the scalars")
        << iniFile(6, 2, 1, 0x4000, 1, [](int, int) { return 5.0f; }).left(20) << true;
}

// Unusable orbs come from "default.dat"; the scalars read stay.
void TestLegacyIO::readIniFallsBack()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, scalarsFromFile);
    if (!ini.isEmpty())
        QVERIFY(writeBytes(file("zentaini.dat"), ini));
    QVERIFY(writeBytes(file("default.dat"), "[KONJUNKTION]\nSonne 12\n[T_SEXTIL]\nSonne 3\n"));
    AuInit settings;
    QCOMPARE(m_io.readIni(settings), 1);
    QCOMPARE(settings.hausSystem, qint16(scalarsFromFile ? 6 : 1));
    QCOMPARE(settings.horoTyp, qint16(scalarsFromFile ? 2 : 0));
    QCOMPARE(settings.aspektFlags, qint16(scalarsFromFile ? 0x4000 : 0x001F));
    QCOMPARE(settings.teilungFlags, qint16(scalarsFromFile ? 1 : 0));
    QCOMPARE(changed(settings.orbenRadix, 2.5f), QList<int>({1}));
    QCOMPARE(settings.orbenRadix.at(1), 6.0f);
    QCOMPARE(changed(settings.orbenTransit, 0.8f), QList<int>({2 * BODY_PAIRS}));
    QCOMPARE(changed(settings.orbenSynastrie, 2.0f), QList<int>());
    QCOMPARE(changed(settings.orbenRadixHaus, 0.2f), QList<int>());
    QCOMPARE(changed(settings.orbenTransitHaus, 0.15f), QList<int>());
    QCOMPARE(changed(settings.orbenSynastrieHaus, 0.15f), QList<int>());
}

void TestLegacyIO::shortIniKeepsTheRest()
{
    // 100 radix orbs and half a value: the rest of every table stays as it was.
    QByteArray b = iniFile(3, 0, 1, 0x1F, 0, [](int, int) { return 4.0f; }).left(20 + 400 + 2);
    QVERIFY(writeBytes(file("zentaini.dat"), b));
    AuInit ini;
    for (int t = 0; t < 6; ++t)
        table(ini, t)->fill(7.0f);
    QCOMPARE(m_io.readIni(ini), 1);
    QCOMPARE(ini.hausSystem, qint16(3));
    QCOMPARE(ini.orbenRadix.at(0), 4.0f);
    QCOMPARE(ini.orbenRadix.at(99), 4.0f);
    QCOMPARE(ini.orbenRadix.at(100), 7.0f);
    QCOMPARE(ini.orbenSynastrieHaus.at(0), 7.0f);
    QCOMPARE(ini.orbenRadix.size(), 2023);
}

void TestLegacyIO::defaultOrbRows_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("tableIndex");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<float>("value");

    QTest::newRow("radix row starts at column 1")
        << QByteArray("[KONJUNKTION]\nSonne -1 6 -1\n") << 0 << QList<int>({2}) << 3.0f;
    QTest::newRow("transit row starts at column 0")
        << QByteArray("[T_KONJUNKTION]\nSonne -1 6 -1\n") << 2 << QList<int>({1}) << 3.0f;
    QTest::newRow("aspect and row place the entry") << QByteArray("[S_OPPOSITION]\nSo -1\nMo -1\nMe -1 -1 -1 5\n") << 4
                                                    << QList<int>({6 * BODY_PAIRS + 2 * BODY_COUNT + 3}) << 2.5f;
    QTest::newRow("header in lower case")
        << QByteArray("[quadrat]\nSonne 4\n") << 0 << QList<int>({3 * BODY_PAIRS + 1}) << 2.0f;
    QTest::newRow("row with only a label does not count")
        << QByteArray("[TRIGON]\nSonne\nMond 8\n") << 0 << QList<int>({4 * BODY_PAIRS + 1}) << 4.0f;
    QTest::newRow("comments and empty lines are skipped")
        << QByteArray("[SEXTIL]\n\n; Kommentar 1 2 3\n   \nSonne 8\n") << 0 << QList<int>({2 * BODY_PAIRS + 1}) << 4.0f;
    QTest::newRow("tabs and CR LF") << QByteArray("[SEXTIL]\r\nSonne\t\t8\r\n") << 0 << QList<int>({2 * BODY_PAIRS + 1})
                                    << 4.0f;
    QTest::newRow("a bracket line ends the section")
        << QByteArray("[SEXTIL]\nSonne 8\n[unbekannt]\nMond 8\n") << 0 << QList<int>({2 * BODY_PAIRS + 1}) << 4.0f;
    QTest::newRow("no number gives 0") << QByteArray("[HALBSEXTIL]\nSonne x\n") << 0 << QList<int>({BODY_PAIRS + 1})
                                       << 0.0f;
    QTest::newRow("row 18 is not read") << (QByteArray("[T_QUINCUNX]\n") + QByteArray("B -1\n").repeated(16) +
                                            "Vesta 7\nZuviel 7\n")
                                        << 2 << QList<int>({5 * BODY_PAIRS + 16 * BODY_COUNT}) << 3.5f;
    QTest::newRow("column 17 is house 1 only")
        << (QByteArray("[KONJUNKTION]\nSonne") + QByteArray(" -1").repeated(16) + " 3\n") << 1 << QList<int>({0})
        << 1.5f;
    QTest::newRow("columns 18 to 20 are houses 4, 7, 10")
        << (QByteArray("[T_QUADRAT]\nS -1\nMond") + QByteArray(" -1").repeated(18) + " 1 1 1\n") << 3
        << QList<int>(
               {3 * BODY_CUSPS + HOUSE_COUNT + 3, 3 * BODY_CUSPS + HOUSE_COUNT + 6, 3 * BODY_CUSPS + HOUSE_COUNT + 9})
        << 0.5f;
    QTest::newRow("column 21 sets the eight other houses and ends the row")
        << (QByteArray("[S_SEXTIL]\nSonne") + QByteArray(" -1").repeated(21) + " 2 9 9\n") << 5
        << QList<int>({2 * BODY_CUSPS + 1, 2 * BODY_CUSPS + 2, 2 * BODY_CUSPS + 4, 2 * BODY_CUSPS + 5,
                       2 * BODY_CUSPS + 7, 2 * BODY_CUSPS + 8, 2 * BODY_CUSPS + 10, 2 * BODY_CUSPS + 11})
        << 1.0f;
    QTest::newRow("header without a line feed") << QByteArray("[KONJUNKTION]") << 0 << QList<int>() << 0.0f;
    QTest::newRow("header in the middle of a line")
        << QByteArray("; siehe [TRIGON] unten\nSonne 2\n") << 0 << QList<int>({4 * BODY_PAIRS + 1}) << 1.0f;
}

void TestLegacyIO::defaultOrbRows()
{
    QFETCH(QByteArray, text);
    QFETCH(int, tableIndex);
    QFETCH(QList<int>, entries);
    QFETCH(float, value);
    QVERIFY(writeBytes(file("default.dat"), text));
    AuInit ini;
    for (int t = 0; t < 6; ++t)
        table(ini, t)->fill(99.0f); // replaced by the per-table defaults
    QCOMPARE(m_io.readDefaultOrben(ini), 1);
    const float defaults[6] = {2.5f, 0.2f, 0.8f, 0.15f, 2.0f, 0.15f};
    for (int t = 0; t < 6; ++t) {
        const QList<float> &tab = *table(ini, t);
        QCOMPARE(tab.size(), t % 2 == 0 ? 2023 : 1428);
        const QList<int> got = changed(tab, defaults[t]);
        QCOMPARE(got, t == tableIndex ? entries : QList<int>());
        for (int i : got)
            QCOMPARE(tab.at(i), value);
    }
}

void TestLegacyIO::defaultOrbsWithoutFile()
{
    AuInit ini;
    ini.orbenRadix = {1.0f};
    ini.orbenTransitHaus.clear();
    QCOMPARE(m_io.readDefaultOrben(ini), 1);
    const AuInit fresh;
    for (int t = 0; t < 6; ++t)
        QCOMPARE(*table(ini, t), *table(const_cast<AuInit &>(fresh), t));
}

void TestLegacyIO::colorConversion()
{
    const QColor c = m_io.legacyToColor(0x00ABCDEFu);
    QCOMPARE(c, QColor(0xEF, 0xCD, 0xAB));
    QCOMPARE(c.alpha(), 255);
    QCOMPARE(m_io.legacyToColor(0xFF010203u), QColor(3, 2, 1));
    QCOMPARE(m_io.colorToLegacy(QColor(0xEF, 0xCD, 0xAB)), 0x00ABCDEFu);
    QCOMPARE(m_io.colorToLegacy(QColor(0xEF, 0xCD, 0xAB, 0x10)), 0x00ABCDEFu);
}

void TestLegacyIO::readColorsFixture()
{
    QByteArray b(2856, ';');
    for (int i = 0; i < 56; ++i)
        le32(b, quint32(i) | (quint32(i + 100) << 8) | (quint32(i + 200) << 16) | 0x77000000u);
    QVERIFY(writeBytes(file("default.dat"), b.left(2856 + 4 * 50 + 2)));
    QColor first[28];
    QColor second[28];
    QCOMPARE(m_io.readColors(first, second), 1);
    QCOMPARE(first[0], QColor(0, 100, 200));
    QCOMPARE(first[27], QColor(27, 127, 227));
    QCOMPARE(second[0], QColor(28, 128, 228));
    QCOMPARE(second[21], QColor(49, 149, 249));
    // A value the file ends in, and those beyond the end: black.
    QCOMPARE(second[22], QColor(0, 0, 0));
    QCOMPARE(second[27], QColor(0, 0, 0));
}

void TestLegacyIO::readColorsWithoutFile()
{
    QColor screen[COLOR_SLOTS];
    QColor print[COLOR_SLOTS];
    for (QColor &c : screen)
        c = QColor(1, 2, 3);
    for (QColor &c : print)
        c = QColor(1, 2, 3);
    QCOMPARE(m_io.readColors(screen, print), 1);
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        QCOMPARE(screen[i], sColorDefault[i]);
        QCOMPARE(print[i], pColorDefault[i]);
    }
    // The settings' tables, even emptied ones, get all their slots back.
    AuInit ini;
    ini.bildschirmFarben.fill(QColor(1, 2, 3));
    ini.druckFarben.clear();
    QCOMPARE(m_io.readColors(ini), 1);
    QCOMPARE(ini.bildschirmFarben, QList<QColor>(sColorDefault, sColorDefault + COLOR_SLOTS));
    QCOMPARE(ini.druckFarben, QList<QColor>(pColorDefault, pColorDefault + COLOR_SLOTS));
}

void TestLegacyIO::writeColorsCreatesFile()
{
    QColor first[28];
    QColor second[28];
    for (int i = 0; i < 28; ++i) {
        first[i] = QColor(i, 2 * i, 3 * i);
        second[i] = QColor(255 - i, 0, i);
    }
    first[3] = QColor(0xEF, 0xCD, 0xAB);
    QCOMPARE(m_io.writeColors(first, second), 1);
    const QByteArray b = readBytes(file("default.dat"));
    QCOMPARE(b.size(), 3080);
    QCOMPARE(b.left(2856), QByteArray(2856, '\0'));
    QCOMPARE(b.mid(2856 + 12, 4), QByteArray("\xEF\xCD\xAB\x00", 4));
    QCOMPARE(b.mid(2968 + 4 * 27, 4), QByteArray("\xE4\x00\x1B\x00", 4));
    QColor a[28];
    QColor c[28];
    QCOMPARE(m_io.readColors(a, c), 1);
    for (int i = 0; i < 28; ++i) {
        QCOMPARE(a[i], first[i]);
        QCOMPARE(c[i], second[i]);
    }
}

void TestLegacyIO::settingsColorsRoundTrip()
{
    AuInit ini;
    ini.bildschirmFarben[3] = QColor(0xEF, 0xCD, 0xAB);
    ini.druckFarben[0] = QColor(1, 2, 3);
    // A short print table is completed with the built-in print colours.
    ini.druckFarben.resize(2);
    QCOMPARE(m_io.writeColors(ini), 1);
    const QByteArray b = readBytes(file("default.dat"));
    QCOMPARE(b.size(), 3080);
    QCOMPARE(b.mid(2856 + 12, 4), QByteArray("\xEF\xCD\xAB\x00", 4));
    QCOMPARE(b.mid(2968, 4), QByteArray("\x01\x02\x03\x00", 4));

    AuInit read;
    read.bildschirmFarben.clear();
    QCOMPARE(m_io.readColors(read), 1);
    QCOMPARE(read.bildschirmFarben.size(), COLOR_SLOTS);
    QCOMPARE(read.druckFarben.size(), COLOR_SLOTS);
    QCOMPARE(read.bildschirmFarben[3], QColor(0xEF, 0xCD, 0xAB));
    QCOMPARE(read.bildschirmFarben[0], sColorDefault[0]);
    QCOMPARE(read.druckFarben[0], QColor(1, 2, 3));
    QCOMPARE(read.druckFarben[1], pColorDefault[1]);
    QCOMPARE(read.druckFarben[27], pColorDefault[27]);
}

void TestLegacyIO::writeColorsKeepsEverythingElse()
{
    QByteArray text = "[KONJUNKTION]\nSonne 12\n";
    text.append(QByteArray(2856 - text.size(), ' '));
    QByteArray old = text;
    for (int i = 0; i < 56; ++i)
        le32(old, 0x00102030u);
    const QByteArray tail = "\n[T_SEXTIL]\nSonne 3\n";
    old += tail;
    QVERIFY(writeBytes(file("default.dat"), old));
    QCOMPARE(m_io.writeColors(sColorDefault, pColorDefault), 1);
    const QByteArray b = readBytes(file("default.dat"));
    QCOMPARE(b.size(), old.size());
    QCOMPARE(b.left(2856), text);
    QCOMPARE(b.mid(3080), tail);
    QCOMPARE(b.mid(2856, 4), QByteArray("\xC0\xC0\xC0\x00", 4));
    // The text on both sides still reads.
    AuInit ini;
    QCOMPARE(m_io.readDefaultOrben(ini), 1);
    QCOMPARE(ini.orbenRadix.at(1), 6.0f);
    QCOMPARE(ini.orbenTransit.at(2 * BODY_PAIRS), 1.5f);

    // A file shorter than the block's offset is padded with zeros.
    QVERIFY(writeBytes(file("default.dat"), "[SEXTIL]\nSonne 8\n"));
    QCOMPARE(m_io.writeColors(sColorDefault, pColorDefault), 1);
    const QByteArray padded = readBytes(file("default.dat"));
    QCOMPARE(padded.size(), 3080);
    QCOMPARE(padded.left(17), QByteArray("[SEXTIL]\nSonne 8\n"));
    QCOMPARE(padded.mid(17, 2856 - 17), QByteArray(2856 - 17, '\0'));
}

void TestLegacyIO::writeColorsGuardsText_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("written");

    const QByteArray text(2856, 'a');
    QByteArray zeroTops = text;
    for (int i = 0; i < 10; ++i)
        le32(zeroTops, 0x00FFFFFFu);

    QTest::newRow("text ends at byte 2856") << text << true;
    QTest::newRow("text ends one byte past") << text + "b" << false;
    QTest::newRow("text ends three bytes past") << text + "bcd" << false;
    QTest::newRow("text runs through the block") << QByteArray(4000, 'c') << false;
    QTest::newRow("text in the last block value") << text + QByteArray(220, '\0') + "dddd" << false;
    QTest::newRow("part of a block written before") << zeroTops << true;
    QTest::newRow("block with its top bytes zero") << text + QByteArray(224, '\0') + "tail" << true;
}

void TestLegacyIO::writeColorsGuardsText()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, written);
    QVERIFY(writeBytes(file("default.dat"), content));
    const int result = m_io.writeColors(sColorDefault, pColorDefault);
    const QByteArray after = readBytes(file("default.dat"));
    if (written) {
        QCOMPARE(result, 1);
        QCOMPARE(after.left(2856), content.left(2856));
        QCOMPARE(after.mid(3080), content.mid(3080));
        QCOMPARE(after.size(), qMax<qsizetype>(3080, content.size()));
    } else {
        QCOMPARE(result, -12);
        QCOMPARE(after, content);
        QVERIFY(m_io.getLastError().contains(file("default.dat")));
        QVERIFY(m_io.getLastError().contains(QStringLiteral("2856")));
    }
}

void TestLegacyIO::writeFailures()
{
    // A data directory below a regular file cannot be written by anyone.
    QVERIFY(writeBytes(file("blocker"), "x"));
    LegacyIO io;
    io.setDataPath(file("blocker"));
    const AuInit ini;
    QCOMPARE(io.writeIni(ini), -12);
    QVERIFY(io.getLastError().startsWith(
        QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(file("blocker") + "/zentaini.dat")));
    io.setError(QString());
    QCOMPARE(io.writeColors(sColorDefault, pColorDefault), -12);
    QVERIFY(io.getLastError().startsWith(
        QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(file("blocker") + "/default.dat")));
}

void TestLegacyIO::failedWritesKeepTheOldFiles()
{
    const QByteArray oldIni = iniFile(2, 0, 1, 0x1F, 0, [](int, int) { return 1.0f; });
    QVERIFY(writeBytes(file("zentaini.dat"), oldIni));
    const QByteArray oldDefault = QByteArray("[KONJUNKTION]\nSonne 12\n") + QByteArray(3000, ' ');
    QVERIFY(writeBytes(file("default.dat"), oldDefault.left(2856)));
    {
        FileSizeLimit diskFull(2000);
        QVERIFY(diskFull.ok());
        AuInit ini;
        QCOMPARE(m_io.writeIni(ini), -12);
        QCOMPARE(m_io.writeColors(sColorDefault, pColorDefault), -12);
    }
    QCOMPARE(readBytes(file("zentaini.dat")), oldIni);
    QCOMPARE(readBytes(file("default.dat")), oldDefault.left(2856));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"default.dat", "zentaini.dat"}));
}

namespace {

// The bundled orbs in degrees, as documented in the README: by aspect
// (0, 30, 60, 90, 120, 150, 180) and orb class (lights, Mercury to Mars,
// Jupiter and Saturn, Uranus to Pluto, node/Lilith/Chiron, asteroids).
const int ORB_CLASS[BODY_COUNT] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5};
const float RADIX[7][6] = {{10, 8, 7, 6, 4, 2}, {2, 2, 1.5, 1.5, 1, 1}, {6, 5, 4, 4, 2, 1.5}, {8, 7, 6, 5, 3, 2},
                           {8, 7, 6, 5, 3, 2},  {3, 2.5, 2, 2, 1, 1},   {10, 8, 7, 6, 4, 2}};
const float SYNASTRIE[7][6] = {{8, 6, 5, 4, 3, 1.5}, {1.5, 1.5, 1, 1, 0.75, 0.5}, {5, 4, 3, 3, 1.5, 1},
                               {6, 5, 4, 4, 2, 1.5}, {6, 5, 4, 4, 2, 1.5},        {2, 2, 1.5, 1.5, 0.75, 0.5},
                               {8, 6, 5, 4, 3, 1.5}};
// Transits: to natal Sun or Moon / to the other bodies; to the axes / to the other cusps.
const float TRANSIT[7][2] = {{1.5, 1}, {0.5, 0.5}, {1, 0.75}, {1.5, 1}, {1.5, 1}, {0.5, 0.5}, {1.5, 1}};
const float TRANSIT_HAUS[7][2] = {{0.75, 0.5}, {0.25, 0.25}, {0.5, 0.25}, {0.75, 0.5},
                                  {0.75, 0.5}, {0.25, 0.25}, {0.75, 0.5}};

bool isAxis(int house)
{
    return house % 3 == 0;
}

} // namespace

void TestLegacyIO::bundledDefaultOrbs()
{
    LegacyIO io;
    io.setDataPath(QStringLiteral(VELMORA_SOURCE_DIR "/data"));
    AuInit ini;
    QCOMPARE(io.readDefaultOrben(ini), 1);
    for (int a = 0; a < 7; ++a) {
        for (int b1 = 0; b1 < BODY_COUNT; ++b1) {
            const int c1 = ORB_CLASS[b1];
            for (int b2 = 0; b2 < BODY_COUNT; ++b2) {
                const int c2 = ORB_CLASS[b2];
                const int at = a * BODY_PAIRS + b1 * BODY_COUNT + b2;
                // Radix rows start at the Moon column; the Sun column keeps its default.
                const float radix = b2 == 0 ? 2.5f : qMax(RADIX[a][c1], RADIX[a][c2]);
                QCOMPARE(ini.orbenRadix.at(at), radix);
                QCOMPARE(ini.orbenTransit.at(at), TRANSIT[a][b2 <= 1 ? 0 : 1]);
                QCOMPARE(ini.orbenSynastrie.at(at), qMax(SYNASTRIE[a][c1], SYNASTRIE[a][c2]));
            }
            for (int h = 0; h < 12; ++h) {
                const int at = a * BODY_CUSPS + b1 * HOUSE_COUNT + h;
                const float share = isAxis(h) ? 0.5f : 0.25f;
                QCOMPARE(ini.orbenRadixHaus.at(at), RADIX[a][c1] * share);
                QCOMPARE(ini.orbenSynastrieHaus.at(at), SYNASTRIE[a][c1] * share);
                QCOMPARE(ini.orbenTransitHaus.at(at), TRANSIT_HAUS[a][isAxis(h) ? 0 : 1]);
            }
        }
    }
    // Spelled out: Sun-Moon conjunction 10, Saturn-Pluto square 6, a transit
    // conjunction to the natal Sun 1.5, Moon on the ascendant 5.
    QCOMPARE(ini.orbenRadix.at(0 * BODY_PAIRS + 0 * BODY_COUNT + 1), 10.0f);
    QCOMPARE(ini.orbenRadix.at(3 * BODY_PAIRS + 6 * BODY_COUNT + 9), 6.0f);
    QCOMPARE(ini.orbenTransit.at(0 * BODY_PAIRS + 9 * BODY_COUNT + 0), 1.5f);
    QCOMPARE(ini.orbenRadixHaus.at(0 * BODY_CUSPS + 1 * HOUSE_COUNT + 0), 5.0f);
}

void TestLegacyIO::bundledColors()
{
    LegacyIO io;
    io.setDataPath(QStringLiteral(VELMORA_SOURCE_DIR "/data"));
    QColor first[28];
    QColor second[28];
    QCOMPARE(io.readColors(first, second), 1);
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        QCOMPARE(first[i], sColorDefault[i]);
        QCOMPARE(second[i], pColorDefault[i]);
    }
    // The bundled file can take the colours back without losing its text.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/data/default.dat"), dir.filePath("default.dat")));
    QFile(dir.filePath("default.dat")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    io.setDataPath(dir.path());
    QCOMPARE(io.writeColors(first, second), 1);
    QCOMPARE(readBytes(dir.filePath("default.dat")), readBytes(QStringLiteral(VELMORA_SOURCE_DIR "/data/default.dat")));
}

QTEST_GUILESS_MAIN(TestLegacyIO)
#include "tst_legacyio.moc"
