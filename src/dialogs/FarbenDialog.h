#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;

namespace zenta {

struct AuInit;

// Chooses the colours of the ten planets Sonne to Pluto and of the five major
// aspects in the settings record. Picked colours, the style and "Standard"
// reach the record on "OK" only.
class FarbenDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PLANETS = 10;
    static constexpr int ASPEKTE = 5;

    FarbenDialog(AuInit &settings, QWidget *parent = nullptr);

    void loadSettings();
    void saveSettings();
    void updateButtonColor(QPushButton *button, const QColor &color);

    QList<QColor> planetColors() const { return m_planetColors; }
    QList<QColor> aspektColors() const { return m_aspektColors; }

public slots:
    void onColorButton();
    void onDefault();
    void onAccept();

private:
    void setupUI();
    QPushButton *makeColorButton(QWidget *parent, int index, const char *type);

    AuInit &m_settings;
    QList<QPushButton *> m_planetButtons;
    QList<QColor> m_planetColors;
    QList<QPushButton *> m_aspektButtons;
    QList<QColor> m_aspektColors;
    QComboBox *m_stilCombo = nullptr;
    // "Standard" was pressed: saveSettings() resets the screen and print
    // colour tables of the record.
    bool m_tabellenZuruecksetzen = false;
};

} // namespace zenta
