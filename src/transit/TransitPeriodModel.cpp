#include "TransitPeriodModel.h"
#include "TimeScale.h"

#include "Names.h"

#include <QCoreApplication>

namespace zenta {

TransitPeriodModel::TransitPeriodModel(const zenta::Radix &radix, const QList<float> &planetOrbs,
                                       const QList<float> &houseOrbs, QObject *parent,
                                       const AspectRules::MinorOrbs &minorOrbs)
    : QAbstractTableModel(parent)
    , m_radix(radix)
    , m_planetOrbs(planetOrbs)
    , m_houseOrbs(houseOrbs)
    , m_minorOrbs(minorOrbs)
{}

QString TransitPeriodModel::bodyName(int body)
{
    return body >= 0 && body < BODY_COUNT ? Names::body(body) : tr("Körper %1").arg(body);
}

QString TransitPeriodModel::aspectName(int angle)
{
    const int kind = Names::aspectKind(angle);
    return kind >= 0 ? Names::aspect(kind) : tr("%1°").arg(angle);
}

QString TransitPeriodModel::natalName(int object, bool isHouse)
{
    if (!isHouse)
        return bodyName(object);
    const QString name = Names::house(object);
    return name.isEmpty() ? tr("Haus %1").arg(object + 1) : name;
}

void TransitPeriodModel::setDisplayZone(const DisplayZone &zone)
{
    beginResetModel();
    m_zone = zone;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TransitPeriodModel::setPeriods(const QList<TransitPeriod> &periods)
{
    beginResetModel();
    m_periods = periods;
    computePhases();
    endResetModel();
}

void TransitPeriodModel::setSelectedMoment(const QDateTime &utc)
{
    m_selected = utc;
    computePhases();
    if (!m_periods.isEmpty())
        emit dataChanged(index(0, Phase), index(int(m_periods.size()) - 1, Phase));
}

void TransitPeriodModel::computePhases()
{
    m_phase.fill(qint8(Outside), m_periods.size());
    if (!m_selected.isValid() || m_periods.isEmpty())
        return;
    const double jd = TimeScale::julianDay(m_selected);
    TransitPeriodFinder finder(m_radix, m_planetOrbs, m_houseOrbs, jd, jd, m_minorOrbs);
    for (qsizetype k = 0; k < m_periods.size(); ++k) {
        const TransitPeriod &p = m_periods.at(k);
        if (jd < p.begin || jd > p.end)
            continue;
        m_phase[k] = qint8(finder.isApplying(p, jd) ? Applying : Separating);
    }
}

int TransitPeriodModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_periods.size());
}

int TransitPeriodModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TransitPeriodModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_periods.size())
        return {};
    const TransitPeriod &p = m_periods.at(index.row());
    const DisplayZone &zone = m_zone;
    if (role == PeriodRole)
        return index.row();
    if (role == SortRole) {
        switch (index.column()) {
        case Transit: return p.transitPlanet;
        case Aspekt: return p.aspect;
        case Radix: return natalKey(p.radixObject, p.isHouse);
        case Beginn: return p.begin;
        case Exakt: return p.exact.isEmpty() ? p.begin : p.exact.constFirst();
        case Ende: return p.end;
        case Phase: return int(m_phase.value(index.row()));
        default: return {};
        }
    }
    if (role == Qt::ToolTipRole && (index.column() == Beginn || index.column() == Ende)) {
        const bool open = index.column() == Beginn ? p.openBegin : p.openEnd;
        if (open)
            return tr("Der Zeitraum reicht über den gesuchten Bereich hinaus.");
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Transit: return bodyName(p.transitPlanet);
    case Aspekt: return aspectName(p.aspect);
    case Radix: return natalName(p.radixObject, p.isHouse);
    case Beginn: return p.openBegin ? tr("offen (vor %1)").arg(momentText(p.begin, zone)) : momentText(p.begin, zone);
    case Exakt: {
        QStringList moments;
        for (double t : p.exact)
            moments.append(momentText(t, zone));
        return moments.isEmpty() ? tr("nicht exakt") : moments.join(QStringLiteral(" | "));
    }
    case Ende: return p.openEnd ? tr("offen (nach %1)").arg(momentText(p.end, zone)) : momentText(p.end, zone);
    case Phase:
        switch (m_phase.value(index.row())) {
        case Applying: return tr("applikativ");
        case Separating: return tr("separativ");
        default: return QStringLiteral("–");
        }
    default: return {};
    }
}

QVariant TransitPeriodModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Transit: return tr("Transit");
    case Aspekt: return tr("Aspekt");
    case Radix: return tr("Radix");
    // The moment columns name their clock: the table, and the CSV written
    // from it, say which zone the times are in.
    case Beginn: return tr("Beginn (%1)").arg(m_zone.id());
    case Exakt: return tr("Exakt (%1)").arg(m_zone.id());
    case Ende: return tr("Ende (%1)").arg(m_zone.id());
    case Phase: return tr("Phase");
    default: return {};
    }
}

TransitPeriodFilter::TransitPeriodFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(TransitPeriodModel::SortRole);
}

void TransitPeriodFilter::setFilter(int transitBody, int aspect, int natalKey)
{
    m_body = transitBody;
    m_aspect = aspect;
    m_natal = natalKey;
    invalidateFilter();
}

bool TransitPeriodFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QAbstractItemModel *m = sourceModel();
    const auto value = [&](int column) {
        return m->index(sourceRow, column, sourceParent).data(TransitPeriodModel::SortRole).toInt();
    };
    return (m_body < 0 || value(TransitPeriodModel::Transit) == m_body) &&
           (m_aspect < 0 || value(TransitPeriodModel::Aspekt) == m_aspect) &&
           (m_natal < 0 || value(TransitPeriodModel::Radix) == m_natal);
}

namespace {

QString csvField(QString text)
{
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

} // namespace

QByteArray tableToCsv(const QAbstractItemModel &model)
{
    QString out;
    QStringList fields;
    for (int c = 0; c < model.columnCount(); ++c)
        fields.append(csvField(model.headerData(c, Qt::Horizontal).toString()));
    out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        fields.clear();
        for (int c = 0; c < model.columnCount(); ++c)
            fields.append(csvField(model.index(r, c).data().toString()));
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

QList<QStringList> parseCsv(const QByteArray &csv)
{
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (k + 1 < text.size() && text.at(k + 1) == QLatin1Char('"')) {
                    field += c;
                    ++k;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            if (field.endsWith(QLatin1Char('\r')))
                field.chop(1);
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

} // namespace zenta
