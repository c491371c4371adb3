#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace zenta {

struct ChartOptions;

// The settings of the chart analysis that live outside the legacy files
// (ChartOptions): the orb of parallels of declination, the orb of the fixed
// stars, the rulership of the dignities and dispositors, and whether the
// void-of-course Moon counts aspects to Uranus, Neptune and Pluto.
class AnalysisSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    AnalysisSettingsDialog(ChartOptions &options, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();

private:
    void setupUI();
    void showValues(const ChartOptions &options);

    ChartOptions &m_options;
    QDoubleSpinBox *m_parallelOrb = nullptr;
    QDoubleSpinBox *m_fixedStarOrb = nullptr;
    QComboBox *m_rulership = nullptr;
    QCheckBox *m_voidModern = nullptr;
};

} // namespace zenta
