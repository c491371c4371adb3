#include "ButtonRow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace zenta {

ButtonRow ButtonRow::addTo(QBoxLayout *layout, QDialog *dialog, bool withStandard)
{
    ButtonRow row;
    auto *buttons = new QHBoxLayout;
    if (withStandard) {
        row.standard = new QPushButton(QCoreApplication::translate("ButtonRow", "Standard"), dialog);
        row.standard->setObjectName(QStringLiteral("standardButton"));
        row.standard->setAutoDefault(false);
        buttons->addWidget(row.standard);
    }
    row.ok = new QPushButton(QCoreApplication::translate("ButtonRow", "OK"), dialog);
    row.ok->setObjectName(QStringLiteral("okButton"));
    row.ok->setDefault(true);
    row.abbrechen = new QPushButton(QCoreApplication::translate("ButtonRow", "Abbrechen"), dialog);
    row.abbrechen->setObjectName(QStringLiteral("abbrechenButton"));
    row.abbrechen->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(row.ok);
    buttons->addWidget(row.abbrechen);
    layout->addLayout(buttons);
    row.layout = buttons;
    return row;
}

} // namespace zenta
