#pragma once

#include "Orte.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace zenta {

class OrteDB;

// Lets the user pick a stored place by typing the beginning of its name.
class OrtSearchDialog : public QDialog
{
    Q_OBJECT

public:
    // The database defaults to the process-wide one; tests pass their own.
    explicit OrtSearchDialog(QWidget *parent, OrteDB *places = nullptr);

    // The chosen place, or an empty place (aktiv false) when none was chosen.
    Orte getSelectedOrt() const { return m_selected; }

public slots:
    void onSearchTextChanged(const QString &text);
    void onItemDoubleClicked(QListWidgetItem *item);
    void onOkClicked();

private:
    void setupUI();
    void loadInitialOrte();
    void addItem(const Orte &place);

    OrteDB *m_places;
    Orte m_selected;
    QLineEdit *m_searchEdit = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace zenta
