// velmora-cli's data exchange: "chart --batch" against single "chart" calls,
// and "persons import" / "persons export" on a data directory of their own.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Published examples of the AAF description, with a record between them
// that has no coordinates and one with an impossible date.
const QByteArray BATCH_AAF = "#A93:Cezanne,Paul,m,19.1.1839,1:00,Aix-En-Provence,F\n"
                             "#B93:2392758.526528,43n31,5e27,0e21:48,m\n"
                             "#A93:Ohne,Koordinaten,m,1.1.1950,12:00,X,D\n"
                             "#A93:Niehenke,Peter,m,9.5.1949,22:30,Hamm,D\n"
                             "#B93:2433046.354167,51n41,7e49,1he,1\n"
                             "#A93:Kaputt,Datum,m,30.2.1950,12:00,X,D\n"
                             "#B93:*,50n00,8e00,1he,0\n"
                             "#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D\n"
                             "#B93:*,49n05,8e11,1he,0\n";

QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> lines;
    for (const QByteArray &line : out.split('\n')) {
        if (!line.isEmpty())
            lines.append(QJsonDocument::fromJson(line).object());
    }
    return lines;
}

} // namespace

class TestCliBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batchEqualsSingleCharts_data();
    void batchEqualsSingleCharts();
    void batchFromStandardInputAsJsonLines();
    void importExportRoundTrip();
    void importUsageErrors_data();
    void importUsageErrors();

private:
    QTemporaryDir m_dir;
    QString m_data;
};

void TestCliBatch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("data")));
    m_data = m_dir.filePath(QStringLiteral("data"));
}

void TestCliBatch::batchEqualsSingleCharts_data()
{
    QTest::addColumn<QString>("threads");
    QTest::addColumn<QStringList>("options"); // given to the batch and to each single call
    QTest::newRow("one thread") << QStringLiteral("1") << QStringList();
    QTest::newRow("three threads") << QStringLiteral("3") << QStringList();
    QTest::newRow("without fixed stars") << QStringLiteral("2") << QStringList{QStringLiteral("--no-fixed-stars")};
}

void TestCliBatch::batchEqualsSingleCharts()
{
    QFETCH(QString, threads);
    QFETCH(QStringList, options);
    const QString file = writeFile(m_dir, QStringLiteral("batch.aaf"), BATCH_AAF);
    QVERIFY(!file.isEmpty());
    const CliRun batch = runCli(QStringList{QStringLiteral("chart"), QStringLiteral("--batch"), file,
                                            QStringLiteral("--threads"), threads, QStringLiteral("--data"), m_data,
                                            QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)} +
                                options);
    QCOMPARE(batch.exitCode, 0);
    const QList<QJsonObject> lines = jsonLines(batch.out);
    QCOMPARE(lines.size(), 5);
    // In input order; the two bad records give error lines and the run goes on.
    const QStringList surnames{QStringLiteral("Cezanne"), QStringLiteral("Ohne"), QStringLiteral("Niehenke"),
                               QStringLiteral("Kaputt"), QStringLiteral("Ferber")};
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject input = lines.at(i).value(QStringLiteral("input")).toObject();
        QCOMPARE(input.value(QStringLiteral("surname")).toString(), surnames.at(i));
    }
    QVERIFY(lines.at(1).contains(QStringLiteral("error")));
    QVERIFY(lines.at(3).contains(QStringLiteral("error")));
    QCOMPARE(lines.at(1).value(QStringLiteral("line")).toInt(), 3);

    for (int i : {0, 2, 4}) {
        const QJsonObject chart = lines.at(i);
        QVERIFY(!chart.contains(QStringLiteral("error")));
        const QJsonObject input = chart.value(QStringLiteral("input")).toObject();
        const auto number = [&](const char *key) {
            return QString::number(input.value(QLatin1String(key)).toDouble(), 'g', 17);
        };
        // --time takes minutes; these births have none of seconds.
        const QString time = input.value(QStringLiteral("time")).toString();
        QVERIFY(time.endsWith(QLatin1String(":00")));
        const CliRun single =
            runCli(QStringList{QStringLiteral("chart"), QStringLiteral("--date"),
                               input.value(QStringLiteral("date")).toString(), QStringLiteral("--time"), time.left(5),
                               QStringLiteral("--zone"), number("zone"), QStringLiteral("--dst"), number("dst"),
                               QStringLiteral("--lon"), number("longitude"), QStringLiteral("--lat"),
                               number("latitude"), QStringLiteral("--json"), QStringLiteral("--data"), m_data,
                               QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)} +
                   options);
        QCOMPARE(single.exitCode, 0);
        const QJsonObject expected = QJsonDocument::fromJson(single.out).object();
        for (const char *key : {"jd", "asc", "mc", "bodies", "cusps", "aspects", "cuspAspects", "patterns", "parallels",
                                "dignities", "lots", "fixedStars"})
            QVERIFY2(chart.value(QLatin1String(key)) == expected.value(QLatin1String(key)), key);
        // Without the stars the key is left out, never an empty list that
        // would say no star stands on a point.
        const bool withStars = !options.contains(QStringLiteral("--no-fixed-stars"));
        QCOMPARE(chart.contains(QStringLiteral("fixedStars")), withStars);
        QCOMPARE(expected.contains(QStringLiteral("fixedStars")), withStars);
        // The single call echoes the same birth.
        const QJsonObject echoed = expected.value(QStringLiteral("input")).toObject();
        for (const char *key : {"date", "time", "zone", "dst", "ut"})
            QVERIFY2(echoed.value(QLatin1String(key)) == input.value(QLatin1String(key)), key);
    }
    // The published moments, as the input echo gives them.
    QCOMPARE(lines.at(0).value(QStringLiteral("input")).toObject().value(QStringLiteral("ut")).toString(),
             QStringLiteral("1839-01-19T00:38:12Z"));
    QCOMPARE(lines.at(2).value(QStringLiteral("input")).toObject().value(QStringLiteral("ut")).toString(),
             QStringLiteral("1949-05-09T20:30:00Z"));
}

void TestCliBatch::batchFromStandardInputAsJsonLines()
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  {QStringLiteral("chart"), QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--data"),
                   m_data, QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR)});
    QVERIFY(process.waitForStarted());
    process.write("{\"surname\":\"A\",\"day\":1,\"month\":7,\"year\":1990,\"time\":\"12:00\",\"latitude\":52.5,"
                  "\"longitude\":13.4,\"zoneId\":\"Europe/Berlin\"}\n"
                  "kein json\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    const QList<QJsonObject> lines = jsonLines(process.readAllStandardOutput());
    QCOMPARE(lines.size(), 2);
    const QJsonObject input = lines.at(0).value(QStringLiteral("input")).toObject();
    // Summer time of Berlin from the zone id: 10:00 UT.
    QCOMPARE(input.value(QStringLiteral("ut")).toString(), QStringLiteral("1990-07-01T10:00:00Z"));
    QCOMPARE(input.value(QStringLiteral("zoneId")).toString(), QStringLiteral("Europe/Berlin"));
    QVERIFY(lines.at(1).contains(QStringLiteral("error")));
}

void TestCliBatch::importExportRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString data = dir.path();
    const QString aaf = writeFile(m_dir, QStringLiteral("import.aaf"), BATCH_AAF);
    const QString person = QDir(data).filePath(QStringLiteral("zentanam.dat"));

    CliRun run = runCli({QStringLiteral("persons"), QStringLiteral("import"), aaf, QStringLiteral("--dry-run"),
                         QStringLiteral("--json"), QStringLiteral("--data"), data});
    QCOMPARE(run.exitCode, 0);
    QJsonObject summary = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(summary.value(QStringLiteral("added")).toInt(), 3);
    QCOMPARE(summary.value(QStringLiteral("refused")).toInt(), 2);
    QVERIFY(!QFileInfo::exists(person));

    run = runCli({QStringLiteral("persons"), QStringLiteral("import"), aaf, QStringLiteral("--data"), data});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo::exists(person));

    for (const QString &format : {QStringLiteral("aaf"), QStringLiteral("csv"), QStringLiteral("json")}) {
        const QString out = dir.filePath(QStringLiteral("export.") + format);
        run = runCli({QStringLiteral("persons"), QStringLiteral("export"), QStringLiteral("--out"), out,
                      QStringLiteral("--data"), data});
        QCOMPARE(run.exitCode, 0);
        // Everything exported is a duplicate of what is stored.
        run = runCli({QStringLiteral("persons"), QStringLiteral("import"), out, QStringLiteral("--json"),
                      QStringLiteral("--data"), data});
        QCOMPARE(run.exitCode, 0);
        summary = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(summary.value(QStringLiteral("format")).toString(), format);
        QCOMPARE(summary.value(QStringLiteral("skipped")).toInt(), 3);
        QCOMPARE(summary.value(QStringLiteral("added")).toInt(), 0);
        QCOMPARE(summary.value(QStringLiteral("refused")).toInt(), 0);
    }
    run = runCli({QStringLiteral("persons"), QStringLiteral("--json"), QStringLiteral("--data"), data});
    QCOMPARE(QJsonDocument::fromJson(run.out).array().size(), 3);
}

void TestCliBatch::importUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("no file") << QStringList{QStringLiteral("persons"), QStringLiteral("import")} << 2;
    QTest::newRow("unknown duplicate rule")
        << QStringList{QStringLiteral("persons"), QStringLiteral("import"), QStringLiteral("x.aaf"),
                       QStringLiteral("--duplicates"), QStringLiteral("both")}
        << 2;
    QTest::newRow("unknown format") << QStringList{QStringLiteral("persons"), QStringLiteral("export"),
                                                   QStringLiteral("--format"), QStringLiteral("xml")}
                                    << 2;
    QTest::newRow("import option on the list")
        << QStringList{QStringLiteral("persons"), QStringLiteral("--dry-run")} << 2;
    QTest::newRow("missing file") << QStringList{QStringLiteral("persons"), QStringLiteral("import"),
                                                 QStringLiteral("/nonexistent/x.aaf")}
                                  << 1;
}

void TestCliBatch::importUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const CliRun run = runCli(args + QStringList{QStringLiteral("--data"), m_data});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestCliBatch)
#include "tst_clibatch.moc"
