// velmora-cli under hostile or unlucky conditions, run as a separate process:
// damaged person records, dates outside the ephemeris, unreadable and special
// data files, wrong or special write targets and full disks. Every failure is
// a non-zero exit with exactly one German line on stderr, nothing hangs, and
// nothing outside the intended target is written.

#include "LegacyBytes.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

using namespace legacybytes;
using zenta::SafeFile;

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A hang is a failure of its own: 60 s is far beyond any of these runs.
CliRun runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
    CliRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "(hängt)";
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Exactly one German error line: "Fehler..." and a single line feed.
bool isOneErrorLine(const CliRun &run)
{
    return run.err.startsWith("Fehler") && run.err.count('\n') == 1 && run.err.endsWith('\n');
}

// The person record as the layout table gives it: a 73-byte head, then
// surname, first name, occupation and place.
struct PersonValues
{
    double dst = 0.0;
    float zone = 1.0f;
    double lon = 9.99;
    double lat = 48.4;
    double time = 11.5;
    qint16 day = 14;
    qint16 month = 3;
    qint16 year = 1879;
};

QByteArray personRecord(const QByteArray &first, const QByteArray &surname, const PersonValues &v)
{
    const QByteArray occupation("Physiker"), place("Ulm");
    QByteArray b;
    b.append(char(1));
    le32(b, 0);
    b.append(2, '\0');
    le32(b, 0);
    b.append(2, '\0');
    le32(b, 0);
    b.append(2, '\0');
    le16(b, qint16(first.size()));
    le16(b, qint16(surname.size()));
    le16(b, qint16(occupation.size()));
    le16(b, qint16(place.size()));
    f64(b, v.dst);
    f32(b, v.zone);
    b.append("DE\0\0", 4);
    f64(b, v.lon);
    f64(b, v.lat);
    f64(b, v.time);
    le16(b, v.day);
    le16(b, v.month);
    le16(b, v.year);
    Q_ASSERT(b.size() == 73);
    return b + surname + first + occupation + place;
}

const QStringList BIRTH = {QStringLiteral("--date"), QStringLiteral("1879-03-14"), QStringLiteral("--time"),
                           QStringLiteral("11:30"),  QStringLiteral("--zone"),     QStringLiteral("1"),
                           QStringLiteral("--lon"),  QStringLiteral("9.99"),       QStringLiteral("--lat"),
                           QStringLiteral("48.4")};

bool isFifo(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TestCliHostile : public QObject
{
    Q_OBJECT

private slots:
    void damagedPersonRecords_data();
    void damagedPersonRecords();
    void outsideEphemerisRange_data();
    void outsideEphemerisRange();
    void unreadablePersonFile_data();
    void unreadablePersonFile();
    void wrongImportTargets_data();
    void wrongImportTargets();
    void specialExportTargets_data();
    void specialExportTargets();
    void linkToRegularExportTargetIsFollowed();
    void oneErrorLine_data();
    void oneErrorLine();
    void stdoutWriteErrors_data();
    void stdoutWriteErrors();
    void closedPipeStopsTheSearch();
    void echoedTextStaysOneLine_data();
    void echoedTextStaysOneLine();
    void realCauseNamed_data();
    void realCauseNamed();
};

void TestCliHostile::damagedPersonRecords_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e308 made chart, transits, wheel and print spin for ever.
    QTest::newRow("longitude 1e308, chart") << "lon" << 1e308 << "chart"
                                            << "Länge";
    QTest::newRow("longitude 1e308, transits") << "lon" << 1e308 << "transits"
                                               << "Länge";
    QTest::newRow("longitude 1e308, wheel") << "lon" << 1e308 << "wheel"
                                            << "Länge";
    QTest::newRow("longitude 1e308, print") << "lon" << 1e308 << "print"
                                            << "Länge";
    QTest::newRow("latitude NaN") << "lat" << nan << "chart"
                                  << "Breite";
    QTest::newRow("zone 1e30") << "zone" << 1e30 << "chart"
                               << "Zeitzone";
    QTest::newRow("summer time 9") << "dst" << 9.0 << "chart"
                                   << "Sommerzeit";
    QTest::newRow("negative time") << "time" << -1.0 << "chart"
                                   << "Uhrzeit";
    // Impossible dates were computed as a shifted date.
    QTest::newRow("31 February") << "day" << 31.0 << "chart"
                                 << "Datum 31.02.1879";
    QTest::newRow("month 13") << "month" << 13.0 << "chart"
                              << "Datum 14.13.1879";
    QTest::newRow("day 0") << "day" << 0.0 << "chart"
                           << "Datum 00.03.1879";
}

void TestCliHostile::damagedPersonRecords()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, command);
    QFETCH(QString, named);
    QTemporaryDir dir;
    PersonValues v;
    if (field == QLatin1String("lon"))
        v.lon = value;
    else if (field == QLatin1String("lat"))
        v.lat = value;
    else if (field == QLatin1String("zone"))
        v.zone = float(value);
    else if (field == QLatin1String("dst"))
        v.dst = value;
    else if (field == QLatin1String("time"))
        v.time = value;
    else if (field == QLatin1String("day"))
        v.day = qint16(value);
    else if (field == QLatin1String("month"))
        v.month = qint16(value);
    if (field == QLatin1String("day") && value == 31.0)
        v.month = 2;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentanam.dat")),
                       personRecord("Albert", "Einstein", v) + personRecord("Ida", "Intakt", PersonValues())));

    // The list still shows the damaged record, marked.
    const CliRun list = runCli({QStringLiteral("persons"), QStringLiteral("--data"), dir.path()});
    QCOMPARE(list.exitCode, 0);
    const QStringList lines = QString::fromUtf8(list.out).split(QLatin1Char('\n'));
    QVERIFY2(lines.at(0).contains(QStringLiteral("Einstein")) && lines.at(0).endsWith(QStringLiteral("(beschädigt)")),
             list.out.constData());
    QVERIFY(lines.at(1).contains(QStringLiteral("Intakt")) && !lines.at(1).contains(QStringLiteral("beschädigt")));
    const CliRun json =
        runCli({QStringLiteral("persons"), QStringLiteral("--data"), dir.path(), QStringLiteral("--json")});
    const QJsonArray persons = QJsonDocument::fromJson(json.out).array();
    QCOMPARE(persons.size(), 2);
    QCOMPARE(persons.at(0).toObject().value(QStringLiteral("damaged")).toBool(), true);
    QVERIFY(persons.at(0).toObject().value(QStringLiteral("damage")).toString().contains(named));
    QCOMPARE(persons.at(1).toObject().value(QStringLiteral("damaged")).toBool(), false);

    // Computing from it is a clear error, at once.
    QStringList args = {command, QStringLiteral("--person"), QStringLiteral("Einstein"), QStringLiteral("--data"),
                        dir.path()};
    if (command == QLatin1String("transits"))
        args << QStringLiteral("--from") << QStringLiteral("2000-01-01") << QStringLiteral("--to")
             << QStringLiteral("2000-02-01");
    else if (command == QLatin1String("wheel"))
        args << QStringLiteral("--out") << dir.filePath(QStringLiteral("rad.png"));
    else if (command == QLatin1String("print"))
        args << QStringLiteral("--out") << dir.filePath(QStringLiteral("druck.pdf"));
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("Ungültige Geburtsdaten: ")), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(named), run.err.constData());
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("rad.png"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("druck.pdf"))));
}

void TestCliHostile::outsideEphemerisRange_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");
    const QStringList place = {QStringLiteral("--time"), QStringLiteral("12:00"), QStringLiteral("--zone"),
                               QStringLiteral("0"),      QStringLiteral("--lon"), QStringLiteral("10"),
                               QStringLiteral("--lat"),  QStringLiteral("50"),    QStringLiteral("--house"),
                               QStringLiteral("2")};
    QTest::newRow("chart on 31.12.9999")
        << (QStringList{QStringLiteral("chart"), QStringLiteral("--date"), QStringLiteral("9999-12-31")} + place)
        << "Sonne lässt sich für den 31.12.9999 nicht berechnen; die installierten Ephemeriden reichen für Sonne vom ";
    QTest::newRow("chart with Chiron in 600")
        << (QStringList{QStringLiteral("chart"), QStringLiteral("--date"), QStringLiteral("0600-06-01"),
                        QStringLiteral("--json")} +
            place)
        << "Chiron lässt sich für den 01.06.0600 nicht berechnen; die installierten Ephemeriden reichen für Chiron vom "
           "03.01.0675 bis 31.12.4649";
    QTest::newRow("transits into Chiron's end")
        << (QStringList{QStringLiteral("transits"), QStringLiteral("--date"), QStringLiteral("2000-01-01"),
                        QStringLiteral("--from"), QStringLiteral("4640-01-01"), QStringLiteral("--to"),
                        QStringLiteral("4660-01-01"), QStringLiteral("--step"), QStringLiteral("year")} +
            place)
        << "Chiron lässt sich für den 01.01.4650 nicht berechnen; die installierten Ephemeriden reichen für Chiron vom "
           "03.01.0675 bis 31.12.4649";
    QTest::newRow("transits --json into Chiron's end")
        << (QStringList{QStringLiteral("transits"), QStringLiteral("--json"), QStringLiteral("--date"),
                        QStringLiteral("2000-01-01"), QStringLiteral("--from"), QStringLiteral("4640-01-01"),
                        QStringLiteral("--to"), QStringLiteral("4660-01-01"), QStringLiteral("--step"),
                        QStringLiteral("year")} +
            place)
        << "Chiron lässt sich für den 01.01.4650 nicht berechnen";
}

// Before: exit 0 with the bodies at 0 degrees and one log line per body and
// step.
void TestCliHostile::outsideEphemerisRange()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const CliRun run = runCli(args << QStringLiteral("--data") << dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(expected), run.err.constData());
    // transits writes its output as it goes, up to the last step that could
    // be computed (1 January 4649), never a step with bodies at 0 degrees; a
    // chart writes nothing.
    if (args.first() == QLatin1String("chart"))
        QVERIFY2(run.out.isEmpty(), run.out.constData());
    else
        QVERIFY2(!run.out.contains("01.01.4650"), run.out.constData());
    if (args.first() != QLatin1String("transits"))
        return;
    // The closing counts the ten steps written (1.1.4640 to 1.1.4649), not
    // none. Before: "0 Schritte" and "steps": 0.
    if (args.contains(QStringLiteral("--json"))) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(run.out, &parseError);
        QVERIFY2(parseError.error == QJsonParseError::NoError, run.out.constData());
        QCOMPARE(doc.object().value(QStringLiteral("steps")).toInt(), 10);
    } else {
        QVERIFY2(run.out.contains("\n10 Schritte, "), run.out.constData());
    }
}

void TestCliHostile::unreadablePersonFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("errorStart");
    for (const char *command : {"persons", "chart"}) {
        QTest::addRow("directory, %s", command) << "directory" << command << "Fehler: Kann Datei nicht öffnen: ";
        QTest::addRow("fifo, %s", command) << "fifo" << command << "Fehler: Kann Datei nicht öffnen: ";
        QTest::addRow("link to /dev/zero, %s", command) << "zero" << command << "Fehler: Kann Datei nicht öffnen: ";
        QTest::addRow("symlink loop, %s", command) << "loop" << command << "Fehler: Kann Datei nicht öffnen: ";
        QTest::addRow("too large, %s", command) << "large" << command << "Fehler: Datei zu groß: ";
    }
}

// Before: "0 Personen" with exit 0, or a hang on the FIFO.
void TestCliHostile::unreadablePersonFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(QString, errorStart);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentanam.dat"));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(path));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(path, path));
    } else {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(SafeFile::MaxPersonFileBytes + 1));
    }
    QStringList args = {command, QStringLiteral("--data"), dir.path()};
    if (command == QLatin1String("chart"))
        args << QStringLiteral("--person") << QStringLiteral("Einstein");
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).startsWith(errorStart + path), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

void TestCliHostile::wrongImportTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorPart");
    // Before: the person or settings file was replaced by place records.
    QTest::newRow("person file") << "zentanam.dat"
                                 << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("settings file") << "zentaini.dat"
                                   << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("default orbs and colours") << "default.dat"
                                              << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("person file in capitals") << "ZENTANAM.DAT"
                                             << "file" << 2 << "keine Ortsdatei";
    // Before: these were replaced by place records as well.
    QTest::newRow("session file") << "velmora.ini"
                                  << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("language file") << "velmora.conf"
                                   << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("session file in capitals") << "Velmora.INI"
                                              << "file" << 2 << "keine Ortsdatei";
    QTest::newRow("zone companion") << "zentager.tz"
                                    << "file" << 2 << "Zeitzonen-Datei einer Ortsdatei";
    QTest::newRow("zone companion in capitals") << "ZENTAGER.TZ"
                                                << "file" << 2 << "Zeitzonen-Datei einer Ortsdatei";
    // Before: the derived companion "zentager.tz" replaced that of zentager.dat.
    QTest::newRow("name without suffix") << "zentager"
                                         << "none" << 2 << "„zentager.tz“ gehört zu „zentager.dat“";
    QTest::newRow("suffix in capitals") << "zentager.DAT"
                                        << "none" << 2 << "„zentager.tz“ gehört zu „zentager.dat“";
    QTest::newRow("other suffix") << "orte.txt"
                                  << "none" << 2 << "endet auf „.dat“";
    // Before: the file outside the data directory was replaced, and (since
    // the companion was written first) "link.tz" took the new ids although
    // the import failed.
    QTest::newRow("link to a file outside") << "link.dat"
                                            << "link" << 1 << "symbolische Verknüpfung";
    QTest::newRow("fifo") << "fifo.dat"
                          << "fifo" << 1 << "eine FIFO";
    QTest::newRow("directory") << "ordner.dat"
                               << "directory" << 1 << "ein Verzeichnis";
    // The other way round: a special companion keeps the place file as it was.
    QTest::newRow("companion is a link") << "orte.dat"
                                         << "companion link" << 1 << "symbolische Verknüpfung";
    QTest::newRow("companion is a directory") << "orte.dat"
                                              << "companion directory" << 1 << "ein Verzeichnis";
}

// Nothing but the intended pair is written, and a refused pair is left as it
// was: the data directory's working place file, its companion, and the
// target's own companion keep their bytes.
void TestCliHostile::wrongImportTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    QFETCH(QString, errorPart);
    QTemporaryDir top;
    const QString dir = top.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(dir));
    const QString csv = top.filePath(QStringLiteral("orte.csv"));
    QVERIFY(writeBytes(csv, "name,country,latitude,longitude,zone,tz\nBern,CH,46.95,7.45,1,Europe/Zurich\n"));
    const QString outside = top.filePath(QStringLiteral("draussen.dat"));
    const QByteArray old("alte Daten, nicht anfassen");
    QVERIFY(writeBytes(outside, old));
    // The working pair, which a wrong name could reach through its companion.
    const QByteArray working("Orte, nicht anfassen");
    const QByteArray workingZones("CH\t47.39000\t8.04000\tEurope/Zurich\tAarau\n");
    QVERIFY(writeBytes(dir + QStringLiteral("/zentager.dat"), working));
    QVERIFY(writeBytes(dir + QStringLiteral("/zentager.tz"), workingZones));
    const QString path = dir + QLatin1Char('/') + target;
    QString companion;
    if (target.endsWith(QLatin1String(".dat")) && target != QLatin1String("zentager.dat")) {
        companion = path.chopped(4) + QStringLiteral(".tz");
        if (!kind.startsWith(QLatin1String("companion")))
            QVERIFY(writeBytes(companion, old));
    }
    if (kind == QLatin1String("file"))
        QVERIFY(writeBytes(path, old));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(outside, path));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("companion link"))
        QVERIFY(writeBytes(path, old) && QFile::link(outside, companion));
    else if (kind == QLatin1String("companion directory"))
        QVERIFY(writeBytes(path, old) && QDir().mkpath(companion));

    const CliRun run = runCli({QStringLiteral("places"), QStringLiteral("import"), csv, QStringLiteral("--file"),
                               target, QStringLiteral("--data"), dir});
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(errorPart), run.err.constData());
    QCOMPARE(readBytes(outside), old);
    if (kind == QLatin1String("file") || kind.startsWith(QLatin1String("companion")))
        QCOMPARE(readBytes(path), old);
    if (kind == QLatin1String("none"))
        QVERIFY(!QFileInfo::exists(path));
    if (!companion.isEmpty() && !kind.startsWith(QLatin1String("companion")))
        QCOMPARE(readBytes(companion), old);
    if (target != QLatin1String("zentager.tz")) {
        QCOMPARE(readBytes(dir + QStringLiteral("/zentager.dat")), working);
        QCOMPARE(readBytes(dir + QStringLiteral("/zentager.tz")), workingZones);
    }
    QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(isFifo(path));
    if (kind == QLatin1String("directory"))
        QVERIFY(QFileInfo(path).isDir());
    if (kind == QLatin1String("companion link"))
        QVERIFY(QFileInfo(companion).isSymLink());
    if (kind == QLatin1String("companion directory"))
        QVERIFY(QFileInfo(companion).isDir());
    // No lock or temporary file is left behind.
    for (const QString &name : QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        QVERIFY2(!name.contains(QLatin1String(".lock")) && !name.contains(QLatin1String(".dat.")), qPrintable(name));
}

void TestCliHostile::specialExportTargets_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    for (const char *command : {"wheel", "print"}) {
        for (const char *kind : {"fifo", "link to a fifo", "directory", "dangling link"})
            QTest::addRow("%s: %s", command, kind) << command << kind;
    }
}

// Refused, not replaced: before, a link to a device was turned into a regular
// file with success reported. A FIFO stands in for the device here, so that a
// regression cannot touch a real device node.
void TestCliHostile::specialExportTargets()
{
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QVERIFY(makeFifo(fifo));
    const QString out =
        dir.filePath(command == QLatin1String("wheel") ? QStringLiteral("ziel.png") : QStringLiteral("ziel.pdf"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(out));
    else if (kind == QLatin1String("link to a fifo"))
        QVERIFY(QFile::link(fifo, out));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(out));
    else
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nirgends")), out));
    const QFileInfo before(out);

    const CliRun run =
        runCli(QStringList{command, QStringLiteral("--out"), out, QStringLiteral("--data"), dir.path()} + BIRTH);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(run.err.startsWith(QStringLiteral("Fehler: Datei kann nicht geschrieben werden: %1").arg(out).toUtf8()),
             run.err.constData());
    const QFileInfo after(out);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QVERIFY(isFifo(fifo));
    if (kind == QLatin1String("fifo"))
        QVERIFY(isFifo(out));
}

// A link to a regular file is the user's way of naming that file: it is
// replaced, the link stays.
void TestCliHostile::linkToRegularExportTargetIsFollowed()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("echt.png"));
    QVERIFY(writeBytes(real, "alt"));
    const QString link = dir.filePath(QStringLiteral("link.png"));
    QVERIFY(QFile::link(real, link));
    const CliRun run =
        runCli(QStringList{QStringLiteral("wheel"), QStringLiteral("--out"), link, QStringLiteral("--size"),
                           QStringLiteral("200"), QStringLiteral("--data"), dir.path()} +
               BIRTH);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(readBytes(real).startsWith("\x89PNG"));
}

void TestCliHostile::oneErrorLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("errorStart");
    // A full disk: files of this process may not grow beyond 4 KB. Before,
    // libpng added "libpng error: Write Error", the SVG said "(Unknown error)"
    // and print added a log line.
    QTest::newRow("wheel PNG on a full disk") << "wheel"
                                              << "rad.png"
                                              << "full"
                                              << "Datei kann nicht geschrieben werden";
    QTest::newRow("wheel SVG on a full disk") << "wheel"
                                              << "rad.svg"
                                              << "full"
                                              << "Datei kann nicht geschrieben werden";
    QTest::newRow("wheel PDF on a full disk") << "wheel"
                                              << "rad.pdf"
                                              << "full"
                                              << "Datei kann nicht geschrieben werden";
    QTest::newRow("print on a full disk") << "print"
                                          << "druck.pdf"
                                          << "full"
                                          << "";
    // Before: a Qt warning and exit 0.
    QTest::newRow("settings file is a device") << "chart"
                                               << ""
                                               << "ini-device"
                                               << "Kann Datei nicht öffnen";
    QTest::newRow("default.dat is a FIFO, wheel") << "wheel"
                                                  << "rad.png"
                                                  << "default-fifo"
                                                  << "Kann Datei nicht öffnen";
    QTest::newRow("settings file is a directory") << "print"
                                                  << "druck.pdf"
                                                  << "ini-directory"
                                                  << "Kann Datei nicht öffnen";
}

void TestCliHostile::oneErrorLine()
{
    QFETCH(QString, command);
    QFETCH(QString, out);
    QFETCH(QString, setup);
    QFETCH(QString, errorStart);
    QTemporaryDir dir;
    QStringList args = {command, QStringLiteral("--data"), dir.path()};
    if (!out.isEmpty())
        args << QStringLiteral("--out") << dir.filePath(out);
    args += BIRTH;
    if (setup == QLatin1String("ini-device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zentaini.dat"))));
    else if (setup == QLatin1String("ini-directory"))
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("zentaini.dat"))));
    else if (setup == QLatin1String("default-fifo"))
        QVERIFY(makeFifo(dir.filePath(QStringLiteral("default.dat"))));

    CliRun run;
    if (setup == QLatin1String("full")) {
        // The limit is inherited by the program, with SIGXFSZ ignored: a write
        // past it fails as on a full disk.
        FileSizeLimit diskFull(4096);
        QVERIFY(diskFull.ok());
        run = runCli(args);
    } else {
        run = runCli(args);
    }
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(errorStart), run.err.constData());
    QVERIFY(!run.err.contains("Unknown error"));
    QVERIFY(run.out.isEmpty());
    if (!out.isEmpty())
        QVERIFY(!QFileInfo(dir.filePath(out)).isFile() || QFileInfo(dir.filePath(out)).size() == 0);
}

void TestCliHostile::stdoutWriteErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target"); // "full": /dev/full; otherwise a file past a size limit
    const QStringList chart = QStringList{"chart"} + BIRTH;
    const QStringList persons = {"persons"};
    const QStringList tz = {"tz", "--tz", "Europe/Berlin", "--date", "2021-10-31", "--time", "02:30"};
    const QStringList transits = QStringList{"transits", "--from", "2000-01-01", "--to", "2000-02-01"} + BIRTH;
    const QStringList transitsJson = transits + QStringList{"--json"};
    for (const char *target : {"full", "limit"}) {
        QTest::addRow("chart, %s", target) << chart << target;
        QTest::addRow("chart --json, %s", target) << chart + QStringList{"--json"} << target;
        QTest::addRow("persons, %s", target) << persons << target;
        QTest::addRow("tz, %s", target) << tz << target;
        QTest::addRow("transits, %s", target) << transits << target;
        QTest::addRow("transits --json, %s", target) << transitsJson << target;
        QTest::addRow("transits --periods, %s", target) << transits + QStringList{"--periods"} << target;
    }
}

// Before: every command exited 0 with its output cut off.
void TestCliHostile::stdoutWriteErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    QTemporaryDir dir;
    QByteArray people;
    for (int i = 0; i < 40; ++i)
        people += personRecord("Person" + QByteArray::number(i), "Mustermann", PersonValues());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("zentanam.dat")), people));
    args << QStringLiteral("--data") << dir.path();

    // Each command writes more than the limit; the unlimited run shows it.
    const qint64 limit = 100;
    const CliRun full = runCli(args);
    QCOMPARE(full.exitCode, 0);
    QVERIFY2(full.out.size() > limit, full.out.constData());

    QProcess process;
    const QString outFile = dir.filePath(QStringLiteral("ausgabe.txt"));
    process.setStandardOutputFile(target == QLatin1String("full") ? QStringLiteral("/dev/full") : outFile);
    {
        // Inherited by the program, with SIGXFSZ ignored as well.
        FileSizeLimit sizeLimit(target == QLatin1String("full") ? RLIM_INFINITY : rlim_t(limit));
        QVERIFY(sizeLimit.ok());
        process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
        QVERIFY(process.waitForStarted());
    }
    QVERIFY2(process.waitForFinished(60000), "hängt");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    CliRun run;
    run.exitCode = process.exitCode();
    run.err = process.readAllStandardError();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    const QString reason =
        target == QLatin1String("full") ? QStringLiteral("kein Speicherplatz") : QStringLiteral("Datei zu groß");
    QVERIFY2(QString::fromUtf8(run.err).startsWith(
                 QStringLiteral("Fehler: Die Ausgabe kann nicht geschrieben werden: ") + reason),
             run.err.constData());
    if (target != QLatin1String("full"))
        QVERIFY(QFileInfo(outFile).size() <= limit);
}

// With SIGPIPE ignored, a reader that has seen enough ends a long search:
// the write fails, the search stops and the command says why.
void TestCliHostile::closedPipeStopsTheSearch()
{
    QTemporaryDir dir;
    const QString err = dir.filePath(QStringLiteral("fehler.txt"));
    QStringList cli = QStringList{QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                                  "transits",
                                  "--data",
                                  dir.path(),
                                  "--from",
                                  "1000-01-01",
                                  "--to",
                                  "2900-01-01"} +
                      BIRTH;
    for (QString &word : cli)
        word = QLatin1Char('\'') + word + QLatin1Char('\'');
    QProcess shell;
    shell.start(QStringLiteral("bash"), {"-c", "trap '' PIPE; " + cli.join(' ') + " 2>'" + err +
                                                   "' | head -1 >/dev/null; exit ${PIPESTATUS[0]}"});
    // Without the stop the search writes on for minutes.
    QVERIFY2(shell.waitForFinished(60000), "hängt");
    CliRun run;
    run.exitCode = shell.exitCode();
    run.err = readBytes(err);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(
        run.err.startsWith("Fehler: Die Ausgabe kann nicht geschrieben werden: der Empfänger hat die Pipe geschlossen"),
        run.err.constData());
}

void TestCliHostile::echoedTextStaysOneLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("echoed");
    const QString forged = QStringLiteral("x\nFehler: gefälscht\r\x1b[2K");
    const QString shown = QStringLiteral("x\\nFehler: gefälscht\\r\\x1b[2K");
    QTest::newRow("--person") << QStringList{"chart", "--person", forged} << shown;
    QTest::newRow("--tz") << (QStringList{"chart", "--tz", forged} + BIRTH) << shown;
    QTest::newRow("tz --tz") << QStringList{"tz", "--tz", forged, "--date", "2020-01-01", "--time", "12:00"} << shown;
    QTest::newRow("--at") << (QStringList{"chart", "--at", forged, "--date", "1879-03-14", "--time", "11:30"}) << shown;
    QTest::newRow("option value")
        << (QStringList{"transits", "--from", "2020-01-01", "--to", "2020-01-02", "--step", forged} + BIRTH) << shown;
    QTest::newRow("command name") << QStringList{forged} << shown;
    QTest::newRow("line separator") << QStringList{"chart", "--person", QStringLiteral("a") + QChar(0x2028) + "b"}
                                    << QStringLiteral("a\\u{2028}b");
}

// Before: the text went out as it was, and one error became two lines.
void TestCliHostile::echoedTextStaysOneLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, echoed);
    QTemporaryDir dir;
    QVERIFY(
        writeBytes(dir.filePath(QStringLiteral("zentanam.dat")), personRecord("Albert", "Einstein", PersonValues())));
    if (args.first() != QLatin1String("x\nFehler: gefälscht\r\x1b[2K"))
        args << QStringLiteral("--data") << dir.path();
    const CliRun run = runCli(args);
    QVERIFY(run.exitCode == 1 || run.exitCode == 2);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.err).contains(echoed), run.err.constData());
    QVERIFY(!run.err.contains('\r'));
    QVERIFY(!run.err.contains('\x1b'));
}

void TestCliHostile::realCauseNamed_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // Before: "Kein Ort gefunden", as if the place did not exist.
    QTest::newRow("place file is a directory")
        << QStringList{"chart", "--at", "Ulm", "--date", "1879-03-14", "--time", "11:30"} << "places-directory" << 1
        << "Fehler: Kann Datei nicht öffnen: %1/zentager.dat";
    QTest::newRow("place file too large")
        << QStringList{"chart", "--at", "Ulm", "--date", "1879-03-14", "--time", "11:30"} << "places-large" << 1
        << "Fehler: Datei zu groß: %1/zentager.dat";
    // Before: the option was silently ignored.
    QTest::newRow("--calendar with --person and no --date")
        << QStringList{"chart", "--person", "Einstein", "--calendar", "julian"} << "" << 2
        << "Fehler: Die Option --calendar wirkt nur zusammen mit --date";
    QTest::newRow("--ambiguous without --tz") << (QStringList{"chart", "--ambiguous", "later"} + BIRTH) << "" << 2
                                              << "Fehler: Die Option --ambiguous wirkt nur zusammen mit --tz oder --at";
    QTest::newRow("--ambiguous with --person only")
        << QStringList{"chart", "--person", "Einstein", "--ambiguous", "earlier"} << "" << 2
        << "Fehler: Die Option --ambiguous wirkt nur zusammen mit --tz oder --at";
}

void TestCliHostile::realCauseNamed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(
        writeBytes(dir.filePath(QStringLiteral("zentanam.dat")), personRecord("Albert", "Einstein", PersonValues())));
    const QString places = dir.filePath(QStringLiteral("zentager.dat"));
    if (setup == QLatin1String("places-directory")) {
        QVERIFY(QDir().mkpath(places));
    } else if (setup == QLatin1String("places-large")) {
        QFile big(places);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(SafeFile::MaxPlaceFileBytes + 1));
    }
    args << QStringLiteral("--data") << dir.path();
    const CliRun run = runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(isOneErrorLine(run), run.err.constData());
    const QString expected = error.contains(QLatin1String("%1")) ? error.arg(dir.path()) : error;
    QVERIFY2(QString::fromUtf8(run.err).startsWith(expected), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCliHostile)
#include "tst_clihostile.moc"
