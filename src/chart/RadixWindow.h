#pragma once

#include "AuInit.h"
#include "ChartWheel.h"
#include "Radix.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

namespace zenta {

class ChartWidget;

// The content of one chart tab: the wheel, a list switchable between the
// chart's data, positions and aspects, and spin boxes that step the birth
// moment. Wheel clicks select list rows and row clicks highlight the wheel.
class RadixWindow : public QWidget
{
    Q_OBJECT

public:
    enum ListMode { DatenList = 0, PositionenList = 1, AspekteList = 2 };

    RadixWindow(QWidget *parent, const AuInit &settings, const Radix &chart);

    void setRadix(const Radix &chart);
    void setTransitSelection(const ChartWheel::Selection &selection);
    QString getTabTitle() const;
    void updateDisplay();
    void recalculateChart();
    void updateTimeSpinBoxes();
    void fillDatenList();
    void fillPositionenList();
    void fillAspekteList();

    // The chart shown (the main window prints it); the person dialog edits it
    // and the tab's settings in place while "Neu" is handled.
    const Radix &radix() const { return m_chart; }
    Radix &radix() { return m_chart; }
    AuInit &settings() { return m_settings; }

    int listMode() const { return m_listMode; }
    bool showPerson2() const { return m_showPerson2; }
    bool showPartnerAspects() const { return m_showPartnerAspects; }
    ChartWidget *chartWidget() const { return m_chartWidget; }
    QListWidget *listWidget() const { return m_list; }

    static QString colorToHtml(const QColor &color);

signals:
    // "Neu" was pressed. The receiver opens the person dialog on settings()
    // and radix() and, when the dialog computed the chart, calls personComputed().
    void neuRequested(zenta::RadixWindow *window);

public slots:
    // The chart was recomputed from edited person data: fill the spin boxes
    // and redraw.
    void personComputed();

    void onDatenClicked();
    void onPositionenClicked();
    void onAspekteClicked();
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
    void refresh(bool resetPartnerAspects);
    void fillCurrentList();
    void recalculate();

    bool hasPartner() const { return !m_chart.partner.isNull(); }
    bool isSynastrie() const { return m_chart.horoTyp == HoroSynastrie && hasPartner(); }
    bool isTransit() const { return m_chart.horoTyp == HoroTransit && hasPartner(); }

    void addHeader(const QString &text, const QColor &background, const QVariant &key = QVariant());
    QListWidgetItem *addRow(const QString &html, const QVariant &key = QVariant());
    QListWidgetItem *addAspectRow(const QString &html, const QVariant &key = QVariant());
    void addPersonRows(const RadixFix &person);
    QString planetRow(const Radix &chart, int planet, const QColor &color) const;
    QString aspectRow(const Radix &first, int i, const QColor &firstColor, int code, const Radix &second, int j,
                      const QColor &secondColor) const;
    QString signGlyph(int sign, bool wrapLegacy) const;
    void selectRowWithKey(const QVariant &key);

    static QString personName(const RadixFix &person);
    static QString dateText(const RadixFix &person);

    AuInit m_settings;
    Radix m_chart;
    ChartWidget *m_chartWidget = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_datenButton = nullptr;
    QPushButton *m_positionenButton = nullptr;
    QPushButton *m_aspekteButton = nullptr;
    QPushButton *m_neuButton = nullptr;
    QSpinBox *m_minuteSpin = nullptr;
    QSpinBox *m_hourSpin = nullptr;
    QSpinBox *m_daySpin = nullptr;
    QSpinBox *m_monthSpin = nullptr;
    QSpinBox *m_yearSpin = nullptr;
    int m_listMode = DatenList;
    bool m_showPerson2 = false;
    bool m_showPartnerAspects = false;
    ChartWheel::Selection m_selection;
    bool m_updating = false;
};

} // namespace zenta
