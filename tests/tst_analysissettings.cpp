// The settings of the chart analysis and the minor aspects, from the window's
// menu through their dialogs into velmora-options.json and the open chart
// tab's lists, with the legacy settings file left as it was.
#include "AnalysisSettingsDialog.h"
#include "AppContext.h"
#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartOptionsFile.h"
#include "ChartService.h"
#include "MainWindow.h"
#include "ModalWatcher.h"
#include "RadixWindow.h"
#include "ZentaFontProvider.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zenta;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject optionsFile(const QString &path)
{
    return QJsonDocument::fromJson(fileBytes(path)).object();
}

// Rows of the tab's list that contain text.
int rowsWith(const QListWidget *list, const QString &text)
{
    int count = 0;
    for (int i = 0; i < list->count(); ++i)
        count += list->item(i)->text().contains(text) ? 1 : 0;
    return count;
}

QString listText(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    return rows.join(QLatin1Char('\n'));
}

// Runs the action; the one dialog it opens gets the step, else the script
// is not done.
bool runScripted(QAction *action, const ModalWatcher::Step &step)
{
    ModalWatcher script(QList<ModalWatcher::Step>{step});
    action->trigger();
    return script.done();
}

} // namespace

class TestAnalysisSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void analysisSettingReachesFileAndTab_data();
    void analysisSettingReachesFileAndTab();
    void analysisDialogCancelledChangesNothing();
    void minorAspectSwitchReachesFileAndTab_data();
    void minorAspectSwitchReachesFileAndTab();

private:
    QString dataFile(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // A chart tab for Anna Quellmuster, born 5 March 1960, 14:30 in Berlin
    // (Koch houses): her Sun in Pisces.
    RadixWindow *openAnna(MainWindow &window);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppContext> m_ctx;
};

void TestAnalysisSettings::initTestCase()
{
    if (!QFile::exists(QStringLiteral(VELMORA_EPHE_DIR)))
        QSKIP("the ephemeris directory of the build is missing");
}

// Each test on a fresh data directory with the bundled settings files.
void TestAnalysisSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *name : {"default.dat", "zentager.dat"}) {
        const QString source = QStringLiteral(VELMORA_SOURCE_DIR "/data/") + QString::fromLatin1(name);
        if (QFile::exists(source)) {
            QVERIFY(QFile::copy(source, dataFile(name)));
            QFile::setPermissions(dataFile(name), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    m_ctx = std::make_unique<AppContext>();
    m_ctx->setEpheDir(QStringLiteral(VELMORA_EPHE_DIR));
    m_ctx->setDataDir(m_dir->path());
    QVERIFY(m_ctx->loadPersons() >= 0);
    QVERIFY(m_ctx->loadSettings());
    QVERIFY(m_ctx->loadColors());
    // The legacy settings file as a first run leaves it, and no options file:
    // the tests see that file written and the legacy one kept.
    QVERIFY(m_ctx->saveSettings());
    QVERIFY(QFile::exists(dataFile("zentaini.dat")));
    QVERIFY(QFile::remove(m_ctx->optionsPath()));
}

RadixWindow *TestAnalysisSettings::openAnna(MainWindow &window)
{
    ChartRequest request;
    request.person.aktiv = true;
    request.person.vorname = QStringLiteral("Anna");
    request.person.name = QStringLiteral("Quellmuster");
    request.person.ort = QStringLiteral("Berlin");
    request.person.land = QStringLiteral("D");
    request.person.tag = 5;
    request.person.monat = 3;
    request.person.jahr = 1960;
    request.person.zeit = 14.5;
    request.person.zeitzone = 1.0f;
    request.person.laenge = 13.40;
    request.person.breite = 52.52;
    request.hausSystem = 0;
    Radix chart;
    ChartService service;
    if (const auto outcome = service.computeChart(request, window.getAuInit(), chart); outcome.failed()) {
        qWarning() << "chart not computed:" << outcome.reason;
        return nullptr;
    }
    return window.openChartTab(chart, false);
}

void TestAnalysisSettings::analysisSettingReachesFileAndTab_data()
{
    QTest::addColumn<QString>("field");  // the dialog's field
    QTest::addColumn<QVariant>("value"); // spin box value, combo data or check state
    QTest::addColumn<QString>("key");    // its key in velmora-options.json
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("button"); // the tab's list that shows it; empty: none
    QTest::addColumn<QString>("more");   // rows with this text grow in number
    QTest::addColumn<QString>("before"); // a text of the list that goes
    QTest::addColumn<QString>("after");  // and the text that comes in its place

    QTest::newRow("parallel orb 1° to 3°")
        << "parallelOrbSpin" << QVariant(3.0) << "parallelOrb" << QJsonValue(3.0) << "deklinationenButton"
        << ", Orbis "
        << "-Parallelen (Orbis 1.0°)-"
        << "-Parallelen (Orbis 3.0°)-";
    QTest::newRow("fixed-star orb 1° to 2°")
        << "fixedStarOrbSpin" << QVariant(2.0) << "fixedStarOrb" << QJsonValue(2.0) << "fixsterneButton"
        << "Größe"
        << "-Fixsterne (Orbis 1.0°)-"
        << "-Fixsterne (Orbis 2.0°)-";
    // The Sun in Pisces: Neptune rules it in the modern scheme, Jupiter in
    // the traditional one.
    QTest::newRow("rulership modern to traditional")
        << "rulershipCombo" << QVariant(int(Rulership::Traditional)) << "rulership" << QJsonValue("traditional")
        << "wuerdenButton" << QString() << "Sonne: peregrin, Dispositor Neptun"
        << "Sonne: peregrin, Dispositor Jupiter";
    // No list of the chart tab shows the void Moon: the setting is for the
    // calendar, which reads it from the settings.
    QTest::newRow("void Moon without Uranus to Pluto")
        << "voidModernCheck" << QVariant(false) << "voidWithModernPlanets" << QJsonValue(false) << QString()
        << QString() << QString() << QString();
}

void TestAnalysisSettings::analysisSettingReachesFileAndTab()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);
    QFETCH(QString, button);
    QFETCH(QString, more);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const QByteArray legacyBefore = fileBytes(dataFile("zentaini.dat"));
    const QString optionsPath = m_ctx->optionsPath();
    QVERIFY(!QFile::exists(optionsPath));

    MainWindow window(*m_ctx);
    RadixWindow *tab = openAnna(window);
    QVERIFY(tab);
    QListWidget *list = tab->listWidget();
    int rowsBefore = 0;
    if (!button.isEmpty()) {
        auto *listButton = tab->findChild<QPushButton *>(button);
        QVERIFY(listButton);
        listButton->click();
        QVERIFY2(rowsWith(list, before) == 1, qPrintable(listText(list)));
        QCOMPARE(rowsWith(list, after), 0);
        rowsBefore = rowsWith(list, more);
    }

    auto *action = window.findChild<QAction *>(QStringLiteral("analysisAction"));
    QVERIFY(action);
    bool found = false;
    QVERIFY(runScripted(action, [&](QWidget *dialog) {
        QVERIFY(qobject_cast<AnalysisSettingsDialog *>(dialog));
        if (auto *spin = dialog->findChild<QDoubleSpinBox *>(field)) {
            QCOMPARE(spin->value(), 1.0); // the default
            spin->setValue(value.toDouble());
            found = true;
        } else if (auto *combo = dialog->findChild<QComboBox *>(field)) {
            QCOMPARE(combo->currentData().toInt(), int(Rulership::Modern));
            combo->setCurrentIndex(combo->findData(value));
            found = combo->currentData() == value;
        } else if (auto *check = dialog->findChild<QCheckBox *>(field)) {
            QVERIFY(check->isChecked());
            check->setChecked(value.toBool());
            found = true;
        }
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    }));
    QVERIFY2(found, qPrintable(field));

    // The file holds the new value, the window's settings too, and the
    // legacy file stays byte for byte.
    QCOMPARE(optionsFile(optionsPath).value(key), stored);
    ChartOptions read;
    QString error;
    QVERIFY2(ChartOptionsFile::read(optionsPath, read, &error), qPrintable(error));
    QCOMPARE(ChartOptionsFile::toJson(read), ChartOptionsFile::toJson(window.getAuInit().options));
    QCOMPARE(fileBytes(dataFile("zentaini.dat")), legacyBefore);

    if (button.isEmpty())
        return;
    // The open tab's list follows without being asked.
    QVERIFY2(rowsWith(list, after) == 1, qPrintable(listText(list)));
    QCOMPARE(rowsWith(list, before), 0);
    if (!more.isEmpty())
        QVERIFY2(rowsWith(list, more) > rowsBefore,
                 qPrintable(QStringLiteral("%1 rows before, now:\n%2").arg(rowsBefore).arg(listText(list))));
}

void TestAnalysisSettings::analysisDialogCancelledChangesNothing()
{
    MainWindow window(*m_ctx);
    const QJsonObject before = ChartOptionsFile::toJson(window.getAuInit().options);
    auto *action = window.findChild<QAction *>(QStringLiteral("analysisAction"));
    QVERIFY(action);
    QVERIFY(runScripted(action, [](QWidget *dialog) {
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("parallelOrbSpin"))->setValue(2.5);
        dialog->findChild<QComboBox *>(QStringLiteral("rulershipCombo"))->setCurrentIndex(1);
        dialog->findChild<QPushButton *>(QStringLiteral("abbrechenButton"))->click();
    }));
    QCOMPARE(ChartOptionsFile::toJson(window.getAuInit().options), before);
    QVERIFY(!QFile::exists(m_ctx->optionsPath()));
}

void TestAnalysisSettings::minorAspectSwitchReachesFileAndTab_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("key");
    // Anna's chart has each kind within its default orb (velmora-cli chart
    // --minor-aspects): Mercury–Mars 45°, Mercury–Neptune 135°, Mercury–Uranus 144°.
    QTest::newRow("semi-square") << 45 << "semi-square";
    QTest::newRow("sesquiquadrate") << 135 << "sesquiquadrate";
    QTest::newRow("quintile") << 72 << "quintile";
    QTest::newRow("biquintile") << 144 << "biquintile";
}

// A minor kind switched on in the orb dialog appears in the open tab's
// aspect list and is kept in the options file; switched off, it goes again.
void TestAnalysisSettings::minorAspectSwitchReachesFileAndTab()
{
    QFETCH(int, angle);
    QFETCH(QString, key);
    const QByteArray legacyBefore = fileBytes(dataFile("zentaini.dat"));
    MainWindow window(*m_ctx);
    RadixWindow *tab = openAnna(window);
    QVERIFY(tab);
    auto *aspects = tab->findChild<QPushButton *>(QStringLiteral("aspekteButton"));
    QVERIFY(aspects);
    aspects->click();
    QListWidget *list = tab->listWidget();
    // The kind's glyph as the list's rows write it.
    const QString glyph =
        QLatin1Char('>') + ZentaFontProvider::instance().aspektSymbol(angle) + QLatin1String("</span>");
    QCOMPARE(rowsWith(list, glyph), 0);

    QAction *orben = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QLatin1String("&Orben"))
            orben = a;
    QVERIFY(orben);
    const QString check = QStringLiteral("minorAspect%1").arg(angle);
    for (const bool on : {true, false}) {
        QVERIFY(runScripted(orben, [&](QWidget *dialog) {
            auto *box = dialog->findChild<QCheckBox *>(check);
            QVERIFY(box);
            QCOMPARE(box->isChecked(), !on);
            box->setChecked(on);
            dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        }));
        const QJsonObject minor = optionsFile(m_ctx->optionsPath()).value(QStringLiteral("minorAspects")).toObject();
        QCOMPARE(minor.value(key).toObject().value(QStringLiteral("enabled")), QJsonValue(on));
        if (on)
            QVERIFY2(rowsWith(list, glyph) > 0, qPrintable(listText(list)));
        else
            QCOMPARE(rowsWith(list, glyph), 0);
    }
    QCOMPARE(fileBytes(dataFile("zentaini.dat")), legacyBefore);
}

QTEST_MAIN(TestAnalysisSettings)
#include "tst_analysissettings.moc"
