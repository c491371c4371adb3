#include "OrtSearchDialog.h"

#include "ButtonRow.h"

#include "OrteDB.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {
constexpr int MAX_ITEMS = 100;
}

OrtSearchDialog::OrtSearchDialog(QWidget *parent, OrteDB *places)
    : QDialog(parent)
    , m_places(places ? places : orteDB())
{
    setWindowTitle(tr("Ort suchen"));
    setModal(true);
    setupUI();
    loadInitialOrte();
    m_searchEdit->setFocus();
}

void OrtSearchDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(tr("Ortsname:"), this));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchRow->addWidget(m_searchEdit);
    layout->addLayout(searchRow);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ortList"));
    layout->addWidget(m_list);

    const ButtonRow row = ButtonRow::addTo(layout, this, false);

    setMinimumSize(400, 300);

    connect(m_searchEdit, &QLineEdit::textChanged, this, &OrtSearchDialog::onSearchTextChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &OrtSearchDialog::onItemDoubleClicked);
    connect(row.ok, &QPushButton::clicked, this, &OrtSearchDialog::onOkClicked);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void OrtSearchDialog::addItem(const Orte &place)
{
    auto *item = new QListWidgetItem(tr("%1 (%2)").arg(place.name, place.land), m_list);
    item->setData(Qt::UserRole, place.index);
}

void OrtSearchDialog::loadInitialOrte()
{
    m_list->clear();
    const int n = qMin(m_places->count(), MAX_ITEMS);
    for (int i = 0; i < n; ++i) {
        const Orte place = m_places->getByIndex(i);
        if (place.aktiv)
            addItem(place);
    }
}

void OrtSearchDialog::onSearchTextChanged(const QString &text)
{
    m_list->clear();
    if (text.isEmpty()) {
        loadInitialOrte();
        return;
    }
    // The database's search keeps removed places; they are not offered.
    const QList<Orte> found = m_places->search(text, MAX_ITEMS);
    for (const Orte &place : found) {
        if (place.aktiv)
            addItem(place);
    }
}

void OrtSearchDialog::onItemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    m_selected = m_places->getByIndex(item->data(Qt::UserRole).toInt());
    accept();
}

void OrtSearchDialog::onOkClicked()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    m_selected = m_places->getByIndex(item->data(Qt::UserRole).toInt());
    accept();
}

} // namespace zenta
