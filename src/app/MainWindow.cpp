#include "MainWindow.h"

#include "AppContext.h"
#include "AppLogging.h"
#include "ChartCalc.h"
#include "ChartSession.h"
#include "FarbenDialog.h"
#include "Horo_typDialog.h"
#include "Names.h"
#include "OrbenDialog.h"
#include "OrtDialog.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PersonDialog.h"
#include "PersonSearchDialog.h"
#include "PrintManager.h"
#include "ProgrammEinstellungenDialog.h"
#include "RadixWindow.h"
#include "SettingsDialog.h"
#include "SwissEph.h"
#include "TransSelDialog.h"
#include "TransitDialog.h"
#include "TransitResultWindow.h"
#include "VelmoraVersion.h"
#include "WheelExport.h"
#include "WillkommenSeite.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zenta {

namespace {

constexpr int RECENT_MAX = 10;
constexpr int EXPORT_SIZE_PX = 1200; // a PNG sharp enough for print at about 10 cm

const char *const KEY_TABS = "Sitzung/Tabs";
const char *const KEY_CURRENT = "Sitzung/Aktiv";
const char *const KEY_RECENT = "Sitzung/Zuletzt";
const char *const KEY_STIL = "Anzeige/Radixstil";

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , auInit(context.settings())
{
    setWindowTitle(tr("Velmora 2026"));

    setWindowIcon(applicationIcon());

    setWindowState(Qt::WindowMaximized);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("chartTabs"));
    tabWidget->setTabsClosable(true);
    tabWidget->setMovable(true);
    connect(tabWidget, &QTabWidget::tabCloseRequested, this, &MainWindow::onTabCloseRequested);
    setCentralWidget(tabWidget);

    // The welcome page lies over the tab widget instead of replacing it, so
    // the tab widget stays the central widget whether charts are open or not.
    willkommen = new WillkommenSeite(tabWidget);
    connect(willkommen, &WillkommenSeite::personErfassen, this, &MainWindow::onPersonErfassen);
    connect(willkommen, &WillkommenSeite::horoskopOeffnen, this, &MainWindow::onHoroTyp);
    connect(willkommen, &WillkommenSeite::transite, this, &MainWindow::onTransite);
    // The current index changes exactly when the first tab opens or the last
    // one closes.
    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::updateWillkommen);
    tabWidget->installEventFilter(this);
    updateWillkommen();

    setupActions();
    setupMenus();
    // What open chart tabs do when the settings change: see applySettingsToTabs().
    connect(&m_context, &AppContext::settingsChanged, this, &MainWindow::applySettingsToTabs);

    // The context read the settings, places and persons before the window
    // was built. A person file that is there but cannot be read is said
    // here, instead of showing an empty person list (the file is not saved
    // over either).
    if (!m_context.personLoadError().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"),
                             tr("Die Personen konnten nicht geladen werden:\n%1").arg(m_context.personLoadError()));
    }

    restoreSession();
}

QIcon MainWindow::applicationIcon()
{
    // The PNG sizes of the desktop icon theme, built into the program: an
    // installed program finds no "resources" directory beside itself.
    static const int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};
    QIcon icon;
    for (int size : SIZES)
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/de.velmora.Velmora.png").arg(size), QSize(size, size));
    return icon;
}

MainWindow::~MainWindow()
{
    saveSettings();
    saveSession();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveDatabases();
    QMainWindow::closeEvent(event);
}

bool MainWindow::saveDatabases()
{
    QStringList failures;
    PersonDB *persons = m_context.persons();
    if (persons->isLoaded() && persons->isModified() && !persons->save())
        failures.append(persons->getLastError());
    OrteDB *places = m_context.places();
    if (places->isLoaded() && places->isModified() && !places->save())
        failures.append(places->getLastError());
    if (failures.isEmpty())
        return true;
    qCWarning(lcApp) << "MainWindow - nicht gespeichert:" << failures;
    QMessageBox::warning(this, tr("Fehler"),
                         tr("Änderungen konnten nicht gespeichert werden; die bisherigen Dateien bleiben "
                            "unverändert:\n%1")
                             .arg(failures.join(QLatin1Char('\n'))));
    return false;
}

void MainWindow::setupActions()
{
    printAction = new QAction(tr("&Drucken..."), this);
    printAction->setShortcut(QKeySequence::Print);
    connect(printAction, &QAction::triggered, this, &MainWindow::onFilePrint);

    // "&Einstellungen" below has the E of this menu.
    printerSetupAction = new QAction(tr("Drucker e&inrichten..."), this);
    connect(printerSetupAction, &QAction::triggered, this, &MainWindow::onFilePrinterSetup);

    einstellungenAction = new QAction(tr("&Einstellungen..."), this);
    connect(einstellungenAction, &QAction::triggered, this, &MainWindow::onEinstellungen);

    exitAction = new QAction(tr("&Beenden"), this);
    exitAction->setShortcut(QKeySequence::Quit);
    connect(exitAction, &QAction::triggered, this, &MainWindow::onFileExit);

    personErfassenAction = new QAction(tr("&Person erfassen"), this);
    connect(personErfassenAction, &QAction::triggered, this, &MainWindow::onPersonErfassen);

    ortErfassenAction = new QAction(tr("&Ort erfassen"), this);
    connect(ortErfassenAction, &QAction::triggered, this, &MainWindow::onOrtErfassen);

    horoTypAction = new QAction(tr("&Horoskoptyp"), this);
    connect(horoTypAction, &QAction::triggered, this, &MainWindow::onHoroTyp);

    orbenAction = new QAction(tr("&Orben"), this);
    connect(orbenAction, &QAction::triggered, this, &MainWindow::onOrben);

    farbenAction = new QAction(tr("&Farben"), this);
    connect(farbenAction, &QAction::triggered, this, &MainWindow::onFarben);

    aspekteAction = new QAction(tr("&Aspekte..."), this);
    connect(aspekteAction, &QAction::triggered, this, &MainWindow::onAspekte);

    helpIndexAction = new QAction(tr("Inde&x"), this);
    helpIndexAction->setShortcut(QKeySequence::HelpContents);
    connect(helpIndexAction, &QAction::triggered, this, &MainWindow::onHelpIndex);

    helpAboutAction = new QAction(tr("Ü&ber Velmora"), this);
    connect(helpAboutAction, &QAction::triggered, this, &MainWindow::onHelpAbout);

    exportAction = new QAction(tr("Grafik e&xportieren..."), this);
    exportAction->setObjectName(QStringLiteral("exportAction"));
    connect(exportAction, &QAction::triggered, this, &MainWindow::onExportWheel);
}

void MainWindow::setupMenus()
{
    QMenu *dateiMenu = menuBar()->addMenu(tr("&Datei"));
    dateiMenu->addAction(printAction);
    dateiMenu->addAction(printerSetupAction);
    dateiMenu->addAction(exportAction);
    dateiMenu->addSeparator();
    recentMenu = dateiMenu->addMenu(tr("&Zuletzt geöffnet"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    updateRecentMenu();
    dateiMenu->addSeparator();
    dateiMenu->addAction(einstellungenAction);
    dateiMenu->addSeparator();
    dateiMenu->addAction(exitAction);

    QMenu *erfassenMenu = menuBar()->addMenu(tr("&Erfassen"));
    erfassenMenu->addAction(personErfassenAction);
    erfassenMenu->addAction(ortErfassenAction);

    // "Hilfe" keeps the H every program gives it; Alt+O opens this one.
    QMenu *horoskopMenu = menuBar()->addMenu(tr("H&oroskop"));
    horoskopMenu->addAction(horoTypAction);
    horoskopMenu->addAction(orbenAction);
    horoskopMenu->addAction(farbenAction);
    horoskopMenu->addAction(aspekteAction);

    QMenu *hilfeMenu = menuBar()->addMenu(tr("&Hilfe"));
    hilfeMenu->addAction(helpIndexAction);
    hilfeMenu->addSeparator();
    hilfeMenu->addAction(helpAboutAction);
}

void MainWindow::saveSettings()
{
    // The context logs what could not be written; the window closes anyway.
    m_context.saveSettings();
}

// What an open chart tab does when the settings change: it takes over at once
// what only decides the look (aspect and division switches, colours) and
// redraws. Its orbs, house system and chart type stay as the tab was computed:
// a tab is a computed chart the user may already have read or printed, and a
// chart changing under it without a new computation would contradict that
// printout. New orbs and house systems apply to the charts opened afterwards.
void MainWindow::applySettingsToTabs()
{
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (auto *window = qobject_cast<RadixWindow *>(tabWidget->widget(i)))
            window->applyDisplaySettings(auInit);
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabWidget && event->type() == QEvent::Resize)
        willkommen->setGeometry(tabWidget->rect());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updateWillkommen()
{
    const bool empty = tabWidget->count() == 0;
    willkommen->setGeometry(tabWidget->rect());
    willkommen->setVisible(empty);
    if (empty)
        willkommen->raise();
}

void MainWindow::onTabCloseRequested(int index)
{
    QWidget *page = tabWidget->widget(index);
    tabWidget->removeTab(index);
    delete page;
    saveSession();
}

QString MainWindow::sessionPath() const
{
    return QDir(m_context.dataDir()).filePath(ChartSession::fileName());
}

void MainWindow::saveSession()
{
    if (restoring)
        return;
    QStringList tabs;
    int current = -1;
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *window = qobject_cast<RadixWindow *>(tabWidget->widget(i));
        if (!window)
            continue;
        QJsonObject description;
        if (window->hasTechnique())
            description = ChartSession::describeTechnique(window->techniqueRequest());
        else if (ChartSession::canDescribe(window->radix()))
            description = ChartSession::describe(window->radix());
        else
            continue;
        if (i == tabWidget->currentIndex())
            current = int(tabs.size());
        tabs << ChartSession::toText(description);
    }
    QStringList recent;
    for (const QJsonObject &entry : std::as_const(recentCharts))
        recent << ChartSession::toText(entry);

    QVariantMap ini;
    ini.insert(QLatin1String(KEY_TABS), tabs);
    ini.insert(QLatin1String(KEY_CURRENT), current);
    ini.insert(QLatin1String(KEY_RECENT), recent);
    ini.insert(QLatin1String(KEY_STIL), int(auInit.radixStil));
    QString error;
    if (!ChartSession::writeFile(sessionPath(), ini, &error))
        qCWarning(lcApp) << "MainWindow - Sitzung nicht gespeichert:" << error;
}

void MainWindow::restoreSession()
{
    QVariantMap ini;
    QString error;
    if (!ChartSession::readFile(sessionPath(), ini, &error)) {
        // The window starts without the former tabs; the file stays as it is
        // until the session is saved.
        qCWarning(lcApp) << "MainWindow - Sitzung nicht gelesen:" << error;
        return;
    }
    if (ini.isEmpty())
        return;
    const int stil = ini.value(QLatin1String(KEY_STIL), int(RADIX_STIL_KLASSISCH)).toInt();
    auInit.radixStil = stil == RADIX_STIL_KONTRAST ? RADIX_STIL_KONTRAST : RADIX_STIL_KLASSISCH;

    recentCharts.clear();
    const QStringList recent = ini.value(QLatin1String(KEY_RECENT)).toStringList();
    for (const QString &text : recent) {
        const QJsonObject entry = ChartSession::fromText(text);
        if (!entry.isEmpty() && recentCharts.size() < RECENT_MAX)
            recentCharts << entry;
    }
    updateRecentMenu();

    // A chart that can no longer be computed (damaged entry, missing
    // ephemeris) is left out with a log line; the others still come back.
    restoring = true;
    const QStringList tabs = ini.value(QLatin1String(KEY_TABS)).toStringList();
    const int current = ini.value(QLatin1String(KEY_CURRENT), -1).toInt();
    int restored = 0;
    int currentTab = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        const QJsonObject description = ChartSession::fromText(tabs.at(i));
        QString error;
        if (ChartSession::isTechnique(description)) {
            ChartRequest request;
            ChartResult result;
            if (!ChartSession::rebuildTechnique(description, auInit, request, result, &error)) {
                qCWarning(lcApp) << "MainWindow - Tab nicht wiederhergestellt:" << error;
                continue;
            }
            openTechniqueTab(request, result);
        } else {
            Radix chart;
            if (!ChartSession::rebuild(description, auInit, chart, &error)) {
                qCWarning(lcApp) << "MainWindow - Tab nicht wiederhergestellt:" << error;
                continue;
            }
            openChartTab(chart);
        }
        if (i == current)
            currentTab = tabWidget->count() - 1;
        ++restored;
    }
    if (currentTab >= 0)
        tabWidget->setCurrentIndex(currentTab);
    restoring = false;
    qCInfo(lcApp) << "MainWindow - Tabs wiederhergestellt:" << restored << "von" << tabs.size();
}

void MainWindow::rememberRecent(const Radix &chart)
{
    if (!ChartSession::canDescribe(chart))
        return;
    const QJsonObject entry = ChartSession::describe(chart);
    recentCharts.removeAll(entry);
    recentCharts.prepend(entry);
    while (recentCharts.size() > RECENT_MAX)
        recentCharts.removeLast();
    updateRecentMenu();
}

QStringList MainWindow::recentTitles() const
{
    QStringList titles;
    for (const QJsonObject &entry : recentCharts) {
        const QJsonObject person = entry.value(QStringLiteral("person")).toObject();
        QString name = person.value(QStringLiteral("vorname")).toString();
        const QString surname = person.value(QStringLiteral("name")).toString();
        if (!surname.isEmpty())
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + surname;
        if (name.isEmpty())
            name = Names::chartType(HoroRadix);
        const QJsonObject partner = entry.value(QStringLiteral("partner")).toObject();
        switch (entry.value(QStringLiteral("horoTyp")).toInt()) {
        case HoroSynastrie: {
            QString second = partner.value(QStringLiteral("vorname")).toString();
            const QString secondName = partner.value(QStringLiteral("name")).toString();
            if (!secondName.isEmpty())
                second += (second.isEmpty() ? QString() : QStringLiteral(" ")) + secondName;
            titles << tr("%1: %2 / %3").arg(Names::chartType(HoroSynastrie), name, second);
            break;
        }
        case HoroTransit:
            titles << tr("%1: %2 (%3.%4.%5)")
                          .arg(Names::chartType(HoroTransit), name)
                          .arg(partner.value(QStringLiteral("tag")).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(partner.value(QStringLiteral("monat")).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(partner.value(QStringLiteral("jahr")).toInt(), 4, 10, QLatin1Char('0'));
            break;
        default: titles << name; break;
        }
    }
    return titles;
}

void MainWindow::updateRecentMenu()
{
    if (!recentMenu)
        return;
    recentMenu->clear();
    const QStringList titles = recentTitles();
    for (int i = 0; i < titles.size(); ++i) {
        // "&1" .. "&9", "1&0": a number to pick each entry from the keyboard.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString title = titles.at(i);
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = recentMenu->addAction(QStringLiteral("%1 %2").arg(number, title));
        connect(action, &QAction::triggered, this, [this, i] { openRecent(i); });
    }
    recentMenu->setEnabled(!titles.isEmpty());
}

void MainWindow::openRecent(int index)
{
    if (index < 0 || index >= recentCharts.size())
        return;
    Radix chart;
    QString error;
    if (!ChartSession::rebuild(recentCharts.at(index), auInit, chart, &error)) {
        QMessageBox::warning(this, tr("Fehler"), tr("Das Horoskop kann nicht geöffnet werden: %1").arg(error));
        return;
    }
    openChartTab(chart);
}

QString MainWindow::uniqueTabTitle(const QString &title, const QWidget *except) const
{
    auto taken = [&](const QString &candidate) {
        for (int i = 0; i < tabWidget->count(); ++i) {
            if (tabWidget->widget(i) != except && tabWidget->tabText(i) == candidate)
                return true;
        }
        return false;
    };
    QString candidate = title;
    for (int n = 2; taken(candidate); ++n)
        candidate = QStringLiteral("%1 [%2]").arg(title).arg(n);
    return candidate;
}

bool MainWindow::exportCurrentWheel(const QString &path, QString *error)
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        if (error)
            *error = tr("Kein Horoskop zum Exportieren vorhanden.");
        return false;
    }
    return exportWheel(window->radix(), window->settings(), path, EXPORT_SIZE_PX, error);
}

void MainWindow::onExportWheel()
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        QMessageBox::information(this, tr("Grafik exportieren"),
                                 tr("Kein Horoskop zum Exportieren vorhanden.\nBitte erstellen Sie zuerst ein Horoskop."));
        return;
    }
    const QString png = tr("PNG-Bild (*.png)");
    const QString svg = tr("SVG-Grafik (*.svg)");
    const QString pdf = tr("PDF-Dokument (*.pdf)");
    QString filter = png;
    // The default name says whose chart it is, when and where.
    QString path = QFileDialog::getSaveFileName(this, tr("Grafik exportieren"),
                                                wheelExportBaseName(window->radix()) + QStringLiteral(".png"),
                                                QStringList{png, svg, pdf}.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    // A name typed without extension takes the one of the chosen file type.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == svg ? QStringLiteral(".svg") : filter == pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
    QString error;
    if (!exportCurrentWheel(path, &error))
        QMessageBox::warning(this, tr("Fehler"), tr("Die Grafik wurde nicht gespeichert:\n%1").arg(error));
}

void MainWindow::onFilePrint()
{
    auto *radixWindow = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!radixWindow) {
        QMessageBox::information(this, tr("Drucken"),
                                 tr("Kein Horoskop zum Drucken vorhanden.\nBitte erstellen Sie zuerst ein Horoskop."));
        return;
    }
    if (!printManager)
        printManager = new PrintManager(this);
    printManager->setChartTitle(radixWindow->printTitle());
    printManager->setPlaceNote(radixWindow->placeNote());
    printManager->printRadix(radixWindow->printChart(), auInit, this);
}

void MainWindow::onFilePrinterSetup()
{
    if (!printManager)
        printManager = new PrintManager(this);
    printManager->showPrinterSetup(this);
}

void MainWindow::onEinstellungen()
{
    ProgrammEinstellungenDialog dialog(m_context.dataDir(), m_context.epheDir(), this);
    dialog.exec();
}

void MainWindow::onFileExit()
{
    close();
}

void MainWindow::onOrtErfassen()
{
    OrtDialog dialog(this, m_context.places());
    dialog.exec();
}

void MainWindow::onOrben()
{
    OrbenDialog dialog(auInit, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveSettings();
    m_context.announceSettingsChanged();
}

void MainWindow::onFarben()
{
    FarbenDialog dialog(auInit, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_context.announceSettingsChanged();
    saveSession(); // the wheel style lives in the companion file
}

void MainWindow::onAspekte()
{
    SettingsDialog dialog(auInit, this);
    if (dialog.exec() == QDialog::Accepted)
        m_context.announceSettingsChanged();
}

RadixWindow *MainWindow::openChartTab(const Radix &chart, bool remember)
{
    auto *window = new RadixWindow(tabWidget, auInit, chart);
    connect(window, &RadixWindow::neuRequested, this, &MainWindow::onRadixNeu);
    connect(window, &RadixWindow::tabTitleChanged, this, [this](RadixWindow *changed) {
        const int at = tabWidget->indexOf(changed);
        if (at >= 0)
            tabWidget->setTabText(at, uniqueTabTitle(changed->getTabTitle(), changed));
    });
    const int index = tabWidget->addTab(window, uniqueTabTitle(window->getTabTitle()));
    tabWidget->setCurrentIndex(index);
    if (remember) {
        rememberRecent(chart);
        saveSession();
    }
    warnEphemerisFallback();
    return window;
}

void MainWindow::warnEphemerisFallback()
{
    const QString warning = SwissEph::fallbackWarning();
    if (m_fallbackWarned || warning.isEmpty())
        return;
    m_fallbackWarned = true;
    QMessageBox::warning(this, tr("Warnung"),
                         tr("%1.\n\nDie Positionen sind weniger genau; bitte die fehlenden Swiss-Ephemeris-Dateien "
                            "installieren.")
                             .arg(warning));
}

bool MainWindow::selectSecondPerson(RadixFix &partner)
{
    PersonSearchDialog search(this, m_context.persons());
    search.setWindowTitle(tr("Person 2 auswählen"));
    if (search.exec() != QDialog::Accepted || !search.hasSelection())
        return false;
    partner = chosenPerson(search);
    return true;
}

RadixFix MainWindow::chosenPerson(const PersonSearchDialog &search) const
{
    // The person file keeps no zone id; the place list knows it, so that the
    // chart can name where the offsets came from.
    RadixFix person = search.getSelectedPerson();
    person.zoneId = PersonDialog::zoneIdOf(person, *m_context.places());
    return person;
}

int MainWindow::computeChart(const ChartRequest &request, Radix &chart, const QString &failure)
{
    ChartTechniques service;
    const int code = service.computeChart(request, auInit, chart);
    if (code == ChartCalc::Ok)
        return Computed;
    const QString text = service.failedOnPartner() ? tr("Fehler bei der Berechnung der zweiten Person: %1") : failure;
    QMessageBox::warning(this, tr("Fehler"), text.arg(service.getLastError()));
    return service.failedOnPartner() ? PartnerFailed : ChartFailed;
}

ChartRequest MainWindow::chartRequest(const Radix &chart, int chartType) const
{
    ChartRequest request;
    request.chartType = chartType;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    return request;
}

void MainWindow::onPersonErfassen()
{
    // A partner left from an earlier chart has no part in the new person's chart.
    currentRadix.partner.reset();
    PersonDialog dialog(this, auInit, currentRadix, m_context.persons(), m_context.places());
    if (dialog.exec() != QDialog::Accepted || !dialog.isCalculated())
        return;

    if (currentRadix.horoTyp == HoroSynastrie) {
        ChartRequest request = chartRequest(currentRadix, HoroSynastrie);
        if (!selectSecondPerson(request.partner))
            return;
        request.hasPartner = true;
        if (computeChart(request, currentRadix, tr("Fehler bei der Berechnung: %1")) != Computed) {
            currentRadix.partner.reset();
            return;
        }
    }
    // Radix, and Transit as well: entering a person builds the plain birth
    // chart the person dialog computed; only "Horoskoptyp" starts a transit
    // search.
    openChartTab(currentRadix);
}

void MainWindow::onHoroTyp()
{
    Horo_typDialog typDialog(auInit, this);
    typDialog.setOrteDB(m_context.places());
    typDialog.setSelectedTechnique(lastTechnique);
    if (typDialog.exec() != QDialog::Accepted)
        return;
    lastTechnique = typDialog.getSelectedTechnique();
    if (lastTechnique != Technique::Radix) {
        runTechniqueRequest(typDialog);
        m_context.announceSettingsChanged();
        return;
    }

    const int horoTyp = auInit.horoTyp;
    PersonSearchDialog search(this, m_context.persons());
    search.setWindowTitle(horoTyp == HoroSynastrie ? tr("Person 1 auswählen") : tr("Person auswählen"));
    if (search.exec() != QDialog::Accepted || !search.hasSelection())
        return;

    currentRadix.clear();
    currentRadix.fix = chosenPerson(search);
    currentRadix.partner.reset();
    currentRadix.hausSystem = quint8(auInit.hausSystem);
    currentRadix.horoTyp = quint8(auInit.horoTyp);

    ChartRequest request = chartRequest(currentRadix, horoTyp);
    if (horoTyp == HoroSynastrie) {
        if (!selectSecondPerson(request.partner))
            return;
        request.hasPartner = true;
    } else if (horoTyp == HoroTransit) {
        runTransitRequest();
        return;
    }

    const int outcome = computeChart(request, currentRadix, tr("Fehler bei der Berechnung: %1"));
    if (outcome == PartnerFailed) {
        currentRadix.partner.reset();
        return;
    }
    if (outcome == Computed)
        openChartTab(currentRadix);
    m_context.announceSettingsChanged();
}

void MainWindow::runTechniqueRequest(const Horo_typDialog &dialog)
{
    ChartRequest request;
    request.technique = dialog.getSelectedTechnique();
    request.hausSystem = auInit.hausSystem;
    const bool twoPersons = ChartTechniques::needsPartner(request.technique);
    {
        PersonSearchDialog search(this, m_context.persons());
        search.setWindowTitle(twoPersons ? tr("Person 1 auswählen") : tr("Person auswählen"));
        if (search.exec() != QDialog::Accepted || !search.hasSelection())
            return;
        request.person = chosenPerson(search);
    }
    if (twoPersons) {
        PersonSearchDialog search(this, m_context.persons());
        search.setWindowTitle(tr("Person 2 auswählen"));
        if (search.exec() != QDialog::Accepted || !search.hasSelection())
            return;
        request.partner = chosenPerson(search);
        request.hasPartner = true;
    }
    // The target is read in the standard time of the birth place.
    const QDateTime target = dialog.getTarget();
    request.targetJd = ChartTechniques::julianDay(target.date().year(), target.date().month(), target.date().day(),
                                                  target.time().hour() + target.time().minute() / 60.0 -
                                                      request.person.zeitzone);
    request.year = dialog.getYear();
    if (dialog.isOtherPlace()) {
        request.returnAtOtherPlace = true;
        request.returnPlace = dialog.getPlaceName();
        request.returnLand = dialog.getPlace().land;
        request.returnLon = dialog.getPlaceLon();
        request.returnLat = dialog.getPlaceLat();
        request.returnZone = dialog.getPlaceZone();
    }
    ChartTechniques techniques;
    ChartResult result;
    const int code = techniques.compute(request, auInit, result);
    if (code != ChartTechniques::Ok) {
        QMessageBox::warning(this, tr("Fehler"), tr("Fehler bei der Berechnung: %1").arg(techniques.getLastError()));
        return;
    }
    openTechniqueTab(request, result);
}

RadixWindow *MainWindow::openTechniqueTab(const ChartRequest &request, const ChartResult &result)
{
    // A technique's chart comes back from its request in the session; the
    // recently opened list names persons' charts only.
    RadixWindow *window = openChartTab(result.displayChart(), false);
    window->setTechnique(request, result);
    tabWidget->setTabText(tabWidget->indexOf(window), uniqueTabTitle(window->getTabTitle(), window));
    saveSession();
    return window;
}

void MainWindow::onTransite()
{
    // The chart type in the settings stays as it is: this is a one-off
    // transit search, not a change of the working chart type.
    PersonSearchDialog search(this, m_context.persons());
    search.setWindowTitle(tr("Person auswählen"));
    if (search.exec() != QDialog::Accepted || !search.hasSelection())
        return;
    currentRadix.clear();
    currentRadix.fix = chosenPerson(search);
    currentRadix.partner.reset();
    currentRadix.hausSystem = quint8(auInit.hausSystem);
    currentRadix.horoTyp = HoroTransit;
    runTransitRequest();
}

void MainWindow::runTransitRequest()
{
    // The birth chart the search runs against: a plain birth chart.
    if (computeChart(chartRequest(currentRadix, HoroRadix), currentRadix,
                     tr("Fehler bei der Berechnung des Basis-Radix: %1")) != Computed)
        return;

    TransitDialog transit(this, auInit, currentRadix, m_context.ephemeris());
    transit.setOrteDB(m_context.places());
    if (transit.exec() != QDialog::Accepted || !transit.berechnet)
        return;

    // The same birth chart against the transit moment: only the aspect steps
    // of chart type Transit are still to do.
    currentRadix.partner = QSharedPointer<Radix>::create(transit.partner);
    currentRadix.horoTyp = HoroTransit;
    ChartTechniques::completeChart(currentRadix, auInit);

    TransSelDialog matrix(this);
    matrix.setSelection(transit.transSel);
    const int rows = int(transit.transSel.size());
    const int columns = rows > 0 ? int(transit.transSel.constFirst().size()) : 0;
    matrix.setLabels(TransSelDialog::rowLabelsFor(*currentRadix.partner, rows),
                     TransSelDialog::columnLabelsFor(currentRadix, columns));
    if (matrix.exec() != QDialog::Accepted)
        return;
    const QList<QList<bool>> selection = matrix.selection();

    auto *result = new TransitResultWindow(tabWidget, auInit, currentRadix);
    // The birthplace's zone for the zone box: the one the side panel names,
    // so that "Geburtsort" means the same zone in both.
    if (const OrteDB *places = m_context.places())
        result->setBirthZoneId(currentRadix.fix.zoneId.isEmpty() ? PersonDialog::zoneIdOf(currentRadix.fix, *places)
                                                                 : currentRadix.fix.zoneId);
    result->setTransits(transit.transitRadixList, transit.transitAspekte, transit.getVonDatum(),
                        transit.getBisDatum(), selection);
    result->setPeriods(transit.transitPerioden, transit.periodenVollstaendig, transit.periodFailure);
    result->setSearchCancelled(transit.wasCancelled());

    // Every chart the window asks for gets its own tab with copies made now:
    // later commands reuse currentRadix, and the window outlives this call.
    const QList<Radix> charts = transit.transitRadixList;
    const Radix birth = currentRadix;
    connect(result, &TransitResultWindow::requestGraphic, this, [this, charts, birth, selection, result](int index) {
        if (index < 0 || index >= charts.size())
            return;
        Radix chart = birth;
        chart.partner = QSharedPointer<Radix>::create(charts.at(index));
        // The step's moment on the clock the result window shows; the moment
        // itself (and so every position) stays.
        result->displayZone().applyTo(chart.partner->fix, chart.partner->jd);
        chart.horoTyp = HoroTransit;
        // Separations and partner aspects belong to this step's chart.
        ChartTechniques::completeChart(chart, auInit);
        RadixWindow *window = openChartTab(chart);
        window->setTransitSelection(selection);
    });

    const int index = tabWidget->addTab(result, result->getTabTitle());
    tabWidget->setCurrentIndex(index);
    m_context.announceSettingsChanged();
    warnEphemerisFallback();
}

void MainWindow::onRadixNeu(RadixWindow *window)
{
    // The dialog edits a copy: the tab's person, its chart, its printout and
    // its stored session change together, once the new chart is computed.
    Radix edited = window->radix();
    AuInit dialogSettings = window->settings();
    PersonDialog dialog(this, dialogSettings, edited, m_context.persons(), m_context.places());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // "OK" stores the person as well as "Berechnen" does; the tab shows the
    // person either way, computed as the tab's kind of chart against its partner.
    Radix chart = window->radix();
    chart.fix = edited.fix;
    ChartTechniques service;
    const int code = service.computeChart(ChartTechniques::requestOf(chart), window->settings(), chart);
    if (code != ChartCalc::Ok) {
        QMessageBox::warning(this, tr("Fehler"), tr("Fehler bei der Berechnung: %1").arg(service.getLastError()));
        return;
    }
    window->setRadix(chart);
    window->personComputed();
    // The tab shows another person now; its title follows.
    const int index = tabWidget->indexOf(window);
    if (index >= 0)
        tabWidget->setTabText(index, uniqueTabTitle(window->getTabTitle(), window));
    rememberRecent(window->radix());
    saveSession();
}

void MainWindow::onHelpIndex()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Hilfe – Index"));
    dialog.setModal(true);

    auto *layout = new QVBoxLayout(&dialog);
    auto *browser = new QTextBrowser(&dialog);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setReadOnly(true);
    browser->setMinimumSize(640, 480);
    browser->setHtml(helpText());
    layout->addWidget(browser);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);

    dialog.exec();
}

void MainWindow::onHelpAbout()
{
    QMessageBox::about(
        this, tr("Über Velmora"),
        tr("<h3>Velmora 2026</h3>"
           "<p>Version %1</p>"
           "<p>Horoskopberechnung für Radix, Synastrie und Transite.</p>"
           "<p>Die Planetenpositionen berechnet die Swiss Ephemeris; "
           "die Oberfläche verwendet Qt %2.</p>")
            .arg(QStringLiteral(VELMORA_VERSION).toHtmlEscaped(), QString::fromLatin1(qVersion())));
}

} // namespace zenta
