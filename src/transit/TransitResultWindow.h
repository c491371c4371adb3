#pragma once

#include "AuInit.h"
#include "Radix.h"
#include "TransitCalc.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zenta {

// The tab that shows the outcome of a transit search: one line per hit the
// selection allows. From a line the user opens the transit chart of the
// period's first step or lists the retrograde periods of its transit planet.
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

    const QList<TransitAspekt> &shownHits() const { return m_shownHits; }
    QListWidget *listWidget() const { return m_list; }

    // Whether the selection lets a hit through (an empty selection lets all).
    static bool selectionAllows(const Selection &selection, const TransitAspekt &hit, int birthBodies);
    // The line of one hit; the hit's start index must lie within the charts.
    static QString lineText(const TransitAspekt &hit, const QList<Radix> &charts, const Radix &radix);
    // "dd.MM.yyyy" from a person's day, month and year fields.
    static QString dateText(const RadixFix &person);
    // The retrograde periods of a planet over the charts, in step order; a
    // period still running at the last chart ends in "N/A".
    static QList<Period> retrogradePeriods(const QList<Radix> &charts, int planet);

signals:
    void requestGraphic(int transitIndex);

public slots:
    void onGrafikClicked();
    void onListItemDoubleClicked(QListWidgetItem *item);
    void onRuecklaufClicked();

private:
    void setupUI();

    AuInit &m_settings;
    // Own copy: the caller's working chart is reused by the next command.
    Radix m_radix;
    QList<Radix> m_charts;
    QList<TransitAspekt> m_shownHits;
    Selection m_selection;

    QLabel *m_vonLabel = nullptr;
    QLabel *m_bisLabel = nullptr;
    QPushButton *m_grafikButton = nullptr;
    QPushButton *m_ruecklaufButton = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace zenta
