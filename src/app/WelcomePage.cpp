#include "WelcomePage.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

WelcomePage::WelcomePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("willkommenSeite"));
    setAutoFillBackground(true);

    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);

    auto *box = new QWidget(this);
    box->setMaximumWidth(640);
    auto *layout = new QVBoxLayout(box);

    auto *title = new QLabel(tr("Willkommen bei Velmora"), box);
    title->setObjectName(QStringLiteral("willkommenTitel"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *intro = new QLabel(tr("Velmora berechnet Geburtshoroskope (Radix), Synastrien und Transite. "
                                "Noch ist kein Horoskop geöffnet. So fangen Sie an:"),
                             box);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(12);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    QPushButton *person =
        addStep(grid, 0, tr("&Person erfassen"),
                tr("Geburtsdaten eines Menschen eingeben, speichern und sein Horoskop berechnen."), "willkommenPerson");
    QPushButton *horoskop =
        addStep(grid, 1, tr("Horoskop ö&ffnen"),
                tr("Horoskoptyp und Häusersystem wählen und eine gespeicherte Person öffnen."), "willkommenHoroskop");
    QPushButton *transit =
        addStep(grid, 2, tr("&Transite"), tr("Für eine gespeicherte Person die Transite eines Zeitraums suchen."),
                "willkommenTransite");
    layout->addLayout(grid);
    layout->addSpacing(12);

    auto *hint =
        new QLabel(tr("Die Menüs oben enthalten dieselben Befehle; „Hilfe → Index“ erklärt alles Weitere."), box);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(box, 4);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(2);

    connect(person, &QPushButton::clicked, this, &WelcomePage::newPersonRequested);
    connect(horoskop, &QPushButton::clicked, this, &WelcomePage::openChartRequested);
    connect(transit, &QPushButton::clicked, this, &WelcomePage::transitsRequested);
}

QPushButton *WelcomePage::addStep(QGridLayout *grid, int row, const QString &button, const QString &text,
                                  const char *objectName)
{
    auto *step = new QPushButton(button, this);
    step->setObjectName(QLatin1String(objectName));
    step->setMinimumWidth(160);
    grid->addWidget(step, row, 0, Qt::AlignTop);
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    grid->addWidget(label, row, 1);
    grid->setColumnStretch(1, 1);
    return step;
}

} // namespace zenta
