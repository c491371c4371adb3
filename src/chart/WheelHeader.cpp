#include "WheelHeader.h"

#include "ChartCalc.h"
#include "DateText.h"
#include "Names.h"
#include "Radix.h"
#include "TimeScale.h"
#include "ZodiacNames.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zenta::WheelHeader {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WheelHeader)
};

constexpr double LINE_SPACING = 1.25;

QString clock(double hours)
{
    const int minutes = int(std::lround(hours * 60.0));
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString angle(double value, char positive, char negative)
{
    const int minutes = int(std::lround(std::fabs(value) * 60.0));
    return QStringLiteral("%1°%2' %3")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .arg(QLatin1Char(value < 0.0 ? negative : positive));
}

QString personOf(const RadixFix &fix)
{
    return QStringList{fix.vorname.trimmed(), fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

} // namespace

QString coordinates(double latitude, double longitude)
{
    return angle(latitude, 'N', 'S') + QLatin1Char(' ') + angle(longitude, 'E', 'W');
}

QString moment(const RadixFix &fix)
{
    // Zone and summer time are written as every other offset of the program,
    // so an export reads "+0:39:58" where the birth data say so. The UT is
    // rounded to the minute before its day is decided: 23:59:50 is 00:00 of
    // the next day, never "24:00".
    int utMinutes = int(std::lround(TimeScale::universalHours(fix) * 60.0));
    QString day;
    if (utMinutes < 0) {
        utMinutes += 24 * 60;
        day = Text::tr(" am Vortag");
    } else if (utMinutes >= 24 * 60) {
        utMinutes -= 24 * 60;
        day = Text::tr(" am Folgetag");
    }
    return Text::tr("%1 %2 (UTC%3, Sommerzeit %4, UT %5%6)")
        .arg(DateText::date(fix.tag, fix.monat, fix.jahr), clock(fix.zeit),
             TimeScale::formatOffset(double(fix.zeitzone)), TimeScale::formatOffset(fix.sommerzeit),
             clock(utMinutes / 60.0), day);
}

QStringList lines(const Radix &chart, const QString &title)
{
    QStringList result;
    const QString kind = title.isEmpty() ? Names::chartType(chart.horoTyp) : title;
    const QString name = personOf(chart.fix);
    // A technique's title names the person already.
    result << (name.isEmpty() || kind.contains(name) ? kind : kind + QStringLiteral(" – ") + name);
    result << Text::tr("Geboren: %1").arg(moment(chart.fix));
    const QString place = chart.fix.ort.trimmed();
    const QString where = coordinates(chart.fix.breite, chart.fix.laenge);
    result << Text::tr("Ort: %1").arg(place.isEmpty() ? where : place + QStringLiteral(", ") + where);
    result << Text::tr("Häusersystem: %1 · Tierkreis: %2")
                  .arg(ChartCalc::houseSystemText(chart), ZodiacNames::chartZodiacText(chart));
    if (chart.partner) {
        const RadixFix &other = chart.partner->fix;
        const QString otherName = personOf(other);
        result << Text::tr("Außen: %1%2")
                      .arg(otherName.isEmpty() ? QString() : otherName + QStringLiteral(", "), moment(other));
    }
    return result;
}

double height(const QPainter &painter, int lineCount, const QFont &font)
{
    const QFontMetricsF metrics(font, painter.device());
    return lineCount * metrics.height() * LINE_SPACING;
}

double draw(QPainter &painter, const QRectF &area, const QStringList &lines, const QFont &font, const QColor &ink)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetricsF metrics(font, painter.device());
    const double step = metrics.height() * LINE_SPACING;
    double y = area.top();
    for (int i = 0; i < lines.size(); ++i) {
        // The first line, what the chart is, in bold.
        QFont lineFont = font;
        lineFont.setBold(i == 0);
        painter.setFont(lineFont);
        painter.drawText(QRectF(area.left(), y, area.width(), step), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lines.at(i), Qt::ElideRight, area.width()));
        y += step;
    }
    painter.restore();
    return y - area.top();
}

} // namespace zenta::WheelHeader
