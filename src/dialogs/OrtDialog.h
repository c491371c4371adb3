#pragma once

#include "Orte.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zenta {

class OrteDB;
class PlaceFields;

// Enters a new place and stores it in the place database, offering a stored
// place of the same name instead of a duplicate.
class OrtDialog : public QDialog
{
    Q_OBJECT

public:
    // The place database of the application context (or a test's own).
    OrtDialog(QWidget *parent, OrteDB *places);

    // The stored place after an accepted dialog: the new one, or the existing
    // one the user chose to use.
    Orte getOrt() const { return m_ort; }

public slots:
    void onAccept();

private:
    void setupUI();
    bool validateInput();
    // Proposes the zone of the nearest stored place until the user picks one.
    void proposeZone();

    OrteDB *m_places;
    Orte m_ort;

    PlaceFields *m_fields = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_landEdit = nullptr;
    QDoubleSpinBox *m_laengeSpin = nullptr;
    QDoubleSpinBox *m_breiteSpin = nullptr;
    QDoubleSpinBox *m_zeitzoneSpin = nullptr;
    QComboBox *m_tzCombo = nullptr;
    bool m_tzChosen = false;
};

} // namespace zenta
