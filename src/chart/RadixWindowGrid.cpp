// The aspect grid of a chart tab: its button, when it stands in for the list,
// and its clicks.
#include "RadixWindow.h"

#include "AspectGrid.h"
#include "ChartWidget.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

void RadixWindow::setupAspectGrid(QWidget *panel, QVBoxLayout *panelLayout, QHBoxLayout *buttonRow)
{
    m_aspectGrid = new AspectGrid(panel);
    m_aspectGrid->setVisible(false);
    // Directly below the list, which it takes the place of.
    panelLayout->insertWidget(panelLayout->indexOf(m_list) + 1, m_aspectGrid);
    m_aspektgitterButton = new QPushButton(tr("Aspektgitter"), panel);
    m_aspektgitterButton->setObjectName(QStringLiteral("aspektgitterButton"));
    buttonRow->addWidget(m_aspektgitterButton);
    connect(m_aspektgitterButton, &QPushButton::clicked, this, &RadixWindow::onAspektgitterClicked);
    // The other lists' buttons fill the list themselves: the list comes back.
    for (QPushButton *button : {m_datenButton, m_positionenButton, m_aspekteButton})
        connect(button, &QPushButton::clicked, this, [this] { showAspectGrid(false); });
    connect(m_aspectGrid, &AspectGrid::pairClicked, this, [this](int first, int second, bool partner) {
        if (partner)
            m_chartWidget->highlightTransitAspect(first, second);
        else
            m_chartWidget->highlightAspect(first, second);
    });
}

void RadixWindow::showAspectGrid(bool shown)
{
    m_aspectGrid->setVisible(shown);
    m_list->setVisible(!shown);
}

void RadixWindow::onAspektgitterClicked()
{
    m_listMode = AspektgitterList;
    showAspectGrid(true);
    fillAspectGrid();
}

void RadixWindow::fillAspectGrid()
{
    // A chart with a partner shows the cross grid, and the wheel the partner
    // aspects it lists.
    m_showPartnerAspects = hasPartner();
    m_chartWidget->setShowSynastrieAspects(m_showPartnerAspects);
    m_aspectGrid->setChart(m_chart, m_settings, m_selection);
}

} // namespace zenta
