// The file of the chart-method settings beside the legacy files: what it
// keeps, what it refuses, and that it neither loses a newer version's keys
// nor replaces a file it must not touch.
#include "AppContext.h"
#include "ChartOptionsFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace zenta;

namespace {

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestChartOptions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void missingFileGivesTheDefaults();
    void everyValueSurvivesAWrite();
    void badValuesKeepTheirDefault_data();
    void badValuesKeepTheirDefault();
    void damagedFileIsAnError();
    void newerKeysSurviveAWrite();
    void linkIsNotWrittenThrough();
    void legacyFilesDoNotChange();

private:
    QString path() const { return m_dir->filePath(ChartOptionsFile::fileName()); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestChartOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestChartOptions::missingFileGivesTheDefaults()
{
    ChartOptions options;
    options.uranian = true;
    QString error;
    QVERIFY(ChartOptionsFile::read(path(), options, &error));
    QVERIFY(!options.uranian);
    QCOMPARE(options.minorAspects[int(MinorAspect::SemiSquare)].orb, 1.5);
    QCOMPARE(options.minorAspects[int(MinorAspect::Quintile)].orb, 1.0);
    QVERIFY(!options.minorAspects[int(MinorAspect::Biquintile)].enabled);
    QCOMPARE(options.rulership, Rulership::Modern);
    QCOMPARE(options.zodiac, Zodiac::Tropical);
    QCOMPARE(options.dialSize, 90.0);
}

void TestChartOptions::everyValueSurvivesAWrite()
{
    ChartOptions options;
    options.minorAspects[int(MinorAspect::Sesquiquadrate)] = {true, 0.75};
    options.minorAspects[int(MinorAspect::Biquintile)] = {true, 2.0};
    options.parallelOrb = 0.5;
    options.fixedStarOrb = 2.0;
    options.rulership = Rulership::Traditional;
    options.dialSize = 22.5;
    options.midpointOrb = 1.25;
    options.uranian = true;
    options.zodiac = Zodiac::Sidereal;
    options.ayanamsa = 27;
    options.voidWithModernPlanets = false;
    options.directionOrb = 0.5;
    options.mapInMundo = true;
    options.calendarPeriodsAllDay = true;
    QString error;
    QVERIFY2(ChartOptionsFile::write(path(), options, &error), qPrintable(error));

    ChartOptions back;
    QString warning;
    QVERIFY2(ChartOptionsFile::read(path(), back, &error, &warning), qPrintable(error));
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(ChartOptionsFile::toJson(back), ChartOptionsFile::toJson(options));
    // Enumerations are stored as words that do not change with the language.
    const QJsonObject stored = readObject(path());
    QCOMPARE(stored.value("rulership").toString(), QStringLiteral("traditional"));
    QCOMPARE(stored.value("zodiac").toString(), QStringLiteral("sidereal"));
    QCOMPARE(back.minorAspects[int(MinorAspect::Sesquiquadrate)].orb, 0.75);
    QVERIFY(back.minorAspects[int(MinorAspect::Biquintile)].enabled);
}

void TestChartOptions::badValuesKeepTheirDefault_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::newRow("negative orb") << QByteArray(R"({"parallelOrb": -1})") << "parallelOrb";
    QTest::newRow("orb too large") << QByteArray(R"({"midpointOrb": 45})") << "midpointOrb";
    QTest::newRow("star orb above two degrees") << QByteArray(R"({"fixedStarOrb": 2.5})") << "fixedStarOrb";
    QTest::newRow("orb as text") << QByteArray(R"({"directionOrb": "1"})") << "directionOrb";
    QTest::newRow("unknown rulership") << QByteArray(R"({"rulership": "modern2"})") << "rulership";
    QTest::newRow("zodiac in German") << QByteArray(R"({"zodiac": "siderisch"})") << "zodiac";
    QTest::newRow("dial of another size") << QByteArray(R"({"dialSize": 30})") << "dialSize";
    QTest::newRow("ayanamsa fraction") << QByteArray(R"({"ayanamsa": 1.5})") << "ayanamsa";
    QTest::newRow("ayanamsa negative") << QByteArray(R"({"ayanamsa": -3})") << "ayanamsa";
    QTest::newRow("switch as number") << QByteArray(R"({"uranian": 1})") << "uranian";
    QTest::newRow("all-day switch as text")
        << QByteArray(R"({"calendarPeriodsAllDay": "true"})") << "calendarPeriodsAllDay";
    QTest::newRow("minor switch as text")
        << QByteArray(R"({"minorAspects": {"quintile": {"enabled": "yes"}}})") << "enabled";
}

void TestChartOptions::badValuesKeepTheirDefault()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    // One good value beside the bad one: it is taken all the same.
    QJsonObject object = QJsonDocument::fromJson(json).object();
    QVERIFY(!object.isEmpty());
    object.insert(QStringLiteral("mapInMundo"), true);
    QVERIFY(writeText(path(), QJsonDocument(object).toJson()));

    ChartOptions options;
    QString error;
    QString warning;
    QVERIFY2(ChartOptionsFile::read(path(), options, &error, &warning), qPrintable(error));
    QVERIFY(options.mapInMundo);
    QVERIFY2(warning.contains(key), qPrintable(warning));
    QCOMPARE(ChartOptionsFile::toJson(options).value(QStringLiteral("minorAspects")),
             ChartOptionsFile::toJson(ChartOptions()).value(QStringLiteral("minorAspects")));
    ChartOptions defaults;
    defaults.mapInMundo = true;
    QCOMPARE(ChartOptionsFile::toJson(options), ChartOptionsFile::toJson(defaults));
}

void TestChartOptions::damagedFileIsAnError()
{
    QVERIFY(writeText(path(), "{\"zodiac\": \"sidereal\""));
    ChartOptions options;
    options.uranian = true;
    QString error;
    QVERIFY(!ChartOptionsFile::read(path(), options, &error));
    QVERIFY2(error.contains(path()), qPrintable(error));
    // What was in force stays.
    QVERIFY(options.uranian);

    QVERIFY(writeText(path(), "[1, 2]"));
    QVERIFY(!ChartOptionsFile::read(path(), options, &error));
}

void TestChartOptions::newerKeysSurviveAWrite()
{
    QVERIFY(writeText(path(), R"({"newerSetting": {"a": 1}, "zodiac": "sidereal",
                                  "minorAspects": {"septile": {"enabled": true, "orb": 1}}})"));
    ChartOptions options;
    QString error;
    QVERIFY(ChartOptionsFile::read(path(), options, &error));
    QCOMPARE(options.zodiac, Zodiac::Sidereal);
    options.zodiac = Zodiac::Tropical;
    QVERIFY2(ChartOptionsFile::write(path(), options, &error), qPrintable(error));

    const QJsonObject stored = readObject(path());
    QCOMPARE(stored.value("newerSetting").toObject().value("a").toInt(), 1);
    QCOMPARE(stored.value("zodiac").toString(), QStringLiteral("tropical"));
    const QJsonObject minor = stored.value("minorAspects").toObject();
    QVERIFY(minor.value("septile").toObject().value("enabled").toBool());
    QVERIFY(minor.contains(QStringLiteral("quintile")));
}

void TestChartOptions::linkIsNotWrittenThrough()
{
    const QString target = m_dir->filePath(QStringLiteral("elsewhere.json"));
    QVERIFY(writeText(target, "{}"));
    QVERIFY(QFile::link(target, path()));
    QString error;
    QVERIFY(!ChartOptionsFile::write(path(), ChartOptions(), &error));
    QVERIFY(!error.isEmpty());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{}"));
}

void TestChartOptions::legacyFilesDoNotChange()
{
    // The same legacy settings saved with different chart-method settings:
    // zentaini.dat is the same byte for byte.
    QByteArray first;
    for (int pass = 0; pass < 2; ++pass) {
        AppContext context;
        context.setDataDir(m_dir->path());
        QVERIFY(context.loadSettings());
        context.settings().options.uranian = pass == 1;
        context.settings().options.minorAspects[0].enabled = pass == 1;
        QVERIFY(context.saveSettings());
        QFile legacy(m_dir->filePath(QStringLiteral("zentaini.dat")));
        QVERIFY(legacy.open(QIODevice::ReadOnly));
        if (pass == 0)
            first = legacy.readAll();
        else
            QCOMPARE(legacy.readAll(), first);
    }
    AppContext again;
    again.setDataDir(m_dir->path());
    QVERIFY(again.loadSettings());
    QVERIFY(again.settings().options.uranian);
}

QTEST_GUILESS_MAIN(TestChartOptions)
#include "tst_chartoptions.moc"
