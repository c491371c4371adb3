#include "RetrogradeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

RetrogradeDialog::RetrogradeDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Rückläufigkeit"));
    setModal(true);
    setFixedSize(250, 120);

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
    m_vonLabel->setText(von.isEmpty() ? tr("N/A") : von);
    m_bisLabel->setText(bis.isEmpty() ? tr("N/A") : bis);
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
