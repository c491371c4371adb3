#pragma once

#include <QDialog>

class QButtonGroup;

namespace zenta {

struct AuInit;

// First step of the chart-type command: chart type and house system, written
// into the settings record on "OK".
class Horo_typDialog : public QDialog
{
    Q_OBJECT

public:
    Horo_typDialog(AuInit &settings, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();
    int getSelectedHoroTyp() const;
    int getSelectedHausTyp() const;

public slots:
    void onAccept();

private:
    void setupUI();

    AuInit &m_settings;
    QButtonGroup *m_typGroup = nullptr;
    QButtonGroup *m_hausGroup = nullptr;
};

} // namespace zenta
