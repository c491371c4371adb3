#include "OrtDuplikatDialog.h"

#include "Orte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

OrtDuplikatDialog::OrtDuplikatDialog(QWidget *parent, const Orte &stored)
    : QDialog(parent)
{
    setWindowTitle(tr("Ort bereits vorhanden"));
    setModal(true);
    setMinimumWidth(420);

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(
        tr("Ein Ort mit diesem Namen existiert bereits.\nMöchten Sie den vorhandenen Eintrag verwenden?"), this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ortList"));
    // One pass over the template: a "%3" inside a stored name stays text.
    const QString text =
        tr("%1 (%2)  Läng: %3  Breit: %4  Zone: %5")
            .arg(stored.name, stored.land, QString::number(stored.laenge, 'f', 4),
                 QString::number(stored.breite, 'f', 4), QString::number(double(stored.zeitzone), 'f', 1));
    list->addItem(text);
    list->setCurrentRow(0);
    // One entry: the list needs only a few lines.
    list->setMaximumHeight(list->sizeHintForRow(0) * 3 + 2 * list->frameWidth());
    layout->addWidget(list);

    auto *buttons = new QHBoxLayout;
    auto *nutzen = new QPushButton(tr("Vorhandenen nutzen"), this);
    nutzen->setObjectName(QStringLiteral("nutzenButton"));
    nutzen->setDefault(true);
    auto *abbrechen = new QPushButton(tr("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechenButton"));
    abbrechen->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(nutzen);
    buttons->addWidget(abbrechen);
    layout->addLayout(buttons);

    connect(nutzen, &QPushButton::clicked, this, &OrtDuplikatDialog::onAccept);
    connect(abbrechen, &QPushButton::clicked, this, &OrtDuplikatDialog::onReject);
}

void OrtDuplikatDialog::onAccept()
{
    m_useExisting = true;
    accept();
}

void OrtDuplikatDialog::onReject()
{
    m_useExisting = false;
    reject();
}

} // namespace zenta
