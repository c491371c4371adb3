// The application context: which files of the data directory it reads, that
// its settings survive a write and a new start, that a file it cannot read is
// reported instead of passing for an empty one, and that the ephemeris path it
// decides reaches the library of the calling thread only.
#include "AppContext.h"
#include "AuInit.h"
#include "ComputeThread.h"
#include "SwissEph.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace zenta;

namespace {

Orte namedPlace(const QString &name)
{
    Orte place;
    place.aktiv = true;
    place.name = name;
    place.land = QStringLiteral("D");
    place.zeitzone = 1.0f;
    place.breite = 50.0;
    place.laenge = 10.0;
    return place;
}

bool writePlaces(const QString &path, const QStringList &names)
{
    OrteDB db;
    for (const QString &name : names) {
        if (db.add(namedPlace(name)) < 0)
            return false;
    }
    return db.save(path);
}

} // namespace

class TestAppContext : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placesFromTheWorkingFileOnly();
    void settingsSurviveANewStart();
    void unreadableFilesAreReported_data();
    void unreadableFilesAreReported();
    void missingPersonFileIsAnEmptyList();
    void ephemerisPathOfTheCallingThread();

private:
    QString file(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAppContext::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The place list of a run is the working file; the other two place files stay
// out of it, and new places are saved into the working file.
void TestAppContext::placesFromTheWorkingFileOnly()
{
    QVERIFY(writePlaces(file("zentaorg.dat"), {QStringLiteral("Orgdorf")}));
    QVERIFY(writePlaces(file("zentager.dat"), {QStringLiteral("Gerstadt"), QStringLiteral("Gerhausen")}));
    QVERIFY(writePlaces(file("europa.dat"), {QStringLiteral("Eurostadt")}));

    AppContext context;
    context.setDataDir(m_dir->path());
    QCOMPARE(context.loadPlaces(), 2);
    QCOMPARE(context.places()->search(QStringLiteral("Ger"), 10).size(), 2);
    QVERIFY(context.places()->search(QStringLiteral("Orgdorf"), 10).isEmpty());
    QVERIFY(context.places()->search(QStringLiteral("Eurostadt"), 10).isEmpty());
    QCOMPARE(QFileInfo(context.places()->getFilePath()).fileName(), QStringLiteral("zentager.dat"));

    QVERIFY(context.places()->add(namedPlace(QStringLiteral("Neuort"))) >= 0);
    QVERIFY(context.places()->save());
    OrteDB working;
    QCOMPARE(working.load(file("zentager.dat")), 3);
    OrteDB other;
    QCOMPARE(other.load(file("zentaorg.dat")), 1);
}

void TestAppContext::settingsSurviveANewStart()
{
    {
        AppContext context;
        context.setDataDir(m_dir->path());
        QVERIFY(context.loadSettings());
        context.settings().hausSystem = 6;
        context.settings().aspektFlags = 0x401F;
        context.settings().orbenRadix[1] = 7.5f;
        context.settings().bildschirmFarben[2] = QColor(10, 20, 30);
        context.settings().druckFarben[3] = QColor(40, 50, 60);
        context.settings().options.zodiac = Zodiac::Sidereal;
        context.settings().options.minorAspects[1].enabled = true;
        QVERIFY(context.saveSettings());
    }
    AppContext again;
    again.setDataDir(m_dir->path());
    QVERIFY(again.loadSettings());
    QVERIFY(again.loadColors());
    QCOMPARE(again.settings().hausSystem, qint16(6));
    QCOMPARE(again.settings().aspektFlags, qint16(0x401F));
    QCOMPARE(again.settings().orbenRadix.at(1), 7.5f);
    QCOMPARE(again.settings().bildschirmFarben.at(2), QColor(10, 20, 30));
    QCOMPARE(again.settings().druckFarben.at(3), QColor(40, 50, 60));
    QCOMPARE(again.settings().options.zodiac, Zodiac::Sidereal);
    QVERIFY(again.settings().options.minorAspects[1].enabled);
    QVERIFY(!again.settings().options.minorAspects[0].enabled);
    // Written into the context's data directory.
    QVERIFY(QFile::exists(file("zentaini.dat")));
}

void TestAppContext::unreadableFilesAreReported_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("settings file") << QStringLiteral("zentaini.dat");
    QTest::newRow("chart-method settings") << QStringLiteral("velmora-options.json");
    QTest::newRow("person file") << QStringLiteral("zentanam.dat");
    QTest::newRow("working place file") << QStringLiteral("zentager.dat");
}

// A directory in the file's place cannot be read, for root as well.
void TestAppContext::unreadableFilesAreReported()
{
    QFETCH(QString, blocked);
    QVERIFY(QDir().mkpath(m_dir->filePath(blocked)));

    AppContext context;
    context.setDataDir(m_dir->path());
    if (blocked == QLatin1String("zentaini.dat")) {
        QVERIFY(!context.loadSettings());
    } else if (blocked == QLatin1String("velmora-options.json")) {
        QVERIFY(!context.loadSettings());
        QVERIFY2(context.optionsError().contains(blocked), qPrintable(context.optionsError()));
    } else if (blocked == QLatin1String("zentanam.dat")) {
        QCOMPARE(context.loadPersons(), -1);
        QVERIFY2(context.personLoadError().contains(blocked), qPrintable(context.personLoadError()));
    } else {
        QCOMPARE(context.loadPlaces(), -1);
    }
    QVERIFY2(context.getLastError().contains(blocked), qPrintable(context.getLastError()));
}

void TestAppContext::missingPersonFileIsAnEmptyList()
{
    AppContext context;
    context.setDataDir(m_dir->path());
    QCOMPARE(context.loadPersons(), 0);
    QVERIFY(context.personLoadError().isEmpty());
    QVERIFY(context.persons()->isLoaded());
    QCOMPARE(context.persons()->getNameFilePath(), m_dir->filePath(QStringLiteral("zentanam.dat")));
}

// The library keeps its path per thread: the context sets the calling
// thread's, and a thread started before or beside it keeps its own until it
// sets the path itself.
void TestAppContext::ephemerisPathOfTheCallingThread()
{
    const QString before = swissEph()->getEphePath();
    AppContext context;
    context.setEpheDir(m_dir->path());
    QCOMPARE(context.epheDir(), m_dir->path());
    QCOMPARE(swissEph()->getEphePath(), m_dir->path());
    QString otherThread = QStringLiteral("unset");
    std::thread worker([&otherThread] { otherThread = swissEph()->getEphePath(); });
    worker.join();
    QVERIFY(otherThread.isEmpty());
    // A thread started to compute is handed the context's configuration.
    QString computeThread;
    ComputeThread(context.ephemeris(), [&computeThread] { computeThread = swissEph()->getEphePath(); }).join();
    QCOMPARE(computeThread, m_dir->path());
    swissEph()->setEphePath(before);
}

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_appcontext.moc"
