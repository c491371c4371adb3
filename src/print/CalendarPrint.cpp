#include "CalendarPrint.h"

#include "CalendarText.h"
#include "DisplayZone.h"
#include "PrintLogging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CalendarPrint)
};

constexpr int WEEKS = 6;
constexpr int DAYS = 7;

} // namespace

void CalendarPrint::paint(QPainter &painter, const QRectF &rect, const Page &page, const DisplayZone &zone)
{
    painter.save();
    const double unit = rect.height() / 100.0;
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(qMax(1, int(unit * 3.2)));
    titleFont.setBold(true);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    const QString heading = QStringLiteral("%1 – %2").arg(page.title, CalendarText::monthTitle(page.month));
    const QRectF titleRect(rect.left(), rect.top(), rect.width(), unit * 5.0);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, heading);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(qMax(1, int(unit * 1.35)));
    // No ligatures: the text of the PDF stays searchable and copyable as
    // written ("Sonnenfinsternis", not a glyph for "fi").
    small.setStyleStrategy(QFont::PreferNoShaping);
    QFont header = small;
    header.setBold(true);
    header.setPixelSize(qMax(1, int(unit * 1.8)));

    const QRectF footer(rect.left(), rect.bottom() - unit * 3.0, rect.width(), unit * 3.0);
    painter.setFont(small);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, Text::tr("Zeiten in %1").arg(page.zoneName));

    const double top = titleRect.bottom() + unit * 1.0;
    const double headerHeight = unit * 3.0;
    const double gridTop = top + headerHeight;
    const double cellWidth = rect.width() / DAYS;
    const double cellHeight = (footer.top() - gridTop - unit) / WEEKS;
    painter.setFont(header);
    for (int d = 0; d < DAYS; ++d)
        painter.drawText(QRectF(rect.left() + d * cellWidth, top, cellWidth, headerHeight), Qt::AlignCenter,
                         CalendarText::weekday(d + 1, false));

    const QDate first(page.month.year(), page.month.month(), 1);
    const QDate firstCell = first.addDays(-(first.dayOfWeek() - 1));
    const QFontMetricsF metrics(small);
    const double line = metrics.lineSpacing();
    QPen grid(QColor(0x88, 0x88, 0x88));
    grid.setWidthF(qMax(1.0, unit * 0.08));
    for (int cell = 0; cell < WEEKS * DAYS; ++cell) {
        const QDate day = firstCell.addDays(cell);
        const int row = cell / DAYS;
        const QRectF box(rect.left() + (cell % DAYS) * cellWidth, gridTop + row * cellHeight, cellWidth, cellHeight);
        painter.setPen(grid);
        painter.drawRect(box);
        const bool inMonth = day.month() == page.month.month();
        painter.setPen(inMonth ? Qt::black : Qt::gray);
        painter.setFont(header);
        const QRectF inner = box.adjusted(unit * 0.4, unit * 0.2, -unit * 0.4, -unit * 0.2);
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(day.day()));
        if (!inMonth)
            continue;
        painter.setFont(small);
        double y = inner.top() + QFontMetricsF(header).lineSpacing();
        QStringList lines;
        for (const CalendarEntry &e : page.entries)
            if (e.day == day)
                lines << zone.toLocal(e.moment).time().toString(QStringLiteral("HH:mm")) + QLatin1Char(' ') + e.text;
        // Each entry wraps onto as many lines as it needs; when the next one
        // no longer fits with a line for the rest, the rest is counted.
        for (int k = 0; k < lines.size(); ++k) {
            const QRectF room(inner.left(), y, inner.width(), inner.bottom() - y);
            const QRectF needed = metrics.boundingRect(room, Qt::TextWordWrap, lines.at(k));
            const bool last = k == lines.size() - 1;
            if (needed.height() > room.height() - (last ? 0.0 : line)) {
                painter.drawText(QRectF(inner.left(), y, inner.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                                 Text::tr("+%1 weitere").arg(lines.size() - k));
                break;
            }
            painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.at(k));
            y += needed.height();
        }
    }
    painter.restore();
}

bool CalendarPrint::toPdf(const QString &path, const Page &page, const DisplayZone &zone, const QPageSize &size,
                          QString *error)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        if (error)
            *error = Text::tr("„%1“ ist keine gewöhnliche Datei").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Text::tr("„%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(size);
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = Text::tr("„%1“ kann nicht geschrieben werden").arg(path);
            return false;
        }
        paint(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), page, zone);
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = Text::tr("„%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString());
        qCWarning(lcPrint) << "CalendarPrint - PDF nicht geschrieben:" << path;
        return false;
    }
    return true;
}

} // namespace zenta
