#pragma once

#include "ChartTechniques.h"

#include <QDateTime>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zenta {

struct AuInit;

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
    // A return at another place than the birth place.
    bool isOtherPlace() const;
    QString getPlaceName() const;
    double getPlaceLon() const;
    double getPlaceLat() const;
    double getPlaceZone() const;

public slots:
    void onAccept();

private slots:
    void updateTechniqueFields();

private:
    void setupUI();

    AuInit &m_settings;
    QButtonGroup *m_typGroup = nullptr;
    QButtonGroup *m_hausGroup = nullptr;
    QLabel *m_targetLabel = nullptr;
    QDateTimeEdit *m_targetEdit = nullptr;
    QSpinBox *m_yearSpin = nullptr;
    QCheckBox *m_otherPlace = nullptr;
    QLineEdit *m_placeName = nullptr;
    QDoubleSpinBox *m_placeLon = nullptr;
    QDoubleSpinBox *m_placeLat = nullptr;
    QDoubleSpinBox *m_placeZone = nullptr;
};

} // namespace zenta
