#pragma once

#include <QMainWindow>

namespace zenta {

// The program's main window. Until the menus, tabs and settings handling move
// in, it is a plain window with the program's title so that Velmora starts.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace zenta
