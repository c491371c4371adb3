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
    // The place database of the application context (or a test's own).
    OrtSearchDialog(QWidget *parent, OrteDB *places);

    // The chosen place, or an empty place (aktiv false) when none was chosen.
    Orte getSelectedOrt() const { return m_selected; }

    // Starts the search with a name the user already typed in the form; the
    // text stays selected, so typing replaces it.
    void setSuchtext(const QString &text);

    // The text of a hit: name, country and coordinates.
    static QString itemText(const Orte &place);

public slots:
    void onSearchTextChanged(const QString &text);
    void onItemDoubleClicked(QListWidgetItem *item);
    void onOkClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUI();
    void selectFirst();
    void loadInitialOrte();
    void addItem(const Orte &place);

    OrteDB *m_places;
    Orte m_selected;
    QLineEdit *m_searchEdit = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace zenta
