#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;

namespace zenta {

struct AuInit;

// The aspect and display switches of the settings record: aspect kinds, the
// objects aspects are shown for, and the division rings of the wheel.
class SettingsDialog : public QDialog
{
    Q_OBJECT

public:
    SettingsDialog(AuInit &settings, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();

public slots:
    void onAccept();
    void onDefault();

private:
    struct Switch
    {
        QCheckBox *box;
        qint16 bit;
        bool teilung;  // a bit of teilungFlags rather than aspektFlags
        bool standard; // on after "Standard"
    };

    void setupUI();

    AuInit &m_settings;
    QList<Switch> m_switches;
};

} // namespace zenta
