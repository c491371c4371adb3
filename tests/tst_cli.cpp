// velmora-cli driven as a user or a script would: as a separate process,
// checking exit codes, the single German error line, the JSON contract and
// that reading commands leave the data directory untouched. The person, place
// and settings files are assembled here byte by byte from their layouts.

#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "CompletePeriods.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <cstring>
#include <swephexp.h>
#include <sys/types.h>

using namespace zenta;

namespace {

constexpr double TOLERANCE = 1e-9;

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// locale: LC_ALL for the run (the test itself runs under C.UTF-8).
CliRun runCli(const QStringList &args, const QString &workDir = QString(), const QString &locale = QString())
{
    QProcess process;
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        env.remove(QStringLiteral("LANGUAGE"));
        process.setProcessEnvironment(env);
    }
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// ---- legacy byte layouts, assembled by hand -------------------------------

template<typename T> void put(QByteArray &bytes, T value)
{
    const T le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void putFloat(QByteArray &bytes, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bytes, bits);
}

void putDouble(QByteArray &bytes, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bytes, bits);
}

struct Person
{
    bool active;
    QString firstName, surname, occupation, place, country;
    double dst;
    float zone;
    double lon, lat, time;
    qint16 day, month, year;
};

// 73-byte head, then surname, first name, occupation, place (Latin-1).
QByteArray personRecord(const Person &p, qint32 index)
{
    const QByteArray first = p.firstName.toLatin1(), sur = p.surname.toLatin1(), occ = p.occupation.toLatin1(),
                     place = p.place.toLatin1();
    QByteArray b;
    put<quint8>(b, p.active ? 1 : 0);
    put<qint32>(b, index);
    b.append(2, '\0');
    put<qint32>(b, 0); // reference word
    b.append(2, '\0');
    put<qint32>(b, 0); // note offset
    b.append(2, '\0');
    put<qint16>(b, qint16(first.size()));
    put<qint16>(b, qint16(sur.size()));
    put<qint16>(b, qint16(occ.size()));
    put<qint16>(b, qint16(place.size()));
    putDouble(b, p.dst);
    putFloat(b, p.zone);
    b.append(p.country.toLatin1().leftJustified(4, '\0', true));
    putDouble(b, p.lon);
    putDouble(b, p.lat);
    putDouble(b, p.time);
    put<qint16>(b, p.day);
    put<qint16>(b, p.month);
    put<qint16>(b, p.year);
    Q_ASSERT(b.size() == 73);
    return b + sur + first + occ + place;
}

// 34-byte head, then the Latin-1 name.
QByteArray placeRecord(bool active, qint32 index, const QString &name, const QString &country, float zone, double lat,
                       double lon)
{
    const QByteArray n = name.toLatin1();
    QByteArray b;
    put<qint16>(b, active ? 1 : 0);
    put<qint32>(b, index);
    put<qint16>(b, 34);
    put<qint16>(b, qint16(n.size()));
    b.append(country.toLatin1().leftJustified(3, '\0', true));
    b.append('\0');
    putFloat(b, zone);
    putDouble(b, lat);
    putDouble(b, lon);
    Q_ASSERT(b.size() == 34);
    return b + n;
}

// "zentaini.dat": version, five scalars, 8 reserved bytes, six orb tables.
QByteArray iniFile(qint16 aspektFlags, float radix, float radixHaus, float transit, float transitHaus)
{
    QByteArray b;
    put<qint16>(b, 4);
    put<qint16>(b, 0); // hausSystem: the command line sets its own
    put<qint16>(b, 0);
    put<qint16>(b, 1);
    put<qint16>(b, aspektFlags);
    put<qint16>(b, 0);
    b.append(8, '\0');
    const float tables[6] = {radix, radixHaus, transit, transitHaus, 2.0f, 0.15f};
    for (int t = 0; t < 6; ++t) {
        const int count = t % 2 == 0 ? 2023 : 1428;
        for (int k = 0; k < count; ++k)
            putFloat(b, tables[t]);
    }
    Q_ASSERT(b.size() == 41432);
    return b;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const Person EINSTEIN{true, "Albert", "Einstein", "Physiker", "Ulm", "DE", 0.0, 1.0f, 9.99, 48.4, 11.5, 14, 3, 1879};
const Person GOETHE{
    true, "Johann Wolfgang", "Goethe", "Dichter", "Frankfurt am Main", "DE", 0.0, 1.0f, 8.68, 50.11, 12.5, 28, 8, 1749};
const Person REMOVED{false, "Weg", "Gelöscht", "", "", "DE", 0.0, 1.0f, 0.0, 0.0, 0.0, 1, 1, 1900};
const Person ZUERCHER{true, "Anna", "Zürcher", "", "Zürich", "CH", 1.0, 1.0f, 8.54, 47.37, 6.25, 1, 5, 1950};

QStringList einsteinBirth()
{
    return {"--date", "1879-03-14", "--time", "11:30", "--zone", "1", "--lon", "9.99", "--lat", "48.4"};
}

// The house (0..11) a longitude falls in, recomputed from the cusps.
int houseOf(const QJsonArray &cusps, double lon)
{
    for (int h = 0; h < 12; ++h) {
        const double a = cusps.at(h).toDouble(), b = cusps.at((h + 1) % 12).toDouble();
        if (a <= b ? (a <= lon && lon < b) : (lon >= a || lon < b))
            return h;
    }
    return -1;
}

// The aspect angle two longitudes form with a uniform orb, first fitting kind
// in table order; -1 for none.
int expectedAspect(double a, double b, double orb, int enabledMask = 0x7F)
{
    const double dist = std::fabs(Calculations::minDist(a, b));
    for (int k = 0; k < 7; ++k) {
        if ((enabledMask & (1 << k)) && std::fabs(dist - ASPECT_ANGLES[k]) <= orb)
            return ASPECT_ANGLES[k];
    }
    return -1;
}

// name -> size, modification time and content hash of every file
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        files.insert(info.fileName(),
                     QByteArray::number(info.size()) + ' ' +
                         QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' +
                         QCryptographicHash::hash(readFile(info.filePath()), QCryptographicHash::Sha1).toHex());
    }
    return files;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void help();
    void version();
    void usageErrors_data();
    void usageErrors();
    void failures_data();
    void failures();
    void negativeValuesAndOptionOrder();
    void chartJson_data();
    void chartJson();
    void aspectPhaseJson_data();
    void aspectPhaseJson();
    void minorAspectsJson();
    void chartReadsSettingsFiles();
    void techniqueJson_data();
    void techniqueJson();
    void techniqueText();
    void progressedAngles();
    void personOption();
    void persons_data();
    void persons();
    void places_data();
    void places();
    void placesImport();
    void transitSteps_data();
    void transitSteps();
    void transitHitsMatchTheSearch();
    void readingCommandsWriteNothing();
    void textOutput();
    void polarBirthTakesPorphyry_data();
    void polarBirthTakesPorphyry();
    void progressOnlyOnTerminal();
    void transitPeriods();
    void calendar_data();
    void calendar();
    void calendarIcs_data();
    void calendarIcs();
    void transitsDisplayZone_data();
    void transitsDisplayZone();
    void transitsRangeInTheDisplayZone_data();
    void transitsRangeInTheDisplayZone();
    void transitThreadsGiveTheSameOutput_data();
    void transitThreadsGiveTheSameOutput();
    void transitInterruptKeepsValidOutput_data();
    void transitInterruptKeepsValidOutput();
    void discoveryBesideProgram();
    void language_data();
    void language();
    void timeZoneOptions_data();
    void timeZoneOptions();
    void unreadableZoneCompanionFailsThePlace_data();
    void unreadableZoneCompanionFailsThePlace();
    void ephemerisFallbackIsReported_data();
    void ephemerisFallbackIsReported();
    void atTakesTheRankedPlace_data();
    void atTakesTheRankedPlace();
    void timeZoneErrors_data();
    void timeZoneErrors();
    void calendarOption_data();
    void calendarOption();
    void tzCommand();

private:
    // A data directory whose place file has a companion of zone ids.
    void writeZonedPlaces(const QString &dir);
    QStringList withData(const QStringList &args, const QString &dir) const;
    QJsonDocument json(const CliRun &run);
    void expectOneErrorLine(const CliRun &run, int exitCode, const QString &fragment);

    QTemporaryDir m_data;     // persons, places
    QTemporaryDir m_settings; // zentaini.dat with wide orbs and house aspects on
    QTemporaryDir m_empty;    // no files: built-in defaults
};

void TestCli::initTestCase()
{
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    QVERIFY(m_data.isValid() && m_settings.isValid() && m_empty.isValid());
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    QByteArray persons =
        personRecord(GOETHE, 0) + personRecord(EINSTEIN, 1) + personRecord(REMOVED, 2) + personRecord(ZUERCHER, 3);
    QVERIFY(writeFile(m_data.filePath("zentanam.dat"), persons));
    QVERIFY(
        writeFile(m_data.filePath("zentager.dat"), placeRecord(true, 0, "Zürich", "CH", 1.0f, 47.3769, 8.5417) +
                                                       placeRecord(true, 1, "München", "DE", 1.0f, 48.1374, 11.5755) +
                                                       placeRecord(false, 2, "Weg", "DE", 1.0f, 0.0, 0.0) +
                                                       placeRecord(true, 3, "Mainz", "DE", 1.0f, 49.9929, 8.2473)));
    QVERIFY(writeFile(m_data.filePath("europa.dat"), placeRecord(true, 0, "Wien", "AT", 1.0f, 48.2082, 16.3738)));

    // All seven kinds switched on for the cusps, plus the houses switch.
    QVERIFY(writeFile(m_settings.filePath("zentaini.dat"), iniFile(0x407F, 6.0f, 3.0f, 1.5f, 1.0f)));
}

void TestCli::writeZonedPlaces(const QString &dir)
{
    QVERIFY(writeFile(dir + "/zentager.dat", placeRecord(true, 0, "Ulm", "DE", 1.0f, 48.39841, 9.99155) +
                                                 placeRecord(true, 1, "Zürich", "CH", 1.0f, 47.36667, 8.55)));
    QVERIFY(writeFile(dir + "/zentager.tz", "DE\t48.39841\t9.99155\tEurope/Berlin\tUlm\n"
                                            "CH\t47.36667\t8.55000\tEurope/Zurich\tZürich\n"));
}

QStringList TestCli::withData(const QStringList &args, const QString &dir) const
{
    return args + QStringList{"--data", dir};
}

QJsonDocument TestCli::json(const CliRun &run)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("no JSON: %s\n%s", qPrintable(error.errorString()), run.err.constData());
    return doc;
}

void TestCli::expectOneErrorLine(const CliRun &run, int exitCode, const QString &fragment)
{
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QVERIFY2(err.startsWith(QLatin1String("Fehler")), qPrintable(err));
    QVERIFY2(err.contains(fragment), qPrintable(err));
}

void TestCli::help()
{
    const CliRun general = runCli({"--help"});
    QCOMPARE(general.exitCode, 0);
    QVERIFY(general.err.isEmpty());
    const QString text = QString::fromUtf8(general.out);
    QVERIFY(text.startsWith(QLatin1String("Aufruf: velmora-cli")));
    for (const char *command : {"chart", "transits", "persons", "places"})
        QVERIFY2(text.contains(QLatin1String("  ") + QLatin1String(command)), command);

    const CliRun chart = runCli({"chart", "--help"});
    QCOMPARE(chart.exitCode, 0);
    QVERIFY(QString::fromUtf8(chart.out).contains(QLatin1String("--type 0|1|2")));
}

void TestCli::version()
{
    // The number comes from project() in CMakeLists.txt, handed to this test
    // by the build, not from a copy in the program's sources.
    const CliRun run = runCli({"--version"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QCOMPARE(run.out, QByteArray("velmora-cli " VELMORA_EXPECTED_VERSION "\n"));
}

void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("fragment");
    const QStringList chart = QStringList{"chart"} + einsteinBirth();
    const QStringList transits = QStringList{"transits"} + einsteinBirth();

    QTest::newRow("no command") << QStringList{} << "Kein Befehl angegeben";
    QTest::newRow("unknown command") << QStringList{"horoskop"} << "Unbekannter Befehl: „horoskop“";
    QTest::newRow("option before the command") << QStringList{"--json", "chart"} << "Zuerst den Befehl";
    QTest::newRow("unknown option") << chart + QStringList{"--colour", "red"} << "Unbekannte Option: --colour";
    QTest::newRow("unknown language") << chart + QStringList{"--lang", "fr"} << "Ungültige Sprache für --lang: „fr“";
    QTest::newRow("missing value at the end") << chart + QStringList{"--house"} << "Für die Option --house fehlt";
    QTest::newRow("next option instead of a value")
        << QStringList{"chart", "--zone", "--lat", "5"} << "Für die Option --zone fehlt der Wert";
    QTest::newRow("value for a switch") << chart + QStringList{"--json=ja"} << "--json erwartet keinen Wert";
    QTest::newRow("no such day") << QStringList{"chart", "--date", "2021-02-29", "--time", "12:00", "--zone",
                                                "1",     "--lon",  "0",          "--lat",  "0"}
                                 << "Ungültiges Datum für --date: „2021-02-29“";
    QTest::newRow("German date form") << QStringList{"chart", "--date", "14.03.1879", "--time", "12:00", "--zone",
                                                     "1",     "--lon",  "0",          "--lat",  "0"}
                                      << "Ungültiges Datum";
    QTest::newRow("time 25:00") << chart + QStringList{"--time", "25:00"} << "Ungültige Uhrzeit für --time: „25:00“";
    QTest::newRow("minute 60") << chart + QStringList{"--time=12:60"} << "Ungültige Uhrzeit";
    QTest::newRow("latitude 95") << chart + QStringList{"--lat", "95"} << "Ungültiger Wert für --lat: „95“";
    QTest::newRow("longitude -181") << chart + QStringList{"--lon", "-181"} << "Ungültiger Wert für --lon: „-181“";
    QTest::newRow("zone 15") << chart + QStringList{"--zone=15"} << "--zone";
    QTest::newRow("zone in words") << chart + QStringList{"--zone", "eins"} << "--zone: „eins“";
    QTest::newRow("summer time 3 hours") << chart + QStringList{"--dst", "3"} << "--dst";
    QTest::newRow("house code 14") << chart + QStringList{"--house", "14"} << "--house: „14“";
    QTest::newRow("chart type 3") << chart + QStringList{"--type", "3"} << "--type: „3“";
    QTest::newRow("missing birth data") << QStringList{"chart", "--date", "2000-01-01"}
                                        << "Geburtsdaten fehlen: --time, --zone, --lon, --lat";
    QTest::newRow("empty person text") << QStringList{"chart", "--person="} << "--person braucht einen Suchtext";
    QTest::newRow("usage error before person lookup")
        << QStringList{"chart", "--person", "Niemand", "--lat", "95"} << "--lat";
    QTest::newRow("stray argument") << chart + QStringList{"radix"} << "Unerwartetes Argument: „radix“";
    // Every command words these the same way and names its own help.
    QTest::newRow("stray argument to transits")
        << transits + QStringList{"--from", "2020-01-01", "--to", "2020-01-02", "monat"}
        << "Unerwartetes Argument: „monat“; Hilfe: velmora-cli transits --help";
    QTest::newRow("stray argument to persons")
        << QStringList{"persons", "Goethe"} << "Unerwartetes Argument: „Goethe“; Hilfe: velmora-cli persons --help";
    QTest::newRow("stray argument to places")
        << QStringList{"places", "Ulm"} << "Unerwartetes Argument: „Ulm“; Hilfe: velmora-cli places --help";
    QTest::newRow("second CSV file to import") << QStringList{"places", "import", "a.csv", "b.csv", "--file", "neu.dat"}
                                               << "Unerwartetes Argument: „b.csv“; Hilfe: velmora-cli places --help";
    QTest::newRow("stray argument to tz")
        << QStringList{"tz", "Europe/Berlin", "--date", "2000-01-01", "--time", "12:00"}
        << "Unerwartetes Argument: „Europe/Berlin“; Hilfe: velmora-cli tz --help";
    QTest::newRow("stray argument to wheel") << QStringList{"wheel", "rad.png"} + einsteinBirth()
                                             << "Unerwartetes Argument: „rad.png“; Hilfe: velmora-cli wheel --help";
    QTest::newRow("places with empty search")
        << QStringList{"places", "--search="}
        << "Die Option --search braucht einen Suchtext; Hilfe: velmora-cli places";
    QTest::newRow("transits without --to") << transits + QStringList{"--from", "2020-01-01"} << "--to fehlt";
    QTest::newRow("transits ending before the start")
        << transits + QStringList{"--from", "2020-01-02", "--to", "2020-01-01T23:59"}
        << "Start-Datum/Zeit muss vor End-Datum/Zeit liegen";
    QTest::newRow("transits in hours") << transits + QStringList{"--from",     "2020-01-01", "--to",
                                                                 "2020-01-02", "--step",     "hour"}
                                       << "Ungültige Schrittweite: „hour“";
    QTest::newRow("transit moment 24:00") << transits + QStringList{"--from", "2020-01-01T24:00", "--to", "2020-01-02"}
                                          << "Ungültiger Zeitpunkt für --from";
    QTest::newRow("place file as a path") << QStringList{"places", "--file", "../zentager.dat"} << "keinen Pfad";
    QTest::newRow("import without CSV file") << QStringList{"places", "import"} << "fehlt die CSV-Datei";
    QTest::newRow("import without target") << QStringList{"places", "import", "orte.csv"} << "fehlt --file NAME";
    QTest::newRow("persons with empty search") << QStringList{"persons", "--search="} << "braucht einen Suchtext";
    QTest::newRow("unknown technique") << chart + QStringList{"--technique", "tertiary"}
                                       << "Unbekannte Technik für --technique: „tertiary“";
    QTest::newRow("progression without target")
        << chart + QStringList{"--technique", "progression"} << "Für --technique progression fehlt --target";
    QTest::newRow("lunar return without start")
        << chart + QStringList{"--technique", "lunar-return"} << "Für --technique lunar-return fehlt --target";
    QTest::newRow("solar return without year")
        << chart + QStringList{"--technique", "solar-return"} << "Für --technique solar-return fehlt --year";
    QTest::newRow("composite without partner")
        << chart + QStringList{"--technique", "composite"} << "Für --technique composite fehlt die zweite Person";
    QTest::newRow("Davison with half a partner")
        << chart + QStringList{"--technique", "davison", "--partner-date", "1900-01-01"}
        << "Geburtsdaten des Partners fehlen: --partner-time";
    QTest::newRow("year with a progression")
        << chart + QStringList{"--technique", "progression", "--target", "1900-01-01", "--year", "1900"}
        << "--year gilt nur für --technique solar-return";
    QTest::newRow("target with a solar return")
        << chart + QStringList{"--technique", "solar-return", "--year", "1900", "--target", "1900-01-01"}
        << "--target gilt nur für";
    QTest::newRow("partner with a birth chart") << chart + QStringList{"--partner-person", "Goethe"}
                                                << "--partner-... gelten nur für --technique composite und davison";
    QTest::newRow("return place without its zone")
        << chart +
               QStringList{"--technique", "solar-return", "--year", "1900", "--return-lon", "10", "--return-lat", "50"}
        << "Für einen anderen Ort fehlen: --return-zone";
    QTest::newRow("return place for a progression")
        << chart + QStringList{"--technique", "progression", "--target", "1900-01-01", "--return-lon", "10"}
        << "gelten nur für --technique solar-return und lunar-return";
    QTest::newRow("target in German form")
        << chart + QStringList{"--technique", "progression", "--target", "14.03.1909"}
        << "Ungültiger Zeitpunkt für --target: „14.03.1909“";
    QTest::newRow("year in words") << chart + QStringList{"--technique", "solar-return", "--year", "neunzehnhundert"}
                                   << "Ungültiger Wert für --year: „neunzehnhundert“";
    QTest::newRow("angles of a solar arc")
        << chart + QStringList{"--technique", "solar-arc", "--target", "1900-01-01", "--angles", "naibod"}
        << "--angles gilt nur für --technique progression";
    QTest::newRow("angles unknown") << chart + QStringList{"--technique", "progression", "--target",
                                                           "1900-01-01",  "--angles",    "placidus"}
                                    << "Ungültiger Wert für --angles: „placidus“";
    QTest::newRow("chart type with a technique")
        << chart + QStringList{"--technique", "lunar-return", "--target", "1900-01-01", "--type", "1"}
        << "--type gilt nur für --technique radix";
    QTest::newRow("print: chart type with a technique")
        << QStringList{"print"} + einsteinBirth() +
               QStringList{"--out", "x.pdf", "--technique", "lunar-return", "--target", "1900-01-01", "--type", "1"}
        << "--type gilt nur für --technique radix";
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, fragment);
    // With a valid data directory, so that only the usage error can fail.
    const bool command = QStringList{"chart", "transits", "persons", "places"}.contains(args.value(0));
    expectOneErrorLine(runCli(command ? withData(args, m_data.path()) : args), 2, fragment);
}

void TestCli::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("fragment");
    const QString missing = m_empty.filePath("fehlt");

    QTest::newRow("no person matches") << withData({"chart", "--person", "Niemand"}, m_data.path())
                                       << "Keine Person gefunden für „Niemand“";
    QTest::newRow("missing place file") << withData({"places", "--file", "fehlt.dat"}, m_data.path())
                                        << "Kann Datei nicht öffnen";
    QTest::newRow("named data directory missing")
        << withData({"persons"}, missing) << "Daten-Verzeichnis nicht gefunden: " + missing;
    QTest::newRow("named ephemeris directory missing")
        << withData(QStringList{"chart", "--ephe", missing} + einsteinBirth(), m_empty.path())
        << "Ephemeriden-Verzeichnis nicht gefunden: " + missing;
    QTest::newRow("solar return beyond the ephemeris files")
        << withData(QStringList{"chart", "--technique", "solar-return", "--year", "6000"} + einsteinBirth(),
                    m_empty.path())
        << "Das Jahr 6000 liegt außerhalb der Ephemeriden-Dateien";
    QTest::newRow("composite partner not in the person file")
        << withData(QStringList{"chart", "--technique", "composite", "--partner-person", "Niemand"} + einsteinBirth(),
                    m_data.path())
        << "Keine Person gefunden für „Niemand“";
    QTest::newRow("CSV file missing") << withData({"places", "import", m_empty.filePath("orte.csv"), "--file", "x.dat"},
                                                  m_empty.path())
                                      << "orte.csv";
}

void TestCli::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QString, fragment);
    expectOneErrorLine(runCli(args), 1, fragment);
}

void TestCli::negativeValuesAndOptionOrder()
{
    const QStringList separate{"chart", "--json", "--date", "1975-08-01", "--time",   "22:45", "--zone",
                               "-3.5",  "--dst",  "1",      "--lon",      "-52.7126", "--lat", "47.5615"};
    const QStringList attached{"chart",  "--lat=47.5615", "--lon=-52.7126", "--zone=-3.5",
                               "--json", "--dst=1",       "--time=22:45",   "--date=1975-08-01"};
    const QStringList comma{"chart", "--date",   "1975-08-01", "--zone", "-3,5",   "--time", "22:45",
                            "--lon", "-52,7126", "--dst",      "1",      "--json", "--lat",  "47,5615"};
    const CliRun a = runCli(withData(separate, m_empty.path()));
    const CliRun b = runCli(withData(attached, m_empty.path()));
    const CliRun c = runCli(withData(comma, m_empty.path()));
    QCOMPARE(a.exitCode, 0);
    QVERIFY(a.err.isEmpty());
    QCOMPARE(b.out, a.out);
    QCOMPARE(c.out, a.out);
    // 22:45 at zone -3.5 with one hour of summer time is 01:15 UT on 2 August.
    QVERIFY(qAbs(json(a).object().value("jd").toDouble() - (2442626.5 + 1.25 / 24.0)) < 1e-8);
}

void TestCli::chartJson_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("house");
    QTest::addColumn<QStringList>("birth");

    QTest::newRow("birth chart, Placidus") << 0 << 1 << einsteinBirth();
    QTest::newRow("synastry type, Koch, southern hemisphere")
        << 1 << 0
        << QStringList{"--date", "1962-11-20", "--time", "04:10", "--zone", "-3", "--lon", "-58.38", "--lat", "-34.6"};
    QTest::newRow("transit type, whole signs")
        << 2 << 4 << QStringList{"--date", "2024-02-29", "--time",  "23:00", "--zone",
                                 "-10",    "--lon",      "-157.86", "--lat", "21.31"};
}

void TestCli::chartJson()
{
    QFETCH(int, type);
    QFETCH(int, house);
    QFETCH(QStringList, birth);

    const CliRun run = runCli(withData(
        QStringList{"chart", "--json", "--type", QString::number(type), "--house", QString::number(house)} + birth,
        m_empty.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QJsonObject chart = json(run).object();

    for (const char *key : {"jd", "deltaT", "siderealTime", "ramc", "obliquity", "asc", "mc"})
        QVERIFY2(chart.value(QLatin1String(key)).isDouble(), key);
    QCOMPARE(chart.value("houseSystem").toInt(-1), house);
    QCOMPARE(chart.value("houseSystemUsed").toInt(-1), house);
    QCOMPARE(chart.value("chartType").toInt(-1), type);
    QCOMPARE(chart.value("siderealTime").toDouble(), chart.value("ramc").toDouble());

    const QJsonArray cusps = chart.value("cusps").toArray();
    QCOMPARE(cusps.size(), 12);
    const double asc = chart.value("asc").toDouble();
    // Whole-sign houses begin at the start of the ascendant's sign.
    QCOMPARE(cusps.at(0).toDouble(), house == 4 ? 30.0 * std::floor(asc / 30.0) : asc);

    // The names are keys for programs: German and unchanged in any language.
    static const QStringList JSON_BODY_NAMES = {"Sonne",  "Mond",   "Merkur", "Venus", "Mars",       "Jupiter",
                                                "Saturn", "Uranus", "Neptun", "Pluto", "Mondknoten", "Lilith",
                                                "Chiron", "Ceres",  "Pallas", "Juno",  "Vesta"};
    const QJsonArray bodies = chart.value("bodies").toArray();
    QCOMPARE(bodies.size(), BODY_COUNT);
    int fire = 0, earth = 0, air = 0, water = 0, cardinal = 0, fixed = 0, mutableSigns = 0;
    QList<double> lon;
    for (int i = 0; i < BODY_COUNT; ++i) {
        const QJsonObject body = bodies.at(i).toObject();
        QCOMPARE(body.value("index").toInt(-1), i);
        QCOMPARE(body.value("name").toString(), JSON_BODY_NAMES.at(i));
        QVERIFY(body.value("retrograde").isBool());
        const double l = body.value("longitude").toDouble(-1);
        QVERIFY2(l >= 0.0 && l < 360.0, qPrintable(QString::number(l)));
        lon.append(l);
        const int sign = body.value("sign").toInt(-1);
        QCOMPARE(sign, int(l / 30.0));
        QCOMPARE(body.value("house").toInt(-1), houseOf(cusps, l) + 1);
        (sign % 4 == 0 ? fire : sign % 4 == 1 ? earth : sign % 4 == 2 ? air : water)++;
        (sign % 3 == 0 ? cardinal : sign % 3 == 1 ? fixed : mutableSigns)++;
    }
    // Sun and Moon never run backwards.
    QCOMPARE(bodies.at(0).toObject().value("retrograde").toBool(), false);
    QCOMPARE(bodies.at(1).toObject().value("retrograde").toBool(), false);

    const QJsonObject elements = chart.value("elements").toObject();
    QCOMPARE(elements.value("fire").toInt(-1), fire);
    QCOMPARE(elements.value("earth").toInt(-1), earth);
    QCOMPARE(elements.value("air").toInt(-1), air);
    QCOMPARE(elements.value("water").toInt(-1), water);
    const QJsonObject modes = chart.value("modes").toObject();
    QCOMPARE(modes.value("cardinal").toInt(-1), cardinal);
    QCOMPARE(modes.value("fixed").toInt(-1), fixed);
    QCOMPARE(modes.value("mutable").toInt(-1), mutableSigns);
    const QJsonObject polarity = chart.value("polarity").toObject();
    QCOMPARE(polarity.value("masculine").toInt(-1), fire + air);
    QCOMPARE(polarity.value("feminine").toInt(-1), earth + water);

    // Built-in birth-chart orbs: 2.5 degrees for every kind and pair. The
    // built-in switches show what the window shows: the five major kinds
    // between planets, none to the asteroids (bodies 13..16); 0x5D is the
    // mask of 0°, 60°, 90°, 120° and 180° in table order.
    QMap<QPair<int, int>, int> expected;
    for (int i = 0; i < 13; ++i)
        for (int j = i + 1; j < 13; ++j)
            if (const int angle = expectedAspect(lon[i], lon[j], 2.5, 0x5D); angle >= 0)
                expected.insert({i, j}, angle);
    QMap<QPair<int, int>, int> got;
    for (const QJsonValue &v : chart.value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        const int b1 = a.value("body1").toInt(-1), b2 = a.value("body2").toInt(-1);
        QVERIFY(b1 >= 0 && b1 < b2 && b2 < BODY_COUNT);
        got.insert({b1, b2}, a.value("angle").toInt(-1));
        QVERIFY(qAbs(a.value("separation").toDouble() - std::fabs(Calculations::minDist(lon[b1], lon[b2]))) <
                TOLERANCE);
    }
    QCOMPARE(got, expected);
    // The built-in aspect switches leave the house-cusp aspects off.
    QVERIFY(chart.value("cuspAspects").isArray());
    QCOMPARE(chart.value("cuspAspects").toArray().size(), 0);
}

void TestCli::aspectPhaseJson_data()
{
    QTest::addColumn<QStringList>("birth");
    QTest::addColumn<QStringList>("minuteLater");
    QTest::newRow("Einstein") << einsteinBirth() << QStringList{"--date", "1879-03-14", "--time", "11:31", "--zone",
                                                                "1",      "--lon",      "9.99",   "--lat", "48.4"};
    // 35 minutes before the new Moon of 6 January 2000 (18:14 UT): swetest
    // puts the Moon 0.26 degrees behind the Sun.
    QTest::newRow("before new Moon") << QStringList{"--date", "2000-01-06", "--time", "17:39", "--zone",
                                                    "0",      "--lon",      "0",      "--lat", "51.5"}
                                     << QStringList{"--date", "2000-01-06", "--time", "17:40", "--zone",
                                                    "0",      "--lon",      "0",      "--lat", "51.5"};
}

void TestCli::aspectPhaseJson()
{
    // Whether an aspect is applying, checked against the ephemeris a minute
    // later: its orb must have shrunk exactly when it is called applying.
    QFETCH(QStringList, birth);
    QFETCH(QStringList, minuteLater);
    const CliRun now = runCli(withData(QStringList{"chart", "--json"} + birth, m_empty.path()));
    const CliRun later = runCli(withData(QStringList{"chart", "--json"} + minuteLater, m_empty.path()));
    QCOMPARE(now.exitCode, 0);
    QCOMPARE(later.exitCode, 0);
    QMap<QPair<int, int>, double> laterOrb;
    for (const QJsonValue &v : json(later).object().value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        laterOrb.insert({a.value("body1").toInt(), a.value("body2").toInt()},
                        std::fabs(a.value("separation").toDouble() - a.value("angle").toInt()));
    }
    int compared = 0;
    bool sunMoonApplying = false;
    for (const QJsonValue &v : json(now).object().value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        const QPair<int, int> pair{a.value("body1").toInt(), a.value("body2").toInt()};
        QVERIFY(a.value("applying").isBool());
        const double orb = std::fabs(a.value("separation").toDouble() - a.value("angle").toInt());
        // Aspects that perfect within the minute, or bodies too slow to show
        // a change in the printed digits, say nothing.
        if (!laterOrb.contains(pair) || orb < 0.02 || qAbs(laterOrb.value(pair) - orb) < 1e-7)
            continue;
        QVERIFY2(a.value("applying").toBool() == (laterOrb.value(pair) < orb),
                 qPrintable(QStringLiteral("bodies %1, %2 at orb %3").arg(pair.first).arg(pair.second).arg(orb)));
        ++compared;
        if (pair == QPair<int, int>(0, 1))
            sunMoonApplying = a.value("applying").toBool();
    }
    QVERIFY(compared >= 3);
    if (QByteArray(QTest::currentDataTag()) == "before new Moon")
        QVERIFY(sunMoonApplying);
}

void TestCli::minorAspectsJson()
{
    // --minor-aspects adds exactly the pairs of planets within a minor kind's
    // built-in orb (45° and 135°: 1.5°, 72° and 144°: 1°); every aspect
    // carries its orb, the distance of the separation from the exact angle.
    const QList<QPair<int, double>> minorOrbs{{45, 1.5}, {135, 1.5}, {72, 1.0}, {144, 1.0}};
    const CliRun plain = runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_empty.path()));
    const CliRun minor =
        runCli(withData(QStringList{"chart", "--json", "--minor-aspects"} + einsteinBirth(), m_empty.path()));
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(minor.exitCode, 0);
    QList<double> lon;
    for (const QJsonValue &v : json(minor).object().value("bodies").toArray())
        lon.append(v.toObject().value("longitude").toDouble());
    QCOMPARE(lon.size(), BODY_COUNT);

    QMap<QPair<int, int>, int> expected;
    for (int i = 0; i < 13; ++i) {
        for (int j = i + 1; j < 13; ++j) {
            const double separation = std::fabs(Calculations::minDist(lon[i], lon[j]));
            for (const auto &[angle, orb] : minorOrbs)
                if (std::fabs(separation - angle) <= orb)
                    expected.insert({i, j}, angle);
        }
    }
    const auto minorPairs = [&](const CliRun &run) {
        QMap<QPair<int, int>, int> found;
        for (const QJsonValue &v : json(run).object().value("aspects").toArray()) {
            const QJsonObject a = v.toObject();
            const int angle = a.value("angle").toInt();
            [&] {
                QVERIFY(a.value("orb").isDouble());
                QVERIFY(qAbs(a.value("orb").toDouble() - std::fabs(a.value("separation").toDouble() - angle)) <
                        TOLERANCE);
            }();
            if (angle == 45 || angle == 135 || angle == 72 || angle == 144)
                found.insert({a.value("body1").toInt(), a.value("body2").toInt()}, angle);
        }
        return found;
    };
    QVERIFY(minorPairs(plain).isEmpty());
    QCOMPARE(minorPairs(minor), expected);
    QVERIFY(!expected.isEmpty());
    // The stored kinds stay as they were.
    QCOMPARE(json(minor).object().value("aspects").toArray().size() - expected.size(),
             json(plain).object().value("aspects").toArray().size());
}

void TestCli::techniqueJson_data()
{
    QTest::addColumn<QString>("technique");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("twoRing");
    QTest::addColumn<bool>("hasMoment");
    const QStringList davisonPartner{"--partner-date", "1900-06-01", "--partner-time", "06:00", "--partner-zone", "-5",
                                     "--partner-lon",  "-74.0",      "--partner-lat",  "40.7"};
    QTest::newRow("birth chart") << "radix" << QStringList{} << false << true;
    QTest::newRow("progression 30 years on") << "progression" << QStringList{"--target", "1909-03-14"} << true << true;
    QTest::newRow("progression to a moment before birth")
        << "progression" << QStringList{"--target", "1850-01-01T06:00"} << true << true;
    QTest::newRow("solar arc") << "solar-arc" << QStringList{"--target", "1930-03-14T08:00"} << true << true;
    QTest::newRow("solar return in Zürich")
        << "solar-return"
        << QStringList{"--year", "1900", "--return-lon", "8.54", "--return-lat", "47.37", "--return-zone", "1"} << false
        << true;
    QTest::newRow("lunar return") << "lunar-return" << QStringList{"--target", "1879-04-01"} << false << true;
    QTest::newRow("composite with a stored person")
        << "composite" << QStringList{"--partner-person", "Goethe"} << false << false;
    QTest::newRow("Davison") << "davison" << davisonPartner << false << true;
}

void TestCli::techniqueJson()
{
    QFETCH(QString, technique);
    QFETCH(QStringList, args);
    QFETCH(bool, twoRing);
    QFETCH(bool, hasMoment);
    const CliRun natalRun = runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_empty.path()));
    const QJsonObject natal = json(natalRun).object();
    const CliRun run = runCli(
        withData(QStringList{"chart", "--json", "--technique", technique} + args + einsteinBirth(), m_data.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonObject chart = json(run).object();
    const QJsonObject info = chart.value("technique").toObject();
    QCOMPARE(info.value("name").toString(), technique);
    QCOMPARE(chart.value("bodies").toArray().size(), BODY_COUNT);
    QCOMPARE(chart.value("cusps").toArray().size(), 12);

    if (hasMoment) {
        const double jd = info.value("jd").toDouble();
        const QString utc = info.value("utc").toString();
        QVERIFY2(utc.endsWith(QLatin1Char('Z')) && utc.size() == 20, qPrintable(utc));
        const QDateTime moment = QDateTime::fromString(utc, Qt::ISODate);
        QVERIFY(moment.isValid());
        const double fromUtc = moment.toMSecsSinceEpoch() / 86400000.0 + 2440587.5;
        QVERIFY2(std::fabs(fromUtc - jd) <= 0.5 / 86400.0 + 1e-9, qPrintable(utc));
    } else {
        QVERIFY(info.value("jd").isNull());
        QVERIFY(info.value("utc").isNull());
    }
    QCOMPARE(info.value("arc").isDouble(), twoRing);
    QCOMPARE(chart.contains("natal"), twoRing);
    QCOMPARE(chart.contains("ringAspects"), twoRing);

    auto lonOf = [](const QJsonObject &c, int body) {
        return c.value("bodies").toArray().at(body).toObject().value("longitude").toDouble();
    };
    const double birthJd = natal.value("jd").toDouble();
    if (technique == "radix")
        QCOMPARE(info.value("jd").toDouble(), birthJd);
    if (technique == "progression" || technique == "solar-arc") {
        // The target in the birth place's standard time (zone 1): 12:00 when no time is given.
        const QDateTime target = args.at(1).contains(QLatin1Char('T'))
                                     ? QDateTime::fromString(args.at(1), Qt::ISODate)
                                     : QDateTime(QDate::fromString(args.at(1), Qt::ISODate), QTime(12, 0));
        const double targetJd =
            QDate(target.date()).toJulianDay() - 0.5 + (target.time().msecsSinceStartOfDay() / 3600000.0 - 1.0) / 24.0;
        QVERIFY(std::fabs(info.value("jd").toDouble() - (birthJd + (targetJd - birthJd) / 365.242199)) < 1e-8);
        QCOMPARE(info.value("arc").toDouble() < 0, targetJd < birthJd);
    }
    if (twoRing) {
        const QJsonObject inner = chart.value("natal").toObject();
        // The natal ring carries the positions; the analysis keys belong to the chart shown.
        QJsonArray natalBodies = natal.value("bodies").toArray();
        for (qsizetype i = 0; i < natalBodies.size(); ++i) {
            QJsonObject body = natalBodies.at(i).toObject();
            for (const char *key : {"latitude", "speed", "declination", "outOfBounds"})
                body.remove(QLatin1String(key));
            natalBodies[i] = body;
        }
        QCOMPARE(inner.value("bodies").toArray(), natalBodies);
        QCOMPARE(inner.value("cusps").toArray(), natal.value("cusps").toArray());
        const double arc = info.value("arc").toDouble();
        QVERIFY(std::fabs(Calculations::minDist(lonOf(natal, 0), lonOf(chart, 0)) - arc) < 1e-9);
        if (technique == "solar-arc") {
            for (int i = 0; i < BODY_COUNT; ++i)
                QVERIFY(std::fabs(Calculations::minDist(lonOf(natal, i), lonOf(chart, i)) - arc) < 1e-9);
        }
        // Every pair within the built-in transit orb of 0.8 degrees, and no other.
        QMap<QPair<int, int>, int> expected;
        for (int i = 0; i < BODY_COUNT; ++i)
            for (int j = 0; j < BODY_COUNT; ++j)
                if (const int angle = expectedAspect(lonOf(chart, i), lonOf(natal, j), 0.8); angle >= 0)
                    expected.insert({i, j}, angle);
        QMap<QPair<int, int>, int> got;
        for (const QJsonValue &v : chart.value("ringAspects").toArray()) {
            const QJsonObject a = v.toObject();
            const int body = a.value("body").toInt(-1), natalBody = a.value("natalBody").toInt(-1);
            got.insert({body, natalBody}, a.value("angle").toInt(-1));
            QVERIFY(std::fabs(a.value("separation").toDouble() -
                              std::fabs(Calculations::minDist(lonOf(chart, body), lonOf(natal, natalBody)))) <
                    TOLERANCE);
        }
        QCOMPARE(got, expected);
        QVERIFY(!expected.isEmpty());
    }
    if (technique == "solar-return") {
        QVERIFY(std::fabs(Calculations::minDist(lonOf(natal, 0), lonOf(chart, 0))) < 1e-5);
        QVERIFY(info.value("utc").toString().startsWith(QLatin1String("1900-03-1")));
    }
    if (technique == "lunar-return") {
        QVERIFY(std::fabs(Calculations::minDist(lonOf(natal, 1), lonOf(chart, 1))) < 1e-5);
        const double start = QDate(1879, 4, 1).toJulianDay() - 0.5 + 11.0 / 24.0;
        QVERIFY(info.value("jd").toDouble() > start && info.value("jd").toDouble() < start + 28.0);
    }
    if (technique == "davison") {
        // 1900-06-01 11:00 UT and 1879-03-14 10:30 UT.
        const double partnerJd = QDate(1900, 6, 1).toJulianDay() - 0.5 + 11.0 / 24.0;
        QVERIFY(std::fabs(info.value("jd").toDouble() - (birthJd + partnerJd) / 2.0) < 1e-8);
    }
}

void TestCli::progressedAngles()
{
    // The three ways of moving the angles give three RAMCs; the bodies are the same.
    const QStringList base =
        QStringList{"chart", "--json", "--technique", "progression", "--target", "1909-03-14"} + einsteinBirth();
    const QJsonObject natal =
        json(runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_empty.path()))).object();
    QMap<QString, QJsonObject> charts;
    for (const QString &angles : {QStringLiteral("ra"), QStringLiteral("true"), QStringLiteral("naibod")}) {
        const CliRun run = runCli(withData(base + QStringList{"--angles", angles}, m_empty.path()));
        QCOMPARE(run.exitCode, 0);
        charts.insert(angles, json(run).object());
    }
    const CliRun byDefault = runCli(withData(base, m_empty.path()));
    QCOMPARE(json(byDefault).object().value("ramc").toDouble(), charts.value("ra").value("ramc").toDouble());
    for (int i = 0; i < BODY_COUNT; ++i) {
        const double lon = charts.value("ra").value("bodies").toArray().at(i).toObject().value("longitude").toDouble();
        for (const char *other : {"true", "naibod"})
            QCOMPARE(charts.value(QLatin1String(other))
                         .value("bodies")
                         .toArray()
                         .at(i)
                         .toObject()
                         .value("longitude")
                         .toDouble(),
                     lon);
    }
    // Naibod: 0°59'08.33" for each of the 30 years since the birth.
    const double naibod =
        Calculations::minDist(natal.value("ramc").toDouble(), charts.value("naibod").value("ramc").toDouble());
    QVERIFY2(std::fabs(naibod - 30.0 * (59.0 + 8.33 / 60.0) / 60.0) < 1e-3, qPrintable(QString::number(naibod)));
    // True progression: the local sidereal time of the progressed moment at the birth place.
    const double progJd = charts.value("true").value("technique").toObject().value("jd").toDouble();
    QVERIFY(std::fabs(Calculations::minDist(charts.value("true").value("ramc").toDouble(),
                                            swissEph()->calcSiderealTime(progJd, 9.99))) < 1e-9);
    // The solar arc in right ascension follows the Sun's true motion, not its mean.
    const double raArc =
        Calculations::minDist(natal.value("ramc").toDouble(), charts.value("ra").value("ramc").toDouble());
    QVERIFY2(std::fabs(raArc - naibod) > 0.01, qPrintable(QString::number(raArc - naibod)));
}

void TestCli::techniqueText()
{
    const CliRun run = runCli(withData({"chart", "--person", "Einstein", "--technique", "solar-return", "--year",
                                        "1900", "--return-lon", "8.54", "--return-lat", "47.37", "--return-zone", "1"},
                                       m_data.path()));
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    QVERIFY2(lines.value(0).startsWith(QStringLiteral("Solar: Albert Einstein (")), qPrintable(lines.value(0)));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Zeitpunkt der Positionen (UTC): 1900-03-1")),
             qPrintable(lines.value(1)));
    QVERIFY(lines.value(2).startsWith(QStringLiteral("Zeitpunkt: ")));
    QVERIFY(!run.out.contains("Geburt:"));

    const CliRun arc = runCli(withData(
        {"chart", "--person", "Einstein", "--technique", "solar-arc", "--target", "1909-03-14"}, m_data.path()));
    QCOMPARE(arc.exitCode, 0);
    QVERIFY(arc.out.startsWith("Solarbogen-Direktion: Albert Einstein (14.03.1909)\n"));
    QVERIFY(arc.out.contains("\nSolarbogen: "));
    QVERIFY(arc.out.contains("\nAspekte zwischen den Ringen (außen / Radix):\n"));
}

void TestCli::chartReadsSettingsFiles()
{
    const CliRun run = runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_settings.path()));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject chart = json(run).object();
    const QJsonArray bodies = chart.value("bodies").toArray();
    const QJsonArray cusps = chart.value("cusps").toArray();
    QCOMPARE(bodies.size(), BODY_COUNT);
    QList<double> lon;
    for (const QJsonValue &b : bodies)
        lon.append(b.toObject().value("longitude").toDouble());

    // Planet orbs of 6 degrees from the file; its switches (0x407F, no class
    // switch) show every kind between planets, none to the asteroids.
    int wide = 0;
    QMap<QPair<int, int>, int> expected, got;
    for (int i = 0; i < 13; ++i)
        for (int j = i + 1; j < 13; ++j)
            if (const int angle = expectedAspect(lon[i], lon[j], 6.0); angle >= 0)
                expected.insert({i, j}, angle);
    for (const QJsonValue &v : chart.value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        got.insert({a.value("body1").toInt(), a.value("body2").toInt()}, a.value("angle").toInt());
        if (std::fabs(a.value("separation").toDouble() - a.value("angle").toInt()) > 2.5)
            ++wide;
    }
    QCOMPARE(got, expected);
    QVERIFY2(wide > 0, "no aspect needed more than the built-in 2.5 degrees");

    // House switch on, all seven kinds, house orbs of 3 degrees; the
    // asteroids' cusp aspects stay hidden like their other aspects.
    QMap<QPair<int, int>, int> expectedCusp, gotCusp;
    for (int i = 0; i < 13; ++i)
        for (int h = 0; h < 12; ++h)
            if (const int angle = expectedAspect(lon[i], cusps.at(h).toDouble(), 3.0); angle >= 0)
                expectedCusp.insert({i, h + 1}, angle);
    for (const QJsonValue &v : chart.value("cuspAspects").toArray()) {
        const QJsonObject a = v.toObject();
        const int body = a.value("body").toInt(), house = a.value("house").toInt();
        QVERIFY(house >= 1 && house <= 12);
        gotCusp.insert({body, house}, a.value("angle").toInt());
        QVERIFY(qAbs(a.value("separation").toDouble() -
                     std::fabs(Calculations::minDist(lon[body], cusps.at(house - 1).toDouble()))) < TOLERANCE);
    }
    QVERIFY(!expectedCusp.isEmpty());
    QCOMPARE(gotCusp, expectedCusp);
}

void TestCli::personOption()
{
    const CliRun byPerson = runCli(withData({"chart", "--json", "--person", "einst"}, m_data.path()));
    const CliRun explicitData = runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_data.path()));
    QCOMPARE(byPerson.exitCode, 0);
    // The same chart; only the echo of the input tells a stored person (with
    // names) from typed birth data.
    QJsonObject fromPerson = QJsonDocument::fromJson(byPerson.out).object();
    QJsonObject fromData = QJsonDocument::fromJson(explicitData.out).object();
    QVERIFY(!fromPerson.isEmpty());
    QVERIFY(fromPerson.contains(QStringLiteral("input")));
    QCOMPARE(fromPerson.value("input").toObject().value("ut"), fromData.value("input").toObject().value("ut"));
    fromPerson.remove(QStringLiteral("input"));
    fromData.remove(QStringLiteral("input"));
    QCOMPARE(fromPerson, fromData);

    // Options given besides --person override the stored values.
    const CliRun later =
        runCli(withData({"chart", "--json", "--person", "Einstein", "--time", "12:30", "--house", "0"}, m_data.path()));
    QCOMPARE(later.exitCode, 0);
    const QJsonObject a = json(byPerson).object(), b = json(later).object();
    QVERIFY(qAbs(b.value("jd").toDouble() - a.value("jd").toDouble() - 1.0 / 24.0) < 1e-9);
    QCOMPARE(b.value("houseSystem").toInt(), 0);

    // "zü" finds Anna Zürcher, whose summer-time hour moves universal time
    // from 06:15 local to 04:15.
    const CliRun zuercher = runCli(withData({"chart", "--json", "--person", "zü"}, m_data.path()));
    QCOMPARE(zuercher.exitCode, 0);
    QVERIFY(qAbs(json(zuercher).object().value("jd").toDouble() - TimeScale::julianDay(1950, 5, 1, 4.25)) < 1e-9);
}

void TestCli::persons_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("surnames");

    QTest::newRow("all, sorted, removed left out") << QStringList{} << QStringList{"Einstein", "Goethe", "Zürcher"};
    QTest::newRow("first name matches") << QStringList{"--search", "ann"} << QStringList{"Zürcher"};
    QTest::newRow("surname in other case") << QStringList{"--search", "GOE"} << QStringList{"Goethe"};
    QTest::newRow("umlaut") << QStringList{"--search=zü"} << QStringList{"Zürcher"};
    QTest::newRow("removed person not found") << QStringList{"--search", "Gel"} << QStringList{};
}

void TestCli::persons()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, surnames);
    const CliRun run = runCli(withData(QStringList{"persons", "--json"} + args, m_data.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QJsonArray list = json(run).array();
    QStringList got;
    for (const QJsonValue &v : list)
        got.append(v.toObject().value("surname").toString());
    QCOMPARE(got, surnames);

    for (const QJsonValue &v : list) {
        const QJsonObject p = v.toObject();
        if (p.value("surname").toString() != QLatin1String("Zürcher"))
            continue;
        // Fourth record of the file, third active one.
        QCOMPARE(p.value("index").toInt(-1), 2);
        QCOMPARE(p.value("firstName").toString(), QStringLiteral("Anna"));
        QCOMPARE(p.value("occupation").toString(), QString());
        QCOMPARE(p.value("place").toString(), QStringLiteral("Zürich"));
        QCOMPARE(p.value("country").toString(), QStringLiteral("CH"));
        QCOMPARE(p.value("day").toInt(), 1);
        QCOMPARE(p.value("month").toInt(), 5);
        QCOMPARE(p.value("year").toInt(), 1950);
        QCOMPARE(p.value("time").toDouble(), 6.25);
        QCOMPARE(p.value("zone").toDouble(), 1.0);
        QCOMPARE(p.value("dst").toDouble(), 1.0);
        QCOMPARE(p.value("longitude").toDouble(), 8.54);
        QCOMPARE(p.value("latitude").toDouble(), 47.37);
    }
}

void TestCli::places_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("all, file order, removed left out") << QStringList{} << QStringList{"Zürich", "München", "Mainz"};
    QTest::newRow("prefix with umlaut") << QStringList{"--search", "Mün"} << QStringList{"München"};
    QTest::newRow("prefix, sorted by name") << QStringList{"--search", "m"} << QStringList{"Mainz", "München"};
    QTest::newRow("another place file") << QStringList{"--file", "europa.dat"} << QStringList{"Wien"};
}

void TestCli::places()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, names);
    const CliRun run = runCli(withData(QStringList{"places", "--json"} + args, m_data.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QJsonArray list = json(run).array();
    QStringList got;
    for (const QJsonValue &v : list) {
        const QJsonObject place = v.toObject();
        got.append(place.value("name").toString());
        if (place.value("name").toString() == QStringLiteral("München")) {
            QCOMPARE(place.value("index").toInt(-1), 1);
            QCOMPARE(place.value("country").toString(), QStringLiteral("DE"));
            QCOMPARE(place.value("latitude").toDouble(), 48.1374);
            QCOMPARE(place.value("longitude").toDouble(), 11.5755);
            QCOMPARE(place.value("zone").toDouble(), 1.0);
        }
    }
    QCOMPARE(got, names);
}

void TestCli::placesImport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString csv = dir.filePath("orte.csv");
    QVERIFY(writeFile(csv, QStringLiteral("name,country,latitude,longitude,zone\n"
                                          "München,DE,48.1374,11.5755,1\n"
                                          "\"St. John's\",CA,47.5615,-52.7126,-3.5\n"
                                          "Kaputt,DE,abc,1,1\n")
                               .toUtf8()));
    const CliRun run = runCli(withData({"places", "import", csv, "--file", "neu.dat", "--json"}, dir.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonObject summary = json(run).object();
    QCOMPARE(summary.value("imported").toInt(-1), 2);
    QCOMPARE(summary.value("skipped").toInt(-1), 1);
    QCOMPARE(summary.value("file").toString(), QFileInfo(dir.filePath("neu.dat")).absoluteFilePath());

    const CliRun listed = runCli(withData({"places", "--file", "neu.dat", "--json"}, dir.path()));
    QCOMPARE(listed.exitCode, 0);
    const QJsonArray places = json(listed).array();
    QCOMPARE(places.size(), 2);
    const QJsonObject second = places.at(1).toObject();
    QCOMPARE(second.value("name").toString(), QStringLiteral("St. John's"));
    QCOMPARE(second.value("country").toString(), QStringLiteral("CA"));
    QCOMPARE(second.value("longitude").toDouble(), -52.7126);
    QCOMPARE(second.value("latitude").toDouble(), 47.5615);
    QCOMPARE(second.value("zone").toDouble(), -3.5);

    // A CSV without a single usable row leaves the existing file as it was.
    const QByteArray before = readFile(dir.filePath("neu.dat"));
    const QString empty = dir.filePath("leer.csv");
    QVERIFY(writeFile(empty, "name,country,latitude,longitude,zone\nKaputt,DE,abc,1,1\n"));
    expectOneErrorLine(runCli(withData({"places", "import", empty, "--file", "neu.dat"}, dir.path())), 1,
                       "Keine Orte in");
    QCOMPARE(readFile(dir.filePath("neu.dat")), before);

    // A second import replaces the file.
    const QString other = dir.filePath("wien.csv");
    QVERIFY(writeFile(other, "name,country,latitude,longitude,zone\nWien,AT,48.2082,16.3738,1\n"));
    QCOMPARE(runCli(withData({"places", "import", other, "--file", "neu.dat"}, dir.path())).exitCode, 0);
    const QJsonArray replaced = json(runCli(withData({"places", "--file", "neu.dat", "--json"}, dir.path()))).array();
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0).toObject().value("name").toString(), QStringLiteral("Wien"));
}

void TestCli::transitSteps_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("lastMoment");

    QTest::newRow("days, both ends, noon by default") << "day"
                                                      << "2020-01-01"
                                                      << "2020-01-08" << 8 << "2020-01-08T12:00";
    QTest::newRow("weeks with a time") << "week"
                                       << "2020-01-01T06:30"
                                       << "2020-02-01T06:30" << 5 << "2020-01-29T06:30";
    // Month steps add to the previous step's date: 31 Jan, 29 Feb, 29 Mar, ...
    QTest::newRow("months from the 31st") << "month"
                                          << "2020-01-31"
                                          << "2020-06-30" << 6 << "2020-06-29T12:00";
    QTest::newRow("years from a leap day") << "year"
                                           << "2000-02-29"
                                           << "2004-03-01" << 5 << "2004-02-28T12:00";
    QTest::newRow("start equal to the end") << "day"
                                            << "2020-05-05T08:15"
                                            << "2020-05-05T08:15" << 1 << "2020-05-05T08:15";
}

void TestCli::transitSteps()
{
    QFETCH(QString, step);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, steps);
    QFETCH(QString, lastMoment);

    const CliRun run =
        // --display-tz birth: the range on the birth's standard clock (no zone id), as the steps count.
        runCli(withData(
            QStringList{"transits", "--json", "--from", from, "--to", to, "--step", step, "--display-tz", "birth"} +
                einsteinBirth(),
            m_empty.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    const QJsonObject result = json(run).object();
    QCOMPARE(result.value("steps").toInt(-1), steps);

    // The moment of every step, stepped here with Qt's calendar arithmetic.
    QDateTime moment = QDateTime::fromString(from.contains('T') ? from : from + "T12:00", "yyyy-MM-ddTHH:mm");
    QStringList moments;
    for (int k = 0; k < steps; ++k) {
        moments.append(moment.toString("yyyy-MM-ddTHH:mm"));
        moment = step == "day"     ? moment.addDays(1)
                 : step == "week"  ? moment.addDays(7)
                 : step == "month" ? moment.addMonths(1)
                                   : moment.addYears(1);
    }
    QCOMPARE(moments.last(), lastMoment);

    const QJsonArray hits = result.value("hits").toArray();
    QVERIFY(!hits.isEmpty());
    bool reachesEnd = false;
    for (const QJsonValue &v : hits) {
        const QJsonObject hit = v.toObject();
        const int start = hit.value("startIndex").toInt(-1), end = hit.value("endIndex").toInt(-1);
        QVERIFY(0 <= start && start <= end && end < steps);
        QCOMPARE(hit.value("start").toString(), moments.at(start));
        QCOMPARE(hit.value("end").toString(), moments.at(end));
        reachesEnd = reachesEnd || end == steps - 1;
    }
    QVERIFY(reachesEnd);
}

void TestCli::transitHitsMatchTheSearch()
{
    // The transit orbs of the settings fixture (1.5 planets, 1.0 cusps) must
    // reach the search: compare with the search run here on the same chart.
    QTemporaryDir both;
    QVERIFY(both.isValid());
    QVERIFY(QFile::copy(m_data.filePath("zentanam.dat"), both.filePath("zentanam.dat")));
    QVERIFY(QFile::copy(m_settings.filePath("zentaini.dat"), both.filePath("zentaini.dat")));
    const CliRun ok = runCli(withData({"transits", "--json", "--person", "Goethe", "--from", "2020-01-01", "--to",
                                       "2020-04-01", "--step", "day", "--display-tz", "birth"},
                                      both.path()));
    QCOMPARE(ok.exitCode, 0);
    const QJsonObject result = json(ok).object();

    Radix radix;
    radix.fix.tag = GOETHE.day;
    radix.fix.monat = GOETHE.month;
    radix.fix.jahr = GOETHE.year;
    radix.fix.zeit = GOETHE.time;
    radix.fix.zeitzone = GOETHE.zone;
    radix.fix.laenge = GOETHE.lon;
    radix.fix.breite = GOETHE.lat;
    QCOMPARE(ChartCalc::calculate(radix, nullptr, 0), 1);
    const QList<float> planetOrbs(2023, 1.5f), houseOrbs(1428, 1.0f);
    QList<TransitAspekt> hits;
    const int steps =
        TransitCalc::calcMultiTransit(radix, QDate(2020, 1, 1), QTime(12, 0), QDate(2020, 4, 1), QTime(12, 0),
                                      TransitCalc::Days, nullptr, &hits, planetOrbs, houseOrbs, nullptr, {});
    QCOMPARE(result.value("steps").toInt(), steps);
    const QJsonArray got = result.value("hits").toArray();
    QCOMPARE(got.size(), hits.size());
    for (int k = 0; k < hits.size(); ++k) {
        const QJsonObject hit = got.at(k).toObject();
        QCOMPARE(hit.value("transitBody").toInt(), hits[k].transitPlanet);
        QCOMPARE(hit.value("natalObject").toInt(), hits[k].radixObject);
        QCOMPARE(hit.value("isHouse").toBool(), hits[k].isHouse);
        QCOMPARE(hit.value("angle").toInt(), hits[k].aspect);
        QCOMPARE(hit.value("startIndex").toInt(), hits[k].startIndex);
        QCOMPARE(hit.value("endIndex").toInt(), hits[k].endIndex);
    }
    // With the built-in 0.8/0.15 orbs the search finds fewer periods.
    const CliRun narrow = runCli(withData(
        {"transits", "--json", "--person", "Goethe", "--from", "2020-01-01", "--to", "2020-04-01"}, m_data.path()));
    QVERIFY(json(narrow).object().value("hits").toArray().size() < got.size());
}

void TestCli::readingCommandsWriteNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"zentanam.dat", "zentager.dat", "europa.dat"})
        QVERIFY(QFile::copy(m_data.filePath(name), dir.filePath(name)));
    QVERIFY(QFile::copy(m_settings.filePath("zentaini.dat"), dir.filePath("zentaini.dat")));
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QCOMPARE(before.size(), 4);

    const QList<QStringList> commands{
        {"chart", "--person", "Einstein"},
        {"chart", "--person", "Goethe", "--json"},
        {"transits", "--person", "ann", "--from", "2020-01-01", "--to", "2020-02-01"},
        {"persons"},
        {"persons", "--search", "e", "--json"},
        {"places"},
        {"places", "--search", "M", "--file", "europa.dat", "--json"},
    };
    for (const QStringList &command : commands) {
        const CliRun run = runCli(withData(command, dir.path()), dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(command.join(' ') + ": " + QString::fromUtf8(run.err)));
    }
    QCOMPARE(snapshot(dir.path()), before);
}

void TestCli::textOutput()
{
    const CliRun chart = runCli(withData({"chart", "--person", "Einstein"}, m_data.path()));
    QCOMPARE(chart.exitCode, 0);
    QVERIFY(chart.err.isEmpty());
    const QString text = QString::fromUtf8(chart.out);
    for (const char *part :
         {"Radix für Albert Einstein", "Ort: Ulm (DE)", "Häusersystem: Placidus (1)", "\nPlaneten:\n  Sonne",
          "\nHäuserspitzen:\n  Haus 1 (ASC)", "\nAspekte:\n", "Elemente: Feuer"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(!text.contains(QLatin1Char('{')));

    const CliRun transits = runCli(
        withData({"transits", "--person", "Einstein", "--from", "2020-01-01", "--to", "2020-01-31"}, m_data.path()));
    QCOMPARE(transits.exitCode, 0);
    QVERIFY(QString::fromUtf8(transits.out).contains(QStringLiteral("31 Schritte")));

    const CliRun persons = runCli(withData({"persons"}, m_data.path()));
    QVERIFY(QString::fromUtf8(persons.out).contains(QStringLiteral("Zürcher, Anna")));
    QVERIFY(QString::fromUtf8(persons.out).contains(QStringLiteral("3 Personen")));
}

void TestCli::polarBirthTakesPorphyry_data()
{
    QTest::addColumn<int>("house");
    QTest::addColumn<QString>("technique");
    QTest::newRow("Placidus") << 1 << "radix";
    QTest::newRow("Koch") << 0 << "radix";
    QTest::newRow("Placidus, solar return at the birth place") << 1 << "solar-return";
}

void TestCli::polarBirthTakesPorphyry()
{
    QFETCH(int, house);
    QFETCH(QString, technique);
    // Tromsø, 21 December 1990, 12:00 CET: inside the polar circle.
    const QStringList birth{"--date", "1990-12-21", "--time",  "12:00", "--zone",
                            "1",      "--lon",      "18.9553", "--lat", "69.6492"};
    const QStringList extra = technique == QLatin1String("radix") ? QStringList{} : QStringList{"--year", "2020"};
    auto run = [&](int code) {
        return runCli(withData(
            QStringList{"chart", "--json", "--technique", technique, "--house", QString::number(code)} + extra + birth,
            m_empty.path()));
    };
    const CliRun asked = run(house);
    QCOMPARE(asked.exitCode, 0);
    QVERIFY(asked.err.isEmpty());
    const CliRun porphyry = run(HOUSE_SYSTEM_PORPHYRY);
    QCOMPARE(porphyry.exitCode, 0);
    // A technique's JSON is its own chart, with the technique named inside.
    const QJsonObject chart = json(asked).object();
    const QJsonObject expected = json(porphyry).object();
    QCOMPARE(chart.value("houseSystem").toInt(-1), house);
    QCOMPARE(chart.value("houseSystemUsed").toInt(-1), int(HOUSE_SYSTEM_PORPHYRY));
    QCOMPARE(chart.value("cusps").toArray(), expected.value("cusps").toArray());
    QCOMPARE(chart.value("asc").toDouble(), expected.value("asc").toDouble());

    if (technique != QLatin1String("radix"))
        return;
    // The text says which system stood in, and for which.
    const CliRun text =
        runCli(withData(QStringList{"chart", "--house", QString::number(house)} + birth, m_empty.path()));
    QCOMPARE(text.exitCode, 0);
    const QString expectedLine = QStringLiteral("Häusersystem: Porphyry (%1: keine Häuser für diese Breite) (9)")
                                     .arg(house == 0 ? QStringLiteral("Koch") : QStringLiteral("Placidus"));
    QVERIFY2(QString::fromUtf8(text.out).contains(expectedLine), text.out.constData());
    // A transit search runs against the same birth chart.
    const CliRun transits = runCli(withData(
        QStringList{"transits", "--house", QString::number(house), "--from", "2020-01-01", "--to", "2020-01-02"} +
            birth,
        m_empty.path()));
    QCOMPARE(transits.exitCode, 0);
}

void TestCli::progressOnlyOnTerminal()
{
    const QStringList args = withData(
        QStringList{"transits", "--from", "2000-01-01", "--to", "2002-01-01"} + einsteinBirth(), m_empty.path());
    // Through a pipe: no progress, stderr stays clean for scripts.
    const CliRun piped = runCli(args);
    QCOMPARE(piped.exitCode, 0);
    QVERIFY(piped.err.isEmpty());

    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("util-linux 'script' is missing; cannot give velmora-cli a terminal");
    auto onTerminal = [&](const QStringList &extra) {
        QStringList quoted{QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")};
        for (const QString &a : args + extra)
            quoted.append(QLatin1Char('\'') + a + QLatin1Char('\''));
        QProcess process;
        // stdout goes to /dev/null, so what the terminal shows is stderr.
        process.start(script, {"-q", "-e", "-c", quoted.join(' ') + " >/dev/null", "/dev/null"});
        process.waitForFinished(120000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    const QString shown = onTerminal({});
    QVERIFY2(shown.contains(QStringLiteral("Transite werden berechnet...")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("100 %")));
    QVERIFY(!onTerminal({"--json"}).contains(QStringLiteral("Transite werden berechnet")));
}

void TestCli::discoveryBesideProgram()
{
    // No --data or --ephe, started from elsewhere: the ephemeris files beside
    // the program are found, Chiron and the asteroids included.
    const CliRun run = runCli(QStringList{"chart", "--json"} + einsteinBirth(), m_empty.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonArray bodies = json(run).object().value("bodies").toArray();
    QCOMPARE(bodies.size(), BODY_COUNT);
    for (int i : {12, 13, 16})
        QVERIFY(bodies.at(i).toObject().value("longitude").toDouble() > 0.0);
}

void TestCli::transitsDisplayZone_data()
{
    QTest::addColumn<QStringList>("birth");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("systemTz"); // TZ of the run
    QTest::addColumn<QString>("zoneId");   // the clock the text must show; empty: a usage error

    const QStringList munich{"--date",        "1985-07-15", "--time", "12:00", "--tz",
                             "Europe/Berlin", "--lon",      "11.58",  "--lat", "48.14"};
    QTest::newRow("default: the system's zone") << einsteinBirth() << QStringList() << "Asia/Tokyo"
                                                << "Asia/Tokyo";
    QTest::newRow("system named") << einsteinBirth() << QStringList{"--display-tz", "system"} << "America/New_York"
                                  << "America/New_York";
    QTest::newRow("an IANA zone") << einsteinBirth() << QStringList{"--display-tz", "Australia/Lord_Howe"} << "UTC"
                                  << "Australia/Lord_Howe";
    QTest::newRow("the birthplace's zone with summer time") << munich << QStringList{"--display-tz", "birth"} << "UTC"
                                                            << "Europe/Berlin";
    QTest::newRow("a birth without zone id: its standard offset")
        << einsteinBirth() << QStringList{"--display-tz", "birth"} << "UTC"
        << "UTC+01:00";
    QTest::newRow("unknown zone") << einsteinBirth() << QStringList{"--display-tz", "Mars/Olympus"} << "UTC"
                                  << QString();
}

// The text output gives every moment on the chosen clock and names it; the
// JSON of the same run stays in UTC. Expected texts: the JSON's UTC moments
// converted through QTimeZone.
void TestCli::transitsDisplayZone()
{
    QFETCH(QStringList, birth);
    QFETCH(QStringList, extra);
    QFETCH(QString, systemTz);
    QFETCH(QString, zoneId);

    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", systemTz.toUtf8());
    const QStringList args =
        QStringList{"transits", "--periods", "--from", "2023-03-20", "--to", "2023-04-10"} + birth + extra;
    const CliRun text = runCli(withData(args, m_empty.path()));
    const CliRun jsonRun = runCli(withData(args + QStringList{"--json"}, m_empty.path()));
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);

    if (zoneId.isEmpty()) {
        QCOMPARE(text.exitCode, 2);
        QVERIFY2(text.err.contains("--display-tz"), text.err.constData());
        return;
    }
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(jsonRun.exitCode, 0);
    const QString out = QString::fromUtf8(text.out);
    QVERIFY2(out.contains(QStringLiteral("Zeiten in %1").arg(zoneId)), qPrintable(out.left(400)));

    const QTimeZone zone = zoneId.startsWith(QLatin1String("UTC+")) ? QTimeZone(3600) : QTimeZone(zoneId.toUtf8());
    QVERIFY(zone.isValid());
    const QJsonArray periods = json(jsonRun).object().value("periods").toArray();
    QVERIFY(periods.size() > 5);
    int checked = 0;
    for (const QJsonValue &value : periods) {
        const QJsonObject p = value.toObject();
        QVERIFY(p.value("end").isNull() || p.value("end").toString().endsWith(QLatin1Char('Z'))); // UTC
        for (const QJsonValue &exact : p.value("exact").toArray()) {
            const QDateTime utc = QDateTime::fromString(exact.toString(), Qt::ISODate);
            QVERIFY(utc.isValid());
            const QString local = utc.toTimeZone(zone).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            QVERIFY2(out.contains(local), qPrintable(exact.toString() + QLatin1String(" -> ") + local));
            ++checked;
        }
    }
    QVERIFY(checked > 5);
}

void TestCli::transitsRangeInTheDisplayZone_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("step"); // the step's clock in the JSON: the birth's local mean time; empty: refused

    // The moment in UTC from Python's zoneinfo, plus Ulm's local mean time of
    // 9.99155° / 15 = 0:39:58, cut to the minute.
    QTest::newRow("--display-tz Europe/Berlin, winter midnight")
        << QStringList{"--display-tz", "Europe/Berlin"} << "2025-01-01T00:00"
        << "2024-12-31T23:39";
    QTest::newRow("--display-tz Europe/Berlin, summer midnight")
        << QStringList{"--display-tz", "Europe/Berlin"} << "2025-07-01T00:00"
        << "2025-06-30T22:39";
    QTest::newRow("--display-tz America/New_York")
        << QStringList{"--display-tz", "America/New_York"} << "2025-01-01T00:00"
        << "2025-01-01T05:39";
    QTest::newRow("a trailing Z wins") << QStringList{"--display-tz", "Europe/Berlin"} << "2025-01-01T00:00Z"
                                       << "2025-01-01T00:39";
    QTest::newRow("an explicit offset wins") << QStringList{"--display-tz", "Europe/Berlin"} << "2025-01-01T00:00+05:30"
                                             << "2024-12-31T19:09";
    QTest::newRow("the system's zone by default (TZ=Asia/Tokyo)") << QStringList() << "2025-01-01T09:00"
                                                                  << "2025-01-01T00:39";
    QTest::newRow("an offset beyond 14 hours") << QStringList() << "2025-01-01T00:00+15:00" << QString();
}

// --from and --to are the display zone's clock (or say their own offset); the
// steps then run in the birth's standard time, here Ulm 1879's local mean time.
void TestCli::transitsRangeInTheDisplayZone()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, from);
    QFETCH(QString, step);

    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    const QStringList ulm{"--date",  "1879-03-14", "--time",   "11:30", "--lon",
                          "9.99155", "--lat",      "48.39841", "--tz",  "Europe/Berlin"};
    const CliRun run =
        runCli(withData(QStringList{"transits", "--json", "--from", from, "--to", from} + ulm + extra, m_empty.path()));
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);

    if (step.isEmpty()) {
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("--from"), run.err.constData());
        return;
    }
    QCOMPARE(run.exitCode, 0);
    const QJsonObject result = json(run).object();
    QCOMPARE(result.value("steps").toInt(), 1);
    const QJsonArray hits = result.value("hits").toArray();
    QVERIFY(!hits.isEmpty());
    for (const QJsonValue &hit : hits)
        QCOMPARE(hit.toObject().value("start").toString(), step);
}

void TestCli::transitPeriods()
{
    // The periods the command writes are every period of the range, found
    // here on the same chart, moment by moment, whatever the step.
    // The range in the birth's standard time (+01:00).
    const CliRun run =
        runCli(withData(QStringList{"transits", "--json", "--periods", "--from", "2023-01-01T12:00+01:00", "--to",
                                    "2023-12-31T12:00+01:00", "--threads", "2", "--step", "month"} +
                            einsteinBirth(),
                        m_empty.path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    const QJsonObject result = json(run).object();
    // The step keeps its meaning: the range holds twelve monthly steps.
    QCOMPARE(result.value("steps").toInt(), 12);
    const QJsonArray periods = result.value("periods").toArray();

    Radix radix;
    radix.fix.tag = 14;
    radix.fix.monat = 3;
    radix.fix.jahr = 1879;
    radix.fix.zeit = 11.5;
    radix.fix.zeitzone = 1.0f;
    radix.fix.laenge = 9.99;
    radix.fix.breite = 48.4;
    QCOMPARE(ChartCalc::calculate(radix, nullptr, 0), 1);
    const AuInit defaults;
    QList<TransitPeriod> expected;
    const double from = TimeScale::julianDay(QDateTime(QDate(2023, 1, 1), QTime(11, 0), Qt::UTC));
    const double to = TimeScale::julianDay(QDateTime(QDate(2023, 12, 31), QTime(11, 0), Qt::UTC));
    QVERIFY(!CompletePeriodFinder::stream(radix, defaults.orbenTransit, defaults.orbenTransitHaus, from, to, 1,
                                          EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, nullptr,
                                          [&expected](const QList<TransitPeriod> &closed) {
                                              expected.append(closed);
                                              return true;
                                          })
                 .failed());
    // The Moon's passes between two monthly steps are all there.
    QVERIFY(std::count_if(expected.cbegin(), expected.cend(),
                          [](const TransitPeriod &p) { return p.transitPlanet == 1; }) > 1000);
    QCOMPARE(periods.size(), expected.size());
    QVERIFY(expected.size() > 100);

    const QRegularExpression moment(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"));
    int openBegin = 0, openEnd = 0;
    for (int k = 0; k < periods.size(); ++k) {
        const QJsonObject p = periods.at(k).toObject();
        const TransitPeriod &e = expected.at(k);
        QCOMPARE(p.value("transitBody").toInt(), e.transitPlanet);
        QCOMPARE(p.value("angle").toInt(), e.aspect);
        QCOMPARE(p.value("natalObject").toInt(), e.radixObject);
        QCOMPARE(p.value("isHouse").toBool(), e.isHouse);
        QCOMPARE(p.value("begin").isNull(), e.openBegin);
        QCOMPARE(p.value("end").isNull(), e.openEnd);
        openBegin += e.openBegin ? 1 : 0;
        openEnd += e.openEnd ? 1 : 0;
        if (!e.openBegin)
            QCOMPARE(p.value("begin").toString(), TimeScale::isoText(e.begin));
        if (!e.openEnd)
            QCOMPARE(p.value("end").toString(), TimeScale::isoText(e.end));
        const QJsonArray exact = p.value("exact").toArray();
        QCOMPARE(exact.size(), e.exact.size());
        QString previous;
        for (int x = 0; x < exact.size(); ++x) {
            const QString t = exact.at(x).toString();
            QVERIFY2(moment.match(t).hasMatch(), qPrintable(t));
            QCOMPARE(t, TimeScale::isoText(e.exact.at(x)));
            QVERIFY(previous < t);
            previous = t;
        }
    }
    QVERIFY(openBegin > 0);
    QVERIFY(openEnd > 0);
}

void TestCli::calendar_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("types"); // the event types listed
    QTest::newRow("all events") << QStringList() << 0
                                << QStringList{"ingress", "station", "lunation", "eclipse", "void"};
    QTest::newRow("eclipses and lunations")
        << QStringList{"--events", "eclipse,lunation"} << 0 << QStringList{"lunation", "eclipse"};
    QTest::newRow("an unknown kind") << QStringList{"--events", "eclipse,comet"} << 2 << QStringList();
}

void TestCli::calendar()
{
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QStringList, types);
    const CliRun run =
        runCli(withData(QStringList{"calendar", "--json", "--from", "2024-04-01T00:00Z", "--to", "2024-04-15T00:00Z"} +
                            extra + einsteinBirth(),
                        m_empty.path()));
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains("comet"), run.err.constData());
        return;
    }
    const QJsonObject result = json(run).object();
    QSet<QString> seen;
    bool eclipse = false;
    for (const QJsonValue &value : result.value("events").toArray()) {
        const QJsonObject e = value.toObject();
        seen.insert(e.value("type").toString());
        const bool isVoid = e.value("type").toString() == QLatin1String("void");
        QCOMPARE(e.contains("moment"), !isVoid);
        QCOMPARE(e.contains("begin") && e.contains("end"), isVoid);
        // The total solar eclipse of 8 April 2024, greatest at 18:17:20 UT (swetest -solecl).
        if (e.value("type").toString() == QLatin1String("eclipse") && e.value("body").toInt() == 0) {
            QCOMPARE(e.value("kind").toString(), QStringLiteral("total"));
            QVERIFY2(e.value("moment").toString().startsWith(QLatin1String("2024-04-08T18:17:2")),
                     qPrintable(e.value("moment").toString()));
            eclipse = true;
        }
        if (e.value("type").toString() == QLatin1String("station"))
            QVERIFY(QStringList({"direct", "retrograde"}).contains(e.value("direction").toString()));
    }
    QCOMPARE(seen, QSet<QString>(types.cbegin(), types.cend()));
    QVERIFY(eclipse);
    // The periods are every period of the range, the Moon's passes included.
    const QJsonArray periods = result.value("periods").toArray();
    int moon = 0;
    for (const QJsonValue &value : periods)
        moon += value.toObject().value("transitBody").toInt() == 1 ? 1 : 0;
    QVERIFY(moon > 40);
}

void TestCli::calendarIcs_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("periodStart"); // how a period's DTSTART is written
    QTest::newRow("timed periods by default") << QStringList() << 0 << QByteArray("DTSTART:2024");
    QTest::newRow("all-day periods") << QStringList{"--ics-periods", "all-day"} << 0
                                     << QByteArray("DTSTART;VALUE=DATE:2024");
    QTest::newRow("unknown period style") << QStringList{"--ics-periods", "daily"} << 2 << QByteArray();
}

void TestCli::calendarIcs()
{
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, periodStart);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath(QStringLiteral("april.ics"));
    const QStringList range{"--from", "2024-04-01T00:00Z", "--to", "2024-04-10T00:00Z"};
    const CliRun run = runCli(
        withData(QStringList{"calendar", "--json", "--ics", path} + range + extra + einsteinBirth(), m_empty.path()));
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains("daily"), run.err.constData());
        QVERIFY(!QFile::exists(path));
        return;
    }
    const QJsonObject written = json(run).object();
    QCOMPARE(written.value("file").toString(), QFileInfo(path).absoluteFilePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // As many events as the calendar's JSON has events, periods and exact moments.
    const CliRun listed = runCli(withData(QStringList{"calendar", "--json"} + range + einsteinBirth(), m_empty.path()));
    QCOMPARE(listed.exitCode, 0);
    const QJsonObject calendar = json(listed).object();
    qsizetype expected = calendar.value("events").toArray().size() + calendar.value("periods").toArray().size();
    for (const QJsonValue &p : calendar.value("periods").toArray())
        expected += p.toObject().value("exact").toArray().size();
    QCOMPARE(qsizetype(bytes.count("BEGIN:VEVENT")), expected);
    QCOMPARE(written.value("entries").toInteger(), expected);
    // A period's own event starts as the style says.
    const qsizetype period = bytes.indexOf("X-VELMORA-TYPE:period");
    QVERIFY(period > 0);
    const qsizetype begin = bytes.lastIndexOf("BEGIN:VEVENT", period);
    const qsizetype end = bytes.indexOf("END:VEVENT", period);
    QVERIFY2(bytes.mid(begin, end - begin).contains(periodStart), bytes.mid(begin, end - begin).constData());
}

void TestCli::transitThreadsGiveTheSameOutput_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("text") << QStringList();
    QTest::newRow("json") << QStringList{"--json"};
    QTest::newRow("periods, text") << QStringList{"--periods"};
    QTest::newRow("periods, json") << QStringList{"--periods", "--json"};
}

void TestCli::transitThreadsGiveTheSameOutput()
{
    QFETCH(QStringList, extra);
    const QStringList args =
        QStringList{"transits", "--from", "2020-01-01", "--to", "2021-06-30"} + extra + einsteinBirth();
    const CliRun one = runCli(withData(args + QStringList{"--threads", "1"}, m_empty.path()));
    const CliRun three = runCli(withData(args + QStringList{"--threads", "3"}, m_empty.path()));
    QCOMPARE(one.exitCode, 0);
    QCOMPARE(three.exitCode, 0);
    QVERIFY(one.out.size() > 1000);
    QCOMPARE(three.out, one.out);
}

void TestCli::transitInterruptKeepsValidOutput_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("hits") << QStringList();
    QTest::newRow("periods") << QStringList{"--periods"};
}

void TestCli::transitInterruptKeepsValidOutput()
{
    QFETCH(QStringList, extra);
    // Six centuries day by day: far longer than the test waits.
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  withData(QStringList{"transits", "--json", "--from", "1700-01-01", "--to", "2299-12-31"} + extra +
                               einsteinBirth(),
                           m_empty.path()));
    QVERIFY(process.waitForStarted());
    // Output arrives while the search runs.
    QByteArray out;
    while (out.size() < 20000 && process.waitForReadyRead(60000))
        out += process.readAllStandardOutput();
    QVERIFY(out.size() >= 20000);
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    out += process.readAllStandardOutput();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject result = doc.object();
    QVERIFY(result.value("interrupted").toBool());
    QVERIFY(result.value("steps").toInt() > 0);
    QVERIFY(result.value("steps").toInt() < 219000);
    QVERIFY(!result.value(extra.isEmpty() ? "hits" : "periods").toArray().isEmpty());
}

void TestCli::language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("expected"); // in the text output
    QTest::addColumn<QString>("date");     // the birth date as the text output writes it
    QTest::addColumn<QString>("error");    // of the same call with an impossible time

    QTest::newRow("C locale") << "C.UTF-8" << QStringList{} << "Aszendent: "
                              << "14.03.1879"
                              << "Fehler: Ungültige Uhrzeit für --time";
    QTest::newRow("German locale") << "de_DE.UTF-8" << QStringList{} << "Aszendent: "
                                   << "14.03.1879"
                                   << "Fehler: Ungültige Uhrzeit";
    QTest::newRow("English locale") << "en_US.UTF-8" << QStringList{} << "Ascendant: "
                                    << "1879-03-14"
                                    << "Error: Invalid time for --time: “25:00”";
    QTest::newRow("British locale") << "en_GB.UTF-8" << QStringList{} << "Midheaven: "
                                    << "1879-03-14"
                                    << "Error: Invalid time";
    QTest::newRow("--lang en") << "C.UTF-8" << QStringList{"--lang", "en"} << "  Moon "
                               << "1879-03-14"
                               << "Error: Invalid time";
    QTest::newRow("--lang=de over English") << "en_US.UTF-8" << QStringList{"--lang=de"} << "  Mond "
                                            << "14.03.1879"
                                            << "Fehler: Ungültige Uhrzeit";
}

void TestCli::language()
{
    // The language follows --lang, else the locale (English for en*); the JSON
    // output is the same in every language.
    QFETCH(QString, locale);
    QFETCH(QStringList, extra);
    QFETCH(QString, expected);
    QFETCH(QString, date);
    QFETCH(QString, error);
    const QStringList chart = withData(QStringList{"chart"} + einsteinBirth() + extra, m_data.path());
    const CliRun text = runCli(chart, QString(), locale);
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(QString::fromUtf8(text.out).contains(expected), text.out.constData());
    QVERIFY2(QString::fromUtf8(text.out).contains(date), text.out.constData());

    QStringList wrongTime = chart;
    wrongTime[wrongTime.indexOf(QStringLiteral("--time")) + 1] = QStringLiteral("25:00");
    const CliRun failed = runCli(wrongTime, QString(), locale);
    QCOMPARE(failed.exitCode, 2);
    QVERIFY2(failed.err.count('\n') == 1 && failed.err.startsWith(error.toUtf8()), failed.err.constData());

    const CliRun json = runCli(chart + QStringList{"--json"}, QString(), locale);
    const CliRun german = runCli(withData(QStringList{"chart", "--json"} + einsteinBirth(), m_data.path()));
    QCOMPARE(json.exitCode, 0);
    QCOMPARE(json.out, german.out);
}

// Expected offsets from tests/data/tz_cases.csv (Python zoneinfo); the Julian
// day is recomputed from them, so a wrong offset shows as a wrong moment.
void TestCli::timeZoneOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("tz");
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");

    const QStringList berlin1945{"--date", "1945-06-15", "--time", "12:00", "--lon", "13.41053", "--lat", "52.52437"};
    const QStringList ulm1879{"--date", "1879-03-14", "--time", "11:30", "--lon", "9.99155", "--lat", "48.39841"};
    const QStringList berlinRepeated{"--date", "2021-10-31", "--time", "02:30", "--lon", "13.4", "--lat", "52.5"};
    const QStringList berlinSummer{"--date", "2021-07-01", "--time", "12:00", "--lon", "13.4", "--lat", "52.5"};
    const double ulmLmt = double(float(9.99155 / 15.0));
    QTest::newRow("Berlin June 1945, +3") << berlin1945 + QStringList{"--tz", "Europe/Berlin"} << "Europe/Berlin"
                                          << "tz" << 1.0 << 2.0;
    QTest::newRow("Ulm 1879, local mean time of the longitude")
        << ulm1879 + QStringList{"--tz", "Europe/Berlin"} << "Europe/Berlin"
        << "lmt" << ulmLmt << 0.0;
    QTest::newRow("--at takes place and zone")
        << QStringList{"--at", "Ulm", "--date", "1879-03-14", "--time", "11:30"} << "Europe/Berlin"
        << "lmt" << ulmLmt << 0.0;
    QTest::newRow("--at Zürich 1980 without summer time")
        << QStringList{"--at", "zür", "--date", "1980-07-01", "--time", "12:00"} << "Europe/Zurich"
        << "tz" << 1.0 << 0.0;
    QTest::newRow("--tz overrides the place's zone")
        << QStringList{"--at", "Zürich", "--tz", "Europe/Berlin", "--date", "1980-07-01", "--time", "12:00"}
        << "Europe/Berlin"
        << "tz" << 1.0 << 1.0;
    QTest::newRow("repeated hour, earlier")
        << berlinRepeated + QStringList{"--tz", "Europe/Berlin", "--ambiguous", "earlier"} << "Europe/Berlin"
        << "tz" << 1.0 << 1.0;
    QTest::newRow("repeated hour, later")
        << berlinRepeated + QStringList{"--tz", "Europe/Berlin", "--ambiguous", "later"} << "Europe/Berlin"
        << "tz" << 1.0 << 0.0;
    QTest::newRow("explicit --zone wins")
        << berlinSummer + QStringList{"--tz", "Europe/Berlin", "--zone", "2"} << "Europe/Berlin"
        << "tz" << 2.0 << 1.0;
    QTest::newRow("explicit --zone and --dst: manual")
        << berlinSummer + QStringList{"--tz", "Europe/Berlin", "--zone", "1", "--dst", "0"} << "Europe/Berlin"
        << "manual" << 1.0 << 0.0;
    QTest::newRow("no zone id: manual") << berlinSummer + QStringList{"--zone", "1", "--dst", "1"} << QString()
                                        << "manual" << 1.0 << 1.0;
    // Zones that never changed their clock have no transition to read.
    QTest::newRow("fixed zone UTC+14:00") << berlinSummer + QStringList{"--tz", "UTC+14:00"} << "UTC+14:00"
                                          << "tz" << 14.0 << 0.0;
    QTest::newRow("fixed zone UTC-03:30") << berlinSummer + QStringList{"--tz", "UTC-03:30"} << "UTC-03:30"
                                          << "tz" << -3.5 << 0.0;
    QTest::newRow("fixed zone UTC") << berlinSummer + QStringList{"--tz", "UTC"} << "UTC"
                                    << "tz" << 0.0 << 0.0;
}

void TestCli::timeZoneOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, tz);
    QFETCH(QString, source);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QTemporaryDir dir;
    writeZonedPlaces(dir.path());
    const CliRun run = runCli(withData(QStringList{"chart", "--json"} + args, dir.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject o = json(run).object();
    QCOMPARE(o.value("tz").toString(), tz);
    QCOMPARE(o.value("tz").isNull(), tz.isEmpty());
    QCOMPARE(o.value("offsetSource").toString(), source);
    QVERIFY2(std::fabs(o.value("zone").toDouble() - zone) < 1e-6,
             qPrintable(QString::number(o.value("zone").toDouble())));
    QVERIFY2(std::fabs(o.value("dst").toDouble() - dst) < 1e-9, qPrintable(QString::number(o.value("dst").toDouble())));

    const QDate date = QDate::fromString(args.at(args.indexOf("--date") + 1), Qt::ISODate);
    const QTime time = QTime::fromString(args.at(args.indexOf("--time") + 1), QStringLiteral("HH:mm"));
    const double ut = time.hour() + time.minute() / 60.0 - o.value("zone").toDouble() - dst;
    QVERIFY(std::fabs(o.value("jd").toDouble() - TimeScale::julianDay(date.year(), date.month(), date.day(), ut)) <
            1e-6);
}

void TestCli::unreadableZoneCompanionFailsThePlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("directory") << "directory"
                               << "Kann Datei nicht öffnen: ";
    QTest::newRow("symlink loop") << "loop"
                                  << "Kann Datei nicht öffnen: ";
    QTest::newRow("unknown id") << "unknown"
                                << "Zeile 2: unbekannte Zeitzone „Europe/Zuerich“";
}

// Ulm's summer birth with its companion computes +2 (Europe/Berlin); with an
// unreadable companion it once computed silently with the legacy +1. Now the
// run ends with one error line naming the companion.
void TestCli::unreadableZoneCompanionFailsThePlace()
{
    QFETCH(QString, kind);
    QFETCH(QString, fragment);
    QTemporaryDir dir;
    writeZonedPlaces(dir.path());
    const QStringList args{"chart", "--json", "--at", "Ulm", "--date", "1980-07-01", "--time", "12:00"};
    const CliRun good = runCli(withData(args, dir.path()));
    QVERIFY2(good.exitCode == 0, good.err.constData());
    QCOMPARE(json(good).object().value("dst").toDouble(), 1.0);

    const QString tz = dir.filePath("zentager.tz");
    QVERIFY(QFile::remove(tz));
    if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir.path()).mkdir("zentager.tz"));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(tz, tz));
    else
        QVERIFY(writeFile(tz, "DE\t48.39841\t9.99155\tEurope/Berlin\tUlm\n"
                              "CH\t47.36667\t8.55000\tEurope/Zuerich\tZürich\n"));
    expectOneErrorLine(runCli(withData(args, dir.path())), 1, fragment);
    expectOneErrorLine(runCli(withData(args, dir.path())), 1, tz);
}

void TestCli::ephemerisFallbackIsReported_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("json");
    const QStringList birth{"--date", "1990-06-01", "--time", "12:00", "--zone", "1", "--lon", "11.5", "--lat", "48.1"};
    QTest::newRow("chart") << QStringList{"chart"} + birth << false;
    QTest::newRow("chart --json") << QStringList{"chart", "--json"} + birth << true;
    QTest::newRow("transits --json") << QStringList{"transits", "--json",     "--from",    "2024-01-01",
                                                    "--to",     "2024-01-03", "--threads", "2"} +
                                            birth
                                     << true;
}

// Without the planet and Moon files the library computes those bodies with
// its built-in theory and says so only in its flags. The run succeeds and
// says it once: one stderr line, and a "warnings" entry in JSON. With the
// files there is no warning.
void TestCli::ephemerisFallbackIsReported()
{
    QFETCH(QStringList, args);
    QFETCH(bool, json);
    QTemporaryDir asteroidsOnly;
    QVERIFY(asteroidsOnly.isValid());
    QVERIFY(QFile::link(QStringLiteral(VELMORA_EPHE_DIR "/seas_18.se1"), asteroidsOnly.filePath("seas_18.se1")));

    const CliRun fallback = runCli(args + QStringList{"--ephe", asteroidsOnly.path()});
    QVERIFY2(fallback.exitCode == 0, fallback.err.constData());
    const QList<QByteArray> lines = fallback.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("Warnung: Ephemeriden-Datei fehlt: "), fallback.err.constData());
    QVERIFY2(lines.first().contains("Moshier") && lines.first().contains("sepl_18.se1"), fallback.err.constData());
    if (json) {
        const QJsonArray warnings = QJsonDocument::fromJson(fallback.out).object().value("warnings").toArray();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(QByteArray("Warnung: ") + warnings.first().toString().toUtf8(), lines.first());
    }

    const CliRun files = runCli(args + QStringList{"--ephe", QStringLiteral(VELMORA_EPHE_DIR)});
    QVERIFY2(files.exitCode == 0, files.err.constData());
    QVERIFY2(files.err.isEmpty(), files.err.constData());
    if (json)
        QVERIFY(!QJsonDocument::fromJson(files.out).object().contains("warnings"));
}

void TestCli::atTakesTheRankedPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("tz");
    // An empty note: the typed text is the place's name or another name of it.
    QTest::addColumn<QString>("note");
    QTest::newRow("Roma is Rome, not Romainville") << "Roma"
                                                   << "Rom"
                                                   << "Europe/Rome" << QString();
    QTest::newRow("Tokyo") << "Tokyo"
                           << "Tokio"
                           << "Asia/Tokyo" << QString();
    QTest::newRow("Moscow") << "Moscow"
                            << "Moskau"
                            << "Europe/Moscow" << QString();
    QTest::newRow("Munchen") << "Munchen"
                             << "München"
                             << "Europe/Berlin" << QString();
    QTest::newRow("Frankfurt: the larger") << "Frankfurt"
                                           << "Frankfurt am Main"
                                           << "Europe/Berlin" << QString();
    QTest::newRow("a beginning is named on stderr")
        << "Mün"
        << "München"
        << "Europe/Berlin"
        << "Hinweis: Kein Ort heißt „Mün“; genommen wurde München (DE, Breite 48.1374, Länge 11.5755)\n";
}

// --at over the bundled place files ranks as the place search dialog does.
void TestCli::atTakesTheRankedPlace()
{
    QFETCH(QString, typed);
    QFETCH(QString, place);
    QFETCH(QString, tz);
    QFETCH(QString, note);
    const CliRun run = runCli(withData({"chart", "--at", typed, "--date", "2000-01-01", "--time", "12:00"},
                                       QStringLiteral(VELMORA_SOURCE_DIR "/data")));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.contains(QStringLiteral("berechnet aus %1 ").arg(tz)), run.out.constData());
    QVERIFY2(out.contains(QStringLiteral("\nOrt: %1 (").arg(place)), run.out.constData());
    QCOMPARE(QString::fromUtf8(run.err), note);
}

void TestCli::timeZoneErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("fragments");

    const QStringList skipped{"chart", "--tz",  "Europe/Berlin", "--date", "2021-03-28", "--time",
                              "02:30", "--lon", "13.4",          "--lat",  "52.5"};
    QTest::newRow("unknown id") << QStringList{"chart",  "--tz",  "Europe/Atlantis", "--date", "2000-01-01",
                                               "--time", "12:00", "--lon",           "0",      "--lat",
                                               "0"}
                                << 2 << QStringList{"Unbekannte Zeitzone", "Europe/Atlantis"};
    QTest::newRow("skipped hour without a choice")
        << skipped << 2 << QStringList{"gab es nicht", "+1:00", "+2:00", "--ambiguous"};
    QTest::newRow("repeated hour without a choice")
        << QStringList{"chart", "--tz",  "Europe/Berlin", "--date", "2021-10-31", "--time",
                       "02:30", "--lon", "13.4",          "--lat",  "52.5"}
        << 2 << QStringList{"gab es zweimal", "+2:00", "+1:00"};
    QTest::newRow("choice in words") << skipped + QStringList{"--ambiguous", "frueher"} << 2
                                     << QStringList{"--ambiguous", "earlier oder later"};
    QTest::newRow("place not found") << QStringList{"chart",      "--at",   "Atlantis", "--date",
                                                    "2000-01-01", "--time", "12:00"}
                                     << 1 << QStringList{"Kein Ort gefunden für „Atlantis“"};
    QTest::newRow("zone still needed without --tz")
        << QStringList{"chart", "--date", "2000-01-01", "--time", "12:00", "--lon", "0", "--lat", "0"} << 2
        << QStringList{"Geburtsdaten fehlen: --zone"};
    QTest::newRow("unknown calendar") << QStringList{"chart",  "--calendar", "maya",   "--date", "2000-01-01",
                                                     "--time", "12:00",      "--zone", "1",      "--lon",
                                                     "0",      "--lat",      "0"}
                                      << 2 << QStringList{"Ungültiger Kalender", "maya"};
    QTest::newRow("the ten lost days of 1582")
        << QStringList{"chart",  "--calendar", "auto",  "--date", "1582-10-10", "--time", "12:00",
                       "--zone", "1",          "--lon", "0",      "--lat",      "0"}
        << 2 << QStringList{"1582-10-10", "4.10.1582"};
    QTest::newRow("tz command without zone")
        << QStringList{"tz", "--date", "2000-01-01", "--time", "12:00"} << 2 << QStringList{"--tz ID oder --at ORT"};
    QTest::newRow("tz command in local mean time without longitude")
        << QStringList{"tz", "--tz", "Europe/Berlin", "--date", "1880-01-01", "--time", "12:00"} << 2
        << QStringList{"--lon"};
}

void TestCli::timeZoneErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, fragments);
    QTemporaryDir dir;
    writeZonedPlaces(dir.path());
    const CliRun run = runCli(withData(args, dir.path()));
    expectOneErrorLine(run, exitCode, fragments.first());
    for (const QString &f : std::as_const(fragments))
        QVERIFY2(QString::fromUtf8(run.err).contains(f), run.err.constData());
}

void TestCli::calendarOption_data()
{
    QTest::addColumn<QString>("calendar");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("readAsJulian");

    QTest::newRow("1483 Julian") << "julian"
                                 << "1483-11-10" << true;
    QTest::newRow("1483 auto is Julian") << "auto"
                                         << "1483-11-10" << true;
    QTest::newRow("1483 Gregorian by default") << QString() << "1483-11-10" << false;
    QTest::newRow("last Julian day") << "auto"
                                     << "1582-10-04" << true;
    QTest::newRow("first Gregorian day") << "auto"
                                         << "1582-10-15" << false;
    QTest::newRow("1700-02-29 Julian") << "julian"
                                       << "1700-02-29" << true;
}

void TestCli::calendarOption()
{
    QFETCH(QString, calendar);
    QFETCH(QString, date);
    QFETCH(bool, readAsJulian);
    QStringList args{"chart", "--date", date, "--time", "12:00", "--zone", "1", "--lon", "10", "--lat", "50"};
    if (!calendar.isEmpty())
        args << "--calendar" << calendar;
    const CliRun run = runCli(withData(args + QStringList{"--json"}, m_empty.path()));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QStringList ymd = date.split('-');
    // The chart's day is the given day in the given calendar, as the library
    // counts it.
    const double expected = swe_julday(ymd.at(0).toInt(), ymd.at(1).toInt(), ymd.at(2).toInt(), 11.0,
                                       readAsJulian ? SE_JUL_CAL : SE_GREG_CAL);
    QVERIFY(std::fabs(json(run).object().value("jd").toDouble() - expected) < 1e-9);

    const CliRun text = runCli(withData(args, m_empty.path()));
    QCOMPARE(text.exitCode, 0);
    if (readAsJulian) {
        const QString julian = QStringLiteral("julianisch %1.%2.%3").arg(ymd.at(2), ymd.at(1), ymd.at(0));
        QVERIFY2(QString::fromUtf8(text.out).contains(julian), text.out.constData());
    }
}

void TestCli::tzCommand()
{
    QTemporaryDir dir;
    writeZonedPlaces(dir.path());
    const CliRun repeated = runCli(
        withData({"tz", "--tz", "Europe/Berlin", "--date", "2021-10-31", "--time", "02:30", "--json"}, dir.path()));
    QVERIFY2(repeated.exitCode == 0, repeated.err.constData());
    QJsonObject o = json(repeated).object();
    QCOMPARE(o.value("kind").toString(), QStringLiteral("repeated"));
    QJsonArray offsets = o.value("offsets").toArray();
    QCOMPARE(offsets.size(), 2);
    QCOMPARE(offsets.at(0).toObject().value("total").toDouble(), 2.0);
    QCOMPARE(offsets.at(0).toObject().value("utc").toString(), QStringLiteral("2021-10-31T00:30:00"));
    QCOMPARE(offsets.at(1).toObject().value("total").toDouble(), 1.0);
    QCOMPARE(offsets.at(1).toObject().value("utc").toString(), QStringLiteral("2021-10-31T01:30:00"));
    const QJsonArray transitions = o.value("transitions").toArray();
    QCOMPARE(transitions.size(), 6);
    bool found = false;
    for (const QJsonValue &t : transitions)
        found |= t.toObject().value("utc").toString() == QLatin1String("2021-10-31T01:00:00");
    QVERIFY(found);

    const CliRun ulm =
        runCli(withData({"tz", "--at", "Ulm", "--date", "1879-03-14", "--time", "11:30", "--json"}, dir.path()));
    QVERIFY2(ulm.exitCode == 0, ulm.err.constData());
    o = json(ulm).object();
    QCOMPARE(o.value("tz").toString(), QStringLiteral("Europe/Berlin"));
    offsets = o.value("offsets").toArray();
    QCOMPARE(offsets.size(), 1);
    QCOMPARE(offsets.at(0).toObject().value("offsetSource").toString(), QStringLiteral("lmt"));
    QVERIFY(std::fabs(offsets.at(0).toObject().value("zone").toDouble() - 9.99155 / 15.0) < 1e-9);
    // The first change after the birth is Germany's standard time of 1893.
    bool standardTime1893 = false;
    for (const QJsonValue &t : o.value("transitions").toArray())
        standardTime1893 |= t.toObject().value("utc").toString().startsWith(QLatin1String("1893-03-31"));
    QVERIFY(standardTime1893);

    const CliRun text = runCli(withData(
        {"tz", "--tz", "Asia/Kathmandu", "--date", "2000-01-01", "--time", "12:00", "--lon", "85.3"}, dir.path()));
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(QString::fromUtf8(text.out).contains(QLatin1String("gesamt +5:45")), text.out.constData());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
