#include "PersonDB.h"
#include "Radix.h"

#include "LegacyBytes.h"

#include <QtTest>

using namespace zenta;
using namespace legacybytes;

namespace {

// Person records assembled byte by byte from the layout table (73-byte head,
// then surname, first name, occupation, place), independently of the code
// under test.
constexpr int AUTO_LENGTH = 0x7FFFFFFF;

struct PersonBytes
{
    quint8 aktiv = 1;
    qint32 index = 0;
    qint32 referenz = 0;
    qint32 notizOffset = 0;
    QByteArray vorname;
    QByteArray name;
    QByteArray beruf;
    QByteArray ort;
    // Length fields; AUTO_LENGTH takes the length of the string.
    int lenVorname = AUTO_LENGTH;
    int lenName = AUTO_LENGTH;
    int lenBeruf = AUTO_LENGTH;
    int lenOrt = AUTO_LENGTH;
    double sommerzeit = 0.0;
    float zeitzone = 1.0f;
    QByteArray land = "DE";
    double laenge = 0.0;
    double breite = 0.0;
    double zeit = 12.0;
    qint16 tag = 1;
    qint16 monat = 1;
    qint16 jahr = 1950;
};

QByteArray head(const PersonBytes &p)
{
    QByteArray b;
    b.append(char(p.aktiv));
    le32(b, quint32(p.index));
    b.append(2, '\0');
    le32(b, quint32(p.referenz));
    b.append(2, '\0');
    le32(b, quint32(p.notizOffset));
    b.append(2, '\0');
    le16(b, qint16(p.lenVorname == AUTO_LENGTH ? p.vorname.size() : p.lenVorname));
    le16(b, qint16(p.lenName == AUTO_LENGTH ? p.name.size() : p.lenName));
    le16(b, qint16(p.lenBeruf == AUTO_LENGTH ? p.beruf.size() : p.lenBeruf));
    le16(b, qint16(p.lenOrt == AUTO_LENGTH ? p.ort.size() : p.lenOrt));
    f64(b, p.sommerzeit);
    f32(b, p.zeitzone);
    QByteArray land = p.land.left(4);
    land.append(QByteArray(4 - land.size(), '\0'));
    b.append(land);
    f64(b, p.laenge);
    f64(b, p.breite);
    f64(b, p.zeit);
    le16(b, p.tag);
    le16(b, p.monat);
    le16(b, p.jahr);
    Q_ASSERT(b.size() == 73);
    return b;
}

QByteArray personRecord(const PersonBytes &p)
{
    return head(p) + p.name + p.vorname + p.beruf + p.ort;
}

QByteArray person(const char *vorname, const char *name, quint8 aktiv = 1, qint32 index = 0)
{
    PersonBytes p;
    p.aktiv = aktiv;
    p.index = index;
    p.vorname = vorname;
    p.name = name;
    p.beruf = "Beruf";
    p.ort = "Ort";
    return personRecord(p);
}

QString nameFile(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("zentanam.dat"));
}

QStringList namesOf(const QList<RadixFix> &persons)
{
    QStringList names;
    for (const RadixFix &p : persons)
        names << p.vorname + QLatin1Char(' ') + p.name;
    return names;
}

Radix chartOf(const QString &vorname, const QString &name, qint16 tag = 1, qint16 monat = 1, qint16 jahr = 1950)
{
    Radix r;
    r.fix.vorname = vorname;
    r.fix.name = name;
    r.fix.tag = tag;
    r.fix.monat = monat;
    r.fix.jahr = jahr;
    return r;
}

} // namespace

class TestPersonDB : public QObject
{
    Q_OBJECT

private slots:
    void loadReadsEveryField();
    void removedRecordsAndIndices();
    void stringsFollowInSurnameOrder();
    void implausibleHeadsAreSkipped_data();
    void implausibleHeadsAreSkipped();
    void overLongStringIsLeftEmpty();
    void overLongRecordMakesNoPhantoms();
    void missingFileIsEmptyDatabase();
    void roundTrip();
    void stringsAreHeldWithinTheReaderLimits_data();
    void stringsAreHeldWithinTheReaderLimits();
    void countryCodeBytes();
    void addUpdatesEqualPerson();
    void updateAndRemoveCheckTheIndex();
    void addFindsTheSamePersonAfterChanges_data();
    void addFindsTheSamePersonAfterChanges();
    void searchAndOrder();
    void emptyResults();
    void saveFailures();
    void failedSaveKeepsTheOldFile();
    void destructorDoesNotSave();
    void twoProgramsOnOneFile_data();
    void twoProgramsOnOneFile();
    void lockLeftBehindIsTakenOver();
    void resyncKeepsTheRecordAfterADamagedOne();
    void resyncTakesARemovedHeadInsideTheDamage();
    void bundledPersons();
};

void TestPersonDB::loadReadsEveryField()
{
    QTemporaryDir dir;
    PersonBytes p;
    p.index = 42;
    p.referenz = 0x01020304;
    p.notizOffset = 777;
    p.vorname = "J\xF6rg";
    p.name = "M\xFCller";
    p.beruf = "B\xE4"
              "cker";
    p.ort = "K\xF6ln";
    p.sommerzeit = 1.0;
    p.zeitzone = 1.0f;
    p.land = "DE";
    p.laenge = 6.95;
    p.breite = 50.93333;
    p.zeit = 14.5;
    p.tag = 24;
    p.monat = 12;
    p.jahr = 1965;
    QVERIFY(writeBytes(nameFile(dir), personRecord(p)));

    PersonDB db;
    QCOMPARE(db.load(dir.path()), 1);
    const QList<RadixFix> all = db.getAll();
    QCOMPARE(all.size(), 1);
    const RadixFix &r = all.first();
    QVERIFY(r.aktiv);
    QCOMPARE(r.index, 0);
    QCOMPARE(r.referenz, 0x01020304);
    QCOMPARE(r.notizOffset, 777);
    QCOMPARE(r.vorname, QStringLiteral("Jörg"));
    QCOMPARE(r.name, QStringLiteral("Müller"));
    QCOMPARE(r.beruf, QStringLiteral("Bäcker"));
    QCOMPARE(r.ort, QStringLiteral("Köln"));
    QCOMPARE(r.sommerzeit, 1.0);
    QCOMPARE(r.zeitzone, 1.0f);
    QCOMPARE(r.land, QStringLiteral("DE"));
    QCOMPARE(r.laenge, 6.95);
    QCOMPARE(r.breite, 50.93333);
    QCOMPARE(r.zeit, 14.5);
    QCOMPARE(r.tag, qint16(24));
    QCOMPARE(r.monat, qint16(12));
    QCOMPARE(r.jahr, qint16(1965));
    QVERIFY(db.isLoaded());
    QVERIFY(!db.isModified());
}

void TestPersonDB::removedRecordsAndIndices()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(nameFile(dir),
                       person("Anna", "Alt", 0, 5) + person("Bert", "Berg", 1, 6) + person("Carl", "Clou", 1, 7)));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 2);
    QCOMPARE(namesOf(db.getAll()), QStringList({"Bert Berg", "Carl Clou"}));
    QCOMPARE(db.getAll().at(0).index, 0);
    QCOMPARE(db.getAll().at(1).index, 1);

    QVERIFY(db.remove(1));
    QVERIFY(db.isModified());
    QCOMPARE(namesOf(db.getAll()), QStringList({"Bert Berg"}));
    QVERIFY(db.save());
    QVERIFY(!db.isModified());

    PersonBytes second;
    second.vorname = "Bert";
    second.name = "Berg";
    second.beruf = "Beruf";
    second.ort = "Ort";
    PersonBytes third = second;
    third.vorname = "Carl";
    third.name = "Clou";
    third.aktiv = 0;
    third.index = 1;
    QCOMPARE(readBytes(nameFile(dir)), personRecord(second) + personRecord(third));

    PersonDB back;
    QCOMPARE(back.load(dir.path()), 1);
}

void TestPersonDB::stringsFollowInSurnameOrder()
{
    QTemporaryDir dir;
    // First-name length 4, surname length 6: the 6 surname bytes come first.
    PersonBytes p;
    p.vorname = "Emma";
    p.name = "Schulz";
    QByteArray bytes = personRecord(p);
    QCOMPARE(bytes.mid(19, 4), QByteArray("\x04\x00\x06\x00", 4));
    QCOMPARE(bytes.mid(73), QByteArray("SchulzEmma"));
    QVERIFY(writeBytes(nameFile(dir), bytes));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 1);
    QCOMPARE(db.getAll().first().vorname, QStringLiteral("Emma"));
    QCOMPARE(db.getAll().first().name, QStringLiteral("Schulz"));
}

void TestPersonDB::implausibleHeadsAreSkipped_data()
{
    QTest::addColumn<QByteArray>("junk");

    PersonBytes over;
    over.name = "X";
    over.lenVorname = 400;
    over.lenName = 400;
    over.lenBeruf = 201;
    over.lenOrt = 0;
    PersonBytes negative;
    negative.lenVorname = -10;
    PersonBytes mixed;
    mixed.lenName = 20;
    mixed.lenVorname = -10;
    PersonBytes pastEnd;
    pastEnd.lenOrt = 900;

    QTest::newRow("length sum 1001") << head(over) + QByteArray(40, 'x');
    QTest::newRow("negative length sum") << head(negative);
    QTest::newRow("one negative length") << head(mixed) + QByteArray(10, 'y');
    QTest::newRow("five bytes of garbage") << QByteArray(5, char(0xFF));
    QTest::newRow("strings run past the end") << head(pastEnd);
}

// A head that cannot be a record is passed over byte by byte; the real
// records before and after it are found, and nothing else.
void TestPersonDB::implausibleHeadsAreSkipped()
{
    QFETCH(QByteArray, junk);
    QTemporaryDir dir;
    const bool atEnd = QByteArray(QTest::currentDataTag()) == "strings run past the end";
    QByteArray bytes = person("Vor", "Her") + junk;
    if (!atEnd)
        bytes += person("Nach", "Her");
    QVERIFY(writeBytes(nameFile(dir), bytes));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), atEnd ? 1 : 2);
    QCOMPARE(namesOf(db.getAll()), atEnd ? QStringList({"Vor Her"}) : QStringList({"Nach Her", "Vor Her"}));
}

void TestPersonDB::overLongStringIsLeftEmpty()
{
    QTemporaryDir dir;
    PersonBytes p;
    p.vorname = "Ida";
    p.name = QByteArray(120, 'L');
    p.beruf = "Malerin";
    p.ort = "Linz";
    PersonBytes edge;
    edge.vorname = QByteArray(99, 'v');
    edge.name = QByteArray(100, 'n');
    QVERIFY(writeBytes(nameFile(dir), personRecord(p) + personRecord(edge) + person("Otto", "Danach")));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 3);
    const QList<RadixFix> all = db.getAll();
    // Sorted: the two empty surnames first.
    QCOMPARE(all.at(0).vorname, QStringLiteral("Ida"));
    QCOMPARE(all.at(0).name, QString());
    QCOMPARE(all.at(0).beruf, QStringLiteral("Malerin"));
    QCOMPARE(all.at(0).ort, QStringLiteral("Linz"));
    QCOMPARE(all.at(1).vorname, QString(99, u'v'));
    QCOMPARE(all.at(1).name, QString());
    QCOMPARE(all.at(2).name, QStringLiteral("Danach"));
}

// A record written by the old program with strings beyond 1000 bytes is not
// taken; the scan must not turn its text into persons. The occupation below
// holds bytes that read as a head with lengths 32382, -12080, -12080, -8222
// (sum 0), which a scan that checks only the sum would take as a person.
void TestPersonDB::overLongRecordMakesNoPhantoms()
{
    QTemporaryDir dir;
    PersonBytes p;
    p.vorname = "Lang";
    p.name = "Text";
    p.beruf = QByteArray(1100, 'x');
    p.beruf.replace(500 + 19, 8, "~~\xD0\xD0\xD0\xD0\xE2\xDF");
    QVERIFY(writeBytes(nameFile(dir), person("Vor", "Her") + personRecord(p) + person("Nach", "Her")));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 2);
    QCOMPARE(namesOf(db.getAll()), QStringList({"Nach Her", "Vor Her"}));
}

void TestPersonDB::missingFileIsEmptyDatabase()
{
    QTemporaryDir dir;
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 0);
    QVERIFY(db.isLoaded());
    QVERIFY(db.getLastError().isEmpty());
    QCOMPARE(db.getNameFilePath(), dir.path() + QStringLiteral("/zentanam.dat"));
    // A trailing piece shorter than a head is ignored.
    QVERIFY(writeBytes(nameFile(dir), person("Eva", "Ende") + QByteArray(72, '\0')));
    QCOMPARE(db.load(dir.path()), 1);
}

void TestPersonDB::roundTrip()
{
    QTemporaryDir dir;
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 0);
    Radix a = chartOf(QStringLiteral("Jörg"), QStringLiteral("Müller"), 24, 12, 1965);
    a.fix.referenz = 99;
    a.fix.notizOffset = 1234;
    a.fix.beruf = QStringLiteral("Bäcker");
    a.fix.ort = QStringLiteral("Köln");
    a.fix.land = QStringLiteral("DE");
    a.fix.sommerzeit = 1.0;
    a.fix.zeitzone = 1.0f;
    a.fix.laenge = 6.95;
    a.fix.breite = 50.93333;
    a.fix.zeit = 23.999;
    Radix b = chartOf(QStringLiteral("Ana"), QStringLiteral("Silva"), 29, 2, 1904);
    b.fix.land = QStringLiteral("BRA");
    b.fix.zeitzone = -3.0f;
    b.fix.laenge = -46.63611;
    b.fix.breite = -23.5475;
    Radix c = chartOf(QString(), QString(), 1, 1, -500);
    QCOMPARE(db.add(a), 0);
    QCOMPARE(db.add(b), 1);
    QCOMPARE(db.add(c), 2);
    QVERIFY(db.remove(2));
    QVERIFY(db.save());

    PersonDB back;
    QCOMPARE(back.load(dir.path()), 2);
    QCOMPARE(db.getAll().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const RadixFix x = db.getAll().at(i);
        const RadixFix y = back.getAll().at(i);
        QCOMPARE(y.vorname, x.vorname);
        QCOMPARE(y.name, x.name);
        QCOMPARE(y.beruf, x.beruf);
        QCOMPARE(y.ort, x.ort);
        QCOMPARE(y.land, x.land);
        QCOMPARE(y.referenz, x.referenz);
        QCOMPARE(y.notizOffset, x.notizOffset);
        QCOMPARE(y.sommerzeit, x.sommerzeit);
        QCOMPARE(y.zeitzone, x.zeitzone);
        QCOMPARE(y.laenge, x.laenge);
        QCOMPARE(y.breite, x.breite);
        QCOMPARE(y.zeit, x.zeit);
        QCOMPARE(y.tag, x.tag);
        QCOMPARE(y.monat, x.monat);
        QCOMPARE(y.jahr, x.jahr);
        QCOMPARE(y.index, x.index);
    }
}

void TestPersonDB::stringsAreHeldWithinTheReaderLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");

    QTest::newRow("99 bytes stay") << QString(99, u'a') << QString(99, u'a');
    QTest::newRow("100 bytes are cut to 99") << QString(100, u'b') << QString(99, u'b');
    QTest::newRow("1000 bytes") << QString(1000, u'c') << QString(99, u'c');
    QTest::newRow("beyond 16 bits") << QString(40000, u'd') << QString(99, u'd');
    QTest::newRow("characters outside Latin-1 become ?") << QStringLiteral("Jiří") << QStringLiteral("Ji?í");
    QTest::newRow("empty") << QString() << QString();
}

// Every string a person holds is saved in a form the reader takes back; the
// records after it are found and the text makes no phantom persons.
void TestPersonDB::stringsAreHeldWithinTheReaderLimits()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 0);
    Radix r = chartOf(QStringLiteral("A"), QStringLiteral("Erster"));
    r.fix.name = text;
    r.fix.vorname = text;
    r.fix.beruf = text;
    r.fix.ort = text;
    r.fix.tag = 2;
    db.add(r);
    db.add(chartOf(QStringLiteral("Zweite"), QStringLiteral("Person")));
    QVERIFY(db.save());
    const QList<RadixFix> mem = db.getAll();

    PersonDB back;
    QCOMPARE(back.load(dir.path()), 2);
    const QList<RadixFix> all = back.getAll();
    QCOMPARE(namesOf(all), namesOf(mem));
    const RadixFix &first = all.at(all.at(0).name == QStringLiteral("Person") ? 1 : 0);
    QCOMPARE(first.name, stored);
    QCOMPARE(first.vorname, stored);
    QCOMPARE(first.beruf, stored);
    QCOMPARE(first.ort, stored);
}

void TestPersonDB::countryCodeBytes()
{
    QTemporaryDir dir;
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 0);
    Radix r = chartOf(QStringLiteral("A"), QStringLiteral("B"));
    r.fix.land = QStringLiteral("DE");
    db.add(r);
    r = chartOf(QStringLiteral("C"), QStringLiteral("D"));
    r.fix.land = QStringLiteral("ABCDE");
    db.add(r);
    QVERIFY(db.save());
    const QByteArray bytes = readBytes(nameFile(dir));
    QCOMPARE(bytes.mid(39, 4), QByteArray("\x44\x45\x00\x00", 4));
    QCOMPARE(bytes.mid(73 + 2 + 39, 4), QByteArray("ABCD"));
    PersonDB back;
    QCOMPARE(back.load(dir.path()), 2);
    QCOMPARE(back.getAll().at(1).land, QStringLiteral("ABCD"));
}

void TestPersonDB::addUpdatesEqualPerson()
{
    PersonDB db;
    Radix r = chartOf(QStringLiteral("Anna"), QStringLiteral("Adler"), 3, 4, 1970);
    QCOMPARE(db.add(r), 0);
    QCOMPARE(db.add(chartOf(QStringLiteral("Bo"), QStringLiteral("Berg"))), 1);
    QVERIFY(db.remove(0));
    r.fix.beruf = QStringLiteral("Ärztin");
    r.fix.notiz = QStringLiteral("Notiz");
    r.fix.index = 17;
    // Same names and date: the removed entry is revived and updated.
    QCOMPARE(db.add(r), 0);
    QCOMPARE(db.count(), 2);
    QCOMPARE(db.getAll().first().beruf, QStringLiteral("Ärztin"));
    QCOMPARE(db.getAll().first().notiz, QStringLiteral("Notiz"));
    QCOMPARE(db.getAll().first().index, 0);
    QVERIFY(db.getAll().first().aktiv);
    // Other letter case or another date: a new person.
    QCOMPARE(db.add(chartOf(QStringLiteral("Anna"), QStringLiteral("adler"), 3, 4, 1970)), 2);
    QCOMPARE(db.add(chartOf(QStringLiteral("Anna"), QStringLiteral("Adler"), 3, 4, 1971)), 3);
    QCOMPARE(db.count(), 4);
    QVERIFY(db.isModified());
}

void TestPersonDB::updateAndRemoveCheckTheIndex()
{
    PersonDB db;
    db.add(chartOf(QStringLiteral("A"), QStringLiteral("Eins")));
    Radix r = chartOf(QStringLiteral("B"), QStringLiteral("Zwei"));
    r.fix.aktiv = true;
    r.fix.index = 9;
    QVERIFY(!db.update(1, r));
    QVERIFY(!db.update(-1, r));
    QVERIFY(!db.remove(1));
    QVERIFY(!db.remove(-1));
    QCOMPARE(namesOf(db.getAll()), QStringList({"A Eins"}));
    QVERIFY(db.update(0, r));
    QCOMPARE(namesOf(db.getAll()), QStringList({"B Zwei"}));
    QCOMPARE(db.getAll().first().index, 0);
}

void TestPersonDB::addFindsTheSamePersonAfterChanges_data()
{
    // Steps on a list of "Anna Adler" (0) and "Bo Berg" (1), all born
    // 1.1.1950: "update I NAME" gives record I the first name and surname
    // NAME, "remove I" removes it. Then "Anna Adler" is added: the record it
    // updates (the first one of that identity), or the list's size when it is
    // appended.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("expected");

    QTest::newRow("unchanged") << QStringList() << 0;
    QTest::newRow("renamed away") << QStringList{"update 0 Cleo Cyan"} << 2;
    QTest::newRow("renamed away and back") << QStringList{"update 0 Cleo Cyan", "update 0 Anna Adler"} << 0;
    QTest::newRow("another record takes the name") << QStringList{"update 0 Cleo Cyan", "update 1 Anna Adler"} << 1;
    QTest::newRow("two of the name, the first one wins") << QStringList{"update 1 Anna Adler"} << 0;
    QTest::newRow("first of two renamed away") << QStringList{"update 1 Anna Adler", "update 0 Cleo Cyan"} << 1;
    QTest::newRow("removed record still updated") << QStringList{"remove 0"} << 0;
    QTest::newRow("renamed, then removed") << QStringList{"update 0 Cleo Cyan", "remove 0"} << 2;
}

void TestPersonDB::addFindsTheSamePersonAfterChanges()
{
    QFETCH(QStringList, steps);
    QFETCH(int, expected);

    PersonDB db;
    QCOMPARE(db.add(chartOf(QStringLiteral("Anna"), QStringLiteral("Adler"))), 0);
    QCOMPARE(db.add(chartOf(QStringLiteral("Bo"), QStringLiteral("Berg"))), 1);
    for (const QString &step : std::as_const(steps)) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (w.at(0) == QLatin1String("update")) {
            Radix changed = chartOf(w.at(2), w.at(3));
            changed.fix.aktiv = true;
            QVERIFY(db.update(w.at(1).toInt(), changed));
        } else {
            QVERIFY(db.remove(w.at(1).toInt()));
        }
    }
    const Radix anna = chartOf(QStringLiteral("Anna"), QStringLiteral("Adler"));
    QCOMPARE(db.indexOfSame(anna.fix), expected < db.count() ? expected : -1);
    const int countBefore = db.count();
    QCOMPARE(db.add(anna), expected);
    QCOMPARE(db.count(), expected < countBefore ? countBefore : countBefore + 1);
    QVERIFY(db.getByIndex(expected).aktiv);
    QCOMPARE(db.getByIndex(expected).vorname, QStringLiteral("Anna"));
}

void TestPersonDB::searchAndOrder()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(nameFile(dir), person("Anna", "Zander") + person("Bruno", "\xC4rmel") + person("Carla", "adam") +
                                          person("Anton", "Adam") + person("Dora", "Annen") +
                                          person("Emil", "Berg", 0)));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 5);
    // Lower-cased surname, then first name; Ä after z.
    QCOMPARE(namesOf(db.getAll()),
             QStringList({"Anton Adam", "Carla adam", "Dora Annen", "Anna Zander", QStringLiteral("Bruno Ärmel")}));
    // The first name matches as well.
    QCOMPARE(namesOf(db.search(QStringLiteral("ann"), 100)), QStringList({"Dora Annen", "Anna Zander"}));
    QCOMPARE(namesOf(db.search(QStringLiteral("ÄR"), 100)), QStringList({QStringLiteral("Bruno Ärmel")}));
    // max keeps the first matches in list order, then sorts them.
    QCOMPARE(namesOf(db.search(QStringLiteral("a"), 2)), QStringList({"Carla adam", "Anna Zander"}));
    // Removed persons are not found.
    QVERIFY(db.search(QStringLiteral("berg"), 100).isEmpty());
}

void TestPersonDB::emptyResults()
{
    PersonDB db;
    QVERIFY(db.getAll().isEmpty());
    db.add(chartOf(QStringLiteral("Anna"), QStringLiteral("Adler")));
    // Not loaded: search finds nothing, getAll does not care.
    QVERIFY(db.search(QStringLiteral("a"), 10).isEmpty());
    QCOMPARE(db.getAll().size(), 1);
    QTemporaryDir dir;
    QCOMPARE(db.load(dir.path()), 0);
    QVERIFY(db.getAll().isEmpty());
    db.add(chartOf(QStringLiteral("Anna"), QStringLiteral("Adler")));
    QVERIFY(db.search(QString(), 10).isEmpty());
}

void TestPersonDB::saveFailures()
{
    PersonDB db;
    db.add(chartOf(QStringLiteral("A"), QStringLiteral("B")));
    QVERIFY(!db.save());
    QCOMPARE(db.getLastError(), QStringLiteral("Kein Datenpfad gesetzt"));
    QVERIFY(db.isModified());

    // A data path that is a regular file cannot hold the person file.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("datei"));
    QVERIFY(writeBytes(blocker, "x"));
    QCOMPARE(db.load(blocker), 0);
    db.add(chartOf(QStringLiteral("A"), QStringLiteral("B")));
    // The log says what failed: writing, with the reason.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^PersonDB::save\\(\\) - Kann Datei nicht schreiben: .*zentanam\\.dat \\(")));
    QVERIFY(!db.save());
    QVERIFY(db.getLastError().startsWith(
        QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(blocker + "/zentanam.dat")));
    QVERIFY(db.isModified());
    QCOMPARE(db.count(), 1);
}

void TestPersonDB::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QByteArray old = person("Anna", "Alt") + person("Bert", "Berg");
    QVERIFY(writeBytes(nameFile(dir), old));
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 2);
    for (int i = 0; i < 100; ++i)
        db.add(chartOf(QStringLiteral("Neu"), QStringLiteral("Person %1").arg(i)));
    {
        FileSizeLimit diskFull(1024);
        QVERIFY(diskFull.ok());
        QVERIFY(!db.save());
    }
    QVERIFY(db.getLastError().startsWith(QStringLiteral("Kann Datei nicht schreiben: %1 (").arg(db.getNameFilePath())));
    QVERIFY(db.isModified());
    QCOMPARE(readBytes(nameFile(dir)), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("zentanam.dat")}));
    QVERIFY(db.save());
    PersonDB back;
    QCOMPARE(back.load(dir.path()), 102);
}

// The program saves at explicit points and reports failures there; the
// destructor of the process-wide instance runs after main() has returned,
// where nobody sees an error, so it writes nothing.
void TestPersonDB::destructorDoesNotSave()
{
    QTemporaryDir dir;
    const QByteArray old = person("Anna", "Alt");
    QVERIFY(writeBytes(nameFile(dir), old));
    {
        PersonDB db;
        QCOMPARE(db.load(dir.path()), 1);
        db.add(chartOf(QStringLiteral("Bert"), QStringLiteral("Berg")));
        QVERIFY(db.isModified());
    }
    QCOMPARE(readBytes(nameFile(dir)), old);
}

// One change of a program: "add:First" (a new person First Neu),
// "edit:INDEX:Place" (the person at INDEX gets another birth place),
// "remove:INDEX".
static bool applyChange(PersonDB &db, const QString &change)
{
    const QStringList f = change.split(QLatin1Char(':'));
    if (f.at(0) == QLatin1String("add"))
        return db.add(chartOf(f.at(1), QStringLiteral("Neu"))) >= 0;
    const int index = f.at(1).toInt();
    if (f.at(0) == QLatin1String("remove"))
        return db.remove(index);
    Radix chart;
    chart.fix = db.getByIndex(index);
    chart.fix.ort = f.at(2);
    return db.update(index, chart);
}

static QStringList namesAndPlaces(const QList<RadixFix> &persons)
{
    QStringList out;
    for (const RadixFix &p : persons)
        out << p.vorname + QLatin1Char(' ') + p.name + QStringLiteral(", ") + p.ort;
    return out;
}

void TestPersonDB::twoProgramsOnOneFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondSaved");
    QTest::addColumn<QStringList>("result");
    // Before: the second save wrote its own whole list, and the first
    // program's change was lost.
    QTest::newRow("both add") << "add:Carl"
                              << "add:Dora" << true
                              << QStringList{"Anna Alt, Ort", "Bert Berg, Ort", "Carl Neu, ", "Dora Neu, "};
    QTest::newRow("each edits another person")
        << "edit:0:Ulm"
        << "edit:1:Bern" << true << QStringList{"Anna Alt, Ulm", "Bert Berg, Bern"};
    QTest::newRow("one removes, the other adds") << "remove:0"
                                                 << "add:Dora" << true << QStringList{"Bert Berg, Ort", "Dora Neu, "};
    QTest::newRow("both remove the same person") << "remove:1"
                                                 << "remove:1" << true << QStringList{"Anna Alt, Ort"};
    QTest::newRow("both add the same person")
        << "add:Carl"
        << "add:Carl" << true << QStringList{"Anna Alt, Ort", "Bert Berg, Ort", "Carl Neu, "};
    QTest::newRow("both make the same edit") << "edit:0:Ulm"
                                             << "edit:0:Ulm" << true << QStringList{"Anna Alt, Ulm", "Bert Berg, Ort"};
    // The same record changed by both: the second is refused, the first kept.
    QTest::newRow("both edit the same person")
        << "edit:0:Ulm"
        << "edit:0:Bern" << false << QStringList{"Anna Alt, Ulm", "Bert Berg, Ort"};
    QTest::newRow("edit of a person the other removed") << "remove:0"
                                                        << "edit:0:Bern" << false << QStringList{"Bert Berg, Ort"};
    QTest::newRow("removal of a person the other edited")
        << "edit:0:Ulm"
        << "remove:0" << false << QStringList{"Anna Alt, Ulm", "Bert Berg, Ort"};
}

// Two programs load the same person file, each changes one record and saves,
// the second after the first.
void TestPersonDB::twoProgramsOnOneFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondSaved);
    QFETCH(QStringList, result);
    QTemporaryDir dir;
    QVERIFY(writeBytes(nameFile(dir), person("Anna", "Alt") + person("Bert", "Berg")));
    PersonDB window;
    PersonDB cli;
    QCOMPARE(window.load(dir.path()), 2);
    QCOMPARE(cli.load(dir.path()), 2);
    QVERIFY(applyChange(window, first));
    QVERIFY(window.save());
    QVERIFY(applyChange(cli, second));
    if (!secondSaved)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("anderen Programm")));
    QCOMPARE(cli.save(), secondSaved);

    PersonDB back;
    QVERIFY(back.load(dir.path()) >= 0);
    QCOMPARE(namesAndPlaces(back.getAll()), result);
    // Either way the second program now shows the file.
    QCOMPARE(namesAndPlaces(cli.getAll()), result);
    QVERIFY(!cli.isModified());
    if (!secondSaved) {
        QVERIFY2(cli.getLastError().contains(QStringLiteral("von einem anderen Programm geändert oder gelöscht")),
                 qPrintable(cli.getLastError()));
        QVERIFY2(cli.getLastError().contains(QStringLiteral("„Anna Alt“")), qPrintable(cli.getLastError()));
    }
    QVERIFY(!QFileInfo::exists(nameFile(dir) + QStringLiteral(".lock")));
}

// A lock file whose program is gone (a crash) does not block saving for ever.
void TestPersonDB::lockLeftBehindIsTakenOver()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(nameFile(dir), person("Anna", "Alt")));
    const QString lock = nameFile(dir) + QStringLiteral(".lock");
    QVERIFY(writeBytes(lock, "12345\nvelmora\nanderer-rechner\n"));
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 1);
    db.add(chartOf(QStringLiteral("Bert"), QStringLiteral("Berg")));
    QVERIFY2(db.save(), qPrintable(db.getLastError()));
    PersonDB back;
    QCOMPARE(back.load(dir.path()), 2);
    QVERIFY(!QFileInfo::exists(lock));
}

// A damaged record is resynchronised past byte by byte. Inside the damage
// lies a chance pattern that reads as a removed record with no strings (flag
// 0, zero reserved bytes, zero lengths); its 73 bytes end 29 bytes into the
// head of the next real record, whose occupation and place lengths (5 and 7)
// stand where the pattern's day and month are. Taking the pattern lost the
// real record; it must be read, and so must the one after it.
void TestPersonDB::resyncKeepsTheRecordAfterADamagedOne()
{
    QTemporaryDir dir;
    PersonBytes damaged;
    damaged.vorname = "Kaputt";
    damaged.lenVorname = 30000; // implausible: sum far above 1000
    damaged.lenName = 30000;
    QByteArray bytes = person("Vor", "Her") + head(damaged) + QByteArray(11, char(0xFF));

    // The chance pattern: 44 bytes of its own, then the first 29 bytes of the
    // next head complete its 73.
    QByteArray pattern(44, '\0');
    pattern[1] = char(0xFF); // index bytes, so that no head starts at 1..4
    pattern[2] = char(0xFF);
    pattern[3] = char(0xFF);
    pattern[4] = char(0xFF);
    bytes += pattern;

    PersonBytes real;
    real.vorname = "Echt";
    real.name = "Mitte";
    real.beruf = "Maler";  // 5: the pattern's day
    real.ort = "Ortsname"; // 8 would be its month; 7 below
    real.ort = "Ortname";
    bytes += personRecord(real) + person("Nach", "Her");
    QVERIFY(writeBytes(nameFile(dir), bytes));

    // The pattern really reads as a plausible removed head at its offset.
    const int at = person("Vor", "Her").size() + 73 + 11;
    QCOMPARE(bytes.at(at), '\0');
    QCOMPARE(bytes.mid(at + 67, 4), QByteArray("\x05\x00\x07\x00", 4));

    PersonDB db;
    QCOMPARE(db.load(dir.path()), 3);
    QCOMPARE(namesOf(db.getAll()), QStringList({"Nach Her", "Vor Her", "Echt Mitte"}));
}

// A damaged head X (active, string lengths 1001, 0, 0, 0, no date) with four
// filler bytes after it. Read one byte further on, X is the head of a removed
// record with 3 string bytes (its first length is X's 0x03 high byte) that ends
// exactly where the next real record C begins: the byte scan skips it and
// reads C. C's clock time is stored with its upper bytes reading as day 5,
// month 3 to a head starting at the first filler byte; that chance head's
// strings run past C's head, and C is followed by a head with a negative
// length, so C itself is not "followed well". Refusing the removed head (its
// date is zero) let the scan take the chance head and lose C.
void TestPersonDB::resyncTakesARemovedHeadInsideTheDamage()
{
    QTemporaryDir dir;
    QByteArray bytes = person("Anna", "Vorne");

    PersonBytes x;
    x.lenVorname = 1001;
    x.lenName = 0;
    x.lenBeruf = 0;
    x.lenOrt = 0;
    x.tag = 0;
    x.monat = 0;
    x.jahr = 0;
    const qsizetype xAt = bytes.size();
    bytes += head(x) + QByteArray(4, '\x01');

    PersonBytes c;
    c.vorname = "Carla";
    c.name = "Mitte";
    c.beruf = "Malerin";
    c.ort = "Ulm";
    c.tag = 7;
    c.monat = 8;
    c.jahr = 1960;
    // Upper 32 bits 0x0003'0005: a tiny denormal time, stored as found.
    const quint64 bits = quint64(0x00030005) << 32;
    std::memcpy(&c.zeit, &bits, sizeof bits);
    const qsizetype cAt = bytes.size();
    bytes += personRecord(c);

    PersonBytes broken;
    broken.lenName = -5;
    bytes += head(broken) + person("Emil", "Hinten") + person("Greta", "Zuletzt");
    QVERIFY(writeBytes(nameFile(dir), bytes));

    // The layout is what the comment says: one byte into X lies a removed
    // head with 3 string bytes ending at C.
    QCOMPARE(bytes.at(xAt + 1), '\0');
    QCOMPARE(bytes.mid(xAt + 1 + 19, 8), QByteArray("\x03\x00\x00\x00\x00\x00\x00\x00", 8));
    QCOMPARE(xAt + 1 + 73 + 3, cAt);
    // And the chance head at the first filler byte carries day 5, month 3.
    QCOMPARE(bytes.mid(xAt + 73 + 67, 4), QByteArray("\x05\x00\x03\x00", 4));

    const QStringList expected({"Emil Hinten", "Carla Mitte", "Anna Vorne", "Greta Zuletzt"});
    PersonDB db;
    QCOMPARE(db.load(dir.path()), 4);
    QCOMPARE(namesOf(db.getAll()), expected);
    const RadixFix carla = db.getAll().at(1);
    QCOMPARE(carla.beruf, QStringLiteral("Malerin"));
    QCOMPARE(carla.ort, QStringLiteral("Ulm"));
    QCOMPARE(carla.tag, qint16(7));
    QCOMPARE(carla.monat, qint16(8));
    QCOMPARE(carla.jahr, qint16(1960));

    // A save writes what was read, so C survives it.
    QVERIFY(db.save());
    PersonDB back;
    QCOMPARE(back.load(dir.path()), 4);
    QCOMPARE(namesOf(back.getAll()), expected);
}

// The bundled person file reads completely and holds the documented persons.
void TestPersonDB::bundledPersons()
{
    PersonDB db;
    const QString data = QStringLiteral(VELMORA_SOURCE_DIR "/data");
    const int n = db.load(data);
    QVERIFY(n >= 5);
    qint64 bytes = 0;
    for (const RadixFix &p : db.getAll()) {
        bytes += 73 + p.name.size() + p.vorname.size() + p.beruf.size() + p.ort.size();
        QVERIFY(!p.name.isEmpty());
        QVERIFY(!p.ort.isEmpty());
        QVERIFY(p.monat >= 1 && p.monat <= 12);
        QVERIFY(p.tag >= 1 && p.tag <= 31);
    }
    QCOMPARE(bytes, QFileInfo(db.getNameFilePath()).size());
    const QList<RadixFix> einstein = db.search(QStringLiteral("Einstein"), 100);
    QCOMPARE(einstein.size(), 1);
    QCOMPARE(einstein.first().vorname, QStringLiteral("Albert"));
    QCOMPARE(einstein.first().tag, qint16(14));
    QCOMPARE(einstein.first().monat, qint16(3));
    QCOMPARE(einstein.first().jahr, qint16(1879));
    QCOMPARE(einstein.first().zeit, 11.5);
    QCOMPARE(einstein.first().ort, QStringLiteral("Ulm"));
    QVERIFY(!db.isModified());
}

QTEST_GUILESS_MAIN(TestPersonDB)
#include "tst_persondb.moc"
