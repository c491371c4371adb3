#pragma once

#include "CalendarEvents.h"
#include "DisplayZone.h"
#include "TransitPeriods.h"

#include <QList>
#include <QWidget>

namespace zenta {

// The periods over the date axis: one horizontal bar per period, the exact
// moments marked on it, grouped by transit body (in body order, each group by
// begin). The picture an astrologer reads a year of transits from.
class TransitTimeline : public QWidget
{
    Q_OBJECT

public:
    explicit TransitTimeline(QWidget *parent = nullptr);

    // rangeBegin/rangeEnd: the Julian days (UT) the axis spans; zone: the
    // clock the axis labels are given on, named in the picture's corner.
    void setPeriods(const QList<TransitPeriod> &periods, double rangeBegin, double rangeEnd, const DisplayZone &zone);

    // The events of the range (ingresses, stations, lunations, eclipses) as
    // markers: a glyph in a band under the axis and a line through the bars.
    // Void Moons and returns are left out: they are spans or personal, not
    // moments of the sky. Call after setPeriods.
    void setEvents(const QList<CalendarEvent> &events);
    struct Marker
    {
        double moment;
        int type; // CalendarEvent::Type
        QString label;
    };
    // The markers within the range, in time order.
    const QList<Marker> &markers() const { return m_markers; }
    // The x of a moment in a picture of the given width.
    double xOf(double jd, int width) const;
    QSize sizeHint() const override;
    // Draws the whole picture (or the part within clip) into a painter whose
    // device is at least sizeHint() large.
    void render(QPainter &painter, const QRect &clip) const;
    // PNG or SVG by the file's suffix, written atomically. False with the
    // reason in lastError() on failure.
    bool exportTo(const QString &path);
    QString lastError() const { return m_lastError; }

    // Bars in drawing order (index into the periods), -1 for a group heading.
    const QList<int> &rows() const { return m_rows; }

    static constexpr int ROW_HEIGHT = 16;
    static constexpr int LABEL_WIDTH = 230;
    static constexpr int AXIS_HEIGHT = 34;
    static constexpr int MIN_BAR_WIDTH = 700;
    static constexpr int MARKER_BAND = 18;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The top of the first bar: under the axis and, with events, their band.
    int barsTop() const { return AXIS_HEIGHT + (m_markers.isEmpty() ? 0 : MARKER_BAND); }

    QList<TransitPeriod> m_periods;
    QList<CalendarEvent> m_events;
    QList<Marker> m_markers;
    QList<int> m_rows;
    double m_begin = 0.0;
    double m_end = 1.0;
    DisplayZone m_zone;
    QString m_lastError;
};

} // namespace zenta
