#pragma once

#include <QDialog>

class QLabel;

namespace zenta {

// Shows one retrograde period of a transit planet: its first and last date.
class RetrogradeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RetrogradeDialog(QWidget *parent);

    // An empty text shows "N/A".
    void setDaten(const QString &von, const QString &bis);

    QString vonText() const;
    QString bisText() const;

private:
    QLabel *m_vonLabel = nullptr;
    QLabel *m_bisLabel = nullptr;
};

} // namespace zenta
