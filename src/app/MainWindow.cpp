#include "MainWindow.h"

namespace zenta {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Velmora 2026"));
    resize(1024, 768);
}

} // namespace zenta
