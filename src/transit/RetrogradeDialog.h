#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

class QLabel;
class QTreeWidget;

namespace zenta {

// Shows the retrograde periods of a transit planet: one period with its first
// and last date (setDaten), or all of them as a list (setPerioden).
class RetrogradeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RetrogradeDialog(QWidget *parent);

    // An empty text shows "offen".
    void setDaten(const QString &von, const QString &bis);

    QString vonText() const;
    QString bisText() const;

    // All retrograde periods of one planet in one list, start and end text
    // each ("offen" for an end beyond the range); the title names the planet.
    void setPerioden(const QString &planet, const QList<QPair<QString, QString>> &periods);
    QTreeWidget *periodList() const { return m_list; }

private:
    QTreeWidget *m_list = nullptr;
    QLabel *m_vonLabel = nullptr;
    QLabel *m_bisLabel = nullptr;
};

} // namespace zenta
