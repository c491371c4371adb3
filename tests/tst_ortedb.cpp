#include "BirthTimeZone.h"
#include "OrteDB.h"
#include "PlaceCsv.h"
#include "PlaceNames.h"
#include "PlaceRanking.h"
#include "PlaceZones.h"
#include "SafeFile.h"

#include "LegacyBytes.h"

#include <QtTest>

#include <sys/stat.h>

using namespace zenta;
using namespace legacybytes;

namespace {

// Place records assembled byte by byte from the layout table (34-byte head,
// then the name), independently of the code under test.
constexpr int AUTO_LENGTH = 0x7FFFFFFF; // take the length of the name

struct PlaceBytes
{
    qint16 aktiv = 1;
    qint32 index = 0;
    QByteArray name;
    QByteArray land;
    float zone = 1.0f;
    double lat = 0.0;
    double lon = 0.0;
    int nameLength = AUTO_LENGTH;
};

QByteArray placeRecord(const PlaceBytes &p)
{
    QByteArray b;
    le16(b, p.aktiv);
    le32(b, quint32(p.index));
    le16(b, 34);
    le16(b, qint16(p.nameLength == AUTO_LENGTH ? p.name.size() : p.nameLength));
    QByteArray land = p.land.left(3);
    land.append(QByteArray(3 - land.size(), '\0'));
    b.append(land);
    b.append('\0');
    f32(b, p.zone);
    f64(b, p.lat);
    f64(b, p.lon);
    Q_ASSERT(b.size() == 34);
    b.append(p.name);
    return b;
}

QByteArray placeAt(const char *latin1Name, const char *land, double lat, double lon, qint16 aktiv = 1)
{
    PlaceBytes p;
    p.aktiv = aktiv;
    p.name = QByteArray(latin1Name);
    p.land = land;
    p.lat = lat;
    p.lon = lon;
    return placeRecord(p);
}

QByteArray place(const char *latin1Name, qint16 aktiv = 1, qint32 index = 0)
{
    PlaceBytes p;
    p.aktiv = aktiv;
    p.index = index;
    p.name = QByteArray(latin1Name);
    p.land = "DE";
    return placeRecord(p);
}

QStringList namesOf(const QList<Orte> &places)
{
    QStringList names;
    for (const Orte &o : places)
        names << o.name;
    return names;
}

} // namespace

class TestOrteDB : public QObject
{
    Q_OBJECT

private slots:
    void loadSkipsRemovedAndNumbersByPosition();
    void brokenRecordEndsTheFile_data();
    void brokenRecordEndsTheFile();
    void namesAreTrimmed();
    void loadAllReadsThreeFilesInOrder();
    void loadAllWithOnlyEuropa();
    void loadOfMissingFileFails();
    void saveWritesTheLayout();
    void roundTrip();
    void namesAreHeldWithinTheReaderLimits_data();
    void namesAreHeldWithinTheReaderLimits();
    void removedPlaceIsSavedInactive();
    void searchSortsByNameWithoutInhabitants();
    void foldedForms_data();
    void foldedForms();
    void searchRanks_data();
    void searchRanks();
    void nameIndexMatchesByCoordinatesAndName();
    void bundledSearchFindsTheCityMeant_data();
    void bundledSearchFindsTheCityMeant();
    void searchEdgeCases();
    void getByNameAndIndex();
    void updateAndRemoveCheckTheIndex();
    void saveFailures();
    void failedSaveKeepsTheOldFile();
    void destructorDoesNotSave();
    void csvImport();
    void csvImportRejectsFile_data();
    void csvImportRejectsFile();
    void transliteration_data();
    void transliteration();
    void bundledPlaceFiles();
    void companionMatchesPlacesNotPositions();
    void unreadableCompanionIsAnError_data();
    void unreadableCompanionIsAnError();
    void placesAtOneSpotAreToldByName();
    void nearestZonePrefersTheSameCountry();
    void companionIsWrittenWithThePlaceFile();
    void csvImportReadsZoneIds();
    void everyBundledPlaceHasAKnownZone();
    void twoProgramsOnOnePlaceFile();
};

void TestOrteDB::loadSkipsRemovedAndNumbersByPosition()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    PlaceBytes a;
    a.index = 7;
    a.name = "Basel";
    a.land = "CH";
    a.zone = 1.0f;
    a.lat = 47.5584;
    a.lon = 7.5733;
    PlaceBytes c;
    c.index = 9;
    c.name = "Lima";
    c.land = "PE";
    c.zone = -5.0f;
    c.lat = -12.0432;
    c.lon = -77.0282;
    QVERIFY(writeBytes(path, placeRecord(a) + place("Weg", 0, 8) + placeRecord(c)));

    OrteDB db;
    QCOMPARE(db.load(path), 2);
    QVERIFY(db.isLoaded());
    QVERIFY(!db.isModified());
    QCOMPARE(db.getFilePath(), path);
    const Orte basel = db.getByIndex(0);
    QCOMPARE(basel.index, 0);
    QVERIFY(basel.aktiv);
    QCOMPARE(basel.name, QStringLiteral("Basel"));
    QCOMPARE(basel.land, QStringLiteral("CH"));
    QCOMPARE(basel.zeitzone, 1.0f);
    QCOMPARE(basel.breite, 47.5584);
    QCOMPARE(basel.laenge, 7.5733);
    const Orte lima = db.getByIndex(1);
    QCOMPARE(lima.index, 1);
    QCOMPARE(lima.name, QStringLiteral("Lima"));
    QCOMPARE(lima.zeitzone, -5.0f);
    QCOMPARE(lima.breite, -12.0432);
    QCOMPARE(lima.laenge, -77.0282);
}

void TestOrteDB::brokenRecordEndsTheFile_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<int>("expected");

    PlaceBytes zero;
    zero.name = "Ort";
    zero.nameLength = 0;
    PlaceBytes tooLong;
    tooLong.name = QByteArray(256, 'x');
    PlaceBytes negative;
    negative.name = "Ort";
    negative.nameLength = -3;
    PlaceBytes longest;
    longest.name = QByteArray(255, 'y');

    // The broken piece sits between "Erster" and "Letzter".
    QTest::newRow("name length 0 ends the file") << placeRecord(zero) << 1;
    QTest::newRow("name length 256 ends the file") << placeRecord(tooLong) << 1;
    QTest::newRow("negative name length ends the file") << placeRecord(negative) << 1;
    QTest::newRow("name length 255 is a record") << placeRecord(longest) << 3;
    QTest::newRow("head cut short") << place("Mitte").left(20) << 1;
    QTest::newRow("name cut short") << place("Mitte").left(36) << 1;
}

void TestOrteDB::brokenRecordEndsTheFile()
{
    QFETCH(QByteArray, broken);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    // A cut record is only "cut" at the end of the file.
    const bool cut = broken.size() < 34 || broken.size() == 36;
    QVERIFY(writeBytes(path, place("Erster") + broken + (cut ? QByteArray() : place("Letzter"))));
    OrteDB db;
    QCOMPARE(db.load(path), cut ? 1 : expected);
    QCOMPARE(db.getByIndex(0).name, QStringLiteral("Erster"));
    QVERIFY(db.isLoaded());
}

void TestOrteDB::namesAreTrimmed()
{
    QTemporaryDir dir;
    QVERIFY(
        writeBytes(dir.filePath(QStringLiteral("zentaorg.dat")), place("  Bern \t") + place("   ") + place("Chur")));
    OrteDB db;
    QCOMPARE(db.load(dir.filePath(QStringLiteral("zentaorg.dat"))), 3);
    QCOMPARE(namesOf({db.getByIndex(0), db.getByIndex(1), db.getByIndex(2)}),
             QStringList({QStringLiteral("Bern"), QString(), QStringLiteral("Chur")}));
    // loadAll passes over the nameless place.
    QCOMPARE(db.loadAll(dir.path()), 2);
    QCOMPARE(db.getByIndex(1).name, QStringLiteral("Chur"));
    QCOMPARE(db.getByIndex(1).index, 1);
}

void TestOrteDB::loadAllReadsThreeFilesInOrder()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("europa.dat")), place("Eins") + place("Zwei")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentager.dat")), place("Drei") + place("Zwei")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentaorg.dat")), place("Vier")));
    OrteDB db;
    QCOMPARE(db.loadAll(dir.path()), 5);
    QStringList names;
    for (int i = 0; i < db.count(); ++i) {
        QCOMPARE(db.getByIndex(i).index, i);
        names << db.getByIndex(i).name;
    }
    // zentaorg, zentager, europa; duplicates are kept once per file.
    QCOMPARE(names, QStringList({"Vier", "Drei", "Zwei", "Eins", "Zwei"}));
    QVERIFY(db.isLoaded());

    QTemporaryDir empty;
    QCOMPARE(db.loadAll(empty.path()), 0);
    QVERIFY(!db.isLoaded());
    QCOMPARE(db.count(), 0);
}

void TestOrteDB::loadAllWithOnlyEuropa()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("europa.dat")), place("Graz") + place("Linz")));
    OrteDB db;
    QCOMPARE(db.loadAll(dir.path()), 2);
    QCOMPARE(db.getFilePath(), dir.path() + QStringLiteral("/zentaorg.dat"));
}

void TestOrteDB::loadOfMissingFileFails()
{
    QTemporaryDir dir;
    OrteDB db;
    db.add(Orte());
    const QString path = dir.filePath(QStringLiteral("fehlt.dat"));
    QCOMPARE(db.load(path), -1);
    QCOMPARE(db.getLastError(), QStringLiteral("Kann Datei nicht öffnen: %1").arg(path));
    QCOMPARE(db.count(), 0);
    QVERIFY(!db.isLoaded());
    QVERIFY(!db.isModified());
}

void TestOrteDB::saveWritesTheLayout()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    OrteDB db;
    Orte zh;
    zh.name = QStringLiteral("Zürich");
    zh.land = QStringLiteral("CH");
    zh.zeitzone = 1.0f;
    zh.breite = 47.36667;
    zh.laenge = 8.55;
    db.add(zh);
    Orte four;
    four.name = QStringLiteral("Vierland");
    four.land = QStringLiteral("ABCD");
    four.zeitzone = -3.5f;
    db.add(four);
    QVERIFY(db.save(path));

    const QByteArray bytes = readBytes(path);
    PlaceBytes e1;
    e1.index = 0;
    e1.name = "Z\xFCrich";
    e1.land = "CH";
    e1.zone = 1.0f;
    e1.lat = 47.36667;
    e1.lon = 8.55;
    PlaceBytes e2;
    e2.index = 1;
    e2.name = "Vierland";
    e2.land = "ABC";
    e2.zone = -3.5f;
    QCOMPARE(bytes, placeRecord(e1) + placeRecord(e2));
    // Spelled out: country CH is 43 48 00 and byte 13 is 00.
    QCOMPARE(bytes.mid(10, 4), QByteArray("\x43\x48\x00\x00", 4));
    QCOMPARE(bytes.mid(6, 2), QByteArray("\x22\x00", 2));
}

void TestOrteDB::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    OrteDB db;
    const struct
    {
        const char *name;
        const char *land;
        float zone;
        double lat;
        double lon;
    } rows[] = {{"München", "DE", 1.0f, 48.13743, 11.57549},
                {"São Paulo", "BR", -3.0f, -23.5475, -46.63611},
                {"Kathmandu", "NP", 5.75f, 27.70169, 85.3206},
                {"Ærøskøbing", "DK", 1.0f, 54.88803, 10.41117}};
    for (const auto &r : rows) {
        Orte o;
        o.name = QString::fromUtf8(r.name);
        o.land = QString::fromUtf8(r.land);
        o.zeitzone = r.zone;
        o.breite = r.lat;
        o.laenge = r.lon;
        db.add(o);
    }
    QVERIFY(db.isModified());
    QVERIFY(db.save(path));
    QVERIFY(!db.isModified());

    OrteDB back;
    QCOMPARE(back.load(path), 4);
    for (int i = 0; i < 4; ++i) {
        const Orte a = db.getByIndex(i);
        const Orte b = back.getByIndex(i);
        QCOMPARE(b.name, QString::fromUtf8(rows[i].name));
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.land, a.land);
        QCOMPARE(b.zeitzone, a.zeitzone);
        QCOMPARE(b.breite, a.breite);
        QCOMPARE(b.laenge, a.laenge);
        QCOMPARE(b.index, i);
        QVERIFY(b.aktiv);
    }
}

void TestOrteDB::namesAreHeldWithinTheReaderLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");

    QTest::newRow("empty name is stored as one blank") << QString() << QString();
    QTest::newRow("blank name") << QStringLiteral("   ") << QString();
    QTest::newRow("surrounding blanks are dropped") << QStringLiteral("  Chur ") << QStringLiteral("Chur");
    QTest::newRow("255 bytes stay") << QString(255, u'a') << QString(255, u'a');
    QTest::newRow("256 bytes are cut to 255") << QString(256, u'b') << QString(255, u'b');
    QTest::newRow("cut that ends in a blank") << (QString(254, u'c') + QStringLiteral(" dd")) << QString(254, u'c');
    QTest::newRow("characters outside Latin-1 become ?") << QStringLiteral("Łódź") << QStringLiteral("?ód?");
}

// Whatever a name holds, save writes something the reader takes back, and the
// places after it are not lost.
void TestOrteDB::namesAreHeldWithinTheReaderLimits()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    OrteDB db;
    Orte o;
    o.name = name;
    o.land = QStringLiteral("PL");
    db.add(o);
    Orte after;
    after.name = QStringLiteral("Danach");
    db.add(after);
    QVERIFY(db.save(path));
    // Memory now shows what the next start will show.
    QCOMPARE(db.getByIndex(0).name, stored);

    OrteDB back;
    QCOMPARE(back.load(path), 2);
    QCOMPARE(back.getByIndex(0).name, stored);
    QCOMPARE(back.getByIndex(1).name, QStringLiteral("Danach"));
}

void TestOrteDB::removedPlaceIsSavedInactive()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    QVERIFY(writeBytes(path, place("Aarau") + place("Baden") + place("Chur")));
    OrteDB db;
    QCOMPARE(db.load(path), 3);
    QVERIFY(db.remove(1));
    QVERIFY(db.isModified());
    QVERIFY(db.save());
    const QByteArray bytes = readBytes(path);
    const int second = 34 + 5;
    QCOMPARE(bytes.mid(second, 2), QByteArray("\x00\x00", 2));
    QCOMPARE(bytes.mid(second + 2, 4), QByteArray("\x01\x00\x00\x00", 4));
    QCOMPARE(bytes.mid(second + 34, 5), QByteArray("Baden"));

    OrteDB back;
    QCOMPARE(back.load(path), 2);
    QCOMPARE(namesOf({back.getByIndex(0), back.getByIndex(1)}), QStringList({"Aarau", "Chur"}));
    QCOMPARE(back.getByIndex(1).index, 1);
}

void TestOrteDB::searchSortsByNameWithoutInhabitants()
{
    // Without a name index every place counts 0 inhabitants: the hits come
    // alphabetically, from all places, not only the first ones of the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    QVERIFY(writeBytes(path, place("Z\xFCrich") + place("M\xFCnchen") + place("Mainz")));
    OrteDB db;
    QCOMPARE(db.load(path), 3);
    QCOMPARE(namesOf(db.search(QStringLiteral("m"), 1)), QStringList({"Mainz"}));
    QCOMPARE(namesOf(db.search(QStringLiteral("m"), 10)), QStringList({"Mainz", QStringLiteral("München")}));
    QCOMPARE(namesOf(db.search(QStringLiteral("MÜN"), 10)), QStringList({QStringLiteral("München")}));
    // Umlauts sort after z.
    Orte mz;
    mz.name = QStringLiteral("Mzab");
    db.add(mz);
    QCOMPARE(namesOf(db.search(QStringLiteral("m"), 10)), QStringList({"Mainz", "Mzab", QStringLiteral("München")}));
    // Removed places are still found.
    QVERIFY(db.remove(2));
    QCOMPARE(db.search(QStringLiteral("mai"), 10).size(), 1);
}

void TestOrteDB::foldedForms_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("umlaut: base letter and German spelling")
        << QStringLiteral("München") << QStringList{"munchen", "muenchen"};
    QTest::newRow("capital umlaut") << QStringLiteral("Überlingen") << QStringList{"uberlingen", "ueberlingen"};
    QTest::newRow("sharp s") << QStringLiteral("Gießen") << QStringList{"giessen"};
    QTest::newRow("accents of other languages") << QStringLiteral("Łódź") << QStringList{"lodz"};
    QTest::newRow("stacked accents") << QStringLiteral("Hội An") << QStringList{"hoi an"};
    QTest::newRow("hyphen and blanks as one blank")
        << QStringLiteral("  Mexiko-Stadt  ") << QStringList{"mexiko stadt"};
    QTest::newRow("Danish o") << QStringLiteral("Ærøskøbing") << QStringList{"aeroskobing"};
    QTest::newRow("blank name") << QStringLiteral("   ") << QStringList{};
}

void TestOrteDB::foldedForms()
{
    QFETCH(QString, name);
    QFETCH(QStringList, keys);
    QCOMPARE(PlaceRanking::keys(name), keys);
}

namespace {

// A place file with a name index beside it, as the bundled data has them:
// small figures and names of the real places, enough to show each rule.
void writeRankedPlaces(const QString &dir)
{
    QVERIFY(writeBytes(
        dir + QStringLiteral("/orte.dat"),
        placeAt("M\xFCnchberg", "DE", 50.19, 11.79) + placeAt("M\xFCnster", "DE", 51.96, 7.63) +
            placeAt("M\xFCnchen", "DE", 48.13743, 11.57549) + placeAt("Frankfurt (Oder)", "DE", 52.34714, 14.55062) +
            placeAt("Frankfurt am Main", "DE", 50.11552, 8.68417) + placeAt("Romainville", "FR", 48.88, 2.43) +
            placeAt("Rom", "IT", 41.89474, 12.4839) + placeAt("Rom", "DE", 53.44472, 11.94866) +
            placeAt("Monaco", "MC", 43.73, 7.42) + placeAt("Neuer Ort", "DE", 50.0, 10.0)));
    QFile index(dir + QLatin1Char('/') + QLatin1String(PlaceNames::FileName));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("# comment\n"
                "DE\t50.19000\t11.79000\t10000\n"
                "DE\t51.96000\t7.63000\t300000\n"
                "DE\t48.13743\t11.57549\t1260391\t\tMunich|Monaco di Baviera\n"
                "DE\t52.34714\t14.55062\t51691\t\tFrankfurt|Frankfurt an der Oder\n"
                "DE\t50.11552\t8.68417\t650000\t\tFrankfurt|Francfort\n"
                "FR\t48.88000\t2.43000\t26000\n"
                "IT\t41.89474\t12.48390\t2563241\t\tRome|Roma\n"
                "DE\t53.44472\t11.94866\t571\n"
                "MC\t43.73000\t7.42000\t32965\n");
}

} // namespace

void TestOrteDB::searchRanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("firstMatch");
    const int exact = int(PlaceRanking::Match::Exact);
    const int prefix = int(PlaceRanking::Match::NamePrefix);
    const int other = int(PlaceRanking::Match::OtherNamePrefix);
    QTest::newRow("prefix: the largest first")
        << QStringLiteral("Mün") << QStringList{"München", "Münster", "Münchberg"} << prefix;
    QTest::newRow("other name exact for both: the larger")
        << QStringLiteral("Frankfurt") << QStringList{"Frankfurt am Main", "Frankfurt (Oder)"} << exact;
    QTest::newRow("German spelling without umlaut") << QStringLiteral("Muenchen") << QStringList{"München"} << exact;
    QTest::newRow("no accents typed") << QStringLiteral("munchen") << QStringList{"München"} << exact;
    QTest::newRow("other name") << QStringLiteral("MUNICH") << QStringList{"München"} << exact;
    QTest::newRow("exact other name before a longer name")
        << QStringLiteral("Roma") << QStringList{"Rom", "Romainville"} << exact;
    QTest::newRow("same name: the larger")
        << QStringLiteral("Rom") << QStringList{"Rom", "Rom", "Romainville"} << exact;
    QTest::newRow("own name before other names, though smaller")
        << QStringLiteral("Monac") << QStringList{"Monaco", "München"} << prefix;
    QTest::newRow("only by the beginning of another name")
        << QStringLiteral("Munic") << QStringList{"München"} << other;
    QTest::newRow("a place without figures comes last") << QStringLiteral("N") << QStringList{"Neuer Ort"} << prefix;
    QTest::newRow("nothing") << QStringLiteral("Atlantis") << QStringList{} << -1;
}

void TestOrteDB::searchRanks()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    QFETCH(int, firstMatch);
    QTemporaryDir dir;
    writeRankedPlaces(dir.path());
    OrteDB db;
    QCOMPARE(db.load(dir.filePath(QStringLiteral("orte.dat"))), 10);
    const QList<OrteDB::Hit> hits = db.find(typed, 100);
    QStringList found;
    for (const OrteDB::Hit &hit : hits)
        found << hit.place.name;
    QCOMPARE(found, names);
    QCOMPARE(hits.isEmpty() ? -1 : int(hits.first().match), firstMatch);
    // The dialog's list and --at both take the first hit of the same order.
    if (!hits.isEmpty())
        QCOMPARE(db.find(typed, 1).first().place.name, names.first());
    QCOMPARE(namesOf(db.search(typed, 100)), names);
}

void TestOrteDB::nameIndexMatchesByCoordinatesAndName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    // Two places at one spot, a renamed place and a place the index lacks.
    QVERIFY(writeBytes(path, placeAt("Stadt", "DE", 50.0, 10.0) + placeAt("Stadtteil", "DE", 50.0, 10.0) +
                                 placeAt("Umbenannt", "CH", 47.0, 8.0) + placeAt("Eigen", "AT", 47.5, 13.0)));
    QFile index(dir.filePath(QLatin1String(PlaceNames::FileName)));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("DE\t50.00000\t10.00000\t90000\tStadt\tCity\n"
                "DE\t50.00000\t10.00000\t5000\tstadtteil\n"
                "CH\t47.00000\t8.00000\t20000\t\tAlter Name\n"
                "CH\tkaputt\t8.00000\t1\n"
                "AT\t47.50000\t13.00000\t-5\n");
    index.close();
    OrteDB db;
    QCOMPARE(db.load(path), 4);
    QCOMPARE(db.getByIndex(0).einwohner, 90000);
    QCOMPARE(db.getByIndex(0).weitereNamen, QStringList{"City"});
    QCOMPARE(db.getByIndex(1).einwohner, 5000);
    QVERIFY(db.getByIndex(1).weitereNamen.isEmpty());
    QCOMPARE(db.getByIndex(2).einwohner, 20000);
    QCOMPARE(namesOf(db.search(QStringLiteral("alter"), 10)), QStringList{"Umbenannt"});
    // A line with a negative count is skipped: the place has no figures.
    QCOMPARE(db.getByIndex(3).einwohner, 0);

    // Saving keeps the figures of the places in memory and leaves the index.
    QVERIFY(db.save());
    QCOMPARE(db.getByIndex(0).einwohner, 90000);
    QCOMPARE(namesOf(db.search(QStringLiteral("city"), 10)), QStringList{"Stadt"});
    QFile again(dir.filePath(QLatin1String(PlaceNames::FileName)));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll().startsWith("DE\t50.00000\t10.00000\t90000\tStadt\tCity\n"));
}

void TestOrteDB::bundledSearchFindsTheCityMeant_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("land");
    QTest::addColumn<bool>("exact");
    QTest::newRow("Mün") << QStringLiteral("Mün") << QStringLiteral("München") << QStringLiteral("DE") << false;
    QTest::newRow("Frankfurt") << QStringLiteral("Frankfurt") << QStringLiteral("Frankfurt am Main")
                               << QStringLiteral("DE") << true;
    QTest::newRow("Muenchen") << QStringLiteral("Muenchen") << QStringLiteral("München") << QStringLiteral("DE")
                              << true;
    QTest::newRow("Munchen") << QStringLiteral("Munchen") << QStringLiteral("München") << QStringLiteral("DE") << true;
    QTest::newRow("Munich") << QStringLiteral("Munich") << QStringLiteral("München") << QStringLiteral("DE") << true;
    QTest::newRow("Roma") << QStringLiteral("Roma") << QStringLiteral("Rom") << QStringLiteral("IT") << true;
    QTest::newRow("Tokyo") << QStringLiteral("Tokyo") << QStringLiteral("Tokio") << QStringLiteral("JP") << true;
    QTest::newRow("Moscow") << QStringLiteral("Moscow") << QStringLiteral("Moskau") << QStringLiteral("RU") << true;
    QTest::newRow("Zuerich") << QStringLiteral("Zuerich") << QStringLiteral("Zürich") << QStringLiteral("CH") << true;
    QTest::newRow("Wien before Wiener Neustadt")
        << QStringLiteral("Wien") << QStringLiteral("Wien") << QStringLiteral("AT") << true;
    QTest::newRow("Berl") << QStringLiteral("Berl") << QStringLiteral("Berlin") << QStringLiteral("DE") << false;
}

// The bundled place files with their name index, searched as the program
// does: the window's list (zentager.dat alone) and velmora-cli (all three).
void TestOrteDB::bundledSearchFindsTheCityMeant()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, land);
    QFETCH(bool, exact);
    // Read once for all rows.
    static const QString data = QStringLiteral(VELMORA_SOURCE_DIR "/data");
    static OrteDB ger;
    static OrteDB all;
    if (!ger.isLoaded()) {
        QVERIFY(ger.load(data + QStringLiteral("/zentager.dat")) > 10000);
        QVERIFY(all.loadAll(data) > 30000);
    }
    for (const OrteDB *db : {&ger, &all}) {
        const QList<OrteDB::Hit> hits = db->find(typed, 100);
        QVERIFY(!hits.isEmpty());
        QCOMPARE(hits.first().place.name, name);
        QCOMPARE(hits.first().place.land, land);
        QCOMPARE(hits.first().match == PlaceRanking::Match::Exact, exact);
    }
}

void TestOrteDB::searchEdgeCases()
{
    OrteDB db;
    Orte o;
    o.name = QStringLiteral("Bonn");
    db.add(o);
    // Added but never loaded: nothing to search.
    QVERIFY(db.search(QStringLiteral("b"), 10).isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    QVERIFY(writeBytes(path, place("Bonn")));
    QCOMPARE(db.load(path), 1);
    QVERIFY(db.search(QString(), 10).isEmpty());
    QCOMPARE(db.search(QStringLiteral("bo"), 10).size(), 1);
    QVERIFY(db.search(QStringLiteral("onn"), 10).isEmpty());
}

void TestOrteDB::getByNameAndIndex()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    QVERIFY(writeBytes(path, place("Berlin") + place("Bremen")));
    OrteDB db;
    QCOMPARE(db.load(path), 2);
    const Orte b = db.getByName(QStringLiteral("berlin"));
    QVERIFY(b.aktiv);
    QCOMPARE(b.name, QStringLiteral("Berlin"));
    QVERIFY(!db.getByName(QStringLiteral("Bern")).aktiv);
    QVERIFY(!db.getByIndex(2).aktiv);
    QVERIFY(!db.getByIndex(-1).aktiv);
    QVERIFY(db.getByIndex(-1).name.isEmpty());
}

void TestOrteDB::updateAndRemoveCheckTheIndex()
{
    OrteDB db;
    Orte o;
    o.name = QStringLiteral("Alt");
    QCOMPARE(db.add(o), 0);
    QCOMPARE(db.add(o), 1);
    Orte n;
    n.name = QStringLiteral("Neu");
    n.index = 55;
    n.aktiv = false;
    QVERIFY(!db.update(2, n));
    QVERIFY(!db.update(-1, n));
    QVERIFY(!db.remove(2));
    QVERIFY(db.update(1, n));
    QCOMPARE(db.getByIndex(1).name, QStringLiteral("Neu"));
    QCOMPARE(db.getByIndex(1).index, 1);
    QVERIFY(!db.getByIndex(1).aktiv);
    QCOMPARE(db.getByName(QStringLiteral("neu")).index, 1);
}

void TestOrteDB::saveFailures()
{
    OrteDB db;
    Orte o;
    o.name = QStringLiteral("Ort");
    db.add(o);
    QVERIFY(!db.save());
    QCOMPARE(db.getLastError(), QStringLiteral("Kein Dateipfad angegeben"));
    QVERIFY(db.isModified());

    // A path below a regular file cannot be written by anyone.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("datei"));
    QVERIFY(writeBytes(blocker, "x"));
    const QString path = blocker + QStringLiteral("/orte.dat");
    QVERIFY(!db.save(path));
    QVERIFY(db.getLastError().startsWith(QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(path)));
    QVERIFY(db.isModified());
    QCOMPARE(db.count(), 1);
}

void TestOrteDB::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    const QByteArray old = place("Aarau") + place("Baden");
    QVERIFY(writeBytes(path, old));
    OrteDB db;
    QCOMPARE(db.load(path), 2);
    for (int i = 0; i < 200; ++i) {
        Orte o;
        o.name = QStringLiteral("Neuer Ort %1").arg(i);
        db.add(o);
    }
    {
        FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.ok());
        QVERIFY(!db.save());
    }
    QVERIFY(db.getLastError().startsWith(QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(path)));
    QVERIFY(db.isModified());
    QCOMPARE(readBytes(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("zentager.dat")}));
    // Once there is room again the save goes through.
    QVERIFY(db.save());
    OrteDB back;
    QCOMPARE(back.load(path), 202);
}

// The program saves at explicit points and reports failures there; the
// destructor of the process-wide instance runs after main() has returned,
// where nobody sees an error, so it writes nothing.
void TestOrteDB::destructorDoesNotSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    const QByteArray old = place("Aarau");
    QVERIFY(writeBytes(path, old));
    {
        OrteDB db;
        QCOMPARE(db.load(path), 1);
        Orte o;
        o.name = QStringLiteral("Baden");
        db.add(o);
        QVERIFY(db.isModified());
    }
    QCOMPARE(readBytes(path), old);
}

void TestOrteDB::csvImport()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("orte.csv"));
    const QByteArray text = "\xEF\xBB\xBFname,country,latitude,longitude,zone\r\n"
                            "M\xC3\xBCnchen,DE,48.13743,11.57549,1\r\n"
                            "\"Frankfurt, am Main\",DE,50.11552,8.68417,1\n"
                            "\"Say \"\"Hi\"\"\",US,40.0,-75.0,-5\n"
                            "\xC5\x81\xC3\xB3\x64\xC5\xBA,PL,51.75,19.46667,1\n"
                            "\xE5\x8C\x97\xE4\xBA\xAC,CN,39.9075,116.39723,8\n"
                            "Kaputt,DE,abc,11,1\n"
                            "Zu weit,DE,91,11,1\n"
                            "Zu wenig,DE,48\n"
                            ",DE,48,11,1\n"
                            "Kathmandu,NP,27.70169,85.3206,5.75\n";
    QVERIFY(writeBytes(csv, text));
    OrteDB db;
    QString error;
    int skipped = -1;
    QCOMPARE(importPlacesCsv(csv, db, &error, &skipped), 5);
    QCOMPARE(skipped, 5);
    QVERIFY(error.isEmpty());
    QCOMPARE(namesOf({db.getByIndex(0), db.getByIndex(1), db.getByIndex(2), db.getByIndex(3), db.getByIndex(4)}),
             QStringList(
                 {QStringLiteral("München"), "Frankfurt, am Main", "Say \"Hi\"", QStringLiteral("Lódz"), "Kathmandu"}));
    const Orte m = db.getByIndex(0);
    QCOMPARE(m.land, QStringLiteral("DE"));
    QCOMPARE(m.breite, 48.13743);
    QCOMPARE(m.laenge, 11.57549);
    QCOMPARE(m.zeitzone, 1.0f);
    QCOMPARE(db.getByIndex(2).zeitzone, -5.0f);
    QCOMPARE(db.getByIndex(4).zeitzone, 5.75f);
    QVERIFY(db.isModified());

    // Imported places survive the legacy file unchanged.
    const QString path = dir.filePath(QStringLiteral("neu.dat"));
    QVERIFY(db.save(path));
    OrteDB back;
    QCOMPARE(back.load(path), 5);
    QCOMPARE(back.getByIndex(3).name, QStringLiteral("Lódz"));
    QCOMPARE(back.getByIndex(1).name, QStringLiteral("Frankfurt, am Main"));
}

void TestOrteDB::csvImportRejectsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");

    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("wrong header") << QByteArray("name;country;latitude;longitude;zone\nA;DE;1;2;1\n") << true;
    QTest::newRow("missing column") << QByteArray("name,country,latitude,longitude\nA,DE,1,2\n") << true;
}

void TestOrteDB::csvImportRejectsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("orte.csv"));
    if (exists)
        QVERIFY(writeBytes(csv, content));
    OrteDB db;
    QString error;
    QCOMPARE(importPlacesCsv(csv, db, &error, nullptr), -1);
    QVERIFY(error.contains(csv));
    QCOMPARE(db.count(), 0);
}

void TestOrteDB::transliteration_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Latin-1 stays") << QStringLiteral("Zürich") << QStringLiteral("Zürich");
    QTest::newRow("stroke letter, ó is Latin-1") << QStringLiteral("Łódź") << QStringLiteral("Lódz");
    QTest::newRow("double acute") << QStringLiteral("Hődmezővásárhely") << QStringLiteral("Hodmezovásárhely");
    QTest::newRow("comma below") << QStringLiteral("Târgu Mureș") << QStringLiteral("Târgu Mures");
    QTest::newRow("dotless i") << QStringLiteral("Diyarbakır") << QStringLiteral("Diyarbakir");
    QTest::newRow("ligature") << QStringLiteral("Œuilly") << QStringLiteral("Oeuilly");
    QTest::newRow("okina") << QStringLiteral("Hawaiʻi") << QStringLiteral("Hawai'i");
    QTest::newRow("stacked marks") << QStringLiteral("Hà Nội") << QStringLiteral("Hà Noi");
    QTest::newRow("no Latin form") << QStringLiteral("北京") << QString();
    QTest::newRow("partly Cyrillic") << QStringLiteral("Kiew Київ") << QString();
}

void TestOrteDB::transliteration()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString out = latin1PlaceName(name);
    QCOMPARE(out, expected);
    QVERIFY(!out.toLatin1().contains('?'));
}

// The bundled place files: built from the committed CSV files, readable to the
// end, and holding what a German-speaking user expects.
void TestOrteDB::bundledPlaceFiles()
{
    const QString data = QStringLiteral(VELMORA_SOURCE_DIR "/data");
    for (const char *name : {"zentager", "europa", "zentaorg"}) {
        const QString dat = data + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".dat");
        const QString csv = data + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".csv");
        OrteDB fromFile;
        const int n = fromFile.load(dat);
        QVERIFY2(n > 1000, qPrintable(dat));
        // The whole file is read: its size is exactly the records loaded.
        qint64 bytes = 0;
        for (int i = 0; i < n; ++i)
            bytes += 34 + fromFile.getByIndex(i).name.toLatin1().size();
        QCOMPARE(bytes, QFileInfo(dat).size());

        OrteDB fromCsv;
        int skipped = -1;
        QString error;
        QCOMPARE(importPlacesCsv(csv, fromCsv, &error, &skipped), n);
        QCOMPARE(skipped, 0);
        for (int i : {0, n / 2, n - 1}) {
            const Orte a = fromFile.getByIndex(i);
            const Orte b = fromCsv.getByIndex(i);
            QCOMPARE(a.name, b.name);
            QCOMPARE(a.land, b.land);
            QCOMPARE(a.zeitzone, b.zeitzone);
            QCOMPARE(a.breite, b.breite);
            QCOMPARE(a.laenge, b.laenge);
        }
        for (int i = 0; i < n; ++i)
            QVERIFY2(!fromFile.getByIndex(i).name.contains(QLatin1Char('?')), qPrintable(dat));
    }

    OrteDB ger;
    QVERIFY(ger.load(data + QStringLiteral("/zentager.dat")) > 10000);
    const QList<Orte> hits = ger.search(QStringLiteral("Mün"), 100);
    const auto it =
        std::find_if(hits.begin(), hits.end(), [](const Orte &o) { return o.name == QStringLiteral("München"); });
    QVERIFY(it != hits.end());
    QCOMPARE(it->land, QStringLiteral("DE"));
    QCOMPARE(it->zeitzone, 1.0f);
    QVERIFY(qAbs(it->breite - 48.137) < 0.01);
    QVERIFY(qAbs(it->laenge - 11.575) < 0.01);
    const struct
    {
        const char *name;
        const char *land;
        float zone;
    } expected[] = {{"Wien", "AT", 1.0f},           {"Zürich", "CH", 1.0f}, {"Kiel", "DE", 1.0f},
                    {"New York City", "US", -5.0f}, {"Mumbai", "IN", 5.5f}, {"Sydney", "AU", 10.0f},
                    {"Santiago", "CL", -4.0f}};
    for (const auto &e : expected) {
        const Orte o = ger.getByName(QString::fromUtf8(e.name));
        QVERIFY2(o.aktiv, e.name);
        QCOMPARE(o.land, QString::fromUtf8(e.land));
        QCOMPARE(o.zeitzone, e.zone);
    }
}

void TestOrteDB::companionMatchesPlacesNotPositions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    const QString tz = dir.filePath(QStringLiteral("zentager.tz"));
    QVERIFY(writeBytes(path, placeAt("Aarau", "CH", 47.39254, 8.04422) + placeAt("Ulm", "DE", 48.39841, 9.99155) +
                                 placeAt("Wien", "AT", 48.20849, 16.37208)));
    // Lines in another order than the records, as a hand-edited file may be.
    QVERIFY(writeBytes(tz, "# Kommentar\n"
                           "AT\t48.20849\t16.37208\tEurope/Vienna\tWien\n"
                           "DE\t48.39841\t9.99155\tEurope/Berlin\tUlm\n"
                           "\n"
                           "CH\t47.39254\t8.04422\tEurope/Zurich\tAarau\n"));
    OrteDB db;
    QCOMPARE(db.load(path), 3);
    QCOMPARE(db.getByName(QStringLiteral("Aarau")).tzId, QStringLiteral("Europe/Zurich"));
    QCOMPARE(db.getByName(QStringLiteral("Ulm")).tzId, QStringLiteral("Europe/Berlin"));
    QCOMPARE(db.getByName(QStringLiteral("Wien")).tzId, QStringLiteral("Europe/Vienna"));

    // The place file changes behind the companion's back: a place added in
    // front, Aarau removed, Ulm renamed. No id moves to another place.
    QVERIFY(writeBytes(
        path, placeAt("Neu-Ulm", "DE", 48.39279, 10.01112) + placeAt("Aarau", "CH", 47.39254, 8.04422, 0) +
                  placeAt("Ulm an der Donau", "DE", 48.39841, 9.99155) + placeAt("Wien", "AT", 48.20849, 16.37208)));
    QCOMPARE(db.load(path), 3);
    QCOMPARE(db.getByIndex(0).name, QStringLiteral("Neu-Ulm"));
    QCOMPARE(db.getByIndex(0).tzId, QStringLiteral("Europe/Berlin")); // nearest German place
    QCOMPARE(db.getByIndex(1).tzId, QStringLiteral("Europe/Berlin"));
    QCOMPARE(db.getByIndex(2).tzId, QStringLiteral("Europe/Vienna"));

    // Without a companion the places have no id, and that is no error.
    QVERIFY(QFile::remove(tz));
    QCOMPARE(db.load(path), 3);
    QVERIFY(db.getByIndex(2).tzId.isEmpty());
}

void TestOrteDB::unreadableCompanionIsAnError_data()
{
    // kind: what stands at the companion's path; text: its content for "file".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fragment");
    const QByteArray good = "# Kommentar\nDE\t48.39841\t9.99155\tEurope/Berlin\tUlm\n";
    QTest::newRow("directory") << QStringLiteral("directory") << QByteArray()
                               << QStringLiteral("Kann Datei nicht öffnen: ");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QByteArray() << QStringLiteral("Kann Datei nicht öffnen: ");
    QTest::newRow("symlink loop") << QStringLiteral("loop") << QByteArray()
                                  << QStringLiteral("Kann Datei nicht öffnen: ");
    QTest::newRow("one byte over the size limit")
        << QStringLiteral("oversized") << QByteArray() << QStringLiteral("Datei zu groß: ");
    QTest::newRow("unknown id") << QStringLiteral("file") << good + "AT\t48.20849\t16.37208\tEurope/Atlantis\tWien\n"
                                << QStringLiteral("Zeile 3: unbekannte Zeitzone „Europe/Atlantis“");
    QTest::newRow("fields missing") << QStringLiteral("file") << good + "\nkaputte Zeile\n"
                                    << QStringLiteral("Zeile 4: Land, Breite, Länge und Zeitzone erwartet");
    QTest::newRow("latitude not a number")
        << QStringLiteral("file") << QByteArray("DE\tNord\t9.99155\tEurope/Berlin\tUlm\n")
        << QStringLiteral("Zeile 1: Land, Breite, Länge und Zeitzone erwartet");
    QTest::newRow("control character in the id")
        << QStringLiteral("file") << good + "AT\t48.20849\t16.37208\tEurope/\x1b[2JVienna\tWien\n"
        << QStringLiteral("Zeile 3: Steuerzeichen in der Zeitzone");
    QTest::newRow("line break inside the id")
        << QStringLiteral("file") << good + "AT\t48.20849\t16.37208\tEurope/\rVienna\tWien\n"
        << QStringLiteral("Zeile 3: Steuerzeichen in der Zeitzone");
}

// A companion that exists but cannot be read, or holds a line that is not a
// place with a known id, fails the load and names the file (and the line), as
// an unreadable place file does; a save to that place file is refused, so
// the companion is not replaced either. loadAll keeps the places and says so.
void TestOrteDB::unreadableCompanionIsAnError()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QString, fragment);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    const QString tz = dir.filePath(QStringLiteral("zentager.tz"));
    QVERIFY(writeBytes(path, placeAt("Ulm", "DE", 48.39841, 9.99155) + placeAt("Wien", "AT", 48.20849, 16.37208)));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zentager.tz")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(tz).constData(), 0600), 0);
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(tz, tz));
    } else if (kind == QLatin1String("oversized")) {
        QFile big(tz);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(SafeFile::MaxPlaceFileBytes + 1)); // sparse: no disk space taken
    } else {
        QVERIFY(writeBytes(tz, text));
    }

    OrteDB db;
    QCOMPARE(db.load(path), -1);
    QVERIFY(db.zoneFileFailed());
    QVERIFY2(db.getLastError().contains(fragment), qPrintable(db.getLastError()));
    QVERIFY2(db.getLastError().contains(tz), qPrintable(db.getLastError()));
    QVERIFY2(!db.getLastError().contains(QLatin1Char('\n')) && !db.getLastError().contains(QLatin1Char('\x1b')),
             qPrintable(db.getLastError()));
    QCOMPARE(db.count(), 0);
    QVERIFY(!db.save());
    if (kind == QLatin1String("file"))
        QCOMPARE(readBytes(tz), text);

    // The three files together: the places stay, the failure is reported.
    OrteDB all;
    QCOMPARE(all.loadAll(dir.path()), 2);
    QVERIFY(all.zoneFileFailed());
    QVERIFY2(all.getLastError().contains(fragment), qPrintable(all.getLastError()));
}

void TestOrteDB::placesAtOneSpotAreToldByName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.dat"));
    QVERIFY(writeBytes(path, placeAt("Eins", "XX", 10.0, 20.0) + placeAt("Zwei", "XX", 10.0, 20.0)));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("orte.tz")), "XX\t10.00000\t20.00000\tAsia/Dubai\tEins\n"
                                                                "xx\t10.00000\t20.00000\tAsia/Tokyo\tzwei\n"));
    OrteDB db;
    QCOMPARE(db.load(path), 2);
    QCOMPARE(db.getByIndex(0).tzId, QStringLiteral("Asia/Dubai"));
    QCOMPARE(db.getByIndex(1).tzId, QStringLiteral("Asia/Tokyo"));
}

void TestOrteDB::nearestZonePrefersTheSameCountry()
{
    OrteDB db;
    const struct
    {
        const char *name;
        const char *land;
        double lat;
        double lon;
        const char *tz;
    } places[] = {{"Basel", "CH", 47.558, 7.573, "Europe/Zurich"},
                  {"Berlin", "DE", 52.520, 13.405, "Europe/Berlin"},
                  {"Tokio", "JP", 35.690, 139.690, "Asia/Tokyo"}};
    for (const auto &p : places) {
        Orte o;
        o.name = QString::fromUtf8(p.name);
        o.land = QString::fromUtf8(p.land);
        o.breite = p.lat;
        o.laenge = p.lon;
        o.tzId = QString::fromUtf8(p.tz);
        db.add(o);
    }
    // Lörrach lies next to Basel, but its country's nearest place is Berlin.
    QCOMPARE(db.nearestZone(QStringLiteral("DE"), 47.615, 7.661), QStringLiteral("Europe/Berlin"));
    QCOMPARE(db.nearestZone(QStringLiteral("de"), 47.615, 7.661), QStringLiteral("Europe/Berlin"));
    // A country without a place: the nearest of all, across the date line as well.
    QCOMPARE(db.nearestZone(QStringLiteral("FR"), 47.75, 7.34), QStringLiteral("Europe/Zurich"));
    QCOMPARE(db.nearestZone(QString(), 40.0, 179.0), QStringLiteral("Asia/Tokyo"));
    QVERIFY(OrteDB().nearestZone(QStringLiteral("DE"), 50.0, 10.0).isEmpty());

    // A place added without an id gets the proposed one.
    Orte added;
    added.name = QStringLiteral("Lörrach");
    added.land = QStringLiteral("DE");
    added.breite = 47.615;
    added.laenge = 7.661;
    QCOMPARE(db.getByIndex(db.add(added)).tzId, QStringLiteral("Europe/Berlin"));
}

void TestOrteDB::companionIsWrittenWithThePlaceFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    OrteDB db;
    Orte o;
    o.name = QStringLiteral("Kathmandu");
    o.land = QStringLiteral("NP");
    o.breite = 27.70169;
    o.laenge = 85.3206;
    o.zeitzone = 5.75f;
    o.tzId = QStringLiteral("Asia/Kathmandu");
    db.add(o);
    // A place without a country: its companion line starts with the separator.
    Orte noCountry;
    noCountry.name = QStringLiteral("Belém");
    noCountry.breite = 0.45583;
    noCountry.laenge = -48.50444;
    noCountry.zeitzone = -3.0f;
    noCountry.tzId = QStringLiteral("America/Belem");
    db.add(noCountry);
    o.name = QStringLiteral("Entfernt");
    o.breite = 1.0;
    db.remove(db.add(o));
    QVERIFY(db.save(path));
    // The place file holds the legacy records only: three heads and the names.
    QCOMPARE(readBytes(path).size(), 3 * 34 + 9 + 5 + 8);
    const QByteArray tz = readBytes(dir.filePath(QStringLiteral("zentager.tz")));
    QVERIFY(tz.contains("NP\t27.70169\t85.32060\tAsia/Kathmandu\tKathmandu\n"));
    QVERIFY(!tz.contains("Entfernt"));

    QVERIFY(tz.contains("\t0.45583\t-48.50444\tAmerica/Belem\tBel\xc3\xa9m\n"));
    OrteDB back;
    QCOMPARE(back.load(path), 2);
    QCOMPARE(back.getByIndex(0).tzId, QStringLiteral("Asia/Kathmandu"));
    QCOMPARE(back.getByIndex(0).zeitzone, 5.75f);
    QCOMPARE(back.getByIndex(1).tzId, QStringLiteral("America/Belem"));

    // A list without any id writes no companion into a legacy directory.
    QTemporaryDir legacy;
    OrteDB plain;
    Orte p;
    p.name = QStringLiteral("Ort");
    plain.add(p);
    QVERIFY(plain.save(legacy.filePath(QStringLiteral("zentager.dat"))));
    QCOMPARE(QDir(legacy.path()).entryList(QDir::Files), QStringList({QStringLiteral("zentager.dat")}));
}

void TestOrteDB::csvImportReadsZoneIds()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("orte.csv"));
    QVERIFY(writeBytes(csv, "name,country,latitude,longitude,zone,tz\n"
                            "Zürich,CH,47.36667,8.55,1,Europe/Zurich\n"
                            "Atlantis,CH,47.0,8.0,1,Europe/Atlantis\n"
                            "Winterthur,CH,47.5,8.75,1,\n"));
    OrteDB reference;
    Orte ref;
    ref.name = QStringLiteral("Büsingen");
    ref.land = QStringLiteral("DE");
    ref.breite = 47.69638;
    ref.laenge = 8.69037;
    ref.tzId = QStringLiteral("Europe/Busingen");
    reference.add(ref);
    ref.name = QStringLiteral("Bern");
    ref.land = QStringLiteral("CH");
    ref.breite = 46.94809;
    ref.laenge = 7.44744;
    ref.tzId = QStringLiteral("Europe/Zurich");
    reference.add(ref);

    OrteDB db;
    int skipped = 0;
    QString error;
    QCOMPARE(importPlacesCsv(csv, db, &error, &skipped, &reference), 2);
    QCOMPARE(skipped, 1); // the unknown id
    QCOMPARE(db.getByIndex(0).tzId, QStringLiteral("Europe/Zurich"));
    // No id: the nearest reference place of the same country, not the closer
    // German one.
    QCOMPARE(db.getByIndex(1).name, QStringLiteral("Winterthur"));
    QCOMPARE(db.getByIndex(1).tzId, QStringLiteral("Europe/Zurich"));
}

void TestOrteDB::everyBundledPlaceHasAKnownZone()
{
    const QString data = QStringLiteral(VELMORA_SOURCE_DIR "/data");
    QSet<QString> ids;
    for (const char *name : {"zentager", "europa", "zentaorg"}) {
        const QString dat = data + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".dat");
        PlaceZones zones;
        QVERIFY2(zones.read(PlaceZones::companionPath(dat)), name);
        OrteDB db;
        const int n = db.load(dat);
        QVERIFY(n > 1000);
        for (int i = 0; i < n; ++i) {
            const Orte o = db.getByIndex(i);
            // Matched by its own line, not by the nearest-place fallback.
            QVERIFY2(!zones.match(o).isEmpty(), qPrintable(o.name));
            QCOMPARE(o.tzId, zones.match(o));
            ids.insert(o.tzId);
        }
    }
    for (const QString &id : std::as_const(ids))
        QVERIFY2(BirthTimeZone::isKnownId(id), qPrintable(id));

    OrteDB all;
    QVERIFY(all.loadAll(data) > 30000);
    const struct
    {
        const char *name;
        const char *tz;
    } expected[] = {{"Berlin", "Europe/Berlin"},
                    {"Ulm", "Europe/Berlin"},
                    {"Wien", "Europe/Vienna"},
                    {"Zürich", "Europe/Zurich"},
                    {"New York City", "America/New_York"},
                    {"Kathmandu", "Asia/Kathmandu"},
                    {"Sydney", "Australia/Sydney"}};
    for (const auto &e : expected)
        QCOMPARE(all.getByName(QString::fromUtf8(e.name)).tzId, QString::fromUtf8(e.tz));
}

// The window and velmora-cli keep one place file open each: a save applies
// its own change to the pair as the other left it.
void TestOrteDB::twoProgramsOnOnePlaceFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentager.dat"));
    QVERIFY(writeBytes(path, placeAt("Aarau", "CH", 47.39254, 8.04422) + placeAt("Ulm", "DE", 48.39841, 9.99155)));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentager.tz")),
                       "CH\t47.39254\t8.04422\tEurope/Zurich\tAarau\nDE\t48.39841\t9.99155\tEurope/Berlin\tUlm\n"));
    OrteDB window;
    OrteDB cli;
    QCOMPARE(window.load(path), 2);
    QCOMPARE(cli.load(path), 2);
    Orte o;
    o.name = QStringLiteral("Kathmandu");
    o.land = QStringLiteral("NP");
    o.breite = 27.70169;
    o.laenge = 85.3206;
    o.tzId = QStringLiteral("Asia/Kathmandu");
    window.add(o);
    QVERIFY(window.save());
    o.name = QStringLiteral("Tokio");
    o.land = QStringLiteral("JP");
    o.breite = 35.6895;
    o.laenge = 139.69171;
    o.tzId = QStringLiteral("Asia/Tokyo");
    cli.add(o);
    // Before: this save wrote its own list, and Kathmandu was gone.
    QVERIFY2(cli.save(), qPrintable(cli.getLastError()));
    OrteDB back;
    QCOMPARE(back.load(path), 4);
    QCOMPARE(namesOf(back.search(QStringLiteral("K"), 10)), QStringList{QStringLiteral("Kathmandu")});
    QCOMPARE(back.getByName(QStringLiteral("Kathmandu")).tzId, QStringLiteral("Asia/Kathmandu"));
    QCOMPARE(back.getByName(QStringLiteral("Tokio")).tzId, QStringLiteral("Asia/Tokyo"));
    QCOMPARE(back.getByName(QStringLiteral("Ulm")).tzId, QStringLiteral("Europe/Berlin"));
    QCOMPARE(cli.count(), 4);

    // Both change Ulm: the later save is refused and shows the file.
    Orte ulm = window.getByName(QStringLiteral("Ulm"));
    ulm.tzId = QStringLiteral("Europe/Vienna");
    QVERIFY(window.update(ulm.index, ulm));
    QVERIFY(window.save());
    ulm = cli.getByName(QStringLiteral("Ulm"));
    ulm.name = QStringLiteral("Ulm an der Donau");
    QVERIFY(cli.update(ulm.index, ulm));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("anderen Programm")));
    QVERIFY(!cli.save());
    QVERIFY2(
        cli.getLastError().contains(QStringLiteral("„Ulm an der Donau“ wurde inzwischen von einem anderen Programm")),
        qPrintable(cli.getLastError()));
    QCOMPARE(cli.getByName(QStringLiteral("Ulm")).tzId, QStringLiteral("Europe/Vienna"));
    QVERIFY(!cli.isModified());
    QCOMPARE(back.load(path), 4);
    QCOMPARE(back.getByName(QStringLiteral("Ulm")).tzId, QStringLiteral("Europe/Vienna"));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
}

QTEST_GUILESS_MAIN(TestOrteDB)
#include "tst_ortedb.moc"
