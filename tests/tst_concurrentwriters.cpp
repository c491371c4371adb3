// Many programs on one data directory at once: the window and velmora-cli,
// or several of either. Each writer is a process of its own that loads the
// person or place file, changes one record and saves, the way the dialogs do;
// none may lose another's change, and a place file and its zone companion
// always match.

#include "AppContext.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "Radix.h"

#include "LegacyBytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

using namespace zenta;
using namespace legacybytes;

namespace {

constexpr int WRITERS = 30;
// A hang is a failure of its own, far beyond what the writers take.
constexpr int HANG_MS = 180000;

const char *const ZONES[] = {"Europe/Berlin", "Asia/Tokyo", "America/New_York", "Australia/Sydney", "Africa/Cairo"};

QString zoneOf(int i)
{
    return QString::fromLatin1(ZONES[i % 5]);
}

// The writer side, run in a child process: what PersonDialog and OrtDialog do
// with the application's databases when OK is pressed.
int runWriter(const QStringList &args)
{
    AppContext context;
    context.setDataDir(args.at(2));
    const int i = args.at(3).toInt();
    bool saved = false;
    QString error;
    if (args.at(1) == QLatin1String("--add-person")) {
        if (context.loadPersons() < 0)
            return 3;
        Radix chart;
        chart.fix.vorname = QStringLiteral("Schreiber");
        chart.fix.name = QStringLiteral("Nummer %1").arg(i);
        chart.fix.tag = qint16(1 + i % 28);
        chart.fix.monat = 5;
        chart.fix.jahr = 1980;
        context.persons()->add(chart);
        saved = context.persons()->save();
        error = context.persons()->getLastError();
    } else {
        if (context.loadPlaces() < 0)
            return 3;
        Orte place;
        place.name = QStringLiteral("Ort %1").arg(i);
        place.land = QStringLiteral("XX");
        place.breite = 10.0 + i;
        place.laenge = 20.0 + i;
        place.tzId = zoneOf(i);
        context.places()->add(place);
        saved = context.places()->save();
        error = context.places()->getLastError();
    }
    if (!saved)
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
    return saved ? 0 : 1;
}

struct Result
{
    int exitCode = -1;
    QByteArray err;
};

// Starts every command at once and waits for all of them.
QList<Result> runAll(const QString &program, const QList<QStringList> &commands)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &args : commands) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(program, args);
    }
    QList<Result> results;
    for (auto &process : processes) {
        Result r;
        if (process->waitForFinished(HANG_MS) && process->exitStatus() == QProcess::NormalExit)
            r.exitCode = process->exitCode();
        else
            process->kill();
        r.err = process->readAllStandardError();
        results.append(r);
    }
    return results;
}

} // namespace

class TestConcurrentWriters : public QObject
{
    Q_OBJECT

private slots:
    void everyPersonIsKept();
    void everyPlaceIsKept();
    void concurrentImportsLeaveAMatchingPair();
};

// Before: each writer saved the list it had loaded, and of 30 new persons one
// survived.
void TestConcurrentWriters::everyPersonIsKept()
{
    QTemporaryDir dir;
    QList<QStringList> commands;
    for (int i = 0; i < WRITERS; ++i)
        commands.append({QStringLiteral("--add-person"), dir.path(), QString::number(i)});
    const QList<Result> results = runAll(QCoreApplication::applicationFilePath(), commands);
    for (const Result &r : results)
        QVERIFY2(r.exitCode == 0, r.err.constData());

    PersonDB db;
    QCOMPARE(db.load(dir.path()), WRITERS);
    for (int i = 0; i < WRITERS; ++i) {
        const QList<RadixFix> found = db.search(QStringLiteral("Nummer %1").arg(i), WRITERS);
        QVERIFY2(std::count_if(found.cbegin(), found.cend(),
                               [i](const RadixFix &p) { return p.name == QStringLiteral("Nummer %1").arg(i); }) == 1,
                 qPrintable(QString::number(i)));
    }
    QVERIFY(!QFileInfo::exists(db.getNameFilePath() + QStringLiteral(".lock")));
}

// The same for places, whose ids live in the companion: each new place keeps
// its own id.
void TestConcurrentWriters::everyPlaceIsKept()
{
    QTemporaryDir dir;
    // The window works with an existing place file (a missing one is an error
    // at its start).
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentager.dat")), QByteArray()));
    QList<QStringList> commands;
    for (int i = 0; i < WRITERS; ++i)
        commands.append({QStringLiteral("--add-place"), dir.path(), QString::number(i)});
    const QList<Result> results = runAll(QCoreApplication::applicationFilePath(), commands);
    for (const Result &r : results)
        QVERIFY2(r.exitCode == 0, r.err.constData());

    OrteDB db;
    QCOMPARE(db.load(dir.filePath(QStringLiteral("zentager.dat"))), WRITERS);
    for (int i = 0; i < WRITERS; ++i) {
        const Orte place = db.getByName(QStringLiteral("Ort %1").arg(i));
        QVERIFY2(place.aktiv, qPrintable(QString::number(i)));
        QCOMPARE(place.breite, 10.0 + i);
        QCOMPARE(place.tzId, zoneOf(i));
    }
    // One companion line per place, none twice.
    const QList<QByteArray> lines = readBytes(dir.filePath(QStringLiteral("zentager.tz"))).split('\n');
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &l) { return l.startsWith("XX\t"); }),
             qsizetype(WRITERS));
}

// velmora-cli places import replaces a place file and its companion as a
// pair. Run at once into one target, the last import wins whole: the place
// file holds one CSV's places and the companion exactly their ids.
void TestConcurrentWriters::concurrentImportsLeaveAMatchingPair()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    QList<QStringList> commands;
    for (int i = 0; i < WRITERS; ++i) {
        QByteArray csv("name,country,latitude,longitude,zone,tz\n");
        for (int k = 0; k < 3; ++k) {
            csv += QStringLiteral("Import %1 Ort %2,XX,%3,%4,1,%5\n")
                       .arg(i)
                       .arg(k)
                       .arg(10 + k)
                       .arg(20 + k)
                       .arg(zoneOf(i + k))
                       .toUtf8();
        }
        const QString path = dir.filePath(QStringLiteral("import%1.csv").arg(i));
        QVERIFY(writeBytes(path, csv));
        commands.append({QStringLiteral("places"), QStringLiteral("import"), path, QStringLiteral("--file"),
                         QStringLiteral("alpen.dat"), QStringLiteral("--data"), data});
    }
    const QList<Result> results = runAll(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), commands);
    for (const Result &r : results)
        QVERIFY2(r.exitCode == 0, r.err.constData());

    OrteDB db;
    QCOMPARE(db.load(data + QStringLiteral("/alpen.dat")), 3);
    const QString first = db.getByIndex(0).name;
    const int winner = first.section(QLatin1Char(' '), 1, 1).toInt();
    for (int k = 0; k < 3; ++k) {
        const Orte place = db.getByIndex(k);
        QCOMPARE(place.name, QStringLiteral("Import %1 Ort %2").arg(winner).arg(k));
        QCOMPARE(place.tzId, zoneOf(winner + k));
    }
    const QList<QByteArray> lines = readBytes(data + QStringLiteral("/alpen.tz")).split('\n');
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(), [](const QByteArray &l) { return l.startsWith("XX\t"); }),
             qsizetype(3));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1).startsWith(QLatin1String("--add-")))
        return runWriter(args);
    TestConcurrentWriters test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_concurrentwriters.moc"
