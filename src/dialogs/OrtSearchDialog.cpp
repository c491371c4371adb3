#include "OrtSearchDialog.h"

#include "ButtonRow.h"
#include "InputFields.h"

#include "OrteDB.h"
#include "SuchListe.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    , m_places(places)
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

    m_searchEdit->installEventFilter(this);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &OrtSearchDialog::onSearchTextChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &OrtSearchDialog::onItemDoubleClicked);
    connect(row.ok, &QPushButton::clicked, this, &OrtSearchDialog::onOkClicked);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

QString OrtSearchDialog::itemText(const Orte &place)
{
    // Several places share a name (Frankfurt, Neustadt): country and
    // coordinates tell them apart.
    const QLocale deutsch = InputField::numberLocale();
    const QString breite = tr("%1° %2").arg(deutsch.toString(qAbs(place.breite), 'f', 4),
                                             place.breite < 0.0 ? tr("S") : tr("N"));
    const QString laenge = tr("%1° %2").arg(deutsch.toString(qAbs(place.laenge), 'f', 4),
                                             place.laenge < 0.0 ? tr("W") : tr("O"));
    return tr("%1 (%2)   %3, %4").arg(place.name, place.land, breite, laenge);
}

void OrtSearchDialog::addItem(const Orte &place)
{
    auto *item = new QListWidgetItem(itemText(place), m_list);
    item->setData(Qt::UserRole, place.index);
}

void OrtSearchDialog::setSuchtext(const QString &text)
{
    m_searchEdit->setText(text.trimmed());
    m_searchEdit->selectAll();
}

void OrtSearchDialog::selectFirst()
{
    // Return in the search field then takes the first hit at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

bool OrtSearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (SuchListe::istListenTaste(key)) {
            QCoreApplication::sendEvent(m_list, key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
    selectFirst();
}

void OrtSearchDialog::onSearchTextChanged(const QString &text)
{
    m_list->clear();
    if (text.isEmpty()) {
        loadInitialOrte();
        return;
    }
    // Ranked by the database, as velmora-cli's --at ranks: exact names
    // first, then the larger places, so Return takes the city that is meant.
    // Its search keeps removed places; they are not offered.
    for (const OrteDB::Hit &hit : m_places->find(text, MAX_ITEMS)) {
        if (hit.place.aktiv)
            addItem(hit.place);
    }
    selectFirst();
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
