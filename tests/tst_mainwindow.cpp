// Main window: menus, tabs, settings written at the right moments, help and
// About, German Qt texts, the window icon, and the chart commands driven end
// to end through their dialogs as a user would.
#include "AppContext.h"
#include "AuInit.h"
#include "Calculations.h"
#include "CalendarView.h"
#include "ChartCalc.h"
#include "ChartOptionsFile.h"
#include "ChartSession.h"
#include "ChartWidget.h"
#include "DisplayZone.h"
#include "Horo_typDialog.h"
#include "Language.h"
#include "LegacyIO.h"
#include "MainWindow.h"
#include "MapWindow.h"
#include "ModalWatcher.h"
#include "Orben.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PersonDialog.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SafeFile.h"
#include "StartUp.h"
#include "SwissEph.h"
#include "TransitDialog.h"
#include "TransitResultWindow.h"
#include "WheelExport.h"
#include "WheelSvg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTranslator>
#include <cmath>
#include <functional>
#include <memory>
#include <swephexp.h>
#include <sys/stat.h>

using namespace zenta;

Q_DECLARE_METATYPE(QList<ModalWatcher::Step>)
Q_DECLARE_METATYPE(zenta::RadixFix)

namespace {

template<typename T> T *child(QWidget *parent, const QString &name)
{
    T *w = parent->findChild<T *>(name);
    if (!w)
        qWarning() << "missing child" << name << "in" << parent->windowTitle();
    return w;
}

void click(QWidget *dialog, const QString &buttonName)
{
    if (auto *button = child<QAbstractButton>(dialog, buttonName))
        button->click();
}

QAbstractButton *buttonWithText(QWidget *dialog, const QString &text)
{
    const auto buttons = dialog->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Chart type dialog: pick the type radio button, keep the house system.
ModalWatcher::Step chooseTyp(int horoTyp, int hausSystem = 1)
{
    return [=](QWidget *dialog) {
        if (auto *typ = child<QRadioButton>(dialog, QStringLiteral("typ%1").arg(horoTyp)))
            typ->setChecked(true);
        if (auto *haus = child<QRadioButton>(dialog, QStringLiteral("haus%1").arg(hausSystem)))
            haus->setChecked(true);
        click(dialog, QStringLiteral("okButton"));
    };
}

// Chart type dialog with a technique: type id 3.. and what it needs.
ModalWatcher::Step chooseTechnique(int id, const QDateTime &target, int year)
{
    return [=](QWidget *dialog) {
        child<QRadioButton>(dialog, QStringLiteral("typ%1").arg(id))->click();
        child<QDateTimeEdit>(dialog, QStringLiteral("targetEdit"))->setDateTime(target);
        child<QSpinBox>(dialog, QStringLiteral("yearSpin"))->setValue(year);
        click(dialog, QStringLiteral("okButton"));
    };
}

// Person search dialog: type the text, take the first hit.
ModalWatcher::Step pickPerson(const QString &search)
{
    return [=](QWidget *dialog) {
        if (auto *edit = child<QLineEdit>(dialog, QStringLiteral("searchEdit")))
            edit->setText(search);
        if (auto *list = child<QListWidget>(dialog, QStringLiteral("personList")); list && list->count() > 0)
            list->setCurrentRow(0);
        click(dialog, QStringLiteral("okButton"));
    };
}

ModalWatcher::Step reject()
{
    return [](QWidget *dialog) {
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    };
}

ModalWatcher::Step accept()
{
    return [](QWidget *dialog) {
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->accept();
    };
}

// Person dialog: fill the form and press the given button.
ModalWatcher::Step fillPerson(const QString &vorname, const QString &name, const QDate &date, const QTime &time,
                              const QString &button)
{
    return [=](QWidget *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("vornameEdit"))->setText(vorname);
        child<QLineEdit>(dialog, QStringLiteral("nameEdit"))->setText(name);
        child<QDateEdit>(dialog, QStringLiteral("datumEdit"))->setDate(date);
        child<QTimeEdit>(dialog, QStringLiteral("zeitEdit"))->setTime(time);
        child<QLineEdit>(dialog, QStringLiteral("ortEdit"))->setText(QStringLiteral("Hamburg"));
        child<QLineEdit>(dialog, QStringLiteral("landEdit"))->setText(QStringLiteral("D"));
        child<QDoubleSpinBox>(dialog, QStringLiteral("laengeSpin"))->setValue(10.0);
        child<QDoubleSpinBox>(dialog, QStringLiteral("breiteSpin"))->setValue(53.55);
        child<QDoubleSpinBox>(dialog, QStringLiteral("zeitzoneSpin"))->setValue(1.0);
        click(dialog, button);
    };
}

// Runs the action with the script answering its dialogs.
bool runScripted(QAction *action, QList<ModalWatcher::Step> steps, QStringList *titles = nullptr)
{
    ModalWatcher script(std::move(steps));
    action->trigger();
    if (titles)
        *titles = script.titles();
    return script.done();
}

QAction *findAction(MainWindow &window, const QString &text)
{
    const auto actions = window.findChildren<QAction *>();
    for (QAction *a : actions) {
        if (a->text() == text)
            return a;
    }
    qWarning() << "no action" << text;
    return nullptr;
}

RadixFix person(const QString &vorname, const QString &name, int tag, int monat, int jahr, double zeit,
                double breite = 52.52, double laenge = 13.40)
{
    RadixFix p;
    p.aktiv = true;
    p.vorname = vorname;
    p.name = name;
    p.ort = QStringLiteral("Berlin");
    p.land = QStringLiteral("D");
    p.tag = qint16(tag);
    p.monat = qint16(monat);
    p.jahr = qint16(jahr);
    p.zeit = zeit;
    p.zeitzone = 1.0f;
    p.laenge = laenge;
    p.breite = breite;
    return p;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void menus_data();
    void menus();
    void menuMnemonicsDistinct_data();
    void menuMnemonicsDistinct();
    void welcomePage();
    void welcomeButtons_data();
    void welcomeButtons();
    void tabCloseDeletesWidget();
    void settingsWrittenAtClose();
    void orbenCancelWritesNothing();
    void orbenAcceptWritesSettingsAndColours();
    void farbenAndAspekteWriteNoFile();
    void settingsChangeReachesOpenTabs_data();
    void settingsChangeReachesOpenTabs();
    void helpWindow();
    void aboutBox();
    void printCommand();
    void germanQtTexts();
    void windowIcon();

    void horoTypSynastrieEndToEnd();
    void horoTypTechniqueEndToEnd_data();
    void horoTypTechniqueEndToEnd();
    void horoTypTechniqueError();
    void horoTypRadixAfterSynastrie();
    void horoTypSearchTitles_data();
    void horoTypSearchTitles();
    void horoTypCancelled_data();
    void horoTypCancelled();
    void horoTypPolarBirthTakesPorphyry();
    void horoTypRefusesDamagedOrOutOfRange_data();
    void horoTypRefusesDamagedOrOutOfRange();
    void databasesSavedWhenClosing_data();
    void databasesSavedWhenClosing();
    void unreadablePersonFileIsShown();
    void personErfassenOkStoresWithoutTab();
    void personErfassenBerechnen_data();
    void personErfassenBerechnen();
    void personErfassenSynastrieSecondCancelled();
    void neuButtonEditsTabChart();
    void neuKeepsTabPrintoutAndSessionTogether_data();
    void neuKeepsTabPrintoutAndSessionTogether();
    void personErfassenReopensComputedOffsetsAutomatic();
    void typedDatesTakenAsTyped_data();
    void typedDatesTakenAsTyped();

    void sessionRestoresTabs();
    void sessionWheelStyle_data();
    void sessionWheelStyle();
    void sessionSkipsDamagedEntries_data();
    void sessionSkipsDamagedEntries();
    void sessionFileSpecialOrLinked_data();
    void sessionFileSpecialOrLinked();
    void sessionRestoresTechniqueTabs_data();
    void sessionRestoresTechniqueTabs();
    void recentChartsMenu();
    void exportWheelFormats_data();
    void exportWheelFormats();
    void exportWheelNamesTheChart();
    void mapKeepsInMundoChoice();
    void calendarClickOpensTheMomentsChart();
    void exportDrawsWhatTheTabShows_data();
    void exportDrawsWhatTheTabShows();

private:
    QString dataFile(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    void storePerson(const RadixFix &p);

    std::unique_ptr<QTemporaryDir> m_dir;
    // The context a program run would have, on the test's data directory.
    std::unique_ptr<AppContext> m_ctx;
};

void TestMainWindow::initTestCase()
{
    if (!QFile::exists(QStringLiteral(VELMORA_EPHE_DIR)))
        QSKIP("the ephemeris directory of the build is missing");
}

// Every test starts with a fresh data directory holding copies of the bundled
// files and two known persons, so that no test sees another's writes.
void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *name :
         {"zentaini.dat", "default.dat", "zentager.dat", "zentaorg.dat", "europa.dat", "zentanam.dat"}) {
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
    storePerson(person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5));
    storePerson(person(QStringLiteral("Bernd"), QStringLiteral("Quellbeispiel"), 21, 7, 1972, 6.25));
    QVERIFY(m_ctx->loadSettings());
    QVERIFY(m_ctx->loadColors());
    QVERIFY(m_ctx->loadPlaces() > 0);
}

void TestMainWindow::cleanup()
{
    // Close any dialog a failed step left open, so the next test starts clean.
    for (int tries = 0; tries < 10 && QApplication::activeModalWidget(); ++tries) {
        QApplication::activeModalWidget()->close();
        QCoreApplication::processEvents();
    }
}

void TestMainWindow::storePerson(const RadixFix &p)
{
    Radix chart;
    chart.fix = p;
    QVERIFY(m_ctx->persons()->add(chart) >= 0);
    QVERIFY(m_ctx->persons()->save());
}

void TestMainWindow::startState()
{
    MainWindow window(*m_ctx);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora 2026"));
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(window.centralWidget(), tabs);
    QCOMPARE(tabs->count(), 0);
    QVERIFY(tabs->tabsClosable());
    QVERIFY(tabs->isMovable());
    // The window works on the working place file alone and the person file.
    QVERIFY(m_ctx->places()->getFilePath().endsWith(QStringLiteral("zentager.dat")));
    QVERIFY(m_ctx->persons()->isLoaded());
    QVERIFY(m_ctx->persons()->count() >= 2);
}

void TestMainWindow::menus_data()
{
    QTest::addColumn<int>("menuIndex");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<QKeySequence>>("shortcuts");

    const QKeySequence none;
    QTest::newRow("Datei")
        << 0 << "&Datei"
        << QStringList{"&Drucken...",
                       "Drucker e&inrichten...",
                       "Grafik e&xportieren...",
                       "-",
                       "I&mportieren…",
                       "Ex&portieren…",
                       "-",
                       "&Zuletzt geöffnet",
                       "-",
                       "&Einstellungen...",
                       "-",
                       "&Beenden"}
        << QList<QKeySequence>{
               QKeySequence(QKeySequence::Print), none, none, none, none, none, none, none, none, none, none,
               QKeySequence(QKeySequence::Quit)};
    QTest::newRow("Erfassen") << 1 << "&Erfassen" << QStringList{"&Person erfassen", "&Ort erfassen"}
                              << QList<QKeySequence>{none, none};
    QTest::newRow("Horoskop") << 2 << "H&oroskop"
                              << QStringList{"&Horoskoptyp",
                                             "&Orben",
                                             "&Farben",
                                             "&Aspekte...",
                                             "&Tierkreis und Halbsummen...",
                                             "A&nalyse...",
                                             "-",
                                             "Astro-&Karte...",
                                             "Astrologischer Ka&lender..."}
                              << QList<QKeySequence>{none, none, none, none, none, none, none, none, none};
    QTest::newRow("Hilfe") << 3 << "&Hilfe" << QStringList{"Inde&x", "-", "Ü&ber Velmora"}
                           << QList<QKeySequence>{QKeySequence(QKeySequence::HelpContents), none, none};
}

void TestMainWindow::menus()
{
    QFETCH(int, menuIndex);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    QFETCH(QList<QKeySequence>, shortcuts);

    MainWindow window(*m_ctx);
    const QList<QAction *> top = window.menuBar()->actions();
    QCOMPARE(top.size(), 4);
    QMenu *menu = top.at(menuIndex)->menu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), entries.size());
    for (int i = 0; i < actions.size(); ++i) {
        if (entries.at(i) == QLatin1String("-")) {
            QVERIFY(actions.at(i)->isSeparator());
            continue;
        }
        QCOMPARE(actions.at(i)->text(), entries.at(i));
        QCOMPARE(actions.at(i)->shortcut(), shortcuts.at(i));
    }
}

void TestMainWindow::menuMnemonicsDistinct_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("menuIndex"); // -1: the menu bar itself

    for (const char *language : {"de", "en"}) {
        const QString code = QString::fromLatin1(language);
        QTest::addRow("%s menu bar", language) << code << -1;
        for (int menu = 0; menu < 4; ++menu)
            QTest::addRow("%s menu %d", language, menu) << code << menu;
    }
}

// Alt and a letter must reach one entry: a letter shared by two entries of
// one menu only toggles between them.
void TestMainWindow::menuMnemonicsDistinct()
{
    QFETCH(QString, language);
    QFETCH(int, menuIndex);
    // The German texts are the sources; English comes from the translation.
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String("de"))
        QVERIFY(Language::install(language, own, qt));
    MainWindow window(*m_ctx);
    QList<QAction *> entries = window.menuBar()->actions();
    if (menuIndex >= 0) {
        QVERIFY(menuIndex < entries.size());
        QMenu *menu = entries.at(menuIndex)->menu();
        QVERIFY(menu);
        entries = menu->actions();
    }
    if (language != QLatin1String("de"))
        QCOMPARE(window.menuBar()->actions().at(0)->text(), QStringLiteral("&File"));
    QMap<QChar, QString> taken;
    for (QAction *entry : std::as_const(entries)) {
        if (entry->isSeparator())
            continue;
        const QString text = entry->text();
        QChar key;
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                continue;
            if (text.at(i + 1) != QLatin1Char('&')) {
                key = text.at(i + 1).toLower();
                break;
            }
            ++i; // "&&" is a plain ampersand
        }
        QVERIFY2(!key.isNull(), qPrintable(text));
        QVERIFY2(!taken.contains(key), qPrintable(text + QStringLiteral(" and ") + taken.value(key)));
        taken.insert(key, text);
    }
}

void TestMainWindow::welcomePage()
{
    MainWindow window(*m_ctx);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(window.centralWidget(), tabs);
    auto *welcome = window.findChild<QWidget *>(QStringLiteral("willkommenSeite"));
    QVERIFY(welcome);
    QVERIFY(welcome->isVisible());
    QCOMPARE(welcome->geometry(), tabs->rect());
    QStringList buttons;
    for (const char *name : {"willkommenPerson", "willkommenHoroskop", "willkommenTransite"}) {
        auto *button = child<QPushButton>(welcome, QLatin1String(name));
        QVERIFY(button && button->isVisible());
        buttons << button->text().remove(QLatin1Char('&'));
    }
    QCOMPARE(buttons, (QStringList{"Person erfassen", "Horoskop öffnen", "Transite"}));

    // It gives way to the first tab and comes back after the last one.
    tabs->addTab(new QWidget, QStringLiteral("eins"));
    tabs->addTab(new QWidget, QStringLiteral("zwei"));
    QVERIFY(!welcome->isVisible());
    emit tabs->tabCloseRequested(0);
    QVERIFY(!welcome->isVisible());
    emit tabs->tabCloseRequested(0);
    QVERIFY(welcome->isVisible());
    window.resize(900, 700);
    QTRY_COMPARE(welcome->geometry(), tabs->rect());
}

void TestMainWindow::welcomeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<ModalWatcher::Step>>("steps");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("Person erfassen") << "willkommenPerson" << QList<ModalWatcher::Step>{reject()}
                                     << QStringList{"Person erfassen"};
    QTest::newRow("Horoskop öffnen") << "willkommenHoroskop" << QList<ModalWatcher::Step>{reject()}
                                     << QStringList{"Horoskoptyp"};
    QTest::newRow("Transite") << "willkommenTransite"
                              << QList<ModalWatcher::Step>{pickPerson(QStringLiteral("Quellmuster")), reject()}
                              << QStringList{"Person auswählen", "Transit"};
}

void TestMainWindow::welcomeButtons()
{
    QFETCH(QString, button);
    QFETCH(QList<ModalWatcher::Step>, steps);
    QFETCH(QStringList, titles);

    MainWindow window(*m_ctx);
    window.getAuInit().horoTyp = HoroRadix;
    auto *welcome = window.findChild<QWidget *>(QStringLiteral("willkommenSeite"));
    QVERIFY(welcome);
    ModalWatcher script(std::move(steps));
    child<QPushButton>(welcome, button)->click();
    QCOMPARE(script.titles(), titles);
    QVERIFY(script.done());
    // "Transite" is a one-off search: the working chart type stays.
    QCOMPARE(window.getAuInit().horoTyp, qint16(HoroRadix));
    QCOMPARE(window.getTabWidget()->count(), 0);
}

void TestMainWindow::tabCloseDeletesWidget()
{
    MainWindow window(*m_ctx);
    QTabWidget *tabs = window.getTabWidget();
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    tabs->addTab(first, QStringLiteral("eins"));
    tabs->addTab(second, QStringLiteral("zwei"));

    emit tabs->tabCloseRequested(0);
    QVERIFY(first.isNull());
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->widget(0), second.data());
}

void TestMainWindow::settingsWrittenAtClose()
{
    QFile::remove(dataFile("zentaini.dat"));
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
    {
        MainWindow window(*m_ctx);
        window.getAuInit().hausSystem = 6;
        window.getAuInit().aspektFlags = 0x401F;
        window.getAuInit().bildschirmFarben[0] = QColor(10, 20, 30);
    }
    AuInit read;
    QCOMPARE(m_ctx->settingsFiles()->readIni(read), 1);
    QCOMPARE(read.hausSystem, qint16(6));
    QCOMPARE(read.aspektFlags, qint16(0x401F));
    QColor screen[COLOR_SLOTS];
    QColor print[COLOR_SLOTS];
    QCOMPARE(m_ctx->settingsFiles()->readColors(screen, print), 1);
    QCOMPARE(screen[0], QColor(10, 20, 30));
}

void TestMainWindow::orbenCancelWritesNothing()
{
    MainWindow window(*m_ctx);
    QFile::remove(dataFile("zentaini.dat"));
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
    const QByteArray defaultBefore = fileBytes(dataFile("default.dat"));
    window.getAuInit().bildschirmFarben[1] = QColor(1, 2, 3);
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);

    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Orben")), {reject()}, &titles));
    QCOMPARE(titles, QStringList{QStringLiteral("Orben einstellen")});
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
    QCOMPARE(fileBytes(dataFile("default.dat")), defaultBefore);
    QCOMPARE(changed.count(), 0);
    // The window writes at close; keep that from touching the next checks.
}

void TestMainWindow::orbenAcceptWritesSettingsAndColours()
{
    MainWindow window(*m_ctx);
    QFile::remove(dataFile("zentaini.dat"));
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
    window.getAuInit().bildschirmFarben[1] = QColor(1, 2, 3);
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);

    // Radix, planet 1 Sonne: the Mond row, conjunction column is the orb of
    // the Sun-Moon conjunction.
    auto editOrb = [](QWidget *dialog) {
        auto *table = dialog->findChild<QTableWidget *>();
        QVERIFY(table);
        auto *spin = qobject_cast<QDoubleSpinBox *>(table->cellWidget(1, 0));
        QVERIFY(spin);
        spin->setValue(7.5);
        QAbstractButton *ok = buttonWithText(dialog, QStringLiteral("OK"));
        QVERIFY(ok);
        ok->click();
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Orben")), {editOrb}));
    QCOMPARE(changed.count(), 1);

    QVERIFY(QFile::exists(dataFile("zentaini.dat")));
    QCOMPARE(QFileInfo(dataFile("zentaini.dat")).size(), LegacyIO::IniFileSize);
    AuInit read;
    QCOMPARE(m_ctx->settingsFiles()->readIni(read), 1);
    QCOMPARE(Orben::natalOrb(read.orbenRadix, 0, 0, 1), 7.5f);
    QColor screen[COLOR_SLOTS];
    QColor print[COLOR_SLOTS];
    QCOMPARE(m_ctx->settingsFiles()->readColors(screen, print), 1);
    QCOMPARE(screen[1], QColor(1, 2, 3));
}

void TestMainWindow::farbenAndAspekteWriteNoFile()
{
    MainWindow window(*m_ctx);
    QFile::remove(dataFile("zentaini.dat"));
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);

    QVERIFY(runScripted(findAction(window, QStringLiteral("&Farben")), {accept()}));
    QCOMPARE(changed.count(), 1);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Aspekte...")), {reject()}));
    QCOMPARE(changed.count(), 1);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Aspekte...")), {accept()}));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!QFile::exists(dataFile("zentaini.dat")));
}

namespace {

// The settings a chart tab may take over or keep, one field each.
enum class SettingsField { AspectSwitches, PlanetColours, WheelStyle, RadixOrbs, HouseSystem };

void changeField(AuInit &settings, SettingsField field)
{
    switch (field) {
    case SettingsField::AspectSwitches: settings.aspektFlags = 0; break;
    case SettingsField::PlanetColours:
        for (QColor &colour : settings.planetFarben)
            colour = QColor(255, 0, 255);
        break;
    case SettingsField::WheelStyle:
        settings.radixStil = settings.radixStil == RADIX_STIL_KONTRAST ? RADIX_STIL_KLASSISCH : RADIX_STIL_KONTRAST;
        break;
    case SettingsField::RadixOrbs:
        for (float &orb : settings.orbenRadix)
            orb = 0.0f;
        break;
    case SettingsField::HouseSystem: settings.hausSystem = settings.hausSystem == 6 ? 1 : 6; break;
    }
}

bool sameField(const AuInit &a, const AuInit &b, SettingsField field)
{
    switch (field) {
    case SettingsField::AspectSwitches: return a.aspektFlags == b.aspektFlags;
    case SettingsField::PlanetColours: return a.planetFarben == b.planetFarben;
    case SettingsField::WheelStyle: return a.radixStil == b.radixStil;
    case SettingsField::RadixOrbs: return a.orbenRadix == b.orbenRadix;
    case SettingsField::HouseSystem: return a.hausSystem == b.hausSystem;
    }
    return false;
}

QImage drawnWheel(RadixWindow *tab)
{
    tab->chartWidget()->resize(400, 400);
    return tab->chartWidget()->grab().toImage();
}

} // namespace

Q_DECLARE_METATYPE(SettingsField)

void TestMainWindow::settingsChangeReachesOpenTabs_data()
{
    QTest::addColumn<SettingsField>("field");
    QTest::addColumn<bool>("follows");
    QTest::newRow("aspect switches are taken over") << SettingsField::AspectSwitches << true;
    QTest::newRow("planet colours are taken over") << SettingsField::PlanetColours << true;
    QTest::newRow("wheel style is taken over") << SettingsField::WheelStyle << true;
    QTest::newRow("orbs stay as computed") << SettingsField::RadixOrbs << false;
    QTest::newRow("house system stays as computed") << SettingsField::HouseSystem << false;
}

// A settings change announced by the context reaches every open chart tab:
// what decides the look is taken over and redrawn, the computed chart stays.
void TestMainWindow::settingsChangeReachesOpenTabs()
{
    QFETCH(SettingsField, field);
    QFETCH(bool, follows);
    MainWindow window(*m_ctx);
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    QList<RadixWindow *> tabs;
    for (int i = 0; i < 2; ++i) {
        Radix chart;
        chart.fix = anna;
        chart.hausSystem = quint8(m_ctx->settings().hausSystem);
        QCOMPARE(ChartCalc::calculate(chart, nullptr, HoroRadix), 1);
        ChartCalc::calcAspects(chart, m_ctx->settings().orbenRadix);
        ChartCalc::calcHouseAspects(chart, m_ctx->settings().orbenRadixHaus, m_ctx->settings().aspektFlags);
        tabs << window.openChartTab(chart, false);
    }
    const AuInit before = tabs.at(0)->settings();
    const Radix chartBefore = tabs.at(0)->radix();
    QVERIFY(!chartBefore.planetAspekte.isEmpty());
    const QImage drawnBefore = drawnWheel(tabs.at(0));

    changeField(m_ctx->settings(), field);
    QVERIFY(!sameField(m_ctx->settings(), before, field));
    m_ctx->announceSettingsChanged();

    for (RadixWindow *tab : std::as_const(tabs)) {
        QCOMPARE(sameField(tab->settings(), m_ctx->settings(), field), follows);
        QCOMPARE(sameField(tab->settings(), before, field), !follows);
        QCOMPARE(tab->radix().hausSystem, chartBefore.hausSystem);
        QCOMPARE(tab->radix().planetPos, chartBefore.planetPos);
        QCOMPARE(tab->radix().hausPos, chartBefore.hausPos);
        QCOMPARE(tab->radix().planetAspekte, chartBefore.planetAspekte);
    }
    QCOMPARE(drawnWheel(tabs.at(0)) != drawnBefore, follows);
}

void TestMainWindow::helpWindow()
{
    const QString html = MainWindow::helpText();
    QStringList headings;
    QRegularExpression h3(QStringLiteral("<h3>(.*?)</h3>"));
    for (auto it = h3.globalMatch(html); it.hasNext();)
        headings << it.next().captured(1);
    QCOMPARE(
        headings,
        (QStringList{"Radix", "Synastrie", "Transit", "Sekundärprogression", "Solarbogen-Direktion", "Solar", "Lunar",
                     "Composit", "Davison", "Relocation", "Astro-Karte", "Astrologischer Kalender", "Harmonische",
                     "Tierkreis und Halbsummen", "Einstellungen, Orben, Farben, Aspekte", "Personen und Orte erfassen",
                     "Mausaktionen in der Grafik", "Auswertung des Horoskops", "Geburtsdaten austauschen"}));
    // One paragraph more each for the house systems and the display zone;
    // one for the relocated chart, three for the astro map, and those of the
    // harmonic chart, the zodiac and midpoints, the dial, the minor aspects
    // and the grid, the analysis with its settings and printout, and the
    // exchange of birth data (with the import and export of the window), two
    // for the calendar, one for the printout.
    QCOMPARE(html.count(QStringLiteral("<p><b>")), 56);
    QVERIFY(html.contains(QStringLiteral("druckt auf Seite 1 den Kopf")));
    QVERIFY(html.contains(QStringLiteral("Der Schalter &quot;Rad / Scheibe&quot;")));
    // The two systems whose library names differ from their German ones.
    QVERIFY(html.contains(QStringLiteral("&quot;Äqual (MC)&quot; zählt gleich große Häuser von 30° vom MC aus")));
    QVERIFY(html.contains(QStringLiteral("&quot;Porphyry (neu)&quot; ist das Neo-Porphyry-System")));
    // The guide describes this program, not an older one.
    QVERIFY(!html.contains(QStringLiteral("Vorgänger")));
    QVERIFY(html.contains(QStringLiteral("Zeiten in:")));
    QVERIFY(html.contains(QStringLiteral("<b>Doppelklick</b><br>Schaltet ebenfalls den Aspekt-Kreis ein bzw. aus.")));
    QVERIFY(!html.contains(QLatin1Char('"')));

    MainWindow window(*m_ctx);
    bool checked = false;
    auto inspect = [&](QWidget *dialog) {
        auto *browser = dialog->findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
        QVERIFY(browser);
        QVERIFY(browser->isReadOnly());
        QVERIFY(browser->minimumWidth() >= 640 && browser->minimumHeight() >= 480);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Mausaktionen in der Grafik")));
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), 1);
        checked = true;
        box->button(QDialogButtonBox::Ok)->click();
    };
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("Inde&x")), {inspect}, &titles));
    QVERIFY(checked);
    QCOMPARE(titles, QStringList{QStringLiteral("Hilfe – Index")});
}

void TestMainWindow::aboutBox()
{
    MainWindow window(*m_ctx);
    QString text;
    auto inspect = [&](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        accept()(dialog);
    };
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("Ü&ber Velmora")), {inspect}, &titles));
    QCOMPARE(titles, QStringList{QStringLiteral("Über Velmora")});
    QVERIFY(text.contains(QStringLiteral("Velmora 2026")));
    // The version of project() in CMakeLists.txt, whoever started the window.
    QVERIFY2(text.contains(QStringLiteral("Version " VELMORA_EXPECTED_VERSION)), qPrintable(text));
}

void TestMainWindow::printCommand()
{
    MainWindow window(*m_ctx);
    QString text;
    QStringList titles;
    auto inspect = [&](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        accept()(dialog);
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Drucken...")), {inspect}, &titles));
    QCOMPARE(titles, QStringList{QStringLiteral("Drucken")});
    QCOMPARE(text, QStringLiteral("Kein Horoskop zum Drucken vorhanden.\nBitte erstellen Sie zuerst ein Horoskop."));
    // A tab that is no chart tab counts as no chart.
    window.getTabWidget()->addTab(new QWidget, QStringLiteral("Liste"));
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Drucken...")), {inspect}, &titles));
    QCOMPARE(titles, QStringList{QStringLiteral("Drucken")});

    // With a chart tab current, printing starts with the print dialog.
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroRadix), pickPerson(QStringLiteral("Quellmuster"))}));
    QVERIFY(qobject_cast<RadixWindow *>(window.getTabWidget()->currentWidget()));
    bool printDialog = false;
    auto cancelPrint = [&](QWidget *dialog) {
        printDialog = !qobject_cast<QMessageBox *>(dialog) && qobject_cast<QDialog *>(dialog);
        reject()(dialog);
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Drucken...")), {cancelPrint}, &titles));
    QVERIFY2(printDialog, qPrintable(titles.join(QLatin1Char(','))));
}

void TestMainWindow::germanQtTexts()
{
    QTranslator own;
    QTranslator translator;
    if (!Language::install(QStringLiteral("de"), own, translator))
        QSKIP("Qt's German translations (qt6-translations-l10n) are not installed");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Wirklich?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    QCoreApplication::removeTranslator(&translator);
}

void TestMainWindow::windowIcon()
{
    // Built into the program: no file beside it is needed.
    MainWindow window(*m_ctx);
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);     // transparent corner
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255); // opaque wheel
}

void TestMainWindow::horoTypSynastrieEndToEnd()
{
    MainWindow window(*m_ctx);
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroSynastrie), pickPerson(QStringLiteral("Quellmuster")),
                         pickPerson(QStringLiteral("Quellbeispiel"))},
                        &titles));
    QCOMPARE(titles, (QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen"}));
    QCOMPARE(window.getAuInit().horoTyp, qint16(HoroSynastrie));
    QCOMPARE(changed.count(), 1);

    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(tab);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Synastrie: Anna Quellmuster / Bernd Quellbeispiel"));

    const Radix &chart = tab->radix();
    QCOMPARE(chart.horoTyp, quint8(HoroSynastrie));
    QVERIFY(!chart.partner.isNull());
    QCOMPARE(chart.partner->fix.vorname, QStringLiteral("Bernd"));
    QCOMPARE(chart.partner->horoTyp, quint8(HoroSynastrie));
    QVERIFY(chart.partner->planetTyp.at(0) & PLANET_SYNASTRIE);
    QVERIFY(chart.planetTyp.at(0) & PLANET_SYNASTRIE);
    // The partner's Sun stands where a chart of the same moment puts it.
    Radix bernd;
    bernd.fix = chart.partner->fix;
    QCOMPARE(ChartCalc::calculate(bernd, nullptr, HoroRadix), 1);
    QVERIFY(qAbs(chart.partner->planetPos.at(0) - bernd.planetPos.at(0)) < 1e-9);

    // Aspects list: the synastry aspects first, each a real aspect between a
    // partner body and a chart body within the synastry orb.
    tab->onAspekteClicked();
    QListWidget *list = tab->listWidget();
    int partnerRows = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QVariant key = list->item(row)->data(Qt::UserRole);
        if (key.typeId() != QMetaType::QPoint)
            continue;
        const QPoint pair = key.toPoint();
        QVERIFY2(pair.x() >= 2000, "only synastry aspects are listed first");
        const int i = pair.x() - 2000;
        const int j = pair.y();
        const double d = Calculations::minDist(chart.partner->planetPos.at(i), chart.planetPos.at(j));
        bool fits = false;
        for (int k = 0; k < ASPECT_KINDS; ++k)
            fits = fits ||
                   qAbs(qAbs(d) - ASPECT_ANGLES[k]) <= Orben::partnerOrb(window.getAuInit().orbenSynastrie, k, i, j);
        QVERIFY2(fits, qPrintable(QStringLiteral("pair %1/%2 at %3°").arg(i).arg(j).arg(d)));
        ++partnerRows;
    }
    QVERIFY(partnerRows > 0);

    // The working chart keeps the partner the tab shares.
    QCOMPARE(window.getCurrentRadix().partner.data(), chart.partner.data());
}

void TestMainWindow::horoTypTechniqueEndToEnd_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("tabText");
    QTest::addColumn<bool>("twoRings");
    const QStringList one{"Horoskoptyp", "Person auswählen"};
    QTest::newRow("progression") << 3 << one << "Sekundärprogression: Anna Quellmuster (01.06.2000)" << true;
    QTest::newRow("solar arc") << 4 << one << "Solarbogen-Direktion: Anna Quellmuster (01.06.2000)" << true;
    QTest::newRow("solar return") << 5 << one << "Solar: Anna Quellmuster (0" << false;
    QTest::newRow("lunar return") << 6 << one << "Lunar: Anna Quellmuster (" << false;
    QTest::newRow("composite") << 7 << QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen"}
                               << "Composit: Anna Quellmuster / Bernd Quellbeispiel" << false;
    QTest::newRow("Davison") << 8 << QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen"}
                             << "Davison: Anna Quellmuster / Bernd Quellbeispiel (" << false;
}

void TestMainWindow::horoTypTechniqueEndToEnd()
{
    QFETCH(int, id);
    QFETCH(QStringList, titles);
    QFETCH(QString, tabText);
    QFETCH(bool, twoRings);
    MainWindow window(*m_ctx);
    window.getAuInit().horoTyp = HoroSynastrie;
    QStringList seen;
    QList<ModalWatcher::Step> steps{chooseTechnique(id, QDateTime(QDate(2000, 6, 1), QTime(12, 0)), 2001),
                                    pickPerson(QStringLiteral("Quellmuster"))};
    if (titles.size() == 3)
        steps.append(pickPerson(QStringLiteral("Quellbeispiel")));
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")), steps, &seen));
    QCOMPARE(seen, titles);
    // The settings file keeps its chart type.
    QCOMPARE(window.getAuInit().horoTyp, qint16(HoroSynastrie));
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 1);
    QVERIFY2(tabs->tabText(0).startsWith(tabText), qPrintable(tabs->tabText(0)));
    auto *tab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(tab && tab->hasTechnique());
    QCOMPARE(int(tab->techniqueRequest().technique), int(Technique::Progression) + id - 3);
    QCOMPARE(!tab->radix().partner.isNull(), twoRings);
    QCOMPARE(tab->techniqueRequest().person.name, QStringLiteral("Quellmuster"));
    if (id == 5)
        QVERIFY(tabs->tabText(0).endsWith(QStringLiteral(".2001)")));

    // Stepping the year renames the tab.
    if (id != 7 && id != 8) {
        tab->findChild<QSpinBox *>(QStringLiteral("yearSpin"))->setValue(2002);
        QVERIFY2(tabs->tabText(0).contains(QStringLiteral(".2002)")), qPrintable(tabs->tabText(0)));
    }
}

void TestMainWindow::horoTypTechniqueError()
{
    // A solar return "an einem anderen Ort": a place that is not in the
    // place list is refused (never computed at 0°/0°), one that is is taken
    // with its coordinates and named in the tab.
    MainWindow window(*m_ctx);
    auto returnAt = [](const QString &place) {
        return [place](QWidget *dialog) {
            child<QRadioButton>(dialog, QStringLiteral("typ5"))->click();
            child<QCheckBox>(dialog, QStringLiteral("otherPlace"))->setChecked(true);
            QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("placeName")), place);
            // OK may open the place search.
            ModalWatcher::later(dialog, [dialog] { click(dialog, QStringLiteral("okButton")); });
        };
    };
    QString text;
    auto readBox = [&](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        accept()(dialog);
    };
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {returnAt(QStringLiteral("0 0")), reject(), readBox, reject()}, &titles));
    QCOMPARE(titles, (QStringList{"Horoskoptyp", "Ort suchen", "Fehler", "Horoskoptyp"}));
    QCOMPARE(text, QStringLiteral("Der Ort „0 0“ ist nicht in der Ortsliste. Bitte den Ort der Wiederkehr in der "
                                  "Ortssuche wählen."));
    QCOMPARE(window.getTabWidget()->count(), 0);

    titles.clear();
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {returnAt(QStringLiteral("hamburg")), pickPerson(QStringLiteral("Quellmuster"))}, &titles));
    QCOMPARE(titles, (QStringList{"Horoskoptyp", "Person auswählen"}));
    QCOMPARE(window.getTabWidget()->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->widget(0));
    QVERIFY(tab);
    const Orte hamburg = m_ctx->places()->getByName(QStringLiteral("Hamburg"));
    QVERIFY(hamburg.aktiv);
    QCOMPARE(tab->techniqueRequest().returnLon, hamburg.laenge);
    QCOMPARE(tab->techniqueRequest().returnLat, hamburg.breite);
    QCOMPARE(tab->techniqueResult().chart.fix.laenge, hamburg.laenge);
    QCOMPARE(tab->techniqueResult().chart.fix.ort, QStringLiteral("Hamburg"));
    tab->onDatenClicked();
    bool named = false;
    for (int row = 0; row < tab->listWidget()->count(); ++row)
        named = named || tab->listWidget()->item(row)->text().startsWith(QStringLiteral("Ort der Wiederkehr: Hamburg"));
    QVERIFY(named);
    QVERIFY(tab->placeNote().startsWith(QStringLiteral("Ort der Wiederkehr: Hamburg")));
}

void TestMainWindow::horoTypRadixAfterSynastrie()
{
    MainWindow window(*m_ctx);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroSynastrie), pickPerson(QStringLiteral("Quellmuster")),
                         pickPerson(QStringLiteral("Quellbeispiel"))}));
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroRadix, 0), pickPerson(QStringLiteral("Quellbeispiel"))}));
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(tabs->tabText(1), QStringLiteral("Bernd Quellbeispiel (Koch)"));
    auto *tab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(tab);
    QVERIFY(tab->radix().partner.isNull());
    QCOMPARE(tab->radix().hausSystem, quint8(0));
    QVERIFY(!(tab->radix().planetTyp.at(0) & (PLANET_SYNASTRIE | PLANET_TRANSIT)));
    // Default switches (no "Häuser"): no house-cusp aspects at all.
    for (qint8 code : tab->radix().hausAspekte)
        QCOMPARE(quint8(code), NO_ASPECT);
    // The synastry tab still has its partner: tabs hold their own copies.
    auto *first = qobject_cast<RadixWindow *>(tabs->widget(0));
    QVERIFY(first && !first->radix().partner.isNull());
}

void TestMainWindow::horoTypSearchTitles_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<QString>("title");
    QTest::newRow("Radix") << int(HoroRadix) << "Person auswählen";
    QTest::newRow("Synastrie") << int(HoroSynastrie) << "Person 1 auswählen";
    QTest::newRow("Transit") << int(HoroTransit) << "Person auswählen";
}

void TestMainWindow::horoTypSearchTitles()
{
    QFETCH(int, horoTyp);
    QFETCH(QString, title);
    MainWindow window(*m_ctx);
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")), {chooseTyp(horoTyp), reject()}, &titles));
    QCOMPARE(titles.value(1), title);
    QCOMPARE(window.getAuInit().horoTyp, qint16(horoTyp));
    QCOMPARE(window.getTabWidget()->count(), 0);
}

void TestMainWindow::horoTypCancelled_data()
{
    QTest::addColumn<QList<ModalWatcher::Step>>("steps");
    QTest::addColumn<int>("expectedTyp");
    QTest::newRow("type dialog cancelled") << QList<ModalWatcher::Step>{reject()} << int(HoroRadix);
    QTest::newRow("person cancelled") << QList<ModalWatcher::Step>{chooseTyp(HoroRadix, 5), reject()} << int(HoroRadix);
    QTest::newRow("second person cancelled")
        << QList<ModalWatcher::Step>{chooseTyp(HoroSynastrie), pickPerson(QStringLiteral("Quellmuster")), reject()}
        << int(HoroSynastrie);
}

void TestMainWindow::horoTypCancelled()
{
    QFETCH(QList<ModalWatcher::Step>, steps);
    QFETCH(int, expectedTyp);
    MainWindow window(*m_ctx);
    window.getAuInit().horoTyp = HoroRadix;
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")), steps));
    QCOMPARE(window.getTabWidget()->count(), 0);
    QCOMPARE(changed.count(), 0);
    // What the type dialog stored stays, even though the command stopped.
    QCOMPARE(window.getAuInit().horoTyp, qint16(expectedTyp));
    QVERIFY(window.getCurrentRadix().partner.isNull());
}

void TestMainWindow::horoTypPolarBirthTakesPorphyry()
{
    // Placidus has no cusps inside the polar circle: the chart command shows
    // the chart in Porphyry houses, the library's own fallback, and says so.
    storePerson(person(QStringLiteral("Polar"), QStringLiteral("Quellnord"), 1, 1, 1980, 12.0, 78.2, 15.6));
    MainWindow window(*m_ctx);
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroRadix, 1), pickPerson(QStringLiteral("Quellnord"))}, &titles));
    QCOMPARE(titles, (QStringList{"Horoskoptyp", "Person auswählen"}));
    QCOMPARE(window.getTabWidget()->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->widget(0));
    QVERIFY(tab);
    QVERIFY(tab->radix().hausFallback);
    QCOMPARE(int(tab->radix().hausSystem), 1);
    QCOMPARE(window.getTabWidget()->tabText(0), QStringLiteral("Polar Quellnord (Porphyry)"));
    tab->onDatenClicked();
    bool named = false;
    for (int row = 0; row < tab->listWidget()->count(); ++row)
        named = named || tab->listWidget()->item(row)->text() ==
                             QStringLiteral("Häusersystem: Porphyry (Placidus: keine Häuser für diese Breite)");
    QVERIFY(named);

    // The same person as second chart of a synastry, and as base of a transit.
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroSynastrie, 1), pickPerson(QStringLiteral("Quellmuster")),
                         pickPerson(QStringLiteral("Quellnord"))}));
    QCOMPARE(window.getTabWidget()->count(), 2);
    QVERIFY(window.getCurrentRadix().partner);
    QVERIFY(window.getCurrentRadix().partner->hausFallback);
    titles.clear();
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroTransit, 1), pickPerson(QStringLiteral("Quellnord")), reject()}, &titles));
    // The transit dialog opens on the computed birth chart.
    QCOMPARE(titles.value(2), QStringLiteral("Transit"));
    QVERIFY(window.getCurrentRadix().hausFallback);
}

void TestMainWindow::horoTypRefusesDamagedOrOutOfRange_data()
{
    QTest::addColumn<RadixFix>("stored");
    QTest::addColumn<QString>("expected");
    RadixFix far = person(QStringLiteral("Weit"), QStringLiteral("Quellfern"), 1, 1, 1980, 12.0);
    far.laenge = 1e308;
    QTest::newRow("longitude 1e308") << far
                                     << "Fehler bei der Berechnung: Ungültige Geburtsdaten: Länge 1e+308 "
                                        "(erlaubt: -180 bis 180)";
    QTest::newRow("31 February")
        << person(QStringLiteral("Feb"), QStringLiteral("Quellfern"), 31, 2, 1980, 12.0)
        << "Fehler bei der Berechnung: Ungültige Geburtsdaten: Das Datum 31.02.1980 gibt es nicht";
    QTest::newRow("Chiron in 600")
        << person(QStringLiteral("Alt"), QStringLiteral("Quellfern"), 1, 6, 600, 12.0)
        << "Fehler bei der Berechnung: Chiron lässt sich für den 01.06.0600 nicht berechnen; die "
           "installierten Ephemeriden reichen für Chiron vom 03.01.0675 bis 31.12.4649";
}

// Before: the damaged longitude hung the window, 31 February was computed as
// 3 March, and Chiron in 600 was drawn at 0 degrees.
void TestMainWindow::horoTypRefusesDamagedOrOutOfRange()
{
    QFETCH(RadixFix, stored);
    QFETCH(QString, expected);
    storePerson(stored);
    MainWindow window(*m_ctx);
    QString text;
    auto inspect = [&](QWidget *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        accept()(dialog);
    };
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroRadix, 1), pickPerson(QStringLiteral("Quellfern")), inspect}, &titles));
    QCOMPARE(titles.value(2), QStringLiteral("Fehler"));
    QCOMPARE(text, expected);
    QCOMPARE(window.getTabWidget()->count(), 0);
}

void TestMainWindow::databasesSavedWhenClosing_data()
{
    QTest::addColumn<bool>("fileBlocked");
    QTest::newRow("changes are saved") << false;
    QTest::newRow("a failure is shown") << true;
}

// The person and place lists are saved when the window closes, while a box
// can still be shown, instead of from destructors after main() has returned.
void TestMainWindow::databasesSavedWhenClosing()
{
    QFETCH(bool, fileBlocked);
    QString text;
    {
        MainWindow window(*m_ctx);
        window.show();
        Radix chart;
        chart.fix = person(QStringLiteral("Zuletzt"), QStringLiteral("Quellspaet"), 2, 2, 1990, 8.0);
        QVERIFY(m_ctx->persons()->add(chart) >= 0);
        QVERIFY(m_ctx->persons()->isModified());
        if (fileBlocked) {
            // A directory in the file's place fails the save for root as well.
            QVERIFY(QFile::remove(dataFile("zentanam.dat")));
            QVERIFY(QDir().mkpath(dataFile("zentanam.dat")));
        }
        ModalWatcher script({[&](QWidget *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                text = box->text();
            accept()(dialog);
        }});
        window.close();
        QCOMPARE(script.done(), fileBlocked);
    }
    if (fileBlocked) {
        QVERIFY2(text.startsWith(QStringLiteral("Änderungen konnten nicht gespeichert werden; die bisherigen Dateien "
                                                "bleiben unverändert:\nKann Datei nicht schreiben: ")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("/zentanam.dat (ein Verzeichnis")), qPrintable(text));
        QVERIFY(m_ctx->persons()->isModified());
        QVERIFY(QFileInfo(dataFile("zentanam.dat")).isDir());
        QVERIFY(QDir().rmdir(dataFile("zentanam.dat")));
    } else {
        QVERIFY(text.isEmpty());
        QVERIFY(!m_ctx->persons()->isModified());
        PersonDB back;
        QVERIFY(back.load(m_dir->path()) > 0);
        QCOMPARE(back.search(QStringLiteral("Quellspaet"), 10).size(), 1);
    }
}

// The context reads the person file before the window exists; the window
// still says when it could not be read, instead of showing an empty list.
void TestMainWindow::unreadablePersonFileIsShown()
{
    QVERIFY(QFile::remove(dataFile("zentanam.dat")));
    QVERIFY(QDir().mkpath(dataFile("zentanam.dat")));
    QCOMPARE(m_ctx->loadPersons(), -1);
    QString title;
    QString text;
    ModalWatcher script({[&](QWidget *dialog) {
        title = dialog->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        accept()(dialog);
    }});
    {
        MainWindow window(*m_ctx);
        QCOMPARE(window.getTabWidget()->count(), 0);
    }
    QVERIFY(script.done());
    QCOMPARE(title, QStringLiteral("Fehler"));
    QVERIFY2(text.startsWith(QStringLiteral("Die Personen konnten nicht geladen werden:\nKann Datei nicht öffnen: ")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("/zentanam.dat (ein Verzeichnis")), qPrintable(text));
    QVERIFY(QDir().rmdir(dataFile("zentanam.dat")));
}

void TestMainWindow::personErfassenOkStoresWithoutTab()
{
    MainWindow window(*m_ctx);
    const int before = m_ctx->persons()->count();
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")),
                        {fillPerson(QStringLiteral("Clara"), QStringLiteral("Quellneu"), QDate(1985, 11, 2),
                                    QTime(9, 15), QStringLiteral("okButton"))}));
    QCOMPARE(window.getTabWidget()->count(), 0);
    QCOMPARE(m_ctx->persons()->count(), before + 1);
    const QList<RadixFix> found = m_ctx->persons()->search(QStringLiteral("Quellneu"), 10);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().zeit, 9.25);
}

void TestMainWindow::personErfassenBerechnen_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<qint16>("typeBit");
    QTest::newRow("Radix") << int(HoroRadix) << qint16(0);
    // With chart type Transit, entering a person builds the plain birth chart
    // whose bodies carry the transit bit; no search runs.
    QTest::newRow("Transit") << int(HoroTransit) << PLANET_TRANSIT;
}

void TestMainWindow::personErfassenBerechnen()
{
    QFETCH(int, horoTyp);
    QFETCH(qint16, typeBit);
    MainWindow window(*m_ctx);
    window.getAuInit().horoTyp = qint16(horoTyp);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")),
                        {fillPerson(QStringLiteral("Clara"), QStringLiteral("Quellneu"), QDate(1985, 11, 2),
                                    QTime(9, 15), QStringLiteral("berechnenButton"))}));
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(tab);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Clara Quellneu (Placidus)"));
    QVERIFY(tab->radix().partner.isNull());
    QCOMPARE(tab->radix().planetTyp.at(0) & (PLANET_TRANSIT | PLANET_SYNASTRIE), typeBit);
    QCOMPARE(m_ctx->persons()->search(QStringLiteral("Quellneu"), 10).size(), 1);
}

void TestMainWindow::personErfassenSynastrieSecondCancelled()
{
    MainWindow window(*m_ctx);
    window.getAuInit().horoTyp = HoroSynastrie;
    QStringList titles;
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")),
                        {fillPerson(QStringLiteral("Clara"), QStringLiteral("Quellneu"), QDate(1985, 11, 2),
                                    QTime(9, 15), QStringLiteral("berechnenButton")),
                         reject()},
                        &titles));
    QCOMPARE(titles.value(1), QStringLiteral("Person 2 auswählen"));
    QCOMPARE(window.getTabWidget()->count(), 0);
    QCOMPARE(m_ctx->persons()->search(QStringLiteral("Quellneu"), 10).size(), 1);

    // With a second person the synastry tab opens.
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")),
                        {fillPerson(QStringLiteral("Clara"), QStringLiteral("Quellneu"), QDate(1985, 11, 2),
                                    QTime(9, 15), QStringLiteral("berechnenButton")),
                         pickPerson(QStringLiteral("Quellbeispiel"))}));
    QCOMPARE(window.getTabWidget()->count(), 1);
    QCOMPARE(window.getTabWidget()->tabText(0), QStringLiteral("Synastrie: Clara Quellneu / Bernd Quellbeispiel"));
}

void TestMainWindow::neuButtonEditsTabChart()
{
    MainWindow window(*m_ctx);
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                        {chooseTyp(HoroRadix), pickPerson(QStringLiteral("Quellmuster"))}));
    auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->currentWidget());
    QVERIFY(tab);
    const double sunBefore = tab->radix().planetPos.at(0);

    QPushButton *neu = nullptr;
    for (QPushButton *b : tab->findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Neu"))
            neu = b;
    }
    QVERIFY(neu);
    ModalWatcher script({fillPerson(QStringLiteral("Dora"), QStringLiteral("Quellspaet"), QDate(1990, 6, 15),
                                    QTime(20, 0), QStringLiteral("berechnenButton"))});
    neu->click();
    QVERIFY(script.done());
    QCOMPARE(script.titles(), QStringList{QStringLiteral("Person erfassen")});
    QCOMPARE(tab->radix().fix.vorname, QStringLiteral("Dora"));
    QVERIFY(tab->radix().planetPos.at(0) != sunBefore);
    QCOMPARE(window.getTabWidget()->tabText(0), QStringLiteral("Dora Quellspaet (Placidus)"));
    // The working chart of the main window is not the tab's chart.
    QCOMPARE(window.getCurrentRadix().fix.vorname, QStringLiteral("Anna"));
}

namespace {

QPushButton *neuButtonOf(RadixWindow *tab)
{
    return tab ? tab->findChild<QPushButton *>(QStringLiteral("neuButton")) : nullptr;
}

// The chart computed again from the tab's person: what the tab must show.
bool samePositions(const Radix &a, const Radix &b)
{
    if (a.planetPos.size() != b.planetPos.size() || a.planetPos.isEmpty())
        return false;
    for (int i = 0; i < a.planetPos.size(); ++i) {
        if (std::fabs(a.planetPos.at(i) - b.planetPos.at(i)) > 1e-9)
            return false;
    }
    return true;
}

} // namespace

void TestMainWindow::neuKeepsTabPrintoutAndSessionTogether_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("Berechnen") << "berechnenButton"
                               << "Dora";
    QTest::newRow("OK stores and shows the person") << "okButton"
                                                    << "Dora";
    QTest::newRow("Abbrechen changes nothing") << "abbrechenButton"
                                               << "Anna";
}

void TestMainWindow::neuKeepsTabPrintoutAndSessionTogether()
{
    QFETCH(QString, button);
    QFETCH(QString, shownName);
    {
        MainWindow window(*m_ctx);
        QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                            {chooseTyp(HoroRadix), pickPerson(QStringLiteral("Quellmuster"))}));
        auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->currentWidget());
        QPushButton *neu = neuButtonOf(tab);
        QVERIFY(neu);
        ModalWatcher script({fillPerson(QStringLiteral("Dora"), QStringLiteral("Quellspaet"), QDate(1990, 6, 15),
                                        QTime(20, 0), button)});
        QTest::mouseClick(neu, Qt::LeftButton);
        QVERIFY(script.done());

        // The person, the chart on screen and the printout are one.
        QCOMPARE(tab->radix().fix.vorname, shownName);
        QCOMPARE(tab->printChart().fix.vorname, shownName);
        QCOMPARE(tab->printChart().planetPos, tab->radix().planetPos);
        Radix again;
        QString error;
        QVERIFY2(ChartSession::rebuild(ChartSession::describe(tab->radix()), tab->settings(), again, &error),
                 qPrintable(error));
        QVERIFY2(samePositions(again, tab->radix()), "the tab shows another chart than its person's");
        QVERIFY(window.getTabWidget()->tabText(0).startsWith(shownName));
    } // closing keeps the session

    MainWindow restored(*m_ctx);
    QCOMPARE(restored.getTabWidget()->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(restored.getTabWidget()->widget(0));
    QVERIFY(tab);
    QCOMPARE(tab->radix().fix.vorname, shownName);
}

void TestMainWindow::personErfassenReopensComputedOffsetsAutomatic()
{
    // Entered in automatic mode at a place with a zone: München, 15 July 1985.
    MainWindow window(*m_ctx);
    const auto enter = [](QWidget *dialog) {
        child<QLineEdit>(dialog, QStringLiteral("vornameEdit"))->setText(QStringLiteral("Emil"));
        child<QLineEdit>(dialog, QStringLiteral("nameEdit"))->setText(QStringLiteral("Quellzone"));
        child<QDateEdit>(dialog, QStringLiteral("datumEdit"))->setDate(QDate(1985, 7, 15));
        child<QTimeEdit>(dialog, QStringLiteral("zeitEdit"))->setTime(QTime(10, 0));
        child<QLineEdit>(dialog, QStringLiteral("ortEdit"))->setText(QStringLiteral("München"));
        child<QLineEdit>(dialog, QStringLiteral("landEdit"))->setText(QStringLiteral("D"));
        child<QDoubleSpinBox>(dialog, QStringLiteral("laengeSpin"))->setValue(11.5755);
        child<QDoubleSpinBox>(dialog, QStringLiteral("breiteSpin"))->setValue(48.1374);
        auto *zone = child<QComboBox>(dialog, QStringLiteral("tzCombo"));
        zone->setCurrentIndex(zone->findText(QStringLiteral("Europe/Berlin")));
        child<QCheckBox>(dialog, QStringLiteral("autoCheck"))->setChecked(true);
        click(dialog, QStringLiteral("berechnenButton"));
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")), {enter}));
    QCOMPARE(window.getCurrentRadix().fix.sommerzeit, 1.0);

    // Opened again, the person's computed offsets come back in automatic
    // mode, and a date typed over it brings its own summer time.
    bool automatic = false;
    double winterSummerTime = -1.0;
    const auto retype = [&](QWidget *dialog) {
        automatic = child<QCheckBox>(dialog, QStringLiteral("autoCheck"))->isChecked();
        auto *date = child<QDateEdit>(dialog, QStringLiteral("datumEdit"));
        date->setFocus(Qt::TabFocusReason);
        QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(date, QStringLiteral("15.01.1986"));
        // Return takes the typed date (and answers the dialog with "OK").
        QTest::keyClick(date, Qt::Key_Return);
        winterSummerTime = child<QDoubleSpinBox>(dialog, QStringLiteral("sommerzeitSpin"))->value();
        if (dialog->isVisible())
            qobject_cast<QDialog *>(dialog)->reject();
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("&Person erfassen")), {retype}));
    QVERIFY(automatic);
    QCOMPARE(winterSummerTime, 0.0);
}

void TestMainWindow::typedDatesTakenAsTyped_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("shown"); // the field's text afterwards

    const QDateTime june15(QDate(2025, 6, 15), QTime(12, 0));
    const QDateTime june15Afternoon(QDate(2025, 6, 15), QTime(14, 30));
    QTest::newRow("birth date") << "de"
                                << "person"
                                << "datumEdit"
                                << "15.06.2025" << june15 << "15.06.2025";
    QTest::newRow("target date alone keeps the time") << "de"
                                                      << "type"
                                                      << "targetEdit"
                                                      << "15.06.2025" << june15 << "15.06.2025 12:00";
    QTest::newRow("target date and time") << "de"
                                          << "type"
                                          << "targetEdit"
                                          << "15.06.2025 14:30" << june15Afternoon << "15.06.2025 14:30";
    QTest::newRow("target, last day of a month")
        << "de"
        << "type"
        << "targetEdit"
        << "31.01.2024 00:00" << QDateTime(QDate(2024, 1, 31), QTime(0, 0)) << "31.01.2024 00:00";
    QTest::newRow("transit from") << "de"
                                  << "transit"
                                  << "vonDatum"
                                  << "15.06.2025" << june15 << "15.06.2025";
    QTest::newRow("transit to") << "de"
                                << "transit"
                                << "bisDatum"
                                << "15.06.2025" << june15 << "15.06.2025";
    QTest::newRow("result moment") << "de"
                                   << "result"
                                   << "momentEdit"
                                   << "15.06.2025 14:30" << june15Afternoon << "15.06.2025 14:30";
    QTest::newRow("result moment, date alone") << "de"
                                               << "result"
                                               << "momentEdit"
                                               << "15.06.2025" << june15 << "15.06.2025";

    // English shows and takes ISO dates, and a German dotted date as well.
    QTest::newRow("en birth date") << "en"
                                   << "person"
                                   << "datumEdit"
                                   << "2025-06-15" << june15 << "2025-06-15";
    QTest::newRow("en birth date typed the German way") << "en"
                                                        << "person"
                                                        << "datumEdit"
                                                        << "15.06.2025" << june15 << "2025-06-15";
    QTest::newRow("en target date and time") << "en"
                                             << "type"
                                             << "targetEdit"
                                             << "2025-06-15 14:30" << june15Afternoon << "2025-06-15 14:30";
    QTest::newRow("en transit from") << "en"
                                     << "transit"
                                     << "vonDatum"
                                     << "2025-06-15" << june15 << "2025-06-15";
    QTest::newRow("en transit to") << "en"
                                   << "transit"
                                   << "bisDatum"
                                   << "20250615" << june15 << "2025-06-15";
    QTest::newRow("en result moment") << "en"
                                      << "result"
                                      << "momentEdit"
                                      << "2025-06-15 14:30" << june15Afternoon << "2025-06-15 14:30";
}

// Each date field of the window, typed over as a user does: the whole text
// selected, the date typed, Tab. Only the date (and a typed time) are
// compared, and what the field shows afterwards.
void TestMainWindow::typedDatesTakenAsTyped()
{
    QFETCH(QString, language);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QDateTime, expected);
    QFETCH(QString, shown);

    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String("de"))
        QVERIFY(Language::install(language, own, qt));
    AuInit settings = m_ctx->settings();
    Radix chart;
    chart.fix = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    std::unique_ptr<QWidget> window;
    if (dialog == QLatin1String("person")) {
        window = std::make_unique<PersonDialog>(nullptr, settings, chart, m_ctx->persons(), m_ctx->places());
    } else if (dialog == QLatin1String("type")) {
        auto typ = std::make_unique<Horo_typDialog>(settings, nullptr);
        typ->setSelectedTechnique(Technique::Progression);
        typ->setTarget(QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
        window = std::move(typ);
    } else if (dialog == QLatin1String("transit")) {
        window = std::make_unique<TransitDialog>(nullptr, settings, chart,
                                                 EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    } else {
        // The result window's "Stand" field, on its page of periods.
        QVERIFY(ChartCalc::calculate(chart, nullptr, HoroRadix) >= 0);
        auto result = std::make_unique<TransitResultWindow>(nullptr, settings, chart);
        auto *view = result->findChild<QComboBox *>(QStringLiteral("viewBox"));
        QVERIFY(view);
        view->setCurrentIndex(0);
        window = std::move(result);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *edit = window->findChild<QDateTimeEdit *>(field);
    QVERIFY(edit);
    QVERIFY(edit->isEnabled());
    QVERIFY(edit->isVisible());
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(edit->date(), expected.date());
    if (typed.contains(QLatin1Char(':')))
        QCOMPARE(edit->time(), expected.time());
    QVERIFY2(edit->text().startsWith(shown), qPrintable(edit->text()));
    if (dialog == QLatin1String("type"))
        QCOMPARE(static_cast<Horo_typDialog *>(window.get())->getTarget().date(), expected.date());
}

void TestMainWindow::sessionRestoresTechniqueTabs_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("twoPersons");
    QTest::newRow("progression") << 3 << false;
    QTest::newRow("solar return") << 5 << false;
    QTest::newRow("lunar return") << 6 << false;
    QTest::newRow("composite") << 7 << true;
}

void TestMainWindow::sessionRestoresTechniqueTabs()
{
    QFETCH(int, id);
    QFETCH(bool, twoPersons);
    QString title;
    Radix shown;
    Technique technique = Technique::Radix;
    {
        MainWindow window(*m_ctx);
        QList<ModalWatcher::Step> steps{chooseTechnique(id, QDateTime(QDate(2000, 6, 1), QTime(12, 0)), 2001),
                                        pickPerson(QStringLiteral("Quellmuster"))};
        if (twoPersons)
            steps.append(pickPerson(QStringLiteral("Quellbeispiel")));
        QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")), steps));
        auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->currentWidget());
        QVERIFY(tab && tab->hasTechnique());
        title = window.getTabWidget()->tabText(0);
        shown = tab->radix();
        technique = tab->techniqueRequest().technique;
    }
    MainWindow restored(*m_ctx);
    QCOMPARE(restored.getTabWidget()->count(), 1);
    auto *tab = qobject_cast<RadixWindow *>(restored.getTabWidget()->widget(0));
    QVERIFY(tab);
    QVERIFY(tab->hasTechnique());
    QCOMPARE(int(tab->techniqueRequest().technique), int(technique));
    QCOMPARE(restored.getTabWidget()->tabText(0), title);
    QVERIFY(samePositions(tab->radix(), shown));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// ---------------------------------------------------------------------------
// Picking up where one left off

namespace {

Radix chartOf(const RadixFix &first, int horoTyp = HoroRadix, const RadixFix *second = nullptr)
{
    Radix chart;
    chart.fix = first;
    chart.hausSystem = 0;
    chart.horoTyp = quint8(horoTyp);
    if (second) {
        chart.partner = QSharedPointer<Radix>::create();
        chart.partner->fix = *second;
    }
    return chart;
}

Radix computed(const Radix &chart, const AuInit &settings)
{
    Radix built;
    QString error;
    if (!ChartSession::rebuild(ChartSession::describe(chart), settings, built, &error))
        qWarning() << "rebuild failed:" << error;
    return built;
}

} // namespace

void TestMainWindow::sessionRestoresTabs()
{
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    const RadixFix bernd = person(QStringLiteral("Bernd"), QStringLiteral("Quellbeispiel"), 21, 7, 1972, 6.25);
    RadixFix moment = anna; // a transit moment at Anna's birth place
    moment.tag = 3, moment.monat = 7, moment.jahr = 2026, moment.zeit = 12.0;

    QStringList titles;
    QList<Radix> opened;
    {
        MainWindow window(*m_ctx);
        for (const Radix &chart : {chartOf(anna), chartOf(anna, HoroSynastrie, &bernd),
                                   chartOf(anna, HoroTransit, &moment), chartOf(anna)}) {
            opened << computed(chart, window.getAuInit());
            window.openChartTab(opened.constLast());
        }
        QTabWidget *tabs = window.getTabWidget();
        QCOMPARE(tabs->count(), 4);
        // Two tabs of one chart are told apart.
        QCOMPARE(tabs->tabText(3), tabs->tabText(0) + QStringLiteral(" [2]"));
        tabs->setCurrentIndex(2);
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
    } // closing the window keeps the session

    QVERIFY(QFile::exists(dataFile("velmora.ini")));
    MainWindow window(*m_ctx);
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->currentIndex(), 2);
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), titles.at(i));
        auto *tab = qobject_cast<RadixWindow *>(tabs->widget(i));
        QVERIFY(tab);
        const Radix &restored = tab->radix();
        QCOMPARE(int(restored.horoTyp), int(opened.at(i).horoTyp));
        QCOMPARE(restored.partner.isNull(), opened.at(i).partner.isNull());
        for (int b = 0; b < BODY_COUNT; ++b)
            QCOMPARE(restored.planetPos.at(b), opened.at(i).planetPos.at(b));
        if (!restored.partner.isNull())
            QCOMPARE(restored.partner->planetPos.at(0), opened.at(i).partner->planetPos.at(0));
    }

    // Closing all tabs is kept as well: the next start is empty.
    while (tabs->count() > 0)
        window.onTabCloseRequested(0);
    MainWindow empty(*m_ctx);
    QCOMPARE(empty.getTabWidget()->count(), 0);
}

void TestMainWindow::sessionWheelStyle_data()
{
    // What velmora.ini holds before the window starts: -1 no file at all,
    // -2 a session without the style key (written before there was a
    // choice), else the stored style.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("new installation: modern") << -1 << int(RADIX_STIL_MODERN);
    QTest::newRow("session without a style keeps classic") << -2 << int(RADIX_STIL_KLASSISCH);
    QTest::newRow("classic stays classic") << int(RADIX_STIL_KLASSISCH) << int(RADIX_STIL_KLASSISCH);
    QTest::newRow("high contrast stays") << int(RADIX_STIL_KONTRAST) << int(RADIX_STIL_KONTRAST);
    QTest::newRow("modern stays") << int(RADIX_STIL_MODERN) << int(RADIX_STIL_MODERN);
    QTest::newRow("unknown style reads as classic") << 7 << int(RADIX_STIL_KLASSISCH);
}

void TestMainWindow::sessionWheelStyle()
{
    QFETCH(int, stored);
    QFETCH(int, expected);
    QVERIFY(!QFile::exists(dataFile("velmora.ini")));
    if (stored != -1) {
        QSettings ini(dataFile("velmora.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sitzung/Aktiv"), -1);
        if (stored >= 0)
            ini.setValue(QStringLiteral("Anzeige/Radixstil"), stored);
    }
    {
        MainWindow window(*m_ctx);
        QCOMPARE(int(window.getAuInit().radixStil), expected);
    }
    // The choice is written back and read again unchanged.
    MainWindow again(*m_ctx);
    QCOMPARE(int(again.getAuInit().radixStil), expected);
}

void TestMainWindow::sessionSkipsDamagedEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("no JSON") << QStringLiteral("kein Horoskop");
    QTest::newRow("unknown chart kind") << QStringLiteral("{\"horoTyp\":9,\"hausSystem\":1,\"person\":{}}");
    QTest::newRow("month 13") << QStringLiteral("{\"horoTyp\":0,\"hausSystem\":1,\"person\":{\"tag\":1,"
                                                "\"monat\":13,\"jahr\":1990,\"zeit\":12,\"zeitzone\":1,"
                                                "\"laenge\":13,\"breite\":52}}");
    QTest::newRow("synastry without partner")
        << QStringLiteral("{\"horoTyp\":1,\"hausSystem\":1,\"person\":{\"tag\":1,\"monat\":3,\"jahr\":1990,"
                          "\"zeit\":12,\"zeitzone\":1,\"laenge\":13,\"breite\":52}}");
}

void TestMainWindow::sessionSkipsDamagedEntries()
{
    QFETCH(QString, entry);
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    {
        QSettings ini(dataFile("velmora.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sitzung/Tabs"),
                     QStringList{entry, ChartSession::toText(ChartSession::describe(chartOf(anna)))});
    }
    MainWindow window(*m_ctx); // must not crash or stop on the damaged entry
    QCOMPARE(window.getTabWidget()->count(), 1);
    QVERIFY(window.getTabWidget()->tabText(0).startsWith(QStringLiteral("Anna Quellmuster")));
}

// The session file is a data file like the others: a FIFO does not hang the
// start, a link or special file is never written through, an oversized file
// is not read, and texts no person record can hold are dropped unread.
void TestMainWindow::sessionFileSpecialOrLinked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("restoredTabs");
    QTest::addColumn<bool>("replacedBySave"); // a regular file holding the new session afterwards
    QTest::newRow("fifo") << "fifo" << 0 << false;
    QTest::newRow("directory") << "directory" << 0 << false;
    QTest::newRow("link to /dev/zero") << "zero" << 0 << false;
    QTest::newRow("link to a session outside") << "outside" << 1 << false;
    QTest::newRow("dangling link") << "dangling" << 0 << false;
    QTest::newRow("too large") << "large" << 0 << true;
    QTest::newRow("three tabs of 1,000,000-character names") << "huge names" << 0 << true;
    QTest::newRow("three tabs of 300,000-character names beside a normal one") << "long names" << 1 << true;
}

void TestMainWindow::sessionFileSpecialOrLinked()
{
    QFETCH(QString, kind);
    QFETCH(int, restoredTabs);
    QFETCH(bool, replacedBySave);
    const QString path = dataFile("velmora.ini");
    const QString outside = m_dir->filePath(QStringLiteral("draussen/sitzung.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    const QString normal = ChartSession::toText(ChartSession::describe(chartOf(anna)));
    auto sessionOf = [](const QStringList &tabs) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.ini"));
        {
            QSettings ini(file, QSettings::IniFormat);
            ini.setValue(QStringLiteral("Sitzung/Tabs"), tabs);
        }
        return fileBytes(file);
    };
    auto longNamed = [&anna](int length) {
        RadixFix p = anna;
        p.vorname = QString(length, QLatin1Char('x'));
        return ChartSession::toText(ChartSession::describe(chartOf(p)));
    };

    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("outside")) {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sessionOf({normal}));
        file.close();
        QVERIFY(QFile::link(outside, path));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(outside + QStringLiteral(".fehlt"), path));
    } else if (kind == QLatin1String("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(SafeFile::MaxSettingsFileBytes + 1));
    } else if (kind == QLatin1String("huge names")) {
        const QString tab = longNamed(1000000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sessionOf({tab, tab, tab}));
    } else if (kind == QLatin1String("long names")) {
        const QString tab = longNamed(300000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sessionOf({tab, normal, tab, tab}));
    }
    const QByteArray outsideBefore = fileBytes(outside);
    struct stat before;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);

    {
        MainWindow window(*m_ctx);
        QCOMPARE(window.getTabWidget()->count(), restoredTabs);
        // Opening a chart saves the session.
        window.openChartTab(computed(chartOf(anna), window.getAuInit()));
    } // and closing the window saves it again

    QCOMPARE(fileBytes(outside), outsideBefore);
    QVERIFY(!QFileInfo::exists(outside + QStringLiteral(".fehlt")));
    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &after), 0);
    if (!replacedBySave) {
        QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        QCOMPARE(after.st_ino, before.st_ino);
        return;
    }
    QVERIFY(S_ISREG(after.st_mode));
    QVERIFY(after.st_size < 4096);
    QSettings ini(path, QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Sitzung/Tabs")).toStringList().size(), restoredTabs + 1);
}

void TestMainWindow::recentChartsMenu()
{
    {
        MainWindow window(*m_ctx);
        QVERIFY(window.recentTitles().isEmpty());
        // Twelve charts: one person at twelve birth hours; then the first again.
        for (int h = 0; h < 12; ++h) {
            RadixFix p = person(QStringLiteral("P%1").arg(h), QStringLiteral("Stunde"), 1, 1, 1990, h + 0.5);
            window.openChartTab(computed(chartOf(p), window.getAuInit()));
        }
        QCOMPARE(window.recentTitles().size(), 10);
        QCOMPARE(window.recentTitles().constFirst(), QStringLiteral("P11 Stunde"));
        QCOMPARE(window.recentTitles().constLast(), QStringLiteral("P2 Stunde"));
        auto *menu = window.findChild<QMenu *>(QStringLiteral("recentMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 10);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("&1 P11 Stunde"));
        QCOMPARE(menu->actions().at(9)->text(), QStringLiteral("1&0 P2 Stunde"));
    }
    MainWindow window(*m_ctx);
    QCOMPARE(window.recentTitles().size(), 10);
    const int before = window.getTabWidget()->count();
    // Re-opening an entry opens its chart and moves it to the top.
    window.findChild<QMenu *>(QStringLiteral("recentMenu"))->actions().at(4)->trigger();
    QCOMPARE(window.getTabWidget()->count(), before + 1);
    QCOMPARE(window.getTabWidget()->tabText(before), QStringLiteral("P7 Stunde (Koch) [2]"));
    QCOMPARE(window.recentTitles().constFirst(), QStringLiteral("P7 Stunde"));
    QCOMPARE(window.recentTitles().size(), 10);
}

// The map's choice of in-mundo lines is kept for the next map, in the file
// of the chart-method settings only.
void TestMainWindow::mapKeepsInMundoChoice()
{
    // The legacy settings as they are, or no file at all.
    QFile legacy(dataFile("zentaini.dat"));
    const bool existed = legacy.exists();
    QByteArray before;
    if (existed) {
        QVERIFY(legacy.open(QIODevice::ReadOnly));
        before = legacy.readAll();
        legacy.close();
    }

    MainWindow window(*m_ctx);
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    window.openChartTab(computed(chartOf(anna), window.getAuInit()));
    QAction *openMap = findAction(window, QStringLiteral("Astro-&Karte..."));
    QVERIFY(openMap);
    openMap->trigger();
    QPointer<MapWindow> map = window.findChild<MapWindow *>();
    QVERIFY(map);
    auto *mundo = map->findChild<QCheckBox *>(QStringLiteral("mundoBox"));
    QVERIFY(mundo);
    QVERIFY(!mundo->isChecked());
    mundo->setChecked(true);
    QVERIFY(map->isMundo());
    map->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!map);

    ChartOptions stored;
    QString error;
    QVERIFY2(ChartOptionsFile::read(m_ctx->optionsPath(), stored, &error), qPrintable(error));
    QVERIFY(stored.mapInMundo);
    QCOMPARE(legacy.exists(), existed);
    if (existed) {
        QVERIFY(legacy.open(QIODevice::ReadOnly));
        QCOMPARE(legacy.readAll(), before);
    }

    openMap->trigger();
    map = window.findChild<MapWindow *>();
    QVERIFY(map);
    QVERIFY(map->isMundo());
}

// The calendar opens from the menu for the current tab's person; a click on a
// line of its day list opens the transit chart of that very moment.
void TestMainWindow::calendarClickOpensTheMomentsChart()
{
    MainWindow window(*m_ctx);
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    window.openChartTab(computed(chartOf(anna), window.getAuInit()));
    QTabWidget *tabs = window.getTabWidget();
    QAction *open = findAction(window, QStringLiteral("Astrologischer Ka&lender..."));
    QVERIFY(open);
    open->trigger();
    auto *view = qobject_cast<CalendarView *>(tabs->currentWidget());
    QVERIFY(view);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(view->birth().fix.vorname, QStringLiteral("Anna"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Kalender: Anna Quellmuster"));

    QSignalSpy shown(view, &CalendarView::monthShown);
    view->setDisplayZone(DisplayZone::iana(QStringLiteral("UTC")));
    view->showMonth(QDate(2024, 4, 1));
    QVERIFY(shown.wait(60000));
    view->selectDay(QDate(2024, 4, 8));
    auto *list = view->findChild<QListWidget *>(QStringLiteral("calendarDayList"));
    QVERIFY(list);
    QListWidgetItem *eclipse = nullptr;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(QLatin1String("Sonnenfinsternis")))
            eclipse = list->item(i);
    QVERIFY(eclipse);
    const double moment = eclipse->data(Qt::UserRole).toDouble();
    list->scrollToItem(eclipse);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(eclipse).center());

    QCOMPARE(tabs->count(), 3);
    auto *chartTab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(chartTab);
    const Radix chart = chartTab->radix();
    QCOMPARE(chart.fix.vorname, QStringLiteral("Anna"));
    QCOMPARE(int(chart.horoTyp), int(HoroTransit));
    QVERIFY(!chart.partner.isNull());
    // The transit moment is the line's to the second; the transit Sun stands
    // where the library puts it then.
    QVERIFY2(std::fabs(chart.partner->jd - moment) * 86400.0 < 1.0,
             qPrintable(QStringLiteral("%1 against %2").arg(chart.partner->jd, 0, 'f', 6).arg(moment, 0, 'f', 6)));
    double xx[6] = {};
    char serr[AS_MAXCH];
    swe_set_ephe_path(const_cast<char *>(VELMORA_EPHE_DIR));
    QVERIFY(swe_calc_ut(moment, SE_SUN, SEFLG_SWIEPH, xx, serr) >= 0);
    QVERIFY(std::fabs(chart.partner->planetPos.at(0) - xx[0]) < 1e-4);
}

// The export dialog offers a name that says whose chart it is, when and
// where; the picture's title says the same.
void TestMainWindow::exportWheelNamesTheChart()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    MainWindow window(*m_ctx);
    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    window.openChartTab(computed(chartOf(anna), window.getAuInit()));

    QString offered;
    const auto save = [&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        offered = child<QLineEdit>(files, QStringLiteral("fileNameEdit"))->text();
        files->setDirectory(out.path());
        files->selectFile(offered);
        static_cast<QDialog *>(files)->accept(); // QFileDialog::accept is protected
    };
    QVERIFY(runScripted(findAction(window, QStringLiteral("Grafik e&xportieren...")), {save}));
    QCOMPARE(offered, QStringLiteral("Anna Quellmuster 1960-03-05 Berlin.png"));
    const QImage png(out.filePath(offered));
    QVERIFY(!png.isNull());
    const QString title = QStringLiteral("Radix – Anna Quellmuster, 05.03.1960 14:30, Berlin");
    QCOMPARE(png.text(QStringLiteral("Title")), title);

    const QString svg = out.filePath(QStringLiteral("rad.svg"));
    QString error;
    QVERIFY2(window.exportCurrentWheel(svg, &error), qPrintable(error));
    QVERIFY(fileBytes(svg).contains(QStringLiteral("<title>%1</title>").arg(title).toUtf8()));
}

void TestMainWindow::exportDrawsWhatTheTabShows_data()
{
    QTest::addColumn<int>("typeId"); // the chart type dialog's type; 0 a birth chart
    QTest::addColumn<QString>("technique");
    QTest::newRow("birth chart") << 0 << QStringLiteral("radix");
    QTest::newRow("solar arc") << 4 << QStringLiteral("solar-arc");
    QTest::newRow("progression") << 3 << QStringLiteral("progression");
}

// A tab's exported wheel is the tab's wheel: a technique tab's directed or
// progressed cusps are drawn where velmora-cli computes them, and a birth
// chart comes out as the chart alone always drew it.
void TestMainWindow::exportDrawsWhatTheTabShows()
{
    QFETCH(int, typeId);
    QFETCH(QString, technique);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    MainWindow window(*m_ctx);
    const QDateTime target(QDate(2000, 6, 1), QTime(12, 0));
    if (typeId == 0) {
        window.openChartTab(
            computed(chartOf(person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5)),
                     window.getAuInit()));
    } else {
        QVERIFY(runScripted(findAction(window, QStringLiteral("&Horoskoptyp")),
                            {chooseTechnique(typeId, target, 2001), pickPerson(QStringLiteral("Quellmuster"))}));
    }
    auto *tab = qobject_cast<RadixWindow *>(window.getTabWidget()->currentWidget());
    QVERIFY(tab);
    const QString svgPath = out.filePath(QStringLiteral("rad.svg"));
    QString error;
    // Without the header block, so the wheel's centre is the picture's.
    QVERIFY2(window.exportCurrentWheel(svgPath, &error, false), qPrintable(error));

    QProcess cli;
    QStringList args{QStringLiteral("chart"),
                     QStringLiteral("--date"),
                     QStringLiteral("1960-03-05"),
                     QStringLiteral("--time"),
                     QStringLiteral("14:30"),
                     QStringLiteral("--zone"),
                     QStringLiteral("1"),
                     QStringLiteral("--lon"),
                     QStringLiteral("13.40"),
                     QStringLiteral("--lat"),
                     QStringLiteral("52.52"),
                     QStringLiteral("--technique"),
                     technique,
                     QStringLiteral("--data"),
                     m_dir->path(),
                     QStringLiteral("--ephe"),
                     QStringLiteral(VELMORA_EPHE_DIR),
                     QStringLiteral("--json")};
    if (typeId != 0)
        args << QStringLiteral("--target") << target.toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonArray cusps = json.value(QStringLiteral("cusps")).toArray();
    QCOMPARE(cusps.size(), 12);
    const QJsonArray birthCusps =
        typeId == 0 ? cusps : json.value(QStringLiteral("natal")).toObject().value(QStringLiteral("cusps")).toArray();
    const QList<double> drawn =
        WheelSvg::dashedRadialLongitudes(fileBytes(svgPath), 1200, birthCusps.at(0).toDouble(-1.0));

    if (typeId == 0) {
        // No outer cusps, and the same picture as the chart exported on its own.
        QVERIFY2(drawn.isEmpty(), qPrintable(QString::number(drawn.size())));
        const QString fromTab = out.filePath(QStringLiteral("tab.png"));
        const QString alone = out.filePath(QStringLiteral("alone.png"));
        QVERIFY2(window.exportCurrentWheel(fromTab, &error), qPrintable(error));
        QVERIFY2(exportWheel(tab->radix(), tab->settings(), alone, 1200, &error), qPrintable(error));
        QCOMPARE(QImage(fromTab), QImage(alone));
        return;
    }
    QCOMPARE(drawn.size(), 12);
    for (const QJsonValue &cusp : cusps)
        QVERIFY2(WheelSvg::hasLongitude(drawn, cusp.toDouble(), 0.05), qPrintable(QString::number(cusp.toDouble())));
}

void TestMainWindow::exportWheelFormats_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("png") << QStringLiteral("rad.png");
    QTest::newRow("svg") << QStringLiteral("rad.svg");
    QTest::newRow("pdf") << QStringLiteral("rad.pdf");
}

void TestMainWindow::exportWheelFormats()
{
    QFETCH(QString, fileName);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString path = out.filePath(fileName);
    MainWindow window(*m_ctx);
    QString error;
    QVERIFY(!window.exportCurrentWheel(path, &error)); // no chart tab yet
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));

    const RadixFix anna = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
    window.openChartTab(computed(chartOf(anna), window.getAuInit()));
    error.clear();
    QVERIFY2(window.exportCurrentWheel(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    if (fileName.endsWith(QLatin1String(".png"))) {
        QCOMPARE(QImage(path).size(), QSize(1200, 1200));
    } else if (fileName.endsWith(QLatin1String(".pdf"))) {
        QVERIFY(head.startsWith("%PDF"));
    } else {
        QVERIFY(head.startsWith("<?xml"));
    }
}
