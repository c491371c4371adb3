#include "RadixWindow.h"

#include "AnalysisNames.h"
#include "AspectRules.h"
#include "ChartCalc.h"
#include "ChartWidget.h"
#include "DispositorDiagram.h"
#include "Names.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace zenta {

namespace {

constexpr int SLOT_TEXT = 5;
// Keys of the analysis rows: patterns, then bodies as in the other lists.
constexpr int KEY_PATTERN = 5000;
const QColor HEADER_NAVY(0, 0, 128);
const QColor HEADER_DARK_RED(128, 0, 0);

QString bodyNames(const QList<int> &bodies)
{
    QStringList names;
    for (int b : bodies)
        names.append(Names::body(b));
    return names.join(QStringLiteral(", ")).toHtmlEscaped();
}

QString degrees(double value, int decimals)
{
    return QStringLiteral("%1°").arg(value, 0, 'f', decimals);
}

} // namespace

void RadixWindow::setupAnalysisButtons(QWidget *panel, QBoxLayout *panelLayout)
{
    m_dispositorDiagram = new DispositorDiagram(panel);
    m_dispositorDiagram->hide();
    panelLayout->insertWidget(panelLayout->indexOf(m_list) + 1, m_dispositorDiagram);
    for (QPushButton *other : {m_datenButton, m_positionenButton, m_aspekteButton})
        connect(other, &QPushButton::clicked, m_dispositorDiagram, &QWidget::hide);

    auto *row = new QHBoxLayout;
    const struct
    {
        const char *objectName;
        QString text;
        int mode;
    } buttons[] = {{"figurenButton", tr("Figuren"), FigurenList},
                   {"deklinationenButton", tr("Deklinationen"), DeklinationenList},
                   {"wuerdenButton", tr("Würden"), WuerdenList},
                   {"fixsterneButton", tr("Fixsterne"), FixsterneList}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.text, panel);
        button->setObjectName(QLatin1String(b.objectName));
        const int mode = b.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] { onAnalysisListClicked(mode); });
        row->addWidget(button);
    }
    panelLayout->addLayout(row);
}

const ChartAnalysis &RadixWindow::analysis()
{
    if (!m_analysisValid) {
        // The patterns come from the aspects this tab shows, no others.
        Radix shown = m_chart;
        AspectRules::keepShown(shown, m_settings);
        m_analysis = analyse(shown, m_settings.options);
        m_analysisValid = true;
    }
    return m_analysis;
}

void RadixWindow::onAnalysisListClicked(int mode)
{
    m_listMode = mode;
    fillCurrentList();
}

void RadixWindow::fillFigurenList()
{
    m_list->clear();
    m_dispositorDiagram->hide();
    const ChartAnalysis &a = analysis();
    addHeader(tr("-Figuren-"), HEADER_NAVY);
    for (int i = 0; i < a.patterns.size(); ++i) {
        const AspectPattern &p = a.patterns.at(i);
        QString text = QStringLiteral("<b>%1</b>: %2")
                           .arg(AnalysisNames::patternName(p.type).toHtmlEscaped(), bodyNames(p.bodies));
        if (p.partOf >= 0)
            text += QStringLiteral(" <span style='color:%1'>%2</span>")
                        .arg(html(SLOT_TEXT),
                             tr("(Teil von: %1)")
                                 .arg(AnalysisNames::patternName(a.patterns.at(p.partOf).type).toHtmlEscaped()));
        addRow(text, KEY_PATTERN + i);
    }
    if (a.patterns.isEmpty())
        addRow(tr("keine"));
}

void RadixWindow::fillDeklinationenList()
{
    m_list->clear();
    m_dispositorDiagram->hide();
    const ChartAnalysis &a = analysis();
    addHeader(tr("-Deklinationen (Schiefe %1)-").arg(degrees(a.obliquity, 4)), HEADER_NAVY);
    for (int i = 0; i < a.declinations.size(); ++i) {
        const Declination &d = a.declinations.at(i);
        QString text = tr("%1: Dekl. %2, Breite %3, %4/Tag")
                           .arg(Names::body(i).toHtmlEscaped(), degrees(d.declination, 2), degrees(d.latitude, 2),
                                degrees(d.speed, 4));
        if (d.outOfBounds)
            text += QStringLiteral(" <b>%1</b>").arg(AnalysisNames::outOfBoundsName().toHtmlEscaped());
        addRow(text, i);
    }
    addHeader(tr("-Parallelen (Orbis %1)-").arg(degrees(m_settings.options.parallelOrb, 1)), HEADER_DARK_RED);
    for (const Parallel &p : a.parallels)
        addRow(tr("%1 %2 %3, Orbis %4")
                   .arg(Names::body(p.body1).toHtmlEscaped(), AnalysisNames::parallelName(p.kind).toHtmlEscaped(),
                        Names::body(p.body2).toHtmlEscaped(), degrees(p.orb, 2)),
               p.body1);
    if (a.parallels.isEmpty())
        addRow(tr("keine"));
}

void RadixWindow::fillWuerdenList()
{
    m_list->clear();
    const ChartAnalysis &a = analysis();
    addHeader(tr("-Würden-"), HEADER_NAVY);
    QList<int> dispositors;
    for (const DignityRow &d : a.dignities) {
        addRow(tr("%1: %2, Dispositor %3")
                   .arg(Names::body(d.body).toHtmlEscaped(), AnalysisNames::dignityName(d.dignity).toHtmlEscaped(),
                        Names::body(d.dispositor).toHtmlEscaped()),
               d.body);
        dispositors.append(d.dispositor);
    }
    addHeader(tr("-Dispositoren-"), HEADER_DARK_RED);
    addRow(tr("Enddispositor: %1")
               .arg(a.finalDispositor >= 0 ? Names::body(a.finalDispositor).toHtmlEscaped() : tr("keiner")),
           a.finalDispositor >= 0 ? QVariant(a.finalDispositor) : QVariant());
    QStringList receptions;
    for (const auto &r : a.mutualReceptions)
        receptions.append(QStringLiteral("%1 – %2").arg(Names::body(r.first), Names::body(r.second)).toHtmlEscaped());
    addRow(tr("Gegenseitige Rezeption: %1")
               .arg(receptions.isEmpty() ? tr("keine") : receptions.join(QStringLiteral(", "))));
    m_dispositorDiagram->setDispositors(dispositors, a.finalDispositor);
    m_dispositorDiagram->setVisible(!dispositors.isEmpty());
}

void RadixWindow::fillFixsterneList()
{
    m_list->clear();
    m_dispositorDiagram->hide();
    const ChartAnalysis &a = analysis();
    addHeader(tr("-Fixsterne (Orbis %1)-").arg(degrees(m_settings.options.fixedStarOrb, 1)), HEADER_NAVY);
    for (const FixedStarHit &star : a.fixedStars) {
        QStringList contacts;
        for (const StarContact &c : star.contacts) {
            QString name;
            if (c.object == STAR_OBJECT_ASC)
                name = Names::angle(0);
            else if (c.object == STAR_OBJECT_MC)
                name = Names::angle(9);
            else
                name = Names::body(c.object);
            contacts.append(tr("%1 (%2)").arg(name.toHtmlEscaped(), degrees(c.orb, 2)));
        }
        const int first = star.contacts.isEmpty() ? -1 : star.contacts.first().object;
        addRow(QStringLiteral("<b>%1</b> %2 %3 (%4): %5")
                   .arg(star.name.toHtmlEscaped(), Calculations::degToZeichenString(star.longitude, false),
                        Names::sign(Calculations::getZeichen(star.longitude)).toHtmlEscaped(),
                        tr("Größe %1").arg(star.magnitude, 0, 'f', 2), contacts.join(QStringLiteral(", "))),
               first >= 0 ? QVariant(first) : QVariant());
    }
    if (!a.fixedStarError.isEmpty())
        addRow(a.fixedStarError.toHtmlEscaped());
    else if (a.fixedStars.isEmpty())
        addRow(tr("keine"));
}

void RadixWindow::addLotRows()
{
    const ChartAnalysis &a = analysis();
    addHeader(tr("-Lose (%1)-").arg(AnalysisNames::sectName(a.lots.day).toHtmlEscaped()), HEADER_NAVY);
    const struct
    {
        QString name;
        double longitude;
    } lots[] = {{AnalysisNames::fortuneName(), a.lots.fortune}, {AnalysisNames::spiritName(), a.lots.spirit}};
    for (const auto &lot : lots)
        addRow(QStringLiteral("%1 %2 <span style='color:%3'>%4</span>")
                   .arg(lot.name.toHtmlEscaped(), Calculations::degToZeichenString(lot.longitude, true),
                        html(SLOT_TEXT), tr("H%1").arg(ChartCalc::houseOf(m_chart, lot.longitude) + 1)));
}

void RadixWindow::onAnalysisRowClicked(QListWidgetItem *item)
{
    const QVariant key = item->data(Qt::UserRole);
    if (!key.isValid() || key.metaType().id() != QMetaType::Int) {
        m_chartWidget->highlightPlanet(-1, false);
        return;
    }
    const int k = key.toInt();
    if (k >= KEY_PATTERN && k - KEY_PATTERN < analysis().patterns.size())
        m_chartWidget->highlightGroup(analysis().patterns.at(k - KEY_PATTERN).bodies);
    else
        m_chartWidget->highlightPlanet(k, false);
}

} // namespace zenta
