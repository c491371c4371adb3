#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace zenta {

// "Einstellungen" of the main window: the language of the program and, for
// reference, the data and ephemeris directories in use. The language is
// stored in the data directory ("velmora.conf") and takes effect at the next
// start, since every window built so far holds its texts already.
class ProgrammEinstellungenDialog : public QDialog
{
    Q_OBJECT

public:
    ProgrammEinstellungenDialog(const QString &dataDir, const QString &epheDir, QWidget *parent = nullptr);

    // "system", "de" or "en": what the language box shows.
    QString choice() const;

private slots:
    void onAccept();

private:
    void setupUI();

    QString m_dataDir;
    QString m_epheDir;
    QComboBox *m_sprache = nullptr;
};

} // namespace zenta
