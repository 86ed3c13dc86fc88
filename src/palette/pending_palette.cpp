// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::_load_tab_icons(const QString&) {}
void MainWindow::_init_tab_shortcuts(const QString&, QWidget*) {}

} // namespace marvane
