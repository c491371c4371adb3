#pragma once

#include "AuInit.h"
#include "ChartTechniques.h"
#include "ChartWorkflow.h"
#include "Orte.h"
#include "Radix.h"

#include <QJsonObject>
#include <QMainWindow>

class QAction;
class QIcon;
class QMenu;
class QTabWidget;

namespace zenta {

class AppContext;
class CalendarView;
class ImportDialog;
class PrintManager;
class RadixWindow;
class WelcomePage;

// The program's only top-level window. It works on the settings record and
// the databases of the application context it is given, owns the working
// chart, shows every chart as a tab, carries the four menus and writes the
// settings back when it closes. Its chart commands run in a ChartWorkflow,
// whose questions it answers with its dialogs.
class MainWindow : public QMainWindow, private WorkflowQuestions
{
    Q_OBJECT

public:
    // The context outlives the window.
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() { return m_context; }
    AuInit &getAuInit() { return auInit; }
    Radix &getCurrentRadix() { return m_workflow.currentChart(); }
    QTabWidget *getTabWidget() const { return tabWidget; }

    // Writes the context's settings record and the colour tables (the
    // context read them before the window was built).
    void saveSettings();
    // Saves the person and place databases if they still hold changes, and
    // shows one German error box naming what could not be saved. Runs when
    // the window closes, while the event loop can still show the box;
    // nothing saves from a destructor after main() has returned.
    bool saveDatabases();

    // Open chart tabs, the recently opened charts and the wheel style, kept in
    // the companion file of the data directory (see ChartSession.h).
    void saveSession();
    void restoreSession();
    QStringList recentTitles() const;
    void openRecent(int index);
    // Writes the current chart tab's wheel into a PNG, SVG or PDF file; the
    // extension decides. False (with the reason in *error) without a chart tab.
    // header false leaves the header block above the wheel out.
    bool exportCurrentWheel(const QString &path, QString *error, bool header = true);
    // Opens a computed chart as a new tab; remember: keep it in the session
    // and in "Zuletzt geöffnet".
    RadixWindow *openChartTab(const Radix &chart, bool remember = true);
    // Opens a computed technique chart as a new tab, kept in the session.
    RadixWindow *openTechniqueTab(const ChartRequest &request, const ChartResult &result);
    // Title for a new tab: the chart's own, numbered when another tab has it.
    QString uniqueTabTitle(const QString &title, const QWidget *except = nullptr) const;

    // Opens the import dialog (window-modal, not blocking) on the person file
    // of the data directory, reading path into its preview when given; the
    // persons are read again once it stored any.
    ImportDialog *openImport(const QString &path = QString());

    // The built-in user guide shown by "Index", as one rich-text string.
    static QString helpText();

    // The program's icon in every size of the desktop icon theme, from the
    // resources built into the program.
    static QIcon applicationIcon();

public slots:
    void onFilePrint();
    void onFilePrinterSetup();
    void onEinstellungen();
    void onFileExit();
    void onPersonErfassen();
    void onOrtErfassen();
    void onHoroTyp();
    void onOrben();
    void onFarben();
    void onAspekte();
    void onMethods();
    void onAnalysisSettings();
    void onHelpIndex();
    void onHelpAbout();
    void onTabCloseRequested(int index);
    void onExportWheel();
    // "Transite" of the welcome page: a transit search for a stored person.
    void onTransite();
    // The astro-cartography map of the chart of the current tab.
    void onAstroMap();
    // The astrological calendar of the current tab's person, as a tab.
    void onCalendar();
    void onImportPersons();
    void onExportPersons();

private slots:
    void onRadixNeu(zenta::RadixWindow *window);
    void applySettingsToTabs();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A birth data file dropped on the window opens the import preview.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupActions();
    void updateWelcomePage();
    void setupMenus();

    // The workflow's questions, answered with the program's dialogs.
    bool chooseChartType(AuInit &settings, ChartTypeChoice &choice) override;
    std::optional<RadixFix> choosePerson(const QString &title) override;
    PersonEdit editPerson(AuInit &settings, Radix &chart) override;
    bool searchTransits(AuInit &settings, const Radix &birth, TransitSearchResult &result) override;
    bool chooseTransitSelection(const Radix &chart, QList<QList<bool>> &selection) override;
    void showError(const QString &text) override;
    void showWarning(const QString &text) override;

    // A tab with the transit search's result.
    void openTransitTab(const Radix &birth, const TransitSearchResult &search, const QList<QList<bool>> &selection);
    void rememberRecent(const Radix &chart);
    void updateRecentMenu();
    QString sessionPath() const;
    // The bundled places with their inhabitants, read once for the maps.
    const QList<Orte> &mapPlaces();
    // The relocated chart of a birth for a point of the map, in a new tab.
    void openRelocatedChart(const RadixFix &person, double longitude, double latitude, const QString &place,
                            const QString &land, double zone);
    // The transit chart of a calendar's moment for its person, in a new tab.
    void openCalendarMoment(const CalendarView *view, double jd);
    void printCalendar(const CalendarView *view);

    AppContext &m_context;
    // The context's settings record, under the name every command uses.
    AuInit &auInit;
    ChartWorkflow m_workflow;
    QTabWidget *tabWidget = nullptr;
    PrintManager *printManager = nullptr;
    WelcomePage *welcomePage = nullptr;
    QList<Orte> m_mapPlaces;
    bool m_mapPlacesLoaded = false;

    QAction *printAction = nullptr;
    QAction *printerSetupAction = nullptr;
    QAction *einstellungenAction = nullptr;
    QAction *exitAction = nullptr;
    QAction *personErfassenAction = nullptr;
    QAction *ortErfassenAction = nullptr;
    QAction *horoTypAction = nullptr;
    QAction *orbenAction = nullptr;
    QAction *farbenAction = nullptr;
    QAction *aspekteAction = nullptr;
    QAction *methodsAction = nullptr;
    QAction *analysisAction = nullptr;
    QAction *helpIndexAction = nullptr;
    QAction *helpAboutAction = nullptr;
    QAction *exportAction = nullptr;
    QAction *astroMapAction = nullptr;
    QAction *calendarAction = nullptr;
    QAction *importPersonsAction = nullptr;
    QAction *exportPersonsAction = nullptr;
    QMenu *recentMenu = nullptr;
    QList<QJsonObject> recentCharts; // most recent first, at most ChartSession::MaxRecent
    bool restoring = false;          // tabs are being restored: nothing to save yet
};

} // namespace zenta
