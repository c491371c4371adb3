#include "MainWindow.h"
#include "DateText.h"
#include "TechniqueNames.h"

#include "AnalysisSettingsDialog.h"
#include "AppContext.h"
#include "AppLogging.h"
#include "CalendarView.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartSession.h"
#include "ChartWidget.h"
#include "DialExport.h"
#include "DialView.h"
#include "FarbenDialog.h"
#include "Horo_typDialog.h"
#include "MethodSettingsDialog.h"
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
#include "TimeScale.h"
#include "TransSelDialog.h"
#include "TransitDialog.h"
#include "TransitResultWindow.h"
#include "VelmoraVersion.h"
#include "WelcomePage.h"
#include "WheelExport.h"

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

constexpr int EXPORT_SIZE_PX = 1200; // a PNG sharp enough for print at about 10 cm

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , auInit(context.settings())
    , m_workflow(context, *this)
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
    welcomePage = new WelcomePage(tabWidget);
    connect(welcomePage, &WelcomePage::newPersonRequested, this, &MainWindow::onPersonErfassen);
    connect(welcomePage, &WelcomePage::openChartRequested, this, &MainWindow::onHoroTyp);
    connect(welcomePage, &WelcomePage::transitsRequested, this, &MainWindow::onTransite);
    connect(&m_workflow, &ChartWorkflow::chartComputed, this, [this](const Radix &chart) { openChartTab(chart); });
    connect(&m_workflow, &ChartWorkflow::techniqueComputed, this, &MainWindow::openTechniqueTab);
    connect(&m_workflow, &ChartWorkflow::transitsFound, this, &MainWindow::openTransitTab);
    // The current index changes exactly when the first tab opens or the last
    // one closes.
    connect(tabWidget, &QTabWidget::currentChanged, this, &MainWindow::updateWelcomePage);
    tabWidget->installEventFilter(this);
    updateWelcomePage();

    setupActions();
    setupMenus();
    setAcceptDrops(true);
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

    methodsAction = new QAction(tr("&Tierkreis und Halbsummen..."), this);
    methodsAction->setObjectName(QStringLiteral("methodsAction"));
    connect(methodsAction, &QAction::triggered, this, &MainWindow::onMethods);

    analysisAction = new QAction(tr("A&nalyse..."), this);
    analysisAction->setObjectName(QStringLiteral("analysisAction"));
    connect(analysisAction, &QAction::triggered, this, &MainWindow::onAnalysisSettings);

    helpIndexAction = new QAction(tr("Inde&x"), this);
    helpIndexAction->setShortcut(QKeySequence::HelpContents);
    connect(helpIndexAction, &QAction::triggered, this, &MainWindow::onHelpIndex);

    helpAboutAction = new QAction(tr("Ü&ber Velmora"), this);
    connect(helpAboutAction, &QAction::triggered, this, &MainWindow::onHelpAbout);

    exportAction = new QAction(tr("Grafik e&xportieren..."), this);
    exportAction->setObjectName(QStringLiteral("exportAction"));
    connect(exportAction, &QAction::triggered, this, &MainWindow::onExportWheel);

    importPersonsAction = new QAction(tr("I&mportieren…"), this);
    importPersonsAction->setObjectName(QStringLiteral("importPersonsAction"));
    connect(importPersonsAction, &QAction::triggered, this, &MainWindow::onImportPersons);

    exportPersonsAction = new QAction(tr("Ex&portieren…"), this);
    exportPersonsAction->setObjectName(QStringLiteral("exportPersonsAction"));
    connect(exportPersonsAction, &QAction::triggered, this, &MainWindow::onExportPersons);

    astroMapAction = new QAction(tr("Astro-&Karte..."), this);
    astroMapAction->setObjectName(QStringLiteral("astroMapAction"));
    connect(astroMapAction, &QAction::triggered, this, &MainWindow::onAstroMap);

    calendarAction = new QAction(tr("Astrologischer Ka&lender..."), this);
    calendarAction->setObjectName(QStringLiteral("calendarAction"));
    connect(calendarAction, &QAction::triggered, this, &MainWindow::onCalendar);
}

void MainWindow::setupMenus()
{
    QMenu *dateiMenu = menuBar()->addMenu(tr("&Datei"));
    dateiMenu->addAction(printAction);
    dateiMenu->addAction(printerSetupAction);
    dateiMenu->addAction(exportAction);
    dateiMenu->addSeparator();
    dateiMenu->addAction(importPersonsAction);
    dateiMenu->addAction(exportPersonsAction);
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
    horoskopMenu->addAction(methodsAction);
    horoskopMenu->addAction(analysisAction);
    horoskopMenu->addSeparator();
    horoskopMenu->addAction(astroMapAction);
    horoskopMenu->addAction(calendarAction);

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
        welcomePage->setGeometry(tabWidget->rect());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updateWelcomePage()
{
    const bool empty = tabWidget->count() == 0;
    welcomePage->setGeometry(tabWidget->rect());
    welcomePage->setVisible(empty);
    if (empty)
        welcomePage->raise();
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
    ChartSession::State state;
    for (int i = 0; i < tabWidget->count(); ++i) {
        auto *window = qobject_cast<RadixWindow *>(tabWidget->widget(i));
        if (!window)
            continue;
        const ChartRequest technique = window->hasTechnique() ? window->techniqueRequest() : ChartRequest();
        const QJsonObject description =
            ChartSession::describeTab(window->radix(), window->hasTechnique() ? &technique : nullptr);
        if (description.isEmpty())
            continue;
        if (i == tabWidget->currentIndex())
            state.current = int(state.tabs.size());
        state.tabs << description;
    }
    state.recent = recentCharts;
    state.wheelStyle = auInit.radixStil;
    QString error;
    if (!ChartSession::save(sessionPath(), state, &error))
        qCWarning(lcApp) << "MainWindow - Sitzung nicht gespeichert:" << error;
}

void MainWindow::restoreSession()
{
    ChartSession::State state;
    QString error;
    if (!ChartSession::load(sessionPath(), state, &error)) {
        // The window starts without the former tabs; the file stays as it is
        // until the session is saved.
        qCWarning(lcApp) << "MainWindow - Sitzung nicht gelesen:" << error;
        return;
    }
    // Without a stored session this is the look of a new installation.
    auInit.radixStil = qint16(state.wheelStyle);
    if (!state.stored)
        return;
    recentCharts = state.recent;
    updateRecentMenu();

    // A chart that can no longer be computed (damaged entry, missing
    // ephemeris) is left out with a log line; the others still come back.
    restoring = true;
    int restored = 0;
    int currentTab = -1;
    for (int i = 0; i < state.tabs.size(); ++i) {
        const QJsonObject &description = state.tabs.at(i);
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
        if (i == state.current)
            currentTab = tabWidget->count() - 1;
        ++restored;
    }
    if (currentTab >= 0)
        tabWidget->setCurrentIndex(currentTab);
    restoring = false;
    qCInfo(lcApp) << "MainWindow - Tabs wiederhergestellt:" << restored << "von" << state.tabs.size();
}

void MainWindow::rememberRecent(const Radix &chart)
{
    ChartSession::remember(recentCharts, chart);
    updateRecentMenu();
}

QStringList MainWindow::recentTitles() const
{
    return ChartSession::recentTitles(recentCharts);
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
        showError(tr("Das Horoskop kann nicht geöffnet werden: %1").arg(error));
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

bool MainWindow::exportCurrentWheel(const QString &path, QString *error, bool header)
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        if (error)
            *error = tr("Kein Horoskop zum Exportieren vorhanden.");
        return false;
    }
    // The tab's own wheel: a technique tab's directed or progressed angles and
    // cusps, its partner aspects and its selection are drawn as on screen.
    WheelExportOptions options;
    options.header = header;
    if (window->hasTechnique())
        options.title = TechniqueNames::chartTitle(window->techniqueRequest(), window->techniqueResult());
    if (window->dialShown()) {
        // The dial as the tab shows it, pointer and all, in the light colours of a document.
        DialPicture dial = window->dialPanel()->view()->picture();
        dial.setPalette(WheelPalette::forStyle(window->settings(), false));
        return exportDial(dial, window->radix(), path, EXPORT_SIZE_PX, options, error);
    }
    return exportWheel(window->chartWidget()->wheel(), path, EXPORT_SIZE_PX, options, error);
}

void MainWindow::onExportWheel()
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        QMessageBox::information(
            this, tr("Grafik exportieren"),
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
        path += filter == svg   ? QStringLiteral(".svg")
                : filter == pdf ? QStringLiteral(".pdf")
                                : QStringLiteral(".png");
    QString error;
    if (!exportCurrentWheel(path, &error))
        QMessageBox::warning(this, tr("Fehler"), tr("Die Grafik wurde nicht gespeichert:\n%1").arg(error));
}

void MainWindow::onFilePrint()
{
    if (const auto *calendar = qobject_cast<CalendarView *>(tabWidget->currentWidget())) {
        printCalendar(calendar);
        return;
    }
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
    // Page 1 shows the tab's own wheel: its partner ring, a technique's moved
    // houses and the aspects between the rings.
    printManager->setWheel(radixWindow->chartWidget()->wheel());
    printManager->setOuterRingName(
        radixWindow->hasTechnique() ? TechniqueNames::name(radixWindow->techniqueRequest().technique) : QString());
    // A tab that shows the dial prints it too, as it stands.
    const DialPicture &dial = radixWindow->dialPanel()->view()->picture();
    printManager->setDialPage(radixWindow->dialShown(), dial.dialSize(), dial.pointer());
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

void MainWindow::onMethods()
{
    // Charts computed from now on take the new zodiac; an open tab keeps the
    // one it was computed in and names it in its title.
    MethodSettingsDialog dialog(auInit.options, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveSettings();
    m_context.announceSettingsChanged();
}

void MainWindow::onAnalysisSettings()
{
    // The analysis is read off the tab's computed chart: the open tabs show
    // it with the new settings at once.
    AnalysisSettingsDialog dialog(auInit.options, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    saveSettings();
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
    m_workflow.warnEphemerisFallback();
    return window;
}

bool MainWindow::chooseChartType(AuInit &settings, ChartTypeChoice &choice)
{
    Horo_typDialog dialog(settings, this);
    dialog.setOrteDB(m_context.places());
    dialog.setSelectedTechnique(choice.technique);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.technique = dialog.getSelectedTechnique();
    choice.target = dialog.getTarget();
    choice.year = dialog.getYear();
    choice.harmonic = dialog.getHarmonic();
    choice.otherPlace = dialog.isOtherPlace();
    if (choice.otherPlace) {
        choice.placeName = dialog.getPlaceName();
        choice.placeLand = dialog.getPlace().land;
        choice.placeLon = dialog.getPlaceLon();
        choice.placeLat = dialog.getPlaceLat();
        choice.placeZone = dialog.getPlaceZone();
    }
    return true;
}

std::optional<RadixFix> MainWindow::choosePerson(const QString &title)
{
    PersonSearchDialog search(this, m_context.persons());
    search.setWindowTitle(title);
    if (search.exec() != QDialog::Accepted || !search.hasSelection())
        return std::nullopt;
    return search.getSelectedPerson();
}

WorkflowQuestions::PersonEdit MainWindow::editPerson(AuInit &settings, Radix &chart)
{
    PersonDialog dialog(this, settings, chart, m_context.persons(), m_context.places());
    if (dialog.exec() != QDialog::Accepted)
        return PersonEdit::Cancelled;
    return dialog.isCalculated() ? PersonEdit::Computed : PersonEdit::Stored;
}

bool MainWindow::searchTransits(AuInit &settings, const Radix &birth, TransitSearchResult &result)
{
    TransitDialog transit(this, settings, birth, m_context.ephemeris());
    transit.setPlaceDatabase(m_context.places());
    if (transit.exec() != QDialog::Accepted || !transit.computed)
        return false;
    result.firstStep = transit.partner;
    result.steps = transit.transitCharts;
    result.hits = transit.transitHits;
    result.periods = transit.transitPeriods;
    result.events = transit.transitEvents;
    result.periodsComplete = transit.periodsComplete;
    result.periodFailure = transit.periodFailure;
    result.cancelled = transit.wasCancelled();
    result.from = transit.startDateText();
    result.to = transit.endDateText();
    result.selection = transit.transitSelection;
    return true;
}

bool MainWindow::chooseTransitSelection(const Radix &chart, QList<QList<bool>> &selection)
{
    TransSelDialog matrix(this);
    matrix.setSelection(selection);
    const int rows = int(selection.size());
    const int columns = rows > 0 ? int(selection.constFirst().size()) : 0;
    matrix.setLabels(TransSelDialog::rowLabelsFor(*chart.partner, rows),
                     TransSelDialog::columnLabelsFor(chart, columns));
    if (matrix.exec() != QDialog::Accepted)
        return false;
    selection = matrix.selection();
    return true;
}

void MainWindow::showError(const QString &text)
{
    QMessageBox::warning(this, tr("Fehler"), text);
}

void MainWindow::showWarning(const QString &text)
{
    QMessageBox::warning(this, tr("Warnung"), text);
}

void MainWindow::onPersonErfassen()
{
    m_workflow.enterPerson();
}

void MainWindow::onHoroTyp()
{
    m_workflow.openChart();
}

void MainWindow::onTransite()
{
    m_workflow.searchTransits();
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

void MainWindow::openTransitTab(const Radix &birth, const TransitSearchResult &search,
                                const QList<QList<bool>> &selection)
{
    auto *result = new TransitResultWindow(tabWidget, auInit, birth);
    // The birthplace's zone for the zone box: the one the side panel names,
    // so that "Geburtsort" means the same zone in both.
    if (const OrteDB *places = m_context.places())
        result->setBirthZoneId(birth.fix.zoneId.isEmpty() ? PersonDialog::zoneIdOf(birth.fix, *places)
                                                          : birth.fix.zoneId);
    result->setTransits(search.steps, search.hits, search.from, search.to, selection);
    result->setPeriods(search.periods, search.periodsComplete, search.periodFailure);
    result->setEvents(search.events);
    result->setSearchCancelled(search.cancelled);

    // Every chart the window asks for gets its own tab with copies made now:
    // later commands reuse the working chart, and the window outlives this call.
    const QList<Radix> charts = search.steps;
    connect(result, &TransitResultWindow::requestGraphic, this, [this, charts, birth, selection, result](int index) {
        if (index < 0 || index >= charts.size())
            return;
        Radix step = charts.at(index);
        // The step's moment on the clock the result window shows; the moment
        // itself (and so every position) stays.
        result->displayZone().applyTo(step.fix, step.jd);
        RadixWindow *window = openChartTab(ChartWorkflow::transitStepChart(birth, step, auInit));
        window->setTransitSelection(selection);
    });

    const int index = tabWidget->addTab(result, result->getTabTitle());
    tabWidget->setCurrentIndex(index);
}

void MainWindow::onRadixNeu(RadixWindow *window)
{
    Radix chart = window->radix();
    if (!m_workflow.editChart(window->settings(), chart))
        return;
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
    QMessageBox::about(this, tr("Über Velmora"),
                       tr("<h3>Velmora 2026</h3>"
                          "<p>Version %1</p>"
                          "<p>Horoskopberechnung für Radix, Synastrie und Transite.</p>"
                          "<p>Die Planetenpositionen berechnet die Swiss Ephemeris; "
                          "die Oberfläche verwendet Qt %2.</p>")
                           .arg(QStringLiteral(VELMORA_VERSION).toHtmlEscaped(), QString::fromLatin1(qVersion())));
}

} // namespace zenta
