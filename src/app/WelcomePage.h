#pragma once

#include <QWidget>

class QGridLayout;
class QPushButton;

namespace zenta {

// What the main window shows while no chart is open: a short greeting and the
// three first steps as buttons, instead of an empty grey area. It lies over
// the empty tab widget and hides itself as soon as a tab is open.
class WelcomePage : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomePage(QWidget *parent = nullptr);

signals:
    void newPersonRequested();
    void openChartRequested();
    void transitsRequested();

private:
    QPushButton *addStep(QGridLayout *grid, int row, const QString &button, const QString &text,
                         const char *objectName);
};

} // namespace zenta
