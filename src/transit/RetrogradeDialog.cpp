#include "RetrogradeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zenta {

RetrogradeDialog::RetrogradeDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Rückläufigkeit"));
    setModal(true);
    // Wide enough that window managers show the whole title ("Retrograde
    // Periods"), not a cut one.
    setFixedSize(qMax(250, fontMetrics().horizontalAdvance(windowTitle()) + 160), 120);

    auto *layout = new QVBoxLayout(this);

    auto *vonRow = new QHBoxLayout;
    vonRow->addWidget(new QLabel(tr("Von:"), this));
    m_vonLabel = new QLabel(this);
    m_vonLabel->setObjectName(QStringLiteral("vonLabel"));
    m_vonLabel->setMinimumWidth(100);
    vonRow->addWidget(m_vonLabel);
    vonRow->addStretch();
    layout->addLayout(vonRow);

    auto *bisRow = new QHBoxLayout;
    bisRow->addWidget(new QLabel(tr("Bis:"), this));
    m_bisLabel = new QLabel(this);
    m_bisLabel->setObjectName(QStringLiteral("bisLabel"));
    m_bisLabel->setMinimumWidth(100);
    bisRow->addWidget(m_bisLabel);
    bisRow->addStretch();
    layout->addLayout(bisRow);

    layout->addStretch();

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    buttonRow->addWidget(ok);
    layout->addLayout(buttonRow);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void RetrogradeDialog::setDaten(const QString &von, const QString &bis)
{
    m_vonLabel->setText(von.isEmpty() ? tr("offen") : von);
    m_bisLabel->setText(bis.isEmpty() ? tr("offen") : bis);
}

void RetrogradeDialog::setPerioden(const QString &planet, const QList<QPair<QString, QString>> &periods)
{
    setWindowTitle(tr("Rückläufigkeit: %1").arg(planet));
    // A list needs room: the fixed size of the single period goes.
    setMinimumSize(300, 200);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!m_list) {
        m_list = new QTreeWidget(this);
        m_list->setObjectName(QStringLiteral("periodList"));
        m_list->setRootIsDecorated(false);
        m_list->setHeaderLabels({tr("Von"), tr("Bis")});
        auto *box = qobject_cast<QVBoxLayout *>(layout());
        box->insertWidget(0, new QLabel(tr("Rückläufige Zeiträume von %1:").arg(planet), this));
        box->insertWidget(1, m_list);
    }
    m_list->clear();
    for (const auto &period : periods) {
        m_list->addTopLevelItem(
            new QTreeWidgetItem(QStringList{period.first.isEmpty() ? tr("offen") : period.first,
                                            period.second.isEmpty() ? tr("offen") : period.second}));
    }
    // The single-period rows repeat the first period.
    setDaten(periods.isEmpty() ? QString() : periods.constFirst().first,
             periods.isEmpty() ? QString() : periods.constFirst().second);
    resize(340, 160 + 20 * int(qMin<qsizetype>(periods.size(), 12)));
}

QString RetrogradeDialog::vonText() const
{
    return m_vonLabel->text();
}

QString RetrogradeDialog::bisText() const
{
    return m_bisLabel->text();
}

} // namespace zenta
