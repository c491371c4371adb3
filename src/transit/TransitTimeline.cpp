#include "TransitTimeline.h"
#include "CalendarMonth.h"
#include "CalendarText.h"
#include "DateText.h"
#include "Names.h"

#include "SafeFile.h"
#include "TransitPeriodModel.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

namespace zenta {

TransitTimeline::TransitTimeline(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TransitTimeline::setPeriods(const QList<TransitPeriod> &periods, double rangeBegin, double rangeEnd,
                                 const DisplayZone &zone)
{
    m_periods = periods;
    m_begin = rangeBegin;
    m_end = rangeEnd > rangeBegin ? rangeEnd : rangeBegin + 1.0;
    m_zone = zone;

    QList<int> order(m_periods.size());
    for (int k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const TransitPeriod &pa = m_periods.at(a);
        const TransitPeriod &pb = m_periods.at(b);
        if (pa.transitPlanet != pb.transitPlanet)
            return pa.transitPlanet < pb.transitPlanet;
        return pa.begin < pb.begin;
    });
    m_rows.clear();
    int group = -1;
    for (int k : std::as_const(order)) {
        if (m_periods.at(k).transitPlanet != group) {
            group = m_periods.at(k).transitPlanet;
            m_rows.append(-1 - group); // heading of the group
        }
        m_rows.append(k);
    }
    setEvents(m_events);
}

void TransitTimeline::setEvents(const QList<CalendarEvent> &events)
{
    m_events = events;
    m_markers.clear();
    for (const CalendarEvent &e : events) {
        if (e.type == CalendarEvent::Void || e.type == CalendarEvent::Return)
            continue;
        if (e.moment < m_begin || e.moment > m_end)
            continue;
        m_markers.append({e.moment, int(e.type), CalendarMonth::glyphs(e)});
    }
    std::stable_sort(m_markers.begin(), m_markers.end(),
                     [](const Marker &a, const Marker &b) { return a.moment < b.moment; });
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize TransitTimeline::sizeHint() const
{
    return {LABEL_WIDTH + MIN_BAR_WIDTH + 20, barsTop() + int(m_rows.size()) * ROW_HEIGHT + 10};
}

double TransitTimeline::xOf(double jd, int width) const
{
    const double barWidth = qMax(100, width - LABEL_WIDTH - 20);
    return LABEL_WIDTH + (jd - m_begin) / (m_end - m_begin) * barWidth;
}

void TransitTimeline::render(QPainter &painter, const QRect &clip) const
{
    const int width = qMax(this->width(), sizeHint().width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink(30, 30, 30);
    const QColor grid(215, 215, 215);

    // Axis: years over long ranges, months over shorter ones, days else.
    const QDate first = m_zone.toLocal(m_begin).date();
    const QDate last = m_zone.toLocal(m_end).date();
    const qint64 days = first.daysTo(last);
    enum { Years, Months, Days } unit = days > 3 * 366 ? Years : days > 62 ? Months : Days;
    const int every = unit == Years  ? int(qMax<qint64>(1, days / 3660))
                      : unit == Days ? int(qMax<qint64>(1, days / 15))
                      : days > 730   ? 3
                                     : 1;
    QDate tick = unit == Years    ? QDate(first.year(), 1, 1)
                 : unit == Months ? QDate(first.year(), first.month(), 1)
                                  : first;
    const int top = barsTop();
    const int bottom = top + int(m_rows.size()) * ROW_HEIGHT;
    // The clock of the axis, above the labels: an exported picture says it too.
    painter.setPen(ink);
    painter.drawText(QRect(4, 4, LABEL_WIDTH - 8, AXIS_HEIGHT - 10), Qt::AlignVCenter | Qt::AlignLeft,
                     tr("Zeiten: %1").arg(m_zone.name()));
    for (int guard = 0; tick <= last && guard < 2000; ++guard) {
        const double jd = m_zone.julianDay(tick, QTime(0, 0));
        if (jd >= m_begin) {
            const double x = xOf(jd, width);
            painter.setPen(grid);
            painter.drawLine(QPointF(x, AXIS_HEIGHT - 4), QPointF(x, bottom));
            painter.setPen(ink);
            const QString label = unit == Years    ? QString::number(tick.year())
                                  : unit == Months ? tick.toString(DateText::monthYearFormat())
                                                   : tick.toString(DateText::dayMonthFormat());
            painter.drawText(QRectF(x - 40, 4, 80, AXIS_HEIGHT - 10), Qt::AlignCenter, label);
        }
        tick = unit == Years ? tick.addYears(every) : unit == Months ? tick.addMonths(every) : tick.addDays(every);
    }

    // The sky's events: a glyph in their band, a dotted line through the
    // bars; eclipses and lunations in violet, the planets' events in teal.
    if (!m_markers.isEmpty()) {
        painter.setPen(ink);
        painter.drawText(QRect(4, AXIS_HEIGHT, LABEL_WIDTH - 8, MARKER_BAND), Qt::AlignVCenter | Qt::AlignLeft,
                         tr("Ereignisse"));
    }
    for (const Marker &m : m_markers) {
        const double x = xOf(m.moment, width);
        const QColor colour = m.type == CalendarEvent::Lunation || m.type == CalendarEvent::Eclipse
                                  ? QColor(120, 60, 170)
                                  : QColor(20, 130, 130);
        QPen line(colour, 1, Qt::DotLine);
        painter.setPen(line);
        painter.drawLine(QPointF(x, AXIS_HEIGHT + MARKER_BAND - 2), QPointF(x, bottom));
        painter.setPen(colour);
        painter.drawText(QRectF(x - 30, AXIS_HEIGHT, 60, MARKER_BAND), Qt::AlignCenter, m.label);
    }

    for (int r = 0; r < m_rows.size(); ++r) {
        const int y = top + r * ROW_HEIGHT;
        if (y + ROW_HEIGHT < clip.top() || y > clip.bottom())
            continue;
        const int k = m_rows.at(r);
        if (k < 0) {
            QFont bold = painter.font();
            bold.setBold(true);
            painter.save();
            painter.setFont(bold);
            painter.setPen(ink);
            painter.drawText(QRect(4, y, LABEL_WIDTH - 8, ROW_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft,
                             TransitPeriodModel::bodyName(-1 - k));
            painter.restore();
            continue;
        }
        const TransitPeriod &p = m_periods.at(k);
        painter.setPen(ink);
        painter.drawText(QRect(16, y, LABEL_WIDTH - 20, ROW_HEIGHT), Qt::AlignVCenter | Qt::AlignLeft,
                         TransitPeriodModel::aspectName(p.aspect) + QLatin1Char(' ') +
                             TransitPeriodModel::natalName(p.radixObject, p.isHouse));
        // Aspect colour by kind: harmonious blue, tense red, conjunction
        // grey-green; the minor kinds paler than their major relatives.
        static const QColor COLORS[ALL_ASPECT_KINDS] = {
            QColor(90, 140, 90),   QColor(150, 150, 150), QColor(70, 120, 200), QColor(200, 60, 60),
            QColor(40, 90, 200),   QColor(150, 110, 60),  QColor(190, 40, 40),  QColor(215, 120, 120),
            QColor(215, 120, 120), QColor(120, 150, 210), QColor(120, 150, 210)};
        const int m = qMax(0, Names::aspectKind(p.aspect));
        const double x0 = xOf(p.begin, width);
        const double x1 = qMax(x0 + 2.0, xOf(p.end, width));
        const QRectF bar(x0, y + 4, x1 - x0, ROW_HEIGHT - 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(COLORS[m]);
        painter.drawRect(bar);
        // Open sides fade out: the period goes on beyond the range.
        painter.setPen(QPen(ink, 1));
        if (p.openBegin)
            painter.drawText(QRectF(x0 - 12, y, 12, ROW_HEIGHT), Qt::AlignCenter, QStringLiteral("‹"));
        if (p.openEnd)
            painter.drawText(QRectF(x1, y, 12, ROW_HEIGHT), Qt::AlignCenter, QStringLiteral("›"));
        painter.setPen(QPen(ink, 2));
        for (double t : p.exact) {
            const double x = xOf(t, width);
            painter.drawLine(QPointF(x, y + 1), QPointF(x, y + ROW_HEIGHT - 1));
        }
    }
    painter.restore();
}

void TransitTimeline::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    render(painter, event->rect());
}

bool TransitTimeline::exportTo(const QString &path)
{
    // Checked before drawing, so that a refused target costs no picture; the
    // write checks it again.
    if (!SafeFile::checkExportTarget(path, &m_lastError))
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QSize size = sizeHint().expandedTo(this->size());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(tr("Transit-Zeitleiste"));
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        render(painter, QRect(QPoint(0, 0), size));
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            render(painter, image.rect());
        }
        if (!image.save(&buffer, "PNG")) {
            m_lastError = tr("Das Bild konnte nicht geschrieben werden.");
            return false;
        }
    }
    buffer.close();
    return SafeFile::writeExport(path, buffer.data(), &m_lastError);
}

} // namespace zenta
