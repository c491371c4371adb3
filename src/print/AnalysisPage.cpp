#include "AnalysisPage.h"

#include "AnalysisNames.h"
#include "AspectRules.h"
#include "AuInit.h"
#include "Calculations.h"
#include "ChartAnalysis.h"
#include "ChartCalc.h"
#include "Names.h"
#include "Radix.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisPage)
};

ChartAnalysis analysisOf(const Radix &chart, const AuInit &settings)
{
    Radix shown = chart;
    AspectRules::keepShown(shown, settings);
    return analyse(shown, settings.options);
}

QString degrees(double value, int decimals)
{
    return QStringLiteral("%1°").arg(value, 0, 'f', decimals);
}

QString bodies(const QList<int> &list)
{
    QStringList names;
    for (int b : list)
        names.append(Names::body(b));
    return names.join(QStringLiteral(", "));
}

QString pointName(int object)
{
    if (object == STAR_OBJECT_ASC)
        return Names::angle(0);
    if (object == STAR_OBJECT_MC)
        return Names::angle(9);
    return Names::body(object);
}

} // namespace

QList<AnalysisPage::Line> AnalysisPage::leftColumn(const Radix &chart, const AuInit &settings)
{
    const ChartAnalysis a = analysisOf(chart, settings);
    QList<Line> lines;
    lines.append({Text::tr("Figuren"), true});
    for (const AspectPattern &p : a.patterns)
        lines.append({QStringLiteral("%1: %2").arg(AnalysisNames::patternName(p.type), bodies(p.bodies))});
    if (a.patterns.isEmpty())
        lines.append({Text::tr("keine")});
    lines.append({QString()});
    lines.append({Text::tr("Deklinationen (Schiefe %1)").arg(degrees(a.obliquity, 4)), true});
    for (int i = 0; i < a.declinations.size(); ++i) {
        const Declination &d = a.declinations.at(i);
        QString text = QStringLiteral("%1: %2").arg(Names::body(i), degrees(d.declination, 2));
        if (d.outOfBounds)
            text += QStringLiteral(" (%1)").arg(AnalysisNames::outOfBoundsName());
        lines.append({text});
    }
    lines.append({QString()});
    lines.append({Text::tr("Parallelen (Orbis %1)").arg(degrees(settings.options.parallelOrb, 1)), true});
    for (const Parallel &p : a.parallels)
        lines.append({QStringLiteral("%1 %2 %3 (%4)")
                          .arg(Names::body(p.body1), AnalysisNames::parallelName(p.kind), Names::body(p.body2),
                               degrees(p.orb, 2))});
    if (a.parallels.isEmpty())
        lines.append({Text::tr("keine")});
    return lines;
}

QList<AnalysisPage::Line> AnalysisPage::rightColumn(const Radix &chart, const AuInit &settings)
{
    const ChartAnalysis a = analysisOf(chart, settings);
    QList<Line> lines;
    lines.append({Text::tr("Würden"), true});
    for (const DignityRow &d : a.dignities)
        lines.append({Text::tr("%1: %2, Dispositor %3")
                          .arg(Names::body(d.body), AnalysisNames::dignityName(d.dignity), Names::body(d.dispositor))});
    lines.append({Text::tr("Enddispositor: %1")
                      .arg(a.finalDispositor >= 0 ? Names::body(a.finalDispositor) : Text::tr("keiner"))});
    QStringList receptions;
    for (const auto &r : a.mutualReceptions)
        receptions.append(QStringLiteral("%1 – %2").arg(Names::body(r.first), Names::body(r.second)));
    lines.append({Text::tr("Gegenseitige Rezeption: %1")
                      .arg(receptions.isEmpty() ? Text::tr("keine") : receptions.join(QStringLiteral(", ")))});
    lines.append({QString()});
    lines.append({Text::tr("Lose (%1)").arg(AnalysisNames::sectName(a.lots.day)), true});
    for (const auto &[name, lon] : {std::pair{AnalysisNames::fortuneName(), a.lots.fortune},
                                    std::pair{AnalysisNames::spiritName(), a.lots.spirit}})
        lines.append(
            {QStringLiteral("%1: %2 %3, H%4")
                 .arg(name, Calculations::degToZeichenString(lon, false), Names::sign(Calculations::getZeichen(lon)))
                 .arg(ChartCalc::houseOf(chart, lon) + 1)});
    lines.append({QString()});
    lines.append({Text::tr("Fixsterne (Orbis %1)").arg(degrees(settings.options.fixedStarOrb, 1)), true});
    for (const FixedStarHit &star : a.fixedStars) {
        QStringList contacts;
        for (const StarContact &c : star.contacts)
            contacts.append(QStringLiteral("%1 %2").arg(pointName(c.object), degrees(c.orb, 2)));
        lines.append(
            {QStringLiteral("%1 %2 %3: %4")
                 .arg(star.name, Calculations::degToZeichenString(star.longitude, false),
                      Names::sign(Calculations::getZeichen(star.longitude)), contacts.join(QStringLiteral(", ")))});
    }
    if (!a.fixedStarError.isEmpty())
        lines.append({a.fixedStarError});
    else if (a.fixedStars.isEmpty())
        lines.append({Text::tr("keine")});
    return lines;
}

void AnalysisPage::paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings, double scale)
{
    QFont font(QStringLiteral("Arial"));
    // Pixels of the device, as the other pages size their text.
    font.setPixelSize(std::max(1, int(9 * scale)));
    QFont bold = font;
    bold.setBold(true);
    const int lh = int(QFontMetrics(font, painter.device()).height() * 1.25);
    const int margin = int(40 * scale);
    const int columnWidth = (page.width() - 3 * margin) / 2;

    painter.save();
    painter.setPen(Qt::black);
    const QList<Line> columns[2] = {leftColumn(chart, settings), rightColumn(chart, settings)};
    for (int c = 0; c < 2; ++c) {
        const int x = page.left() + margin + c * (columnWidth + margin);
        int y = page.top() + margin;
        for (const Line &line : columns[c]) {
            if (y + 2 * lh > page.bottom()) {
                painter.setFont(font);
                painter.drawText(x, y, QStringLiteral("…"));
                break;
            }
            painter.setFont(line.heading ? bold : font);
            const QString shown =
                QFontMetrics(painter.font(), painter.device()).elidedText(line.text, Qt::ElideRight, columnWidth);
            painter.drawText(x, y, shown);
            y += lh;
        }
    }
    painter.restore();
}

} // namespace zenta
