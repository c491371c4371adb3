#pragma once

#include "Orte.h"
#include "SearchDialog.h"

namespace zenta {

class OrteDB;

// Lets the user pick a stored place by typing the beginning of its name.
class OrtSearchDialog : public SearchDialog
{
    Q_OBJECT

public:
    // The place database of the application context (or a test's own).
    OrtSearchDialog(QWidget *parent, OrteDB *places);

    // The chosen place, or an empty place (aktiv false) when none was chosen.
    Orte getSelectedOrt() const { return m_selected; }

    // The text of a hit: name, country and coordinates.
    static QString itemText(const Orte &place);

protected:
    void fillHits(const QString &text) override;
    bool takeHit(QListWidgetItem *item) override;

private:
    void addItem(const Orte &place);

    OrteDB *m_places;
    Orte m_selected;
};

} // namespace zenta
