#pragma once

#include "ChartOptions.h"
#include "Radix.h"

#include <QDialog>
#include <QList>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QTableWidget;
class QVBoxLayout;

namespace zenta {

struct AuInit;

// Edits the planet-orb tables of the three chart types in the settings record:
// for one first body a grid of 13 second bodies by 7 aspect kinds. Below it,
// the switches and orbs of the minor kinds, which hold for every chart type.
class OrbenDialog : public QDialog
{
    Q_OBJECT

public:
    enum Typ { TypRadix = 0, TypTransit = 1, TypSynastrie = 2 };

    static constexpr int ROWS = 13;
    static constexpr int COLUMNS = 7;

    OrbenDialog(AuInit &settings, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();
    void updateTable();
    void setDefaultOrben();

    int currentTyp() const { return m_typ; }
    int currentPlanet1() const { return m_planet1; }

    // The entry of a planet-orb table that the grid cell (planet 1, body,
    // aspect) of the given type edits: the entry the computation reads for
    // that pair. -1 outside the tables.
    static int orbIndex(int typ, int aspect, int planet1, int body);
    static float defaultOrb(int typ);

public slots:
    void onTypChanged(int type);
    void onPlanet1Changed(int index);
    void onDefault();
    void onAccept();
    // "Abbrechen" puts back the tables as they were when the dialog opened.
    void reject() override;

private:
    void setupUI();
    QList<float> &table();

    AuInit &m_settings;
    int m_typ = TypRadix;
    int m_planet1 = 0;
    bool m_loading = false;

    // The six orb tables at construction, restored by reject().
    QList<QList<float>> m_snapshot;
    std::array<MinorAspectSetting, MINOR_ASPECT_COUNT> m_minorSnapshot{};

    void setupMinorAspects(QVBoxLayout *layout);
    std::array<QCheckBox *, MINOR_ASPECT_KINDS> m_minorSwitch{};
    std::array<QDoubleSpinBox *, MINOR_ASPECT_KINDS> m_minorOrb{};

    QButtonGroup *m_typGroup = nullptr;
    QComboBox *m_planet1Combo = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace zenta
