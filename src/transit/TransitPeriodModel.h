#pragma once

#include "DisplayZone.h"
#include "Radix.h"
#include "TransitPeriods.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QSortFilterProxyModel>

namespace zenta {

// The transit periods as a table: transit body, aspect, natal point, begin,
// exact moment(s), end, and whether the aspect applies or separates at the
// selected moment. Moments are shown on the clock of a display zone, which the
// moment columns' headers name.
class TransitPeriodModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Transit, Aspekt, Radix, Beginn, Exakt, Ende, Phase, ColumnCount };
    // Sorting and filtering read numbers, not texts: body index, angle, natal
    // key (bodies, then houses), Julian days, phase.
    static constexpr int SortRole = Qt::UserRole;
    // Index of the period in periods().
    static constexpr int PeriodRole = Qt::UserRole + 1;

    // minorOrbs: the minor kinds the search looked for.
    TransitPeriodModel(const zenta::Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                       QObject *parent = nullptr, const AspectRules::MinorOrbs &minorOrbs = AspectRules::MinorOrbs());

    void setPeriods(const QList<TransitPeriod> &periods);
    const QList<TransitPeriod> &periods() const { return m_periods; }
    // The moment the phase column refers to (UTC); recomputes that column.
    void setSelectedMoment(const QDateTime &utc);
    QDateTime selectedMoment() const { return m_selected; }
    void setDisplayZone(const DisplayZone &zone);
    const DisplayZone &displayZone() const { return m_zone; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Texts shared with the timeline and the CSV export.
    static QString bodyName(int body);
    static QString aspectName(int angle);
    static QString natalName(int object, bool isHouse);
    // Date and time to the second on the zone's clock, in the UI language.
    static QString momentText(double jd, const DisplayZone &zone) { return zone.dateTimeText(jd); }
    // The natal key used for sorting and filtering: body, or houses after the bodies.
    static int natalKey(int object, bool isHouse) { return isHouse ? BODY_COUNT + object : object; }

    enum PhaseValue { Outside = 0, Applying = 1, Separating = 2 };

private:
    void computePhases();

    const zenta::Radix &m_radix;
    QList<float> m_planetOrbs;
    QList<float> m_houseOrbs;
    zenta::AspectRules::MinorOrbs m_minorOrbs;
    QList<TransitPeriod> m_periods;
    QList<qint8> m_phase;
    QDateTime m_selected;
    DisplayZone m_zone;
};

// Sorts by any column and filters by transit body, aspect and natal point
// (-1: any).
class TransitPeriodFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TransitPeriodFilter(QObject *parent = nullptr);
    void setFilter(int transitBody, int aspect, int natalKey);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_body = -1;
    int m_aspect = -1;
    int m_natal = -1;
};

// The rows of a model as CSV: UTF-8 with a byte-order mark (spreadsheets then
// read the umlauts right), ';' between fields as German spreadsheets expect,
// the header row first, fields quoted where they need it.
QByteArray tableToCsv(const QAbstractItemModel &model);
// The fields of a CSV written by tableToCsv, row by row (header included).
QList<QStringList> parseCsv(const QByteArray &csv);

} // namespace zenta
