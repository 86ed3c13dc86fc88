// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::invia_traccia_a_mappa() {}
void MainWindow::_request_recenter() {}
void MainWindow::_get_selected_index_from_map(std::function<void(const QVariant&)>, int, int) {}
void MainWindow::highlight_note_by_selected_point() {}
void MainWindow::toggle_etichetta(bool) {}
void MainWindow::mappa_outdoor() {}
void MainWindow::_menu_mappa(const QPoint&) {}
void MainWindow::_open_external(const QString&) {}
void MainWindow::_on_ext_coords(const QVariant&, const QString&) {}
void MainWindow::_clear_map_selection() {}

} // namespace marvane
