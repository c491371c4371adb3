#pragma once

#include "AuInit.h"
#include "CalendarEvents.h"
#include "DisplayZone.h"
#include "Radix.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace zenta {

class TransitPeriodFilter;
class TransitPeriodModel;
class TransitTimeline;

// The tab that shows the outcome of a transit search. Three views, switched at
// the top: the periods with their exact moments as a table (sortable,
// filterable, exportable as CSV), the step lines (one per hit the selection
// allows), and the periods as a timeline (exportable as PNG or SVG). From a
// row the user opens the transit chart of a step of the period or lists the
// retrograde periods of its transit planet.
class TransitResultWindow : public QWidget
{
    Q_OBJECT

public:
    using Selection = QList<QList<bool>>;
    // Start and end date texts of one retrograde period.
    using Period = QPair<QString, QString>;

    TransitResultWindow(QWidget *parent, AuInit &settings, const Radix &radix);

    void setTransits(const QList<Radix> &charts, const QList<TransitAspekt> &hits, const QString &von,
                     const QString &bis, const Selection &selection);
    void buildTransitTexts();
    QString getTabTitle() const;

    // The periods of the search (in hit order); those the selection allows
    // are shown, and the window switches to the period table. `complete` is
    // false when the user cancelled the period search; `failure`, the reason
    // when the period search failed (the window then says so instead of
    // reporting a cancel).
    void setPeriods(const QList<TransitPeriod> &periods, bool complete = true, const QString &failure = QString());
    const QList<TransitPeriod> &shownPeriods() const { return m_shownPeriods; }

    enum View { PeriodsView = 0, StepsView = 1, TimelineView = 2 };
    void setView(int view);
    int view() const;
    // Filters of the period table (-1: all); natalKey as TransitPeriodModel::natalKey.
    void setPeriodFilter(int transitBody, int aspect, int natalKey);
    // The moment (UTC) the phase column refers to.
    void setSelectedMoment(const QDateTime &utc);

    // The clock every moment of the window is shown on (the system's zone
    // until set); the zone box offers the system's zone, the birthplace's
    // (birthTzId, empty when unknown: then its standard offset) and every
    // IANA zone.
    void setBirthZoneId(const QString &birthTzId);
    void setDisplayZone(const DisplayZone &zone);
    const DisplayZone &displayZone() const { return m_zone; }
    QComboBox *zoneBox() const { return m_zoneBox; }

    // A search the user cancelled: the header then ends at the last step
    // searched and says what is missing up to the planned end.
    void setSearchCancelled(bool cancelled);
    // The sky's events of the range, shown as markers on the timeline.
    void setEvents(const QList<CalendarEvent> &events);

    // The period table as shown (filtered and sorted) as CSV; the timeline as
    // PNG or SVG by the suffix. Written atomically; false with lastError().
    bool exportCsv(const QString &path);
    // The path the CSV export writes for a typed name: ".csv" added when the
    // name has no suffix; a suffix the user typed stays.
    static QString csvPath(const QString &typed);
    bool exportTimeline(const QString &path);
    QString lastError() const { return m_lastError; }

    TransitPeriodModel *periodModel() const { return m_periodModel; }
    TransitPeriodFilter *periodFilter() const { return m_periodFilter; }
    QTableView *periodView() const { return m_periodView; }
    TransitTimeline *timeline() const { return m_timeline; }

    const QList<TransitAspekt> &shownHits() const { return m_shownHits; }
    QListWidget *listWidget() const { return m_list; }

    // Whether the selection lets a hit through (an empty selection lets all).
    static bool selectionAllows(const Selection &selection, const TransitAspekt &hit, int birthBodies);
    // The line of one hit, its dates on the zone's clock; the hit's start
    // index must lie within the charts.
    static QString lineText(const TransitAspekt &hit, const QList<Radix> &charts, const Radix &radix,
                            const DisplayZone &zone);
    // The birth the transits refer to for the header: name, date, time and
    // place, then zone, summer time, total offset, its origin and UT.
    static QString birthText(const RadixFix &person);
    // The dates of the retrograde periods of a planet over the charts on the
    // zone's clock; a period still running at the last chart has no end date.
    static QList<Period> retrogradePeriods(const QList<Radix> &charts, int planet, const DisplayZone &zone);

signals:
    void requestGraphic(int transitIndex);

public slots:
    void onGrafikClicked();
    void onListItemDoubleClicked(QListWidgetItem *item);
    void onRuecklaufClicked();
    void onExportCsv();
    void onExportTimeline();

private:
    void setupUI();
    QWidget *buildPeriodPage();
    QWidget *buildTimelinePage();
    void fillFilterBoxes();
    void applyFilterBoxes();
    // The period of the current table row, or nullptr.
    const TransitPeriod *currentPeriod() const;
    void showRetrograde(int planet);
    void fillZoneBox();
    void updateHeader();
    void showMomentEdit(double jd);

    AuInit &m_settings;
    // Own copy: the caller's working chart is reused by the next command.
    Radix m_radix;
    QList<Radix> m_charts;
    QList<TransitAspekt> m_shownHits;
    Selection m_selection;

    QLabel *m_vonLabel = nullptr;
    QLabel *m_bisLabel = nullptr;
    QLabel *m_birthLabel = nullptr;
    QLabel *m_cancelLabel = nullptr;
    QComboBox *m_zoneBox = nullptr;
    DisplayZone m_zone;
    QString m_birthTzId;
    QString m_plannedVon;
    QString m_plannedBis;
    bool m_cancelled = false;
    bool m_periodsComplete = true;
    QString m_periodFailure;
    QList<TransitPeriod> m_allPeriods;
    QPushButton *m_grafikButton = nullptr;
    QPushButton *m_ruecklaufButton = nullptr;
    QListWidget *m_list = nullptr;

    QList<TransitPeriod> m_shownPeriods;
    QString m_lastError;
    QComboBox *m_viewBox = nullptr;
    QStackedWidget *m_stack = nullptr;
    TransitPeriodModel *m_periodModel = nullptr;
    TransitPeriodFilter *m_periodFilter = nullptr;
    QTableView *m_periodView = nullptr;
    QComboBox *m_bodyBox = nullptr;
    QComboBox *m_aspectBox = nullptr;
    QComboBox *m_natalBox = nullptr;
    QDateTimeEdit *m_momentEdit = nullptr;
    QLabel *m_incompleteLabel = nullptr;
    TransitTimeline *m_timeline = nullptr;
};

} // namespace zenta
