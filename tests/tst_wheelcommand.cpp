// velmora-cli wheel, run as a separate process the way a user or a script
// would: the three file formats, the synastry overlay, and the errors.
#include "WheelSvg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
              const QString &command = QStringLiteral("wheel"))
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), QStringList{command} + args);
    CliRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Birth data of a chart and of a partner, given directly.
const QStringList BIRTH{QStringLiteral("--date"), QStringLiteral("1962-02-05"), QStringLiteral("--time"),
                        QStringLiteral("08:30"),  QStringLiteral("--zone"),     QStringLiteral("1"),
                        QStringLiteral("--lon"),  QStringLiteral("13.4"),       QStringLiteral("--lat"),
                        QStringLiteral("52.5")};
const QStringList PARTNER{QStringLiteral("--partner-date"), QStringLiteral("1970-08-17"),
                          QStringLiteral("--partner-time"), QStringLiteral("14:15"),
                          QStringLiteral("--partner-zone"), QStringLiteral("1"),
                          QStringLiteral("--partner-lon"),  QStringLiteral("11.5"),
                          QStringLiteral("--partner-lat"),  QStringLiteral("48.1")};

// The classic look, whose built-in colours the pixel checks below know, and
// no header block, so the wheel fills the picture as its geometry says.
const QStringList CLASSIC{QStringLiteral("--wheel-style"), QStringLiteral("classic"), QStringLiteral("--no-header")};
const QStringList NO_HEADER{QStringLiteral("--no-header")};

// Pixels of the partner planets' colour (screen slot 11, built-in 0, 128, 128).
int partnerPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == QColor(0, 128, 128).rgb();
    return count;
}

} // namespace

class TestWheelCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formats_data();
    void formats();
    void synastryOverlay();
    void partnerBeyondPolarCircle();
    void palettes_data();
    void palettes();
    void wheelStyles_data();
    void wheelStyles();
    void headerAndGround_data();
    void headerAndGround();
    void techniqueRings_data();
    void techniqueRings();
    void personFromDatabase();
    void runsWithoutDisplaySettings();
    void usageErrors_data();
    void usageErrors();
    void unwritableTarget();

private:
    QTemporaryDir m_emptyData; // no settings files: built-in settings and colours
};

void TestWheelCommand::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    QVERIFY(m_emptyData.isValid());
}

void TestWheelCommand::formats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("size");
    QTest::newRow("png, default size") << QStringLiteral("w.png") << QStringList{} << 800;
    QTest::newRow("png, 450 px") << QStringLiteral("w.png")
                                 << QStringList{QStringLiteral("--size"), QStringLiteral("450")} << 450;
    QTest::newRow("svg") << QStringLiteral("w.svg") << QStringList{} << 800;
    QTest::newRow("pdf, 960 px") << QStringLiteral("w.pdf") << QStringList{QStringLiteral("--size=960")} << 960;
}

void TestWheelCommand::formats()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, extra);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    const CliRun run = runCli(BIRTH + extra + CLASSIC +
                              QStringList{QStringLiteral("--out"), path, QStringLiteral("--data"), m_emptyData.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.startsWith("Rad geschrieben: "));
    QVERIFY(!run.err.contains("Fehler"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    if (fileName.endsWith(QLatin1String(".png"))) {
        QImage image;
        QVERIFY(image.loadFromData(data, "PNG"));
        QCOMPARE(image.size(), QSize(size, size));
        // Built-in colours: the grey disc at the wheel's rim, white outside it.
        QCOMPARE(image.pixelColor(size / 2, 24).rgb(), QColor(192, 192, 192).rgb());
        QCOMPARE(image.pixelColor(3, 3).rgb(), QColor(Qt::white).rgb());
    } else if (fileName.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(data);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(0, 0, size, size));
    } else {
        QVERIFY(data.startsWith("%PDF-"));
        static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const QRegularExpressionMatch m = mediaBox.match(QString::fromLatin1(data));
        QVERIFY(m.hasMatch());
        QCOMPARE(qRound(m.captured(1).toDouble()), size * 72 / 96);
    }
}

void TestWheelCommand::synastryOverlay()
{
    QTemporaryDir dir;
    const QString natal = dir.filePath(QStringLiteral("natal.png"));
    const QString synastry = dir.filePath(QStringLiteral("synastry.png"));
    const QStringList common = CLASSIC + QStringList{QStringLiteral("--data"), m_emptyData.path()};
    QCOMPARE(runCli(BIRTH + common + QStringList{QStringLiteral("--out"), natal}).exitCode, 0);
    const CliRun run =
        runCli(BIRTH + PARTNER + common + QStringList{QStringLiteral("--out"), synastry, QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("\"chartType\": 1"));
    QVERIFY(run.out.contains("\"partner\""));

    // The partner's planets are drawn in their own colour; a natal wheel has none.
    QCOMPARE(partnerPixels(QImage(natal)), 0);
    QVERIFY(partnerPixels(QImage(synastry)) > 200);
}

void TestWheelCommand::palettes_data()
{
    // The disc at the wheel's rim, and whether anything on the wheel has a hue:
    // the built-in print colours are black on white, so antialiased edges stay grey.
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QColor>("disc");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("screen") << QStringLiteral("screen") << QColor(192, 192, 192) << true;
    QTest::newRow("print") << QStringLiteral("print") << QColor(Qt::white) << false;
    QTest::newRow("high contrast") << QStringLiteral("contrast") << QColor(Qt::white) << true;
    QTest::newRow("name in capitals") << QStringLiteral("PRINT") << QColor(Qt::white) << false;
}

void TestWheelCommand::palettes()
{
    QFETCH(QString, palette);
    QFETCH(QColor, disc);
    QFETCH(bool, coloured);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    const CliRun run = runCli(BIRTH + NO_HEADER +
                              QStringList{QStringLiteral("--out"), path, QStringLiteral("--palette"), palette,
                                          QStringLiteral("--json"), QStringLiteral("--data"), m_emptyData.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains(QStringLiteral("\"palette\": \"%1\"").arg(palette.toLower()).toUtf8()));
    const QImage image(path);
    QCOMPARE(image.pixelColor(image.width() / 2, 24).rgb(), disc.rgb());
    bool hue = false;
    for (int y = 0; y < image.height() && !hue; ++y) {
        for (int x = 0; x < image.width() && !hue; ++x) {
            const QColor c = image.pixelColor(x, y);
            hue = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 16;
        }
    }
    QCOMPARE(hue, coloured);
}

void TestWheelCommand::wheelStyles_data()
{
    // The disc in the margin above the wheel: the classic and contrast discs
    // end at the sign ring (white picture ground there), the modern one
    // reaches into the margin with its light disc.
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<bool>("whiteMargin");
    QTest::newRow("modern by default") << QStringList{} << QStringLiteral("modern") << QStringLiteral("modern")
                                       << false;
    QTest::newRow("modern") << QStringList{QStringLiteral("--wheel-style"), QStringLiteral("modern")}
                            << QStringLiteral("modern") << QStringLiteral("modern") << false;
    QTest::newRow("classic") << QStringList{QStringLiteral("--wheel-style"), QStringLiteral("classic")}
                             << QStringLiteral("classic") << QStringLiteral("screen") << true;
    QTest::newRow("contrast") << QStringList{QStringLiteral("--wheel-style=contrast")} << QStringLiteral("contrast")
                              << QStringLiteral("contrast") << true;
    QTest::newRow("name in capitals") << QStringList{QStringLiteral("--wheel-style"), QStringLiteral("MODERN")}
                                      << QStringLiteral("modern") << QStringLiteral("modern") << false;
    QTest::newRow("a palette keeps the style") << QStringList{QStringLiteral("--palette"), QStringLiteral("print")}
                                               << QStringLiteral("modern") << QStringLiteral("print") << true;
}

void TestWheelCommand::wheelStyles()
{
    QFETCH(QStringList, option);
    QFETCH(QString, style);
    QFETCH(QString, palette);
    QFETCH(bool, whiteMargin);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    const CliRun run = runCli(BIRTH + option + NO_HEADER +
                              QStringList{QStringLiteral("--out"), path, QStringLiteral("--json"),
                                          QStringLiteral("--data"), m_emptyData.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.contains(QStringLiteral("\"wheelStyle\": \"%1\"").arg(style).toUtf8()), run.out.constData());
    QVERIFY2(run.out.contains(QStringLiteral("\"palette\": \"%1\"").arg(palette).toUtf8()), run.out.constData());
    const QImage image(path);
    // 800 px: the classic sign ring starts 20 px below the top, the modern 28 px.
    const QColor margin = image.pixelColor(image.width() / 2, 10);
    if (whiteMargin) {
        QCOMPARE(margin.rgb(), QColor(Qt::white).rgb());
    } else {
        QVERIFY(margin.rgb() != QColor(Qt::white).rgb());
        QVERIFY(margin.lightness() > 200);
    }
}

void TestWheelCommand::headerAndGround_data()
{
    // In the classic look nothing of the wheel reaches the top band of the
    // picture: dark pixels there are the header's text.
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("header by default") << QStringList{} << true << false;
    QTest::newRow("--no-header") << QStringList{QStringLiteral("--no-header")} << false << false;
    QTest::newRow("--transparent") << QStringList{QStringLiteral("--transparent")} << true << true;
    QTest::newRow("both") << QStringList{QStringLiteral("--no-header"), QStringLiteral("--transparent")} << false
                          << true;
}

void TestWheelCommand::headerAndGround()
{
    QFETCH(QStringList, option);
    QFETCH(bool, header);
    QFETCH(bool, transparent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    const CliRun run = runCli(BIRTH + option +
                              QStringList{QStringLiteral("--wheel-style"), QStringLiteral("classic"),
                                          QStringLiteral("--first-name"), QStringLiteral("Anna"),
                                          QStringLiteral("--out"), path, QStringLiteral("--data"), m_emptyData.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < image.width() / 3; ++x)
            dark += qAlpha(image.pixel(x, y)) > 0 && image.pixelColor(x, y).lightness() < 100;
    QCOMPARE(dark > 20, header);
    QCOMPARE(qAlpha(image.pixel(image.width() - 2, image.height() - 2)), transparent ? 0 : 255);
}

void TestWheelCommand::techniqueRings_data()
{
    QTest::addColumn<QStringList>("technique");
    QTest::addColumn<bool>("twoRings");
    QTest::newRow("progression: birth chart inside, progressed outside")
        << QStringList{QStringLiteral("--technique"), QStringLiteral("progression"), QStringLiteral("--target"),
                       QStringLiteral("1992-02-05")}
        << true;
    QTest::newRow("solar arc") << QStringList{QStringLiteral("--technique"), QStringLiteral("solar-arc"),
                                              QStringLiteral("--target"), QStringLiteral("1992-02-05")}
                               << true;
    QTest::newRow("composite: one ring") << QStringList{QStringLiteral("--technique"), QStringLiteral("composite")} +
                                                PARTNER
                                         << false;
    QTest::newRow("solar return: one ring")
        << QStringList{QStringLiteral("--technique"), QStringLiteral("solar-return"), QStringLiteral("--year"),
                       QStringLiteral("2001")}
        << false;
}

void TestWheelCommand::techniqueRings()
{
    QFETCH(QStringList, technique);
    QFETCH(bool, twoRings);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wheel.png"));
    const CliRun run = runCli(BIRTH + technique + CLASSIC +
                              QStringList{QStringLiteral("--data"), m_emptyData.path(), QStringLiteral("--out"), path,
                                          QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(QStringLiteral("\"technique\": \"%1\"").arg(technique.at(1)).toUtf8()),
             run.out.constData());
    // The outer ring is drawn in the partner colour; a single chart has none.
    const int pixels = partnerPixels(QImage(path));
    if (twoRings)
        QVERIFY2(pixels > 200, qPrintable(QString::number(pixels)));
    else
        QCOMPARE(pixels, 0);

    // The outer chart's own cusps are drawn (dashed) where velmora-cli chart
    // puts that technique's cusps; a single chart draws none.
    const QString svgPath = dir.filePath(QStringLiteral("wheel.svg"));
    QCOMPARE(runCli(BIRTH + technique + NO_HEADER +
                    QStringList{QStringLiteral("--data"), m_emptyData.path(), QStringLiteral("--out"), svgPath})
                 .exitCode,
             0);
    // The document's title is the technique's ("Sekundärprogression: …"),
    // not the chart type of its inner ring.
    QFile svgFile(svgPath);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("<title>([^<]*)</title>")).match(QString::fromUtf8(svgFile.readAll()));
    QVERIFY(title.hasMatch());
    QVERIFY2(title.captured(1).contains(QStringLiteral(": ")) &&
                 !title.captured(1).startsWith(QLatin1String("Transit")),
             qPrintable(title.captured(1)));

    const CliRun chart =
        runCli(BIRTH + technique + QStringList{QStringLiteral("--data"), m_emptyData.path(), QStringLiteral("--json")},
               QProcessEnvironment::systemEnvironment(), QStringLiteral("chart"));
    QCOMPARE(chart.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(chart.out).object();
    const QJsonArray cusps = json.value(QStringLiteral("cusps")).toArray();
    const QJsonArray natalCusps =
        json.value(QStringLiteral("natal")).toObject().value(QStringLiteral("cusps")).toArray();
    const double birthAscendant = (twoRings ? natalCusps : cusps).at(0).toDouble(-1.0);
    QCOMPARE(cusps.size(), 12);
    QVERIFY(birthAscendant >= 0.0);
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QList<double> drawn = WheelSvg::dashedRadialLongitudes(svg.readAll(), 800, birthAscendant);
    if (!twoRings) {
        QVERIFY2(drawn.isEmpty(), qPrintable(QString::number(drawn.size())));
        return;
    }
    QCOMPARE(drawn.size(), 12);
    for (const QJsonValue &cusp : cusps)
        QVERIFY2(WheelSvg::hasLongitude(drawn, cusp.toDouble(), 0.05), qPrintable(QString::number(cusp.toDouble())));
}

void TestWheelCommand::personFromDatabase()
{
    // The bundled person file beside the program holds Albert Einstein and Sigmund Freud.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    const CliRun run = runCli({QStringLiteral("--person"), QStringLiteral("Einst"), QStringLiteral("--partner-person"),
                               QStringLiteral("Freud"), QStringLiteral("--out"), path});
    if (run.exitCode == 1 && run.err.contains("Keine Person gefunden"))
        QSKIP("The bundled person file does not hold the persons this test uses");
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains("Albert Einstein"));
    QVERIFY(run.out.contains("Sigmund Freud"));
    QVERIFY(!QImage(path).isNull());
}

void TestWheelCommand::runsWithoutDisplaySettings()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    const CliRun run =
        runCli(BIRTH + QStringList{QStringLiteral("--out"), path, QStringLiteral("--data"), m_emptyData.path()}, env);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(!QImage(path).isNull());
}

void TestWheelCommand::partnerBeyondPolarCircle()
{
    // Placidus cusps do not exist at 80 degrees north: the failure names the
    // partner's chart and no file is written.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    QStringList partner = PARTNER;
    partner[partner.indexOf(QStringLiteral("--partner-lat")) + 1] = QStringLiteral("80");
    const CliRun run = runCli(BIRTH + partner +
                              QStringList{QStringLiteral("--out"), path, QStringLiteral("--data"), m_emptyData.path()});
    // Placidus has no cusps there: the partner's chart takes Porphyry's.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY(!QImage(path).isNull());
}

void TestWheelCommand::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no --out") << BIRTH << QStringLiteral("Zieldatei fehlt");
    QTest::newRow("unknown wheel style") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"),
                                                                QStringLiteral("--wheel-style"), QStringLiteral("dial")}
                                         << QStringLiteral("Unbekannter Radstil");
    QTest::newRow("jpeg") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.jpg")}
                          << QStringLiteral("Unbekanntes Bildformat");
    QTest::newRow("size 99") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"),
                                                    QStringLiteral("--size"), QStringLiteral("99")}
                             << QStringLiteral("--size");
    QTest::newRow("size not a number") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"),
                                                              QStringLiteral("--size"), QStringLiteral("gross")}
                                       << QStringLiteral("--size");
    QTest::newRow("partner incomplete") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"),
                                                               QStringLiteral("--partner-date"),
                                                               QStringLiteral("1970-08-17")}
                                        << QStringLiteral(
                                               "--partner-time, --partner-zone, --partner-lon, --partner-lat");
    QTest::newRow("Davison without partner")
        << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"), QStringLiteral("--technique"),
                               QStringLiteral("davison")}
        << QStringLiteral("Für --technique davison fehlt die zweite Person");
    QTest::newRow("partner with a progression")
        << BIRTH + PARTNER + QStringList{QStringLiteral("--out"),       QStringLiteral("x.png"),
                                         QStringLiteral("--technique"), QStringLiteral("progression"),
                                         QStringLiteral("--target"),    QStringLiteral("2000-01-01")}
        << QStringLiteral("gelten nur für --technique composite und davison");
    QTest::newRow("unknown palette") << BIRTH + QStringList{QStringLiteral("--out"), QStringLiteral("x.png"),
                                                            QStringLiteral("--palette"), QStringLiteral("bunt")}
                                     << QStringLiteral("Unbekannte Farbpalette: „bunt“");
    QTest::newRow("birth data missing") << QStringList{QStringLiteral("--out"), QStringLiteral("x.png")}
                                        << QStringLiteral("Geburtsdaten fehlen");
}

void TestWheelCommand::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Relative output names land in the test's working directory: run there.
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), QStringList{QStringLiteral("wheel")} + args);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(err.count(QStringLiteral("Fehler")), 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestWheelCommand::unwritableTarget()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/w.png"));
    const CliRun run =
        runCli(BIRTH + QStringList{QStringLiteral("--out"), path, QStringLiteral("--data"), m_emptyData.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err).count(QStringLiteral("Fehler")), 1);
    QVERIFY(run.err.contains("missing/w.png"));
    QVERIFY(run.out.isEmpty());
}

QTEST_MAIN(TestWheelCommand)
#include "tst_wheelcommand.moc"
