// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::aggiungi_waypoint() {}
void MainWindow::aggiungi_punto_intermedio() {}
void MainWindow::aggiungi_punto_su_linea() {}
void MainWindow::trasforma_waypoint_in_trackpoint() {}
void MainWindow::cancella_punto() {}
void MainWindow::_init_road_types_for_new_waypoint(int) {}
void MainWindow::muovi_punto() {}
void MainWindow::_move_poll() {}
void MainWindow::_on_move_target_json(const QVariant&) {}
void MainWindow::termina_muovi_punto() {}

} // namespace marvane
