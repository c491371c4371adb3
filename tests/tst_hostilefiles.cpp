// The data files under attack or bad luck: every reader meets files that are
// not regular files, cannot be opened or are far too large, and every writer
// of the data directory meets targets that are links or special files. A
// reader must report the failure (never hang, never read without bound, never
// pass it off as a missing file); a writer must refuse and leave the target
// and whatever it points to as they were. CSVs with an open quote are refused
// whole.

#include "AuInit.h"
#include "Language.h"
#include "LegacyIO.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PlaceCsv.h"
#include "Radix.h"
#include "SafeFile.h"

#include "LegacyBytes.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zenta;
using namespace legacybytes;

namespace {

enum class Reader { Persons, Places, PlacesAtStartUp, Settings, DefaultOrbs, Colours, Csv };

QString fileNameOf(Reader reader)
{
    switch (reader) {
    case Reader::Persons: return QStringLiteral("zentanam.dat");
    case Reader::Places:
    case Reader::PlacesAtStartUp: return QStringLiteral("zentaorg.dat");
    case Reader::Settings: return QStringLiteral("zentaini.dat");
    case Reader::DefaultOrbs:
    case Reader::Colours: return QStringLiteral("default.dat");
    case Reader::Csv: return QStringLiteral("orte.csv");
    }
    return QString();
}

qint64 limitOf(Reader reader)
{
    switch (reader) {
    case Reader::Persons: return SafeFile::MaxPersonFileBytes;
    case Reader::Places:
    case Reader::PlacesAtStartUp: return SafeFile::MaxPlaceFileBytes;
    case Reader::Csv: return SafeFile::MaxCsvFileBytes;
    default: return SafeFile::MaxSettingsFileBytes;
    }
}

// What a reader made of the file: its result and error text.
struct Outcome
{
    bool failed = false;
    QString error;
};

Outcome runReader(Reader reader, const QString &dir)
{
    Outcome o;
    const QString path = dir + QLatin1Char('/') + fileNameOf(reader);
    switch (reader) {
    case Reader::Persons: {
        PersonDB db;
        o.failed = db.load(dir) < 0;
        o.error = db.getLastError();
        // Never saved over: the file (whatever it is) stays.
        db.add(Radix());
        if (o.failed && db.save())
            o.error = QStringLiteral("gespeichert trotz Lesefehler");
        break;
    }
    case Reader::Places: {
        OrteDB db;
        o.failed = db.load(path) < 0;
        o.error = db.getLastError();
        Orte place;
        place.name = QStringLiteral("Neu");
        db.add(place);
        if (o.failed && db.save(path))
            o.error = QStringLiteral("gespeichert trotz Lesefehler");
        break;
    }
    case Reader::PlacesAtStartUp: {
        OrteDB db;
        db.loadAll(dir);
        o.failed = !db.getLastError().isEmpty();
        o.error = db.getLastError();
        break;
    }
    case Reader::Settings:
    case Reader::DefaultOrbs:
    case Reader::Colours: {
        LegacyIO io;
        io.setDataPath(dir);
        AuInit ini;
        QColor first[COLOR_SLOTS], second[COLOR_SLOTS];
        const int rc = reader == Reader::Settings      ? io.readIni(ini)
                       : reader == Reader::DefaultOrbs ? io.readDefaultOrben(ini)
                                                       : io.readColors(first, second);
        o.failed = rc == LegacyIO::ErrorCode;
        o.error = io.getLastError();
        // The defaults stand in, at their full size.
        if (reader != Reader::Colours && (ini.orbenRadix.size() != PLANET_ORB_COUNT || !(ini.orbenRadix.at(0) > 0.0f)))
            o.error = QStringLiteral("keine Voreinstellungen");
        break;
    }
    case Reader::Csv: {
        OrteDB db;
        QString error;
        o.failed = importPlacesCsv(path, db, &error) < 0;
        o.error = error;
        if (db.count() != 0)
            o.error = QStringLiteral("Orte übernommen");
        break;
    }
    }
    return o;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void unreadableOrSpecialFiles_data();
    void unreadableOrSpecialFiles();
    void fileAtTheLimitIsRead();
    void symlinkedOrSpecialTargets_data();
    void symlinkedOrSpecialTargets();
    void reservedNamesAreNoPlaceFiles_data();
    void reservedNamesAreNoPlaceFiles();
    void unreadableCompanionIsNeverReplaced_data();
    void unreadableCompanionIsNeverReplaced();
    void csvQuoteErrors_data();
    void csvQuoteErrors();
    void languageFileSpecialOrLinked_data();
    void languageFileSpecialOrLinked();
};

void TestHostileFiles::unreadableOrSpecialFiles_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("errorStart");
    const QList<QPair<Reader, const char *>> readers = {{Reader::Persons, "person file"},
                                                        {Reader::Places, "place file"},
                                                        {Reader::PlacesAtStartUp, "place files at start-up"},
                                                        {Reader::Settings, "settings file"},
                                                        {Reader::DefaultOrbs, "default orbs"},
                                                        {Reader::Colours, "colour block"},
                                                        {Reader::Csv, "CSV import"}};
    const QList<QPair<const char *, const char *>> kinds = {
        {"directory", "Kann Datei nicht öffnen: "},
        {"fifo", "Kann Datei nicht öffnen: "},
        {"link to /dev/zero", "Kann Datei nicht öffnen: "},
        {"symlink loop", "Kann Datei nicht öffnen: "},
        {"too large", "Datei zu groß: "},
        {"no permission", "Kann Datei nicht öffnen: "},
        {"unreadable data directory", "Kann Datei nicht öffnen: "},
    };
    for (const auto &reader : readers) {
        for (const auto &kind : kinds) {
            QTest::addRow("%s: %s", reader.second, kind.first)
                << int(reader.first) << QString::fromLatin1(kind.first) << QString::fromUtf8(kind.second);
        }
    }
}

// Before: a FIFO hung every reader, /dev/zero grew the memory without bound,
// and the others read as a missing (empty) file, "0 Personen" with success.
void TestHostileFiles::unreadableOrSpecialFiles()
{
    QFETCH(int, reader);
    QFETCH(QString, kind);
    QFETCH(QString, errorStart);
    const Reader r = Reader(reader);
    if ((kind == QLatin1String("no permission") || kind == QLatin1String("unreadable data directory")) && isRoot())
        QSKIP("root reads files whatever their permissions say");

    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString dir = top.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + fileNameOf(r);
    bool restoreDir = false;
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("symlink loop")) {
        QVERIFY(QFile::link(path, path));
    } else if (kind == QLatin1String("too large")) {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(limitOf(r) + 1)); // sparse on the usual file systems
    } else if (kind == QLatin1String("no permission")) {
        QVERIFY(writeBytes(path, QByteArray(100, 'x')));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else if (kind == QLatin1String("unreadable data directory")) {
        QVERIFY(writeBytes(path, QByteArray(100, 'x')));
        QVERIFY(QFile::setPermissions(dir, QFileDevice::Permissions()));
        restoreDir = true;
    }
    const QFileInfo before(path);

    const Outcome o = runReader(r, dir);
    if (restoreDir)
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY2(o.failed, qPrintable(o.error));
    QVERIFY2(o.error.startsWith(errorStart + path), qPrintable(o.error));
    // The thing at path is still what it was.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    if (kind == QLatin1String("too large"))
        QCOMPARE(after.size(), limitOf(r) + 1);
}

// The limit itself still reads: a place file of exactly the limit loads.
void TestHostileFiles::fileAtTheLimitIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentaorg.dat"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(SafeFile::MaxPlaceFileBytes));
    f.close();
    OrteDB db;
    QCOMPARE(db.load(path), 0); // zero bytes make no record, but the file was read
    QVERIFY(db.isLoaded());
    QByteArray bytes;
    QString error;
    QCOMPARE(SafeFile::read(dir.filePath(QStringLiteral("fehlt")), 10, bytes, &error), SafeFile::Missing);
    QVERIFY(error.isEmpty());
}

void TestHostileFiles::symlinkedOrSpecialTargets_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("kind");
    for (const char *writer : {"persons", "places", "settings", "colours"}) {
        for (const char *kind : {"link to a file outside", "dangling link", "link to a fifo", "fifo", "directory"})
            QTest::addRow("%s: %s", writer, kind) << QString::fromLatin1(writer) << QString::fromLatin1(kind);
    }
}

// Before: a save through link.dat replaced the file outside the data
// directory; a device or FIFO was replaced by a regular file.
void TestHostileFiles::symlinkedOrSpecialTargets()
{
    QFETCH(QString, writer);
    QFETCH(QString, kind);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString dir = top.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dir));
    const QString outside = top.filePath(QStringLiteral("draussen.dat"));
    const QByteArray outsideBytes("nicht anfassen");
    QVERIFY(writeBytes(outside, outsideBytes));
    const QString fifo = top.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const QString name = writer == QLatin1String("persons")    ? QStringLiteral("zentanam.dat")
                         : writer == QLatin1String("places")   ? QStringLiteral("zentager.dat")
                         : writer == QLatin1String("settings") ? QStringLiteral("zentaini.dat")
                                                               : QStringLiteral("default.dat");
    const QString target = dir + QLatin1Char('/') + name;
    if (kind == QLatin1String("link to a file outside"))
        QVERIFY(QFile::link(outside, target));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(top.filePath(QStringLiteral("gibt-es-nicht")), target));
    else if (kind == QLatin1String("link to a fifo"))
        QVERIFY(QFile::link(fifo, target));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(target));
    const QFileInfo before(target);

    bool saved = true;
    QString error;
    if (writer == QLatin1String("persons")) {
        PersonDB db;
        db.load(dir); // reads through a link to a regular file; refuses the others
        db.add(Radix());
        saved = db.save();
        error = db.getLastError();
    } else if (writer == QLatin1String("places")) {
        OrteDB db;
        Orte place;
        place.name = QStringLiteral("Neu");
        db.add(place);
        saved = db.save(target);
        error = db.getLastError();
    } else {
        LegacyIO io;
        io.setDataPath(dir);
        AuInit ini;
        ini.initOrben();
        saved = (writer == QLatin1String("settings") ? io.writeIni(ini) : io.writeColors(ini)) == 1;
        error = io.getLastError();
    }

    QVERIFY(!saved);
    QVERIFY2(error.contains(target), qPrintable(error));
    // The refusal names what is there, and says "keine normale Datei" once.
    // (The person file was refused when it was read; its save says that.)
    if ((kind == QLatin1String("fifo") || kind == QLatin1String("directory")) && writer != QLatin1String("persons")) {
        QVERIFY2(error.contains(kind == QLatin1String("fifo") ? QStringLiteral("eine FIFO")
                                                              : QStringLiteral("ein Verzeichnis")),
                 qPrintable(error));
        QCOMPARE(int(error.count(QStringLiteral("keine normale Datei"))), 1);
    }
    QCOMPARE(readBytes(outside), outsideBytes);
    const QFileInfo after(target);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QVERIFY(!after.isFile() || after.isSymLink());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    // Nothing was left behind in the data directory.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList({name}));
}

void TestHostileFiles::reservedNamesAreNoPlaceFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reserved");
    QTest::newRow("person file") << "zentanam.dat" << true;
    QTest::newRow("settings file") << "zentaini.dat" << true;
    QTest::newRow("default orbs and colours") << "default.dat" << true;
    QTest::newRow("person file, other case") << "ZentaNam.DAT" << true;
    QTest::newRow("session file") << "velmora.ini" << true;
    QTest::newRow("language file") << "VELMORA.conf" << true;
    QTest::newRow("working place file") << "zentager.dat" << false;
    QTest::newRow("own place file") << "alpen.dat" << false;
}

// Before: places import --file zentanam.dat replaced the persons with places.
void TestHostileFiles::reservedNamesAreNoPlaceFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, reserved);
    QCOMPARE(OrteDB::isReservedFileName(name), reserved);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray old("alte Daten");
    QVERIFY(writeBytes(path, old));
    OrteDB db;
    Orte place;
    place.name = QStringLiteral("Neu");
    db.add(place);
    QCOMPARE(db.save(path), !reserved);
    if (reserved) {
        QCOMPARE(readBytes(path), old);
        QVERIFY(db.getLastError().contains(QStringLiteral("keine Ortsdatei")));
    }
}

void TestHostileFiles::unreadableCompanionIsNeverReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("errorPart");
    // Before: an oversized companion was replaced by one with the new place's
    // line only, and every place then took that place's zone.
    QTest::newRow("over the size limit") << "oversized"
                                         << "Datei zu groß";
    QTest::newRow("fifo") << "fifo"
                          << "eine FIFO";
    QTest::newRow("directory") << "directory"
                               << "ein Verzeichnis";
    QTest::newRow("link to a file outside") << "link"
                                            << "symbolische Verknüpfung";
    QTest::newRow("symlink loop") << "loop"
                                  << "symbolische Verknüpfung";
}

// A place is added in the window and saved while the zone companion beside
// the place file cannot be read: neither file is written.
void TestHostileFiles::unreadableCompanionIsNeverReplaced()
{
    QFETCH(QString, kind);
    QFETCH(QString, errorPart);
    QTemporaryDir top;
    const QString dir = top.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/zentager.dat");
    const QString zones = dir + QStringLiteral("/zentager.tz");
    OrteDB first;
    Orte place;
    place.name = QStringLiteral("Bern");
    place.land = QStringLiteral("CH");
    place.tzId = QStringLiteral("Europe/Zurich");
    first.add(place);
    QVERIFY(first.save(path));
    const QByteArray placeBytes = readBytes(path);
    const QString outside = top.filePath(QStringLiteral("draussen.tz"));
    const QByteArray outsideBytes("CH\t0.00000\t0.00000\tEurope/Zurich\tBern\n");
    QVERIFY(writeBytes(outside, outsideBytes));
    QVERIFY(QFile::remove(zones));
    if (kind == QLatin1String("oversized")) {
        QFile big(zones);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write(outsideBytes) == outsideBytes.size());
        QVERIFY(big.resize(SafeFile::MaxPlaceFileBytes + 1));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(zones).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(zones));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(outside, zones));
    } else {
        QVERIFY(QFile::link(zones, zones));
    }
    const QFileInfo before(zones);

    // Whether the load reports the companion is the reader's business; the
    // save must refuse either way.
    OrteDB db;
    db.load(path);
    place.name = QStringLiteral("Neu");
    place.land = QStringLiteral("AT");
    place.tzId = QStringLiteral("Europe/Vienna");
    db.add(place);
    QVERIFY(!db.save());
    QVERIFY2(db.getLastError().contains(zones), qPrintable(db.getLastError()));
    QVERIFY2(db.getLastError().contains(errorPart), qPrintable(db.getLastError()));
    QCOMPARE(readBytes(path), placeBytes);
    const QFileInfo after(zones);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    if (kind == QLatin1String("oversized")) {
        QCOMPARE(after.size(), SafeFile::MaxPlaceFileBytes + 1);
        QVERIFY(db.getLastError().contains(QStringLiteral("wird nicht überschrieben")));
    }
    QCOMPARE(readBytes(outside), outsideBytes);
}

void TestHostileFiles::csvQuoteErrors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("quoteLine");
    const QByteArray header("name,country,latitude,longitude,zone\n");
    QTest::newRow("open quote in line 3 swallows the rest")
        << header + "Bern,CH,46.95,7.45,1\n\"Zürich,CH,47.37,8.54,1\nWien,AT,48.2,16.37,1\nGraz,AT,47.07,15.44,1\n"
        << -1 << 3;
    QTest::newRow("open quote in the last line") << header + "Bern,CH,46.95,7.45,1\nWien,AT,48.2,16.37,\"1\n"
                                                 << -1 << 3;
    QTest::newRow("line breaks inside a closed quote count")
        << header + "\"Sankt\nGallen\",CH,47.42,9.37,1\r\nBern,CH,46.95,7.45,1\r\n\"Chur,CH,46.85,9.53,1\r\n"
        << -1 << 5;
    QTest::newRow("doubled quote is no open quote")
        << header + "\"Am \"\"Berg\"\"\",CH,46.95,7.45,1\nWien,AT,48.2,16.37,1\n"
        << 2 << 0;
    QTest::newRow("quote closed on a later line") << header + "\"Bern\n\",CH,46.95,7.45,1\nWien,AT,48.2,16.37,1\n"
                                                  << 2 << 0;
}

// Before: an open quote swallowed every row after it and the import reported
// success with most rows lost.
void TestHostileFiles::csvQuoteErrors()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, expected);
    QFETCH(int, quoteLine);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orte.csv"));
    QVERIFY(writeBytes(path, csv));
    OrteDB db;
    QString error;
    QCOMPARE(importPlacesCsv(path, db, &error), expected);
    if (expected < 0) {
        QCOMPARE(db.count(), 0);
        QCOMPARE(error, QStringLiteral("Nicht geschlossenes Anführungszeichen in Zeile %1 von %2; es wurde nichts "
                                       "importiert")
                            .arg(quoteLine)
                            .arg(path));
    } else {
        QCOMPARE(db.count(), expected);
    }
}

// The language file follows the data-file rules too. Before, a FIFO hung the
// start before the window appeared, and a store went through a link.
void TestHostileFiles::languageFileSpecialOrLinked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored"); // what the start reads
    QTest::addColumn<bool>("storeWrites");
    QTest::newRow("fifo") << "fifo"
                          << "system" << false;
    QTest::newRow("directory") << "directory"
                               << "system" << false;
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "system" << false;
    QTest::newRow("too large") << "large"
                               << "system" << true;
    QTest::newRow("link to a file outside") << "outside"
                                            << "en" << false;
    QTest::newRow("dangling link") << "dangling"
                                   << "system" << false;
    QTest::newRow("regular file") << "regular"
                                  << "en" << true;
}

void TestHostileFiles::languageFileSpecialOrLinked()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(bool, storeWrites);
    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString dir = top.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/velmora.conf");
    const QString outside = top.filePath(QStringLiteral("draussen.conf"));
    const QByteArray outsideBytes("language=en\n");
    QVERIFY(writeBytes(outside, outsideBytes));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("large"))
        QVERIFY(writeBytes(path, "language=en\n" + QByteArray(Language::MaxFileBytes, '#')));
    else if (kind == QLatin1String("outside"))
        QVERIFY(QFile::link(outside, path));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(top.filePath(QStringLiteral("fehlt.conf")), path));
    else
        QVERIFY(writeBytes(path, outsideBytes));
    const QFileInfo before(path);

    QCOMPARE(Language::stored(dir), stored);

    QString error;
    QCOMPARE(Language::store(dir, QStringLiteral("de"), &error), storeWrites);
    QCOMPARE(readBytes(outside), outsideBytes);
    QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("fehlt.conf"))));
    if (storeWrites) {
        QVERIFY(error.isEmpty());
        QCOMPARE(Language::stored(dir), QStringLiteral("de"));
        return;
    }
    QVERIFY2(error.startsWith(QStringLiteral("Kann Datei nicht schreiben: ") + path), qPrintable(error));
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
