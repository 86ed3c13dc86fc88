// The window's views of the track geometry: thin wrappers over the core that read
// database_traccia (a missing database counts as an empty track).
#include "app/mainwindow.h"
#include "track/bearing.h"
#include "track/cap.h"
#include "track/geodesy.h"
#include "track/waypoint_walk.h"

#include <QLabel>

namespace marvane {

namespace {

// Returns a reference, so a long track is not copied on each query. The static empty track
// outlives the call; the other result stays valid only while db holds its value.
const TrackDb& track_or_empty(const std::optional<TrackDb>& db) {
    static const TrackDb empty;
    return db ? *db : empty;
}

} // namespace

void MainWindow::aggiorna_km_totali() {
    // The total is stored first because the label text is made from it.
    km_totali = total_distance_km(track_or_empty(database_traccia));
    lbl_km->setText(QString::number(km_totali, 'f', 2));
    _refresh_header_line();
    update_menu_traccia();
}

std::vector<NoteMetrics> MainWindow::_compute_waypoint_metrics() const {
    return compute_waypoint_metrics(track_or_empty(database_traccia));
}

std::pair<std::optional<double>, std::optional<double>> MainWindow::_bearing_in_out(int idx) const {
    return bearing_in_out(track_or_empty(database_traccia), idx);
}

std::optional<int> MainWindow::_find_prev_wp_idx(int idx) const {
    return find_prev_wp_idx(track_or_empty(database_traccia), idx);
}

std::optional<int> MainWindow::_find_next_wp_idx(int idx) const {
    return find_next_wp_idx(track_or_empty(database_traccia), idx);
}

std::vector<int> MainWindow::_waypoint_indices() const {
    return waypoint_indices(track_or_empty(database_traccia));
}

void MainWindow::_update_caps_after_move(std::optional<long long> idx) {
    if (database_traccia)
        update_caps_after_move(*database_traccia, idx);
}

void MainWindow::_rinumera_waypoints() {
    // renumber_waypoints writes to the track it is given, so it gets the live one and never the
    // shared empty track, which is const. With no track there is nothing to number.
    if (database_traccia)
        renumber_waypoints(*database_traccia);
}

// Counts afresh from the records, so it has to run again after waypoints are added or removed.
// With no track the label shows 0.
void MainWindow::_recount_notes() {
    note_totali = count_waypoints(track_or_empty(database_traccia));
    lbl_note->setText(QString::number(note_totali));
    _refresh_header_line();
}

} // namespace marvane
