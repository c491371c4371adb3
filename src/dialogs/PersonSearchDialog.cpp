#include "PersonSearchDialog.h"
#include "DateText.h"

#include "PersonDB.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace zenta {

namespace {
constexpr int MAX_ITEMS = 100;
}

PersonSearchDialog::PersonSearchDialog(QWidget *parent, PersonDB *persons)
    : SearchDialog(parent, tr("Person suchen"), tr("Suche:"), QStringLiteral("personList"))
    , m_persons(persons)
{
    searchEdit()->setPlaceholderText(tr("Name oder Vorname eingeben..."));
    m_loeschenButton = new QPushButton(tr("Löschen"), this);
    m_loeschenButton->setObjectName(QStringLiteral("loeschenButton"));
    m_loeschenButton->setAutoDefault(false);
    buttonRow()->insertWidget(0, m_loeschenButton);
    connect(m_loeschenButton, &QPushButton::clicked, this, &PersonSearchDialog::onDeleteClicked);
    refill();
    resize(450, 400);
}

void PersonSearchDialog::addItem(const RadixFix &person)
{
    QString text =
        tr("%1, %2 (%3)").arg(person.name, person.vorname, DateText::date(person.tag, person.monat, person.jahr));
    // A record whose stored birth data cannot be computed stays listed (it
    // can still be deleted or looked at), marked, with the reason as tooltip.
    const QString damage = person.birthDataError();
    // The Rodden rating says at a glance how far the birth time can be trusted.
    if (!person.rating.isEmpty())
        text += QStringLiteral(" [%1]").arg(person.rating);
    if (!damage.isEmpty())
        text += tr(" (beschädigt)");
    auto *item = new QListWidgetItem(text, hitList());
    item->setData(Qt::UserRole, person.index);
    if (!damage.isEmpty())
        item->setToolTip(damage);
    else if (!person.source.isEmpty())
        item->setToolTip(tr("Quelle: %1").arg(person.source));
}

void PersonSearchDialog::fillHits(const QString &text)
{
    // Opening lists the first entries only, so the dialog is up at once; a
    // filter cleared by hand asks for all of them.
    const bool opening = !m_filled;
    m_filled = true;
    const QList<RadixFix> persons = text.isEmpty() ? m_persons->getAll() : m_persons->search(text, MAX_ITEMS);
    const int n = opening ? qMin(int(persons.size()), MAX_ITEMS) : int(persons.size());
    for (int i = 0; i < n; ++i)
        addItem(persons.at(i));
}

void PersonSearchDialog::currentHitChanged(QListWidgetItem *current)
{
    okButton()->setEnabled(current != nullptr);
    m_loeschenButton->setEnabled(current != nullptr);
}

bool PersonSearchDialog::takeHit(QListWidgetItem *item)
{
    const int index = item->data(Qt::UserRole).toInt();
    const QList<RadixFix> all = m_persons->getAll();
    for (const RadixFix &person : all) {
        if (person.index == index) {
            m_selected = person;
            m_hasSelection = true;
            return true;
        }
    }
    QMessageBox::warning(this, tr("Fehler"), tr("Person nicht gefunden."));
    return false;
}

void PersonSearchDialog::onDeleteClicked()
{
    QListWidgetItem *item = hitList()->currentItem();
    if (!item)
        return;
    QMessageBox question(QMessageBox::Question, tr("Person löschen"),
                         tr("Möchten Sie '%1' wirklich löschen?").arg(item->text()), QMessageBox::Yes | QMessageBox::No,
                         this);
    question.setDefaultButton(QMessageBox::No);
    // The name is the user's text: never let markup in it be interpreted.
    question.setTextFormat(Qt::PlainText);
    if (question.exec() != QMessageBox::Yes)
        return;
    if (!m_persons->remove(item->data(Qt::UserRole).toInt())) {
        QMessageBox::warning(this, tr("Fehler"), tr("Person konnte nicht gelöscht werden."));
        return;
    }
    if (!m_persons->save()) {
        refill();
        QMessageBox box(QMessageBox::Warning, tr("Fehler"),
                        tr("Die Personendatei konnte nicht gespeichert werden:\n%1").arg(m_persons->getLastError()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    refill();
    QMessageBox::information(this, tr("Gelöscht"), tr("Person wurde gelöscht."));
}

} // namespace zenta
