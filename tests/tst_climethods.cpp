// The chart methods of one call on the commands that draw, print and search:
// wheel --dial, --zodiac/--ayanamsa on transits, wheel and print, print
// --midpoints and --uranian, checked against the ephemeris library directly.
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include <swephexp.h>

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

CliRun runCli(const QString &command, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
                  QStringList{command} + args +
                      QStringList{QStringLiteral("--ephe"), QStringLiteral(VELMORA_EPHE_DIR), QStringLiteral("--data"),
                                  QStringLiteral(VELMORA_BINARY_DIR "/data")});
    CliRun run;
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// 5 February 1962, 08:30 at UTC+1: 07:30 UT.
const QStringList BIRTH{QStringLiteral("--date"), QStringLiteral("1962-02-05"), QStringLiteral("--time"),
                        QStringLiteral("08:30"),  QStringLiteral("--zone"),     QStringLiteral("1"),
                        QStringLiteral("--lon"),  QStringLiteral("13.4"),       QStringLiteral("--lat"),
                        QStringLiteral("52.5")};
const QStringList LAHIRI{QStringLiteral("--zodiac"), QStringLiteral("sidereal"), QStringLiteral("--ayanamsa"),
                         QStringLiteral("lahiri")};

double birthJd()
{
    return swe_julday(1962, 2, 5, 7.5, SE_GREG_CAL);
}

// A body's longitude from the library, tropical or in Lahiri's zodiac.
double libraryLongitude(double jd, int body, bool lahiri)
{
    swe_set_ephe_path(const_cast<char *>(VELMORA_EPHE_DIR));
    int flags = SEFLG_SWIEPH;
    if (lahiri) {
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        flags |= SEFLG_SIDEREAL;
    }
    double xx[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc_ut(jd, body, flags, xx, error);
    return xx[0];
}

double lahiriAt(double jd)
{
    swe_set_ephe_path(const_cast<char *>(VELMORA_EPHE_DIR));
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double value = 0.0;
    char error[AS_MAXCH] = {};
    swe_get_ayanamsa_ex_ut(jd, SEFLG_SWIEPH, &value, error);
    return value;
}

double arcBetween(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

double jdOfUtc(const QString &text)
{
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    return 2440587.5 + double(t.toMSecsSinceEpoch()) / 86400000.0;
}

// The text of one page of a PDF, empty when the page does not exist.
QString pdfPage(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool isPointerRed(const QColor &c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

} // namespace

class TestCliMethods : public QObject
{
    Q_OBJECT

private slots:
    void dialPictures_data();
    void dialPictures();
    void dialUsageErrors_data();
    void dialUsageErrors();
    void wheelZodiac();
    void transitsSidereal();
    void printMethods();
};

void TestCliMethods::dialPictures_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("extra");

    QTest::newRow("90°, PNG") << QStringLiteral("90") << QStringLiteral("png") << QStringList();
    QTest::newRow("45°, SVG") << QStringLiteral("45") << QStringLiteral("svg") << QStringList();
    QTest::newRow("22.5°, PDF") << QStringLiteral("22.5") << QStringLiteral("pdf") << QStringList();
    QTest::newRow("360°, PNG, synastry") << QStringLiteral("360") << QStringLiteral("png")
                                         << QStringList{QStringLiteral("--partner-date"), QStringLiteral("1970-08-17"),
                                                        QStringLiteral("--partner-time"), QStringLiteral("14:15"),
                                                        QStringLiteral("--partner-zone"), QStringLiteral("1"),
                                                        QStringLiteral("--partner-lon"),  QStringLiteral("11.5"),
                                                        QStringLiteral("--partner-lat"),  QStringLiteral("48.1")};
    QTest::newRow("90°, SVG, Uranian, sidereal")
        << QStringLiteral("90") << QStringLiteral("svg") << QStringList{QStringLiteral("--uranian")} + LAHIRI;
}

void TestCliMethods::dialPictures()
{
    QFETCH(QString, size);
    QFETCH(QString, suffix);
    QFETCH(QStringList, extra);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dial.") + suffix);
    const CliRun run =
        runCli(QStringLiteral("wheel"),
               BIRTH + extra +
                   QStringList{QStringLiteral("--dial"), size, QStringLiteral("--out"), path, QStringLiteral("--size"),
                               QStringLiteral("600"), QStringLiteral("--no-header"), QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(json.value(QStringLiteral("dial")).toDouble(), size.toDouble());
    QCOMPARE(json.value(QStringLiteral("pointer")).toDouble(), 0.0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (suffix == QLatin1String("png")) {
        const QImage image = QImage::fromData(bytes, "PNG");
        QCOMPARE(image.size(), QSize(600, 600));
    } else if (suffix == QLatin1String("svg")) {
        // Texts and glyphs of the dial as outlines: the file needs no font.
        QVERIFY(!bytes.contains("<text"));
        QVERIFY(QSvgRenderer(bytes).isValid());
    } else {
        QVERIFY(bytes.startsWith("%PDF"));
    }
}

void TestCliMethods::dialUsageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("dial of 30°") << QStringList{QStringLiteral("--dial"), QStringLiteral("30")}
                                 << QStringLiteral("--dial: erlaubt sind 90, 45, 22.5 und 360");
    QTest::newRow("pointer without dial") << QStringList{QStringLiteral("--pointer"), QStringLiteral("10")}
                                          << QStringLiteral("--pointer gilt nur zusammen mit --dial");
    QTest::newRow("pointer beyond the circle") << QStringList{QStringLiteral("--dial"), QStringLiteral("90"),
                                                              QStringLiteral("--pointer"), QStringLiteral("400")}
                                               << QStringLiteral("--pointer");
    QTest::newRow("unknown ayanamsa") << QStringList{QStringLiteral("--ayanamsa"), QStringLiteral("nirgends")}
                                      << QStringLiteral("--ayanamsa: \"nirgends\" ist unbekannt");
}

void TestCliMethods::dialUsageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.png"));
    const CliRun run = runCli(QStringLiteral("wheel"), BIRTH + args + QStringList{QStringLiteral("--out"), path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    QVERIFY(!QFile::exists(path));
}

// The pointer of the dial picture and the zodiac of the wheel: both change
// what is drawn and said.
void TestCliMethods::wheelZodiac()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.png"));
    const CliRun run = runCli(QStringLiteral("wheel"),
                              BIRTH + LAHIRI + QStringList{QStringLiteral("--out"), path, QStringLiteral("--json")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QJsonObject zodiac = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("zodiac")).toObject();
    QCOMPARE(zodiac.value(QStringLiteral("type")).toString(), QStringLiteral("sidereal"));
    QCOMPARE(zodiac.value(QStringLiteral("ayanamsa")).toString(), QStringLiteral("lahiri"));
    QVERIFY(std::fabs(zodiac.value(QStringLiteral("value")).toDouble() - lahiriAt(birthJd())) < 1e-4);

    // The pointer at 0° points up, at 45° of the 90° dial down.
    const int size = 400;
    for (const auto &[pointer, up] :
         {std::pair<QString, bool>{QStringLiteral("0"), true}, std::pair<QString, bool>{QStringLiteral("45"), false}}) {
        const QString dial = dir.filePath(QStringLiteral("d%1.png").arg(pointer));
        const CliRun drawn =
            runCli(QStringLiteral("wheel"),
                   BIRTH + QStringList{QStringLiteral("--dial"), QStringLiteral("90"), QStringLiteral("--pointer"),
                                       pointer, QStringLiteral("--no-header"), QStringLiteral("--size"),
                                       QString::number(size), QStringLiteral("--out"), dial});
        QVERIFY2(drawn.exitCode == 0, drawn.err.constData());
        const QImage image(dial);
        // Halfway between the centre and the scale, on the vertical.
        const QColor above = image.pixelColor(size / 2, size / 2 - size / 5);
        const QColor below = image.pixelColor(size / 2, size / 2 + size / 5);
        QCOMPARE(isPointerRed(above), up);
        QCOMPARE(isPointerRed(below), !up);
    }
}

// A solar return found in Lahiri's zodiac: the transiting Sun stands on the
// natal Sun in that zodiac, by the library, and some hours after the
// tropical one (the ayanamsa grew between birth and return).
void TestCliMethods::transitsSidereal()
{
    const QStringList range{QStringLiteral("--from"),     QStringLiteral("2025-01-25"), QStringLiteral("--to"),
                            QStringLiteral("2025-02-15"), QStringLiteral("--periods"),  QStringLiteral("--json")};
    auto sunReturn = [&range](const QStringList &zodiac, double &exact) {
        const CliRun run = runCli(QStringLiteral("transits"), BIRTH + range + zodiac);
        if (run.exitCode != 0)
            return false;
        const QJsonArray periods = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("periods")).toArray();
        for (const QJsonValue &v : periods) {
            const QJsonObject p = v.toObject();
            if (p.value(QStringLiteral("transitBody")).toInt() == 0 &&
                p.value(QStringLiteral("natalObject")).toInt() == 0 && !p.value(QStringLiteral("isHouse")).toBool() &&
                p.value(QStringLiteral("angle")).toInt() == 0) {
                const QJsonArray moments = p.value(QStringLiteral("exact")).toArray();
                if (moments.size() != 1)
                    return false;
                exact = jdOfUtc(moments.first().toString());
                return true;
            }
        }
        return false;
    };
    double tropical = 0.0;
    double sidereal = 0.0;
    QVERIFY(sunReturn({}, tropical));
    QVERIFY(sunReturn(LAHIRI, sidereal));
    const double jd = birthJd();
    QVERIFY(arcBetween(libraryLongitude(tropical, SE_SUN, false), libraryLongitude(jd, SE_SUN, false)) < 0.001);
    QVERIFY(arcBetween(libraryLongitude(sidereal, SE_SUN, true), libraryLongitude(jd, SE_SUN, true)) < 0.001);
    // 63 years of precession, about 0.88°: most of a day of the Sun's motion.
    QVERIFY2(sidereal - tropical > 0.5, qPrintable(QString::number(sidereal - tropical)));
}

void TestCliMethods::printMethods()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString tropicalPdf = dir.filePath(QStringLiteral("t.pdf"));
    const QString siderealPdf = dir.filePath(QStringLiteral("s.pdf"));
    const CliRun tropical = runCli(QStringLiteral("print"),
                                   BIRTH + QStringList{QStringLiteral("--out"), tropicalPdf, QStringLiteral("--json")});
    QVERIFY2(tropical.exitCode == 0, tropical.err.constData());
    // Header and wheel, lists, coordinates, analysis, aspect grid.
    const int pages = QJsonDocument::fromJson(tropical.out).object().value(QStringLiteral("pages")).toInt();
    QCOMPARE(pages, 5);
    QVERIFY(pdfPage(tropicalPdf, pages + 1).isEmpty());

    const CliRun sidereal =
        runCli(QStringLiteral("print"),
               BIRTH + LAHIRI +
                   QStringList{QStringLiteral("--midpoints"), QStringLiteral("--uranian"), QStringLiteral("--dial"),
                               QStringLiteral("45"), QStringLiteral("--out"), siderealPdf, QStringLiteral("--json")});
    QVERIFY2(sidereal.exitCode == 0, sidereal.err.constData());
    const QJsonObject json = QJsonDocument::fromJson(sidereal.out).object();
    QCOMPARE(json.value(QStringLiteral("pages")).toInt(), pages + 1);
    QCOMPARE(json.value(QStringLiteral("zodiac")).toObject().value(QStringLiteral("type")).toString(),
             QStringLiteral("sidereal"));

    // The list page gives the Sun in Lahiri's zodiac, by the library.
    const double sun = libraryLongitude(birthJd(), SE_SUN, true);
    const double inSign = std::fmod(sun, 30.0);
    const int minutes = int(std::floor(inSign * 60.0));
    const QString sunText = QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    QVERIFY2(pdfPage(siderealPdf, 2).contains(sunText), qPrintable(sunText));
    QVERIFY(!pdfPage(tropicalPdf, 2).contains(sunText));

    // The last page: the 45° dial with the Uranian points and the trees.
    const QString dialPage = pdfPage(siderealPdf, pages + 1);
    for (const char *text : {"Scheibe 45°", "Halbsummenbäume", "Sonne", "Cupido", "Widderpunkt"})
        QVERIFY2(dialPage.contains(QString::fromUtf8(text)), text);
}

QTEST_MAIN(TestCliMethods)
#include "tst_climethods.moc"
