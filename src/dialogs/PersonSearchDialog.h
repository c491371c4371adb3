#pragma once

#include "RadixFix.h"
#include "SearchDialog.h"

namespace zenta {

class PersonDB;

// Lets the user pick a stored person by typing the beginning of a surname or
// first name, and delete stored persons.
class PersonSearchDialog : public SearchDialog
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
    void onDeleteClicked();

protected:
    void fillHits(const QString &text) override;
    bool takeHit(QListWidgetItem *item) override;
    void currentHitChanged(QListWidgetItem *current) override;

private:
    void addItem(const RadixFix &person);

    PersonDB *m_persons;
    RadixFix m_selected;
    bool m_hasSelection = false;
    bool m_filled = false;

    QPushButton *m_loeschenButton = nullptr;
};

} // namespace zenta
