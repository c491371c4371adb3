#pragma once

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zenta {

// What the person and the place search share: a filter field above a hit
// list, "OK" and "Abbrechen" below it. Typing refills the list through
// fillHits(), the ranking hook, and preselects the best hit, so Return takes
// it at once; Up, Down, Page Up and Page Down typed in the filter field walk
// the hits, so the hands stay on the keyboard. A double click or "OK" hands
// the current hit to takeHit().
class SearchDialog : public QDialog
{
    Q_OBJECT

public:
    ~SearchDialog() override;

    // Starts the search with a text the user already typed elsewhere; the
    // text stays selected, so typing replaces it.
    void setSearchText(const QString &text);

protected:
    // label names the filter field; listName is the list's objectName.
    SearchDialog(QWidget *parent, const QString &title, const QString &label, const QString &listName);

    // Lists the hits for text, best first (an empty text lists the first
    // entries). Called with the list already cleared.
    virtual void fillHits(const QString &text) = 0;
    // Takes the chosen hit; returns whether the dialog is done.
    virtual bool takeHit(QListWidgetItem *item) = 0;
    // The current hit changed (nullptr for none).
    virtual void currentHitChanged(QListWidgetItem *current);

    // Refills the list for the filter text; subclasses call it once they are
    // built, and after their data changed.
    void refill();

    QLineEdit *searchEdit() const { return m_searchEdit; }
    QListWidget *hitList() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }
    // The button row, for buttons of a subclass's own at its left end.
    QHBoxLayout *buttonRow() const { return m_buttons; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeCurrent();

    QLineEdit *m_searchEdit = nullptr;
    QListWidget *m_list = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace zenta
