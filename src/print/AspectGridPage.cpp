#include "AspectGridPage.h"

#include "AspectGrid.h"
#include "AuInit.h"
#include "Calculations.h"
#include "ChartWheel.h"
#include "DateText.h"
#include "Names.h"
#include "Radix.h"
#include "WheelPalette.h"
#include "ZentaFontProvider.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AspectGridPage)
};

// Largest cell, in units of the reference page: a chart of few bodies gets
// no giant cells.
constexpr double MAX_CELL = 60.0;
const QColor DIAGONAL_FILL(235, 235, 235);

QFont textFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    // Pixels of the device, as the other pages size their text.
    font.setPixelSize(std::max(1, pixels));
    return font;
}

// The glyphs in the wheel's own choice of Unicode symbol font, as on page 1.
QFont glyphFont(int pixels)
{
    QFont font(ChartWheel::unicodeSymbolFont(12).family());
    font.setPixelSize(std::max(1, pixels));
    return font;
}

QString ringText(const RadixFix &fix)
{
    short hours = 0, minutes = 0;
    Calculations::decimalToTime(fix.zeit, hours, minutes);
    const QString moment = QStringLiteral("%1 %2:%3")
                               .arg(DateText::date(fix.tag, fix.monat, fix.jahr))
                               .arg(hours, 2, 10, QLatin1Char('0'))
                               .arg(minutes, 2, 10, QLatin1Char('0'));
    const QString name = QStringList{fix.vorname.trimmed(), fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
    return name.isEmpty() ? moment : QStringLiteral("%1, %2").arg(name, moment);
}

// A point's label: a body's glyph, or "ASC"/"MC" in letters.
void drawPoint(QPainter &painter, const QRect &cell, int point, const WheelPalette &palette)
{
    const bool angle = point == AspectGridModel::POINT_ASC || point == AspectGridModel::POINT_MC;
    if (angle) {
        painter.setFont(textFont(int(cell.height() * 0.3)));
        painter.setPen(palette.slot(SlotText));
        painter.drawText(cell, Qt::AlignCenter, Names::angle(point == AspectGridModel::POINT_ASC ? 0 : 9));
        return;
    }
    painter.setFont(glyphFont(int(cell.height() * 0.5)));
    painter.setPen(palette.body(point));
    painter.drawText(cell, Qt::AlignCenter, ZentaFontProvider::instance().planetSymbol(point));
}

void drawAspect(QPainter &painter, const QRect &cell, const AspectGridCell &aspect, const WheelPalette &palette)
{
    if (aspect.code == NO_ASPECT)
        return;
    const int h = cell.height();
    const QRect upper(cell.left(), cell.top() + h / 20, cell.width(), h * 11 / 20);
    const QRect lower(cell.left(), cell.top() + h * 3 / 5, cell.width(), h * 7 / 20);
    painter.setPen(palette.slot(WheelPalette::aspectColorSlot(aspect.code)));
    painter.setFont(glyphFont(int(h * 0.42)));
    painter.drawText(upper, Qt::AlignCenter, ZentaFontProvider::instance().aspektSymbol(aspect.code));
    // The orb in the text colour, as large as the cell's width allows.
    const QString orb = AspectGridModel::orbPhaseText(aspect.orb, aspect.applying);
    QFont font = textFont(int(h * 0.24));
    while (font.pixelSize() > 1 && QFontMetrics(font, painter.device()).horizontalAdvance(orb) > cell.width() * 0.92)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(palette.slot(SlotText));
    painter.drawText(lower, Qt::AlignCenter, orb);
}

} // namespace

QStringList AspectGridPage::headerLines(const Radix &chart)
{
    QStringList lines{Text::tr("Aspektgitter")};
    if (chart.partner.isNull())
        lines.append(ringText(chart.fix));
    else
        lines.append(Text::tr("Zeilen: %1 – Spalten: %2").arg(ringText(chart.partner->fix), ringText(chart.fix)));
    return lines;
}

void AspectGridPage::paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings,
                           double scale)
{
    AspectGridModel model;
    // The printout filters no pairs: every aspect the settings show.
    model.setChart(chart, settings, {});
    const WheelPalette palette = WheelPalette::print(settings);
    const bool cross = model.isCrossGrid();
    // A cross grid has a head row and column of glyphs; the triangle carries
    // its glyphs on the diagonal.
    const int head = cross ? 1 : 0;
    const int rows = model.rowCount() + head;
    const int columns = model.columnCount() + head;

    const QFont font = textFont(int(10 * scale));
    QFont bold = font;
    bold.setBold(true);
    const int lh = int(QFontMetrics(font, painter.device()).height() * 1.3);
    const int margin = int(40 * scale);

    painter.save();
    int y = page.top() + margin;
    const QStringList header = headerLines(chart);
    for (int i = 0; i < header.size(); ++i) {
        painter.setFont(i == 0 ? bold : font);
        painter.setPen(palette.slot(SlotText));
        painter.drawText(page.left() + margin, y, header.at(i));
        y += lh;
    }
    const int legendY = page.bottom() - margin;
    const QRect area(page.left() + margin, y, page.width() - 2 * margin, legendY - 2 * lh - y);
    const int cell = std::max(
        1, std::min({area.width() / std::max(1, columns), area.height() / std::max(1, rows), int(MAX_CELL * scale)}));
    const auto cellRect = [&](int row, int column) {
        return QRect(area.left() + column * cell, area.top() + row * cell, cell, cell);
    };

    const QPen gridPen(palette.slot(SlotText), std::max(1.0, 0.5 * scale));
    for (int r = 0; r < rows; ++r) {
        // The triangle stops at its diagonal; the cross grid is full.
        const int last = cross ? columns : r + 1;
        for (int c = 0; c < last; ++c) {
            const QRect rect = cellRect(r, c);
            const int modelRow = r - head;
            const int modelColumn = c - head;
            if (!cross && r == c)
                painter.fillRect(rect, DIAGONAL_FILL);
            painter.setPen(gridPen);
            painter.setBrush(Qt::NoBrush);
            if (!(cross && r == 0 && c == 0))
                painter.drawRect(rect);
            if (cross && r == 0 && c > 0)
                drawPoint(painter, rect, model.columnPoint(modelColumn), palette);
            else if ((cross && c == 0 && r > 0) || (!cross && r == c))
                drawPoint(painter, rect, model.rowPoint(modelRow), palette);
            else if (modelRow >= 0 && modelColumn >= 0)
                drawAspect(painter, rect, model.cell(modelRow, modelColumn), palette);
        }
    }

    painter.setFont(font);
    painter.setPen(palette.slot(SlotText));
    const int legendTop = area.top() + rows * cell + lh;
    painter.drawText(page.left() + margin, std::min(legendTop, legendY - lh),
                     Text::tr("Orb: Abstand vom genauen Winkel in Grad und Minuten; a = zunehmend (applikativ), "
                              "s = abnehmend (separativ)"));
    painter.restore();
}

} // namespace zenta
