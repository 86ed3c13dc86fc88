// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::_make_toolbar_from_config(QHBoxLayout*) {}

} // namespace marvane
