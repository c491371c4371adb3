#include "SearchDialog.h"

#include "ButtonRow.h"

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
// The keys that, typed in the filter field, move the selection of the hit
// list instead of the text cursor.
bool isListKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}
} // namespace

SearchDialog::SearchDialog(QWidget *parent, const QString &title, const QString &label, const QString &listName)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(label, this));
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    searchRow->addWidget(m_searchEdit);
    layout->addLayout(searchRow);

    m_list = new QListWidget(this);
    m_list->setObjectName(listName);
    layout->addWidget(m_list);

    const ButtonRow row = ButtonRow::addTo(layout, this, false);
    m_buttons = row.layout;
    m_ok = row.ok;

    m_searchEdit->installEventFilter(this);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &SearchDialog::refill);
    connect(m_list, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { currentHitChanged(current); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item)
            m_list->setCurrentItem(item);
        takeCurrent();
    });
    connect(m_ok, &QPushButton::clicked, this, &SearchDialog::takeCurrent);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    m_searchEdit->setFocus();
}

SearchDialog::~SearchDialog()
{
    // The list outlives this part of the dialog (QWidget deletes children
    // later); a signal it sends while going must not reach the hooks.
    m_list->disconnect(this);
}

void SearchDialog::setSearchText(const QString &text)
{
    m_searchEdit->setText(text.trimmed());
    m_searchEdit->selectAll();
}

void SearchDialog::currentHitChanged(QListWidgetItem *) {}

void SearchDialog::refill()
{
    m_list->clear();
    fillHits(m_searchEdit->text());
    // Return in the filter field then takes the best hit at once.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    currentHitChanged(m_list->currentItem());
}

void SearchDialog::takeCurrent()
{
    QListWidgetItem *item = m_list->currentItem();
    if (item && takeHit(item))
        accept();
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isListKey(key)) {
            QCoreApplication::sendEvent(m_list, key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zenta
