#pragma once

#include "AuInit.h"
#include "ChartTechniques.h"
#include "Radix.h"

#include <QJsonObject>
#include <QMainWindow>

class QAction;
class QIcon;
class QMenu;
class QTabWidget;

namespace zenta {

class AppContext;
class Horo_typDialog;
class PersonSearchDialog;
class PrintManager;
class RadixWindow;
class WillkommenSeite;

// The program's only top-level window. It works on the settings record and
// the databases of the application context it is given, owns the working
// chart, shows every chart as a tab, carries the four menus and writes the
// settings back when it closes.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The context outlives the window.
    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppContext &context() { return m_context; }
    AuInit &getAuInit() { return auInit; }
    Radix &getCurrentRadix() { return currentRadix; }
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
    bool exportCurrentWheel(const QString &path, QString *error);
    // Opens a computed chart as a new tab; remember: keep it in the session
    // and in "Zuletzt geöffnet".
    RadixWindow *openChartTab(const Radix &chart, bool remember = true);
    // Opens a computed technique chart as a new tab, kept in the session.
    RadixWindow *openTechniqueTab(const ChartRequest &request, const ChartResult &result);
    // Title for a new tab: the chart's own, numbered when another tab has it.
    QString uniqueTabTitle(const QString &title, const QWidget *except = nullptr) const;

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
    void onHelpIndex();
    void onHelpAbout();
    void onTabCloseRequested(int index);
    void onExportWheel();
    // "Transite" of the welcome page: a transit search for a stored person.
    void onTransite();

private slots:
    void onRadixNeu(zenta::RadixWindow *window);
    void applySettingsToTabs();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupActions();
    void updateWillkommen();
    void setupMenus();

    // Shared steps of the two chart commands.
    // Lets the user pick the second person of a synastry.
    bool selectSecondPerson(RadixFix &partner);
    // The person picked in a search, with the zone id of its place.
    RadixFix chosenPerson(const PersonSearchDialog &search) const;
    enum ChartOutcome { Computed, ChartFailed, PartnerFailed };
    // Computes chart through the chart service; a failure is shown in a
    // message box (failure with %1 for the code when the person's own chart
    // failed).
    int computeChart(const ChartRequest &request, Radix &chart, const QString &failure);
    // A request of the given chart type for chart's person and house system.
    ChartRequest chartRequest(const Radix &chart, int chartType) const;
    void runTransitRequest();
    void runTechniqueRequest(const Horo_typDialog &dialog);
    // Once per run: a box saying that a body was computed with the ephemeris
    // library's built-in theory because its file is missing.
    void warnEphemerisFallback();
    void rememberRecent(const Radix &chart);
    void updateRecentMenu();
    QString sessionPath() const;

    AppContext &m_context;
    // The context's settings record, under the name every command uses.
    AuInit &auInit;
    Radix currentRadix;
    bool m_fallbackWarned = false;
    // The last technique chosen in the chart type dialog, offered again next
    // time; not stored, as the settings file knows only the chart types.
    Technique lastTechnique = Technique::Radix;
    QTabWidget *tabWidget = nullptr;
    PrintManager *printManager = nullptr;
    WillkommenSeite *willkommen = nullptr;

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
    QAction *helpIndexAction = nullptr;
    QAction *helpAboutAction = nullptr;
    QAction *exportAction = nullptr;
    QMenu *recentMenu = nullptr;
    QList<QJsonObject> recentCharts; // most recent first, at most RECENT_MAX
    bool restoring = false;          // tabs are being restored: nothing to save yet
};

} // namespace zenta
