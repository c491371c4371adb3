#pragma once

#include "BirthTimeModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace zenta {

struct AuInit;
class OrteDB;
class PlaceFields;
class PersonDB;
class Radix;
struct RadixFix;

// The form in which a person's birth data are entered or edited. It edits the
// caller's chart record, stores the person in the person database and, with
// "Berechnen", computes the chart as well.
class PersonDialog : public QDialog
{
    Q_OBJECT

public:
    // The databases of the application context (or a test's own); both are
    // required.
    PersonDialog(QWidget *parent, AuInit &settings, Radix &chart, PersonDB *persons, OrteDB *places);

    // True when the dialog was closed by a successful "Berechnen".
    bool isCalculated() const { return m_calculated; }
    // Whether zone and summer time are computed from the tz database.
    bool isAutomatic() const;
    // The IANA id the computation uses (empty for none).
    QString zoneId() const;
    // The IANA id of a stored person's place: the place of that name and
    // country in the place list, else the nearest place's zone.
    static QString zoneIdOf(const RadixFix &person, const OrteDB &places);

public slots:
    void onNamenSuchen();
    void onOrtSuchen();
    void onCalc();
    void onAccept();

private:
    void setupUI();
    bool validateInput();
    void loadFromRadix();
    void saveToRadix();
    void fillPerson(const RadixFix &person);
    void showSaveError();
    QString zoneIdFor(const RadixFix &person) const;
    void setZoneId(const QString &tzId);
    // Shows the birth-time model's result: in automatic mode the offsets go
    // into the fields, in manual mode a difference is only pointed out.
    void updateOffsets();
    void showOffsets();
    // Writes the model's computed offsets into the fields.
    void showComputed();
    // Hands a changed date, time, longitude or zone to the model.
    void onBirthInputChanged();
    // Hands offsets typed in manual mode to the model.
    void onOffsetsEdited();
    // Grows the open dialog to the height its texts need.
    void fitTexts();
    void onAutomaticToggled(bool on);
    void onKalenderChanged(int index);
    void updateKalenderInfo();
    // Asks which offset a skipped or repeated local time means; false when
    // the user cancels.
    bool resolveAmbiguity();
    // The birth date in the Gregorian calendar, whatever calendar it is shown in.
    QDate gregorianDate() const;
    // Says above the form whether "OK" changes a stored person or adds one.
    void updateModus();
    // Asks before the chart's person overwrites a stored one whose data
    // differ; true when storing may go on.
    bool confirmOverwrite();
    // Date, time or place changed while the offsets are typed by hand: asks
    // whether to recompute them; false when the user cancels.
    bool confirmManualOffsets();
    void onPlaceEdited();

    AuInit &m_settings;
    Radix &m_chart;
    PersonDB *m_persons;
    OrteDB *m_places;
    bool m_calculated = false;
    // Set when the record's date cannot be shown (a damaged record); the date
    // edit cannot hold an invalid date, so this keeps the check honest until
    // the user picks a date.
    bool m_dateInvalid = false;

    QLabel *m_modusLabel = nullptr;
    QLineEdit *m_vornameEdit = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_berufEdit = nullptr;
    // What the person file has no room for (kept in its companion file).
    QComboBox *m_kindCombo = nullptr;
    QLineEdit *m_sourceEdit = nullptr;
    QComboBox *m_ratingCombo = nullptr;
    QPlainTextEdit *m_notesEdit = nullptr;
    // The loaded person's extras that have no field (sex, calendar of entry).
    QString m_loadedSex;
    QString m_loadedCalendar;
    QDateEdit *m_datumEdit = nullptr;
    QTimeEdit *m_zeitEdit = nullptr;
    QDoubleSpinBox *m_sommerzeitSpin = nullptr;
    PlaceFields *m_placeFields = nullptr;
    QLineEdit *m_ortEdit = nullptr;
    QLineEdit *m_landEdit = nullptr;
    QDoubleSpinBox *m_laengeSpin = nullptr;
    QDoubleSpinBox *m_breiteSpin = nullptr;
    QDoubleSpinBox *m_zeitzoneSpin = nullptr;
    QComboBox *m_kalenderCombo = nullptr;
    QLabel *m_kalenderLabel = nullptr;
    QComboBox *m_tzCombo = nullptr;
    QCheckBox *m_autoCheck = nullptr;
    QLabel *m_herkunftLabel = nullptr;
    QLabel *m_hinweisLabel = nullptr;

    // Zone, summer time, automatic or manual mode and the unclear hour: the
    // decisions velmora-cli takes the same way.
    BirthTimeModel m_birthTime;
    // Set while the form itself writes its fields (loading a person, showing
    // computed offsets): such changes are no input of the user's.
    bool m_updating = false;
};

} // namespace zenta
