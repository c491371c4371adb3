#pragma once

#include <QDialog>

namespace zenta {

struct Orte;

// Asks whether a stored place of the name just entered is to be used instead
// of storing the new one.
class OrtDuplikatDialog : public QDialog
{
    Q_OBJECT

public:
    OrtDuplikatDialog(QWidget *parent, const Orte &stored);

    // True after "Vorhandenen nutzen".
    bool useExisting() const { return m_useExisting; }

public slots:
    void onAccept();
    void onReject();

private:
    bool m_useExisting = false;
};

} // namespace zenta
