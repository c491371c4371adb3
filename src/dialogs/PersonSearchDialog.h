#pragma once

#include "RadixFix.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zenta {

class PersonDB;

// Lets the user pick a stored person by typing the beginning of a surname or
// first name, and delete stored persons.
class PersonSearchDialog : public QDialog
{
    Q_OBJECT

public:
    // The person database of the application context (or a test's own),
    // loaded by its owner.
    PersonSearchDialog(QWidget *parent, PersonDB *persons);

    bool hasSelection() const { return m_hasSelection; }
    // The chosen person; the default person while there is no selection.
    RadixFix getSelectedPerson() const { return m_selected; }

public slots:
    void onSearchTextChanged(const QString &text);
    void onItemSelectionChanged();
    void onItemDoubleClicked(QListWidgetItem *item);
    void onOkClicked();
    void onDeleteClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    void selectFirst();
    void loadInitialPersons();
    void updateList(const QString &text);
    void addItem(const RadixFix &person);

    PersonDB *m_persons;
    RadixFix m_selected;
    bool m_hasSelection = false;

    QLineEdit *m_searchEdit = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_loeschenButton = nullptr;
    QPushButton *m_okButton = nullptr;
};

} // namespace zenta
