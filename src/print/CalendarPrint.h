#pragma once

#include "CalendarMonth.h"

#include <QDate>
#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>

class QPainter;

namespace zenta {

class DisplayZone;

// The month of the astrological calendar on one landscape page: a title, the
// grid of weeks with each day's entries (time and text, small), and the
// clock the times are read on. The same painting goes to a printer and to a
// PDF file.
class CalendarPrint
{
public:
    struct Page
    {
        QString title; // "Kalender: Albert Einstein"
        QDate month;
        QList<CalendarEntry> entries;
        QString zoneName;
    };

    // Paints the page into rect (device pixels of the painter).
    static void paint(QPainter &painter, const QRectF &rect, const Page &page, const DisplayZone &zone);
    // Writes the page as a PDF file (landscape); the previous file survives
    // a failure. *error: one German sentence.
    static bool toPdf(const QString &path, const Page &page, const DisplayZone &zone,
                      const QPageSize &size = QPageSize(QPageSize::A4), QString *error = nullptr);
};

} // namespace zenta
