// The chart tab's dial: the switch between wheel and dial and the points the
// dial shows.
#include "ChartWidget.h"
#include "DialExport.h"
#include "DialView.h"
#include "Midpoints.h"
#include "RadixWindow.h"
#include "WheelPalette.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>

namespace zenta {

QWidget *RadixWindow::setupChartStack(QWidget *parent)
{
    m_chartStack = new QStackedWidget(parent);
    m_chartStack->setObjectName(QStringLiteral("chartStack"));
    m_chartWidget = new ChartWidget(m_chartStack);
    m_chartStack->addWidget(m_chartWidget);
    m_dialPanel = new DialPanel(m_chartStack);
    m_chartStack->addWidget(m_dialPanel);
    // The size chosen in the view holds for this tab.
    connect(m_dialPanel, &DialPanel::dialSizeChosen, this, [this](double size) { m_settings.options.dialSize = size; });
    return m_chartStack;
}

void RadixWindow::setupViewSwitch(QWidget *panel, QBoxLayout *panelLayout)
{
    auto *row = new QHBoxLayout;
    m_wheelModeButton = new QPushButton(tr("Rad"), panel);
    m_dialModeButton = new QPushButton(tr("Scheibe"), panel);
    m_wheelModeButton->setObjectName(QStringLiteral("wheelModeButton"));
    m_dialModeButton->setObjectName(QStringLiteral("dialModeButton"));
    m_dialModeButton->setToolTip(tr("Die Halbsummen-Scheibe statt des Rades zeigen"));
    auto *group = new QButtonGroup(panel);
    for (QPushButton *button : {m_wheelModeButton, m_dialModeButton}) {
        button->setCheckable(true);
        group->addButton(button);
        row->addWidget(button);
    }
    m_wheelModeButton->setChecked(true);
    connect(m_wheelModeButton, &QPushButton::clicked, this, [this] { showDial(false); });
    connect(m_dialModeButton, &QPushButton::clicked, this, [this] { showDial(true); });
    panelLayout->addLayout(row);
}

void RadixWindow::showDial(bool shown)
{
    m_chartStack->setCurrentWidget(shown ? static_cast<QWidget *>(m_dialPanel) : m_chartWidget);
    (shown ? m_dialModeButton : m_wheelModeButton)->setChecked(true);
    if (shown) {
        updateDial();
        m_dialPanel->view()->setFocus();
    }
}

bool RadixWindow::dialShown() const
{
    return m_chartStack->currentWidget() == m_dialPanel;
}

void RadixWindow::updateDial()
{
    if (!dialShown())
        return;
    // The Uranian points of the inner chart's moment: the birth of a two-ring
    // chart, else the technique's moment (a harmonic chart multiplies them);
    // a composite has no moment and none.
    QList<double> uranian;
    if (m_settings.options.uranian) {
        const bool ownMoment = !m_hasTechnique || m_result.twoRing;
        if (ownMoment || m_result.hasMoment) {
            if (!UranianPoints::compute(ownMoment ? m_chart.jd : m_result.jd, ownMoment ? 0 : m_result.harmonic,
                                        uranian))
                uranian.clear();
        }
    }
    const QList<MidpointPoint> inner = Midpoints::points(m_chart, uranian);
    // A transit's angles belong to no one's houses; the wheel shows none.
    const QList<MidpointPoint> outer = dialOuterPoints(m_chart, !isTransit() || showsPartnerHouses());
    m_dialPanel->setPalette(WheelPalette::forStyle(m_settings));
    m_dialPanel->setOrb(m_settings.options.midpointOrb);
    m_dialPanel->setDialSize(m_settings.options.dialSize);
    m_dialPanel->setPoints(inner, outer);
}

} // namespace zenta
