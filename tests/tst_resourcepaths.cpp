// Where the programs find their data and ephemeris files: beside the program
// (build tree, portable copy), else the user's own directory seeded from an
// installation, never writing into the installation.
#include "ResourcePaths.h"

#include <QtTest>

#include <sys/stat.h>

using namespace zenta;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names and contents of every file below dir, to prove a tree unchanged.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path), readFile(path));
    }
    return files;
}

} // namespace

class TestResourcePaths : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dataDirectory_data();
    void dataDirectory();
    void seedingKeepsUserFiles();
    void seedingFailureIsReported();
    void seedingNeverWritesThroughLinks_data();
    void seedingNeverWritesThroughLinks();
    void ephemerisDirectory_data();
    void ephemerisDirectory();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // An installation: PREFIX/bin and PREFIX/share/velmora/data with two files.
    ResourceSearch installed() const
    {
        ResourceSearch search;
        search.programDir = path(QStringLiteral("prefix/bin"));
        search.installedDataDir = path(QStringLiteral("prefix/bin/../share/velmora/data"));
        search.userDataDir = path(QStringLiteral("home/.local/share/Velmora/Velmora"));
        return search;
    }
};

void TestResourcePaths::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("prefix/bin"))));
    writeFile(path(QStringLiteral("prefix/share/velmora/data/zentager.dat")), "orte");
    writeFile(path(QStringLiteral("prefix/share/velmora/data/default.dat")), "orben");
}

void TestResourcePaths::dataDirectory_data()
{
    QTest::addColumn<QStringList>("makeDirs");  // created below the temporary directory
    QTest::addColumn<bool>("withInstallation"); // PREFIX/share/velmora/data present
    QTest::addColumn<QString>("expectedDir");   // relative to the temporary directory
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("userData");
    QTest::addColumn<int>("seeded");

    // The build tree and a portable copy keep their data beside the program,
    // even when an installation exists as well.
    QTest::newRow("beside the program") << QStringList{"prefix/bin/data"} << true << "prefix/bin/data" << true << false
                                        << 0;
    QTest::newRow("one level up, unnormalised")
        << QStringList{"prefix/data"} << true << "prefix/bin/../data" << true << false << 0;
    QTest::newRow("installed, first start")
        << QStringList{} << true << "home/.local/share/Velmora/Velmora" << true << true << 2;
    QTest::newRow("installed, user directory there") << QStringList{"home/.local/share/Velmora/Velmora"} << true
                                                     << "home/.local/share/Velmora/Velmora" << true << true << 2;
    // Without an installation a user directory of an earlier start still serves.
    QTest::newRow("user directory only") << QStringList{"home/.local/share/Velmora/Velmora"} << false
                                         << "home/.local/share/Velmora/Velmora" << true << true << 0;
    QTest::newRow("nothing anywhere") << QStringList{} << false << "prefix/bin/../data" << false << false << 0;
}

void TestResourcePaths::dataDirectory()
{
    QFETCH(QStringList, makeDirs);
    QFETCH(bool, withInstallation);
    QFETCH(QString, expectedDir);
    QFETCH(bool, found);
    QFETCH(bool, userData);
    QFETCH(int, seeded);

    for (const QString &dir : makeDirs)
        QVERIFY(QDir().mkpath(path(dir)));
    if (!withInstallation)
        QVERIFY(QDir(path(QStringLiteral("prefix/share"))).removeRecursively());
    const auto prefixBefore = snapshot(path(QStringLiteral("prefix")));

    const ResourcePaths paths = locateResources(installed());
    QCOMPARE(paths.dataDir, path(expectedDir));
    QCOMPARE(paths.dataFound, found);
    QCOMPARE(paths.userData, userData);
    QCOMPARE(paths.seeded, seeded);
    QVERIFY(paths.seedError.isEmpty());
    if (seeded > 0) {
        QCOMPARE(readFile(QDir(paths.dataDir).filePath(QStringLiteral("zentager.dat"))), QByteArray("orte"));
        QCOMPARE(readFile(QDir(paths.dataDir).filePath(QStringLiteral("default.dat"))), QByteArray("orben"));
        // The copies are the user's to change, whatever the installed files' mode.
        QVERIFY(QFileInfo(QDir(paths.dataDir).filePath(QStringLiteral("default.dat"))).permissions() &
                QFile::WriteOwner);
    }
    QCOMPARE(snapshot(path(QStringLiteral("prefix"))), prefixBefore);

    // A second start finds everything in place and copies nothing.
    const ResourcePaths again = locateResources(installed());
    QCOMPARE(again.dataDir, paths.dataDir);
    QCOMPARE(again.seeded, 0);
}

void TestResourcePaths::seedingKeepsUserFiles()
{
    const ResourceSearch search = installed();
    writeFile(search.userDataDir + QStringLiteral("/zentager.dat"), "meine Orte");
    writeFile(search.userDataDir + QStringLiteral("/zentanam.dat"), "meine Personen");
    // A copy interrupted by an earlier start left its temporary file behind.
    writeFile(search.userDataDir + QStringLiteral("/default.dat.part"), "halb");

    const ResourcePaths paths = locateResources(search);
    QCOMPARE(paths.seeded, 1);
    QCOMPARE(readFile(search.userDataDir + QStringLiteral("/zentager.dat")), QByteArray("meine Orte"));
    QCOMPARE(readFile(search.userDataDir + QStringLiteral("/zentanam.dat")), QByteArray("meine Personen"));
    QCOMPARE(readFile(search.userDataDir + QStringLiteral("/default.dat")), QByteArray("orben"));
    QVERIFY(!QFile::exists(search.userDataDir + QStringLiteral("/default.dat.part")));
}

void TestResourcePaths::seedingFailureIsReported()
{
    // The user's directory cannot be made: a file stands where a parent
    // directory belongs.
    ResourceSearch search = installed();
    writeFile(path(QStringLiteral("home/.local")), "kein Verzeichnis");
    const ResourcePaths paths = locateResources(search);
    QVERIFY(paths.userData);
    QVERIFY(!paths.dataFound);
    QCOMPARE(paths.seeded, 0);
    QVERIFY2(paths.seedError.contains(search.userDataDir), qPrintable(paths.seedError));
    // The reason is named, not just "not found".
    QVERIFY2(paths.dataDirError.contains(search.userDataDir) && paths.dataDirError.contains(path("home/.local")) &&
                 paths.dataDirError.contains(QStringLiteral("kein Verzeichnis")),
             qPrintable(paths.dataDirError));
}

void TestResourcePaths::seedingNeverWritesThroughLinks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reported"); // in seedError
    QTest::newRow("dangling link") << "dangling"
                                   << "zentager.dat (eine symbolische Verknüpfung)";
    QTest::newRow("link to a file outside") << "outside"
                                            << "zentager.dat (eine symbolische Verknüpfung)";
    QTest::newRow("link to a directory outside") << "outside dir"
                                                 << "zentager.dat (eine symbolische Verknüpfung)";
    QTest::newRow("fifo") << "fifo"
                          << "zentager.dat (keine normale Datei)";
    QTest::newRow("directory") << "directory"
                               << "zentager.dat (keine normale Datei)";
    QTest::newRow("dangling link at the temporary name") << "partial"
                                                         << "";
}

// Before: a dangling link in the user's directory made the first start create
// the file it points to, outside the data directory.
void TestResourcePaths::seedingNeverWritesThroughLinks()
{
    QFETCH(QString, kind);
    QFETCH(QString, reported);
    const ResourceSearch search = installed();
    QVERIFY(QDir().mkpath(search.userDataDir));
    const QString target = search.userDataDir + QStringLiteral("/zentager.dat");
    const QString elsewhere = path(QStringLiteral("anderswo/zentager.dat"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("anderswo"))));
    if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(elsewhere, target));
    } else if (kind == QLatin1String("outside")) {
        writeFile(elsewhere, "fremd");
        QVERIFY(QFile::link(elsewhere, target));
    } else if (kind == QLatin1String("outside dir")) {
        QVERIFY(QFile::link(path(QStringLiteral("anderswo")), target));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(target));
    } else {
        QVERIFY(QFile::link(elsewhere, target + QStringLiteral(".part")));
    }
    const auto outsideBefore = snapshot(path(QStringLiteral("anderswo")));
    struct stat before;
    const bool existed = ::lstat(QFile::encodeName(target).constData(), &before) == 0;

    const ResourcePaths paths = locateResources(search);
    QCOMPARE(snapshot(path(QStringLiteral("anderswo"))), outsideBefore);
    // The other file is seeded all the same.
    QCOMPARE(readFile(search.userDataDir + QStringLiteral("/default.dat")), QByteArray("orben"));
    if (reported.isEmpty()) {
        QVERIFY2(paths.seedError.isEmpty(), qPrintable(paths.seedError));
        QCOMPARE(paths.seeded, 2);
        QCOMPARE(readFile(target), QByteArray("orte"));
        QVERIFY(!QFileInfo(target).isSymLink());
        return;
    }
    QCOMPARE(paths.seeded, 1);
    QVERIFY2(paths.seedError.contains(reported), qPrintable(paths.seedError));
    struct stat after;
    QVERIFY(existed);
    QCOMPARE(::lstat(QFile::encodeName(target).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
}

void TestResourcePaths::ephemerisDirectory_data()
{
    QTest::addColumn<QStringList>("makeDirs");
    QTest::addColumn<QString>("environment"); // SE_EPHE_PATH, relative entries joined by ':'
    QTest::addColumn<QString>("expectedDir");
    QTest::addColumn<bool>("found");

    QTest::newRow("beside the program") << QStringList{"prefix/bin/swisseph/ephe", "system/ephe"} << QString()
                                        << "prefix/bin/swisseph/ephe" << true;
    QTest::newRow("one level up") << QStringList{"prefix/swisseph/ephe", "system/ephe"} << QString()
                                  << "prefix/bin/../swisseph/ephe" << true;
    QTest::newRow("library source tree before the system's files")
        << QStringList{"prefix/swisseph/src/ephe", "system/ephe"} << QString() << "prefix/bin/../swisseph/src/ephe"
        << true;
    QTest::newRow("installed: the system's files") << QStringList{"system/ephe"} << QString() << "system/ephe" << true;
    // The library reads SE_EPHE_PATH before any path the program gives it.
    QTest::newRow("environment first") << QStringList{"prefix/bin/swisseph/ephe", "eigene/ephe"} << "eigene/ephe"
                                       << "eigene/ephe" << true;
    QTest::newRow("environment names a missing directory") << QStringList{"system/ephe"} << "fehlt"
                                                           << "fehlt" << false;
    QTest::newRow("nothing anywhere") << QStringList{} << QString() << "prefix/bin/../swisseph/ephe" << false;
}

void TestResourcePaths::ephemerisDirectory()
{
    QFETCH(QStringList, makeDirs);
    QFETCH(QString, environment);
    QFETCH(QString, expectedDir);
    QFETCH(bool, found);

    for (const QString &dir : makeDirs)
        QVERIFY(QDir().mkpath(path(dir)));
    ResourceSearch search = installed();
    search.systemEpheDir = path(QStringLiteral("system/ephe"));
    if (!environment.isEmpty())
        search.epheEnvironment = path(environment);
    const ResourcePaths paths = locateResources(search);
    QCOMPARE(paths.epheDir, path(expectedDir));
    QCOMPARE(paths.epheFound, found);
}

QTEST_GUILESS_MAIN(TestResourcePaths)
#include "tst_resourcepaths.moc"
