#pragma once

#include "AuInit.h"
#include "Calculations.h"
#include "ChartAnalysis.h"
#include "ChartTechniques.h"
#include "ChartWheel.h"
#include "Radix.h"

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;

namespace zenta {

class AspectGrid;
class ChartWidget;
class DialPanel;
class DispositorDiagram;

// The content of one chart tab: the wheel, a list switchable between the
// chart's data, positions and aspects, and spin boxes that step the moment
// of the chart that moves: the birth, or in a transit chart the transit
// moment. Wheel clicks select list rows and row clicks highlight the wheel.
class RadixWindow : public QWidget
{
    Q_OBJECT

public:
    enum ListMode {
        DatenList = 0,
        PositionenList = 1,
        AspekteList = 2,
        AspektgitterList = 3,
        FigurenList = 10,
        DeklinationenList = 11,
        WuerdenList = 12,
        FixsterneList = 13
    };

    RadixWindow(QWidget *parent, const AuInit &settings, const Radix &chart);

    void setRadix(const Radix &chart);
    void setTransitSelection(const ChartWheel::Selection &selection);
    // Makes this a tab of a chart technique (progression, return, composite,
    // ...): the title names the technique, and the time spin boxes move the
    // request's target moment (progression, solar arc, lunar return) or its
    // year (solar return); composite and Davison charts have nothing to move.
    // The chart shown becomes the result's display chart.
    void setTechnique(const ChartRequest &request, const ChartResult &result);
    bool hasTechnique() const { return m_hasTechnique; }
    const ChartRequest &techniqueRequest() const { return m_request; }
    const ChartResult &techniqueResult() const { return m_result; }
    // What a printout of this tab shows: the technique's own chart under its
    // title, or the chart itself with an empty title.
    Radix printChart() const { return m_hasTechnique ? m_result.chart : m_chart; }
    QString printTitle() const { return m_hasTechnique ? getTabTitle() : QString(); }
    // Where the tab's moving chart was computed, for the list and the
    // printout: "Ort der Wiederkehr: ..." for a return, "Transit berechnet
    // für: ..." for a transit; empty for the other charts.
    QString placeNote() const;
    // Takes over what decides the look from changed settings: the aspect and
    // division switches, the colours and the wheel style, and the settings of
    // the analysis lists. Orbs and the house system stay as the tab was
    // created with them, so the chart itself does not change.
    void applyDisplaySettings(const AuInit &settings);
    QString getTabTitle() const;
    void updateDisplay();
    void recalculateChart();
    void updateTimeSpinBoxes();
    void fillDatenList();
    void fillPositionenList();
    void fillAspekteList();
    // The lists of the chart analysis (RadixWindowAnalysis.cpp).
    void fillFigurenList();
    void fillDeklinationenList();
    void fillWuerdenList();
    void fillFixsterneList();
    // The analysis of the chart shown, with the aspects the tab shows.
    const ChartAnalysis &analysis();

    // The chart shown (the main window prints it); the person dialog edits it
    // and the tab's settings in place while "Neu" is handled.
    const Radix &radix() const { return m_chart; }
    Radix &radix() { return m_chart; }
    AuInit &settings() { return m_settings; }

    int listMode() const { return m_listMode; }
    bool showPartner() const { return m_showPartner; }
    bool showPartnerAspects() const { return m_showPartnerAspects; }
    ChartWidget *chartWidget() const { return m_chartWidget; }
    AspectGrid *aspectGrid() const { return m_aspectGrid; }
    QListWidget *listWidget() const { return m_list; }
    // The chart as a dial instead of the wheel (RadixWindowDial.cpp).
    void showDial(bool shown);
    bool dialShown() const;
    DialPanel *dialPanel() const { return m_dialPanel; }

    static QString colorToHtml(const QColor &color);

signals:
    // "Neu" was pressed. The receiver opens the person dialog on settings()
    // and radix() and, when the dialog computed the chart, calls personComputed().
    void neuRequested(zenta::RadixWindow *window);
    // The tab title changed (a technique tab moved its target).
    void tabTitleChanged(zenta::RadixWindow *window);

public slots:
    // The chart was recomputed from edited person data: fill the spin boxes
    // and redraw.
    void personComputed();

    void onDatenClicked();
    void onPositionenClicked();
    void onAspekteClicked();
    void onAspektgitterClicked();
    void onAnalysisListClicked(int mode);
    void onListItemClicked(QListWidgetItem *item);
    void onPlanetClicked(int index, bool partner);
    void onHouseClicked(int house);
    void onAspectClicked(int first, int second, bool partner);
    void onNeuClicked();
    void onMinuteChanged(int value);
    void onHourChanged(int value);
    void onDayChanged(int value);
    void onMonthChanged(int value);
    void onYearChanged(int value);

private:
    void setupUI();
    // The aspect grid below the list and its button; shown instead of the
    // list while the list mode is the grid's.
    void setupAspectGrid(QWidget *panel, QVBoxLayout *panelLayout, QHBoxLayout *buttonRow);
    void fillAspectGrid();
    void showAspectGrid(bool shown);
    void refresh(bool resetPartnerAspects);
    void fillCurrentList();
    void recalculate();
    // The steppers: an arrow (or wheel, or Up/Down key) steps the shown clock
    // with carrying into the larger units; a typed value replaces its field.
    void stepClock(ClockUnit unit, int steps);
    void setClockField(ClockUnit unit);
    ClockFields shownClock() const;
    void showClock(const RadixFix &fix);
    // Moves the moving chart to clock; unit says which field changed (a date
    // change keeps the seconds of the time).
    void moveTo(const ClockFields &clock, ClockUnit unit);
    void moveTechnique(const ClockFields &clock);
    void movePartner(const ClockFields &clock, ClockUnit unit);
    // A transit chart's steppers move the transit chart, not the birth.
    bool movesPartner() const { return !m_hasTechnique && isTransit(); }
    void recalculateTechnique();
    void updateTechniqueSpinBoxes();

    bool hasPartner() const { return !m_chart.partner.isNull(); }
    bool isSynastrie() const { return m_chart.horoTyp == HoroSynastrie && hasPartner(); }
    bool isTransit() const { return m_chart.horoTyp == HoroTransit && hasPartner(); }
    // The outer ring of a progression or solar arc has houses of its own
    // (directed or progressed angles and cusps); a transit's are not shown.
    bool showsPartnerHouses() const
    {
        return m_hasTechnique && ChartTechniques::isTwoRing(m_request.technique) && hasPartner();
    }

    // The switch "Rad / Scheibe" above the side panel and the dial beside
    // the wheel in a stack; the dial follows the chart while it is shown.
    QWidget *setupChartStack(QWidget *parent);
    void setupViewSwitch(QWidget *panel, QBoxLayout *panelLayout);
    void updateDial();

    void setupAnalysisButtons(QWidget *panel, QBoxLayout *panelLayout);
    void onAnalysisRowClicked(QListWidgetItem *item);
    // The Glückspunkt and Geistpunkt rows of the positions list.
    void addLotRows();

    void addHeader(const QString &text, const QColor &background, const QVariant &key = QVariant());
    QListWidgetItem *addRow(const QString &html, const QVariant &key = QVariant());
    QListWidgetItem *addAspectRow(const QString &html, const QVariant &key = QVariant());
    void addPersonRows(const RadixFix &person);
    void addCuspRows(const Radix &chart);
    // The Uranian points of the chart's moment, when they are switched on.
    void addUranianRows();
    QString baseTabTitle() const;
    // The house overlay of a two-ring chart: each ring's bodies in the other's houses.
    void addHouseOverlay();
    // house: 0..11, shown as "H1".."H12"; -1 shows none.
    QString planetRow(const Radix &chart, int planet, const QColor &color, int house) const;
    // applying: how the caller's rule judged the aspect (appl./sep.);
    // withPhase false leaves the phase out.
    QString aspectRow(const Radix &first, int i, const QColor &firstColor, int code, const Radix &second, int j,
                      const QColor &secondColor, bool applying, bool withPhase = true) const;
    // withPhase false: the orb alone, without "appl."/"sep.".
    QString orbSuffix(double orb, bool applying, bool withPhase = true) const;
    static int ownHouse(const Radix &chart, int planet);
    QString signGlyph(int sign, bool wrapLegacy) const;
    // Screen colour of a slot, and as an HTML colour; the element colour of a longitude's sign.
    QColor listColor(int slotIndex) const;
    QString html(int slotIndex) const;
    QString elementHtml(double longitude) const;
    void selectRowWithKey(const QVariant &key);
    // Header of the partner's rows in a chart with a transit-like outer ring.
    QString partnerRingHeader() const;

    static QString personName(const RadixFix &person);
    static QString dateText(const RadixFix &person);

    AuInit m_settings;
    Radix m_chart;
    ChartWidget *m_chartWidget = nullptr;
    QStackedWidget *m_chartStack = nullptr;
    DialPanel *m_dialPanel = nullptr;
    QPushButton *m_wheelModeButton = nullptr;
    QPushButton *m_dialModeButton = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_datenButton = nullptr;
    QPushButton *m_positionenButton = nullptr;
    QPushButton *m_aspekteButton = nullptr;
    QPushButton *m_aspektgitterButton = nullptr;
    AspectGrid *m_aspectGrid = nullptr;
    QPushButton *m_neuButton = nullptr;
    DispositorDiagram *m_dispositorDiagram = nullptr;
    ChartAnalysis m_analysis;
    bool m_analysisValid = false;
    QSpinBox *m_minuteSpin = nullptr;
    QSpinBox *m_hourSpin = nullptr;
    QSpinBox *m_daySpin = nullptr;
    QSpinBox *m_monthSpin = nullptr;
    QSpinBox *m_yearSpin = nullptr;
    int m_listMode = DatenList;
    bool m_showPartner = false;
    bool m_showPartnerAspects = false;
    ChartWheel::Selection m_selection;
    bool m_updating = false;
    bool m_hasTechnique = false;
    ChartRequest m_request;
    ChartResult m_result;
};

} // namespace zenta
