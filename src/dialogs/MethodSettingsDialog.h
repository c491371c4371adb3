#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace zenta {

struct ChartOptions;

// The zodiac (tropical or sidereal with its ayanamsa), the Uranian points and
// the dial and orb of the midpoints: settings of the chart methods that live
// outside the legacy files (ChartOptions).
class MethodSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    MethodSettingsDialog(ChartOptions &options, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();

private:
    void setupUI();
    void updateFields();

    ChartOptions &m_options;
    QComboBox *m_zodiac = nullptr;
    QComboBox *m_ayanamsa = nullptr;
    QCheckBox *m_uranian = nullptr;
    QComboBox *m_dial = nullptr;
    QDoubleSpinBox *m_orb = nullptr;
};

} // namespace zenta
