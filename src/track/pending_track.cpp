// Window operations of this folder that are not built yet: each empty body is replaced by the
// real operation (in its own file) and removed from here.
#include "app/mainwindow.h"

namespace marvane {

void MainWindow::aggiorna_km_totali() {}
std::vector<NoteMetrics> MainWindow::_compute_waypoint_metrics() const {
    return {};
}
std::pair<std::optional<double>, std::optional<double>> MainWindow::_bearing_in_out(int) const {
    return {};
}
std::optional<int> MainWindow::_find_prev_wp_idx(int) const {
    return {};
}
std::optional<int> MainWindow::_find_next_wp_idx(int) const {
    return {};
}
std::vector<int> MainWindow::_waypoint_indices() const {
    return {};
}
void MainWindow::_update_caps_after_move(std::optional<long long>) {}
void MainWindow::_rinumera_waypoints() {}
void MainWindow::riduci_punti_rdp(double) {}
void MainWindow::inverti_gpx() {}
void MainWindow::_recount_notes() {}

} // namespace marvane
