#pragma once

#include <QGroupBox>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace zenta {

struct Orte;

// The fields of a place as the person dialog (the birthplace) and the place
// dialog (a new place) show them: name, country, longitude, latitude,
// standard zone and IANA zone. One form, so both dialogs read and check a
// place the same way; the dialogs add rows of their own below it. The group
// box carries the dialog's title for the place.
class PlaceFields : public QGroupBox
{
    Q_OBJECT

public:
    enum class Use {
        BirthPlace, // name with a search button beside it ("ortEdit", "ortSuchenButton")
        NewPlace,   // a place typed in, with hints on signs ("nameEdit")
    };

    PlaceFields(Use use, const QString &title, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *countryEdit() const { return m_country; }
    QDoubleSpinBox *longitudeSpin() const { return m_longitude; }
    QDoubleSpinBox *latitudeSpin() const { return m_latitude; }
    QDoubleSpinBox *zoneSpin() const { return m_zone; }
    QComboBox *zoneCombo() const { return m_zoneCombo; }
    // The place search beside the name; nullptr for a new place.
    QPushButton *searchButton() const { return m_search; }
    // The form, for rows a dialog adds below the place fields.
    QFormLayout *form() const { return m_form; }

    // The IANA id as shown (empty for none).
    QString zoneId() const;
    // Shows an id; one the list lacks stays as typed text.
    void setZoneId(const QString &tzId);
    // Takes over a stored place's name, country, coordinates and standard
    // zone (not its IANA id: the caller decides where that comes from).
    void showPlace(const Orte &place);

private:
    QFormLayout *m_form = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_country = nullptr;
    QDoubleSpinBox *m_longitude = nullptr;
    QDoubleSpinBox *m_latitude = nullptr;
    QDoubleSpinBox *m_zone = nullptr;
    QComboBox *m_zoneCombo = nullptr;
    QPushButton *m_search = nullptr;
};

} // namespace zenta
