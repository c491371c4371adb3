#include "PersonSearchDialog.h"
#include "DateText.h"

#include "PersonDB.h"
#include "SuchListe.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {
constexpr int MAX_ITEMS = 100;
}

PersonSearchDialog::PersonSearchDialog(QWidget *parent, PersonDB *persons)
    : QDialog(parent)
    , m_persons(persons)
{
    setWindowTitle(tr("Person suchen"));
    setModal(true);
    setupUI();
    loadInitialPersons();
    resize(450, 400);
    m_searchEdit->setFocus();
}

void PersonSearchDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(tr("Suche:"), this));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setPlaceholderText(tr("Name oder Vorname eingeben..."));
    searchRow->addWidget(m_searchEdit);
    layout->addLayout(searchRow);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("personList"));
    layout->addWidget(m_list);

    auto *buttons = new QHBoxLayout;
    m_loeschenButton = new QPushButton(tr("Löschen"), this);
    m_loeschenButton->setObjectName(QStringLiteral("loeschenButton"));
    m_loeschenButton->setEnabled(false);
    m_loeschenButton->setAutoDefault(false);
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setEnabled(false);
    m_okButton->setDefault(true);
    auto *abbrechen = new QPushButton(tr("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechenButton"));
    abbrechen->setAutoDefault(false);
    buttons->addWidget(m_loeschenButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(abbrechen);
    layout->addLayout(buttons);

    m_searchEdit->installEventFilter(this);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &PersonSearchDialog::onSearchTextChanged);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PersonSearchDialog::onItemSelectionChanged);
    connect(m_list, &QListWidget::currentItemChanged, this, &PersonSearchDialog::onItemSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &PersonSearchDialog::onItemDoubleClicked);
    connect(m_okButton, &QPushButton::clicked, this, &PersonSearchDialog::onOkClicked);
    connect(m_loeschenButton, &QPushButton::clicked, this, &PersonSearchDialog::onDeleteClicked);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void PersonSearchDialog::addItem(const RadixFix &person)
{
    QString text =
        tr("%1, %2 (%3)").arg(person.name, person.vorname, DateText::date(person.tag, person.monat, person.jahr));
    // A record whose stored birth data cannot be computed stays listed (it
    // can still be deleted or looked at), marked, with the reason as tooltip.
    const QString damage = person.birthDataError();
    if (!damage.isEmpty())
        text += tr(" (beschädigt)");
    auto *item = new QListWidgetItem(text, m_list);
    item->setData(Qt::UserRole, person.index);
    if (!damage.isEmpty())
        item->setToolTip(damage);
}

void PersonSearchDialog::loadInitialPersons()
{
    m_list->clear();
    const QList<RadixFix> all = m_persons->getAll();
    const int n = qMin(int(all.size()), MAX_ITEMS);
    for (int i = 0; i < n; ++i)
        addItem(all.at(i));
    selectFirst();
}

void PersonSearchDialog::updateList(const QString &text)
{
    m_list->clear();
    const QList<RadixFix> persons = text.isEmpty() ? m_persons->getAll() : m_persons->search(text, MAX_ITEMS);
    for (const RadixFix &person : persons)
        addItem(person);
    selectFirst();
}

void PersonSearchDialog::selectFirst()
{
    // Return in the search field then takes the first hit at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    onItemSelectionChanged();
}

bool PersonSearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys in the search field walk the hits, so the hands stay on
    // the keyboard: type, pick with Up/Down, take with Return.
    if (watched == m_searchEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (SuchListe::istListenTaste(key)) {
            QCoreApplication::sendEvent(m_list, key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PersonSearchDialog::onSearchTextChanged(const QString &text)
{
    updateList(text);
}

void PersonSearchDialog::onItemSelectionChanged()
{
    const bool current = m_list->currentItem() != nullptr;
    m_okButton->setEnabled(current);
    m_loeschenButton->setEnabled(current);
}

void PersonSearchDialog::onItemDoubleClicked(QListWidgetItem *item)
{
    if (item)
        m_list->setCurrentItem(item);
    onOkClicked();
}

void PersonSearchDialog::onOkClicked()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    const QList<RadixFix> all = m_persons->getAll();
    for (const RadixFix &person : all) {
        if (person.index == index) {
            m_selected = person;
            m_hasSelection = true;
            accept();
            return;
        }
    }
    QMessageBox::warning(this, tr("Fehler"), tr("Person nicht gefunden."));
}

void PersonSearchDialog::onDeleteClicked()
{
    QListWidgetItem *item = m_list->currentItem();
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
        updateList(m_searchEdit->text());
        QMessageBox box(QMessageBox::Warning, tr("Fehler"),
                        tr("Die Personendatei konnte nicht gespeichert werden:\n%1").arg(m_persons->getLastError()),
                        QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    updateList(m_searchEdit->text());
    QMessageBox::information(this, tr("Gelöscht"), tr("Person wurde gelöscht."));
}

} // namespace zenta
