#pragma once

#include "ChartTechniques.h"
#include "Orte.h"

#include <QDateTime>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zenta {

struct AuInit;
class OrteDB;

// First step of the chart-type command: chart type and house system, written
// into the settings record on "OK". The chart techniques (progression, solar
// arc, returns, composite, Davison) are offered as further types together with
// what they need (target date, year, place of a return); they are not stored
// in the settings record, whose legacy layout knows only the first three types.
class Horo_typDialog : public QDialog
{
    Q_OBJECT

public:
    Horo_typDialog(AuInit &settings, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();
    int getSelectedHoroTyp() const;
    int getSelectedHausTyp() const;

    // Ids of the type group beyond the three chart types: the techniques in
    // the order of Technique, from Progression on.
    static constexpr int FIRST_TECHNIQUE_ID = 3;
    // The technique chosen, Technique::Radix for the three chart types.
    Technique getSelectedTechnique() const;
    void setSelectedTechnique(Technique technique);
    // Target moment (progression, solar arc) or search start (lunar return),
    // local time of the birth place.
    QDateTime getTarget() const;
    void setTarget(const QDateTime &target);
    int getYear() const;
    void setYear(int year);
    // The number of a harmonic chart.
    int getHarmonic() const;
    void setHarmonic(int harmonic);
    // The place database the return place is looked up in (not owned).
    void setOrteDB(OrteDB *places);
    // A return at another place than the birth place, or the place of a
    // relocated chart (always true for it): a place of the place database, chosen in the place search or typed with its
    // exact name. OK refuses a place that is not found there.
    bool isOtherPlace() const;
    Orte getPlace() const { return m_place; }
    QString getPlaceName() const;
    double getPlaceLon() const { return m_place.laenge; }
    double getPlaceLat() const { return m_place.breite; }
    double getPlaceZone() const { return m_place.zeitzone; }

public slots:
    void onAccept();

private slots:
    void updateTechniqueFields();
    void onPlaceSearch();
    void onPlaceEdited();

private:
    void setupUI();
    // Takes the typed place when the place database has a place of exactly
    // that name, else lets the user pick it in the place search; false when
    // no place was taken.
    bool resolvePlace();
    void setPlace(const Orte &place);

    AuInit &m_settings;
    QButtonGroup *m_typGroup = nullptr;
    QButtonGroup *m_hausGroup = nullptr;
    QLabel *m_targetLabel = nullptr;
    QDateTimeEdit *m_targetEdit = nullptr;
    QSpinBox *m_yearSpin = nullptr;
    QSpinBox *m_harmonicSpin = nullptr;
    QCheckBox *m_otherPlace = nullptr;
    QLineEdit *m_placeName = nullptr;
    QPushButton *m_placeSearch = nullptr;
    QLabel *m_placeInfo = nullptr;
    OrteDB *m_places = nullptr;
    Orte m_place;
};

} // namespace zenta
