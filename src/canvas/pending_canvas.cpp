// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::clear_vector_selection() {}
void MainWindow::clear_bivio_selection() {}
void MainWindow::on_blank_canvas_click() {}
void MainWindow::on_click_vector_out(int) {}
void MainWindow::on_click_bivio(int) {}
void MainWindow::_make_toolbar_from_config(QHBoxLayout*) {}

} // namespace marvane
