// The point commands of the edit points menu: each asks the page, then lets the core decide.
#include "app/mainwindow.h"
#include "editing/edit_frame.h"
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/waypoint_edits.h"
#include "map/page_scripts.h"

namespace marvane {

// The index goes on unchecked; the core function ignores one outside the track.
void MainWindow::_init_road_types_for_new_waypoint(int idx) {
    if (database_traccia)
        init_road_types_for_new_waypoint(*database_traccia, idx);
}

// This body only sends the query; the edit happens in the callback, once the page has answered.
// The track may differ by then, so add_waypoint checks the answer against the track as it is at
// that moment.
void MainWindow::aggiungi_waypoint() {
    clear_vector_selection();
    termina_muovi_punto();
    if (refused_before_query(*this, PointCommand::AddWaypoint))
        return;
    _get_selected_index_from_map(guarded(this, [](MainWindow& w, const QVariant& answer) {
        const EditOutcome out = on_track(w, [&](TrackDb& db) { return add_waypoint(db, answer); });
        // A refused answer leaves both note numbers alone; after a change they take the number
        // read from the point's record once the waypoints were renumbered.
        if (out.changed) {
            w._recent_note_num = out.note_num;
            w._current_note_num = out.note_num;
        }
        conclude_point_edit(w, out, "step.add_waypoint", out.position);
    }));
}

void MainWindow::aggiungi_punto_intermedio() {
    termina_muovi_punto();
    if (refused_before_query(*this, PointCommand::AddIntermediate))
        return;
    _get_selected_index_from_map(guarded(this, [](MainWindow& w, const QVariant& answer) {
        conclude_point_edit(w, on_track(w, [&](TrackDb& db) { return add_intermediate_point(db, answer); }),
                            "step.add_mid_point");
    }));
}

// Asks for the cursor instead of the selected index, so the answer is JSON text [lng, lat] and
// add_point_on_line has to find the place in the track itself.
void MainWindow::aggiungi_punto_su_linea() {
    aggiorna_status(t(QStringLiteral("status.reading_cursor")));
    termina_muovi_punto();
    if (refused_before_query(*this, PointCommand::AddOnLine))
        return;
    map_page().run_script(page::read_cursor(), guarded(this, [](MainWindow& w, const QVariant& answer) {
                              conclude_point_edit(
                                  w, on_track(w, [&](TrackDb& db) { return add_point_on_line(db, answer); }),
                                  "step.add_on_line");
                          }));
}

void MainWindow::trasforma_waypoint_in_trackpoint() {
    termina_muovi_punto();
    if (refused_before_query(*this, PointCommand::WaypointToTrackPoint))
        return;
    _get_selected_index_from_map(guarded(this, [](MainWindow& w, const QVariant& answer) {
        conclude_point_edit(w, on_track(w, [&](TrackDb& db) { return waypoint_to_track_point(db, answer); }),
                            "step.wp_to_tp");
    }));
}

namespace {

// What identifies the point to delete across the confirmation, whose event loop may let a late
// page answer change the track: the track's length and the point's place.
struct DeleteTarget {
    std::size_t size = 0;
    int position = -1;
    double lat = 0.0;
    double lon = 0.0;

    static DeleteTarget of(const TrackDb& db, int i) {
        return {db.size(), i, db[i].lat_trackpoint, db[i].lon_trackpoint};
    }
    // Comparing the sizes first keeps db[position] in range, since position was valid at that
    // size. The coordinates are compared exactly because an untouched point still holds the copied
    // values: in a track of 10, an insertion makes 11 and fails the first test, while a move of
    // this point fails the others.
    bool still_in(const TrackDb& db) const {
        return db.size() == size && db[position].lat_trackpoint == lat && db[position].lon_trackpoint == lon;
    }
};

// A result other than Yes keeps the point, and No is the default button.
bool confirm_delete(MainWindow& w) {
    return w.dialogs().ask(&w, QMessageBox::Question, w.t(QStringLiteral("title.confirm")),
                           w.t(QStringLiteral("question.delete_point")), QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void MainWindow::cancella_punto() {
    termina_muovi_punto();
    if (refused_before_query(*this, PointCommand::Delete))
        return;
    _get_selected_index_from_map(guarded(this, [](MainWindow& w, const QVariant& answer) {
        if (!w.database_traccia)
            return;
        const DeleteCheck check = check_delete(*w.database_traccia, answer);
        if (!check.position) {
            report_outcome(w, check.refusal);
            return;
        }
        const DeleteTarget target = DeleteTarget::of(*w.database_traccia, *check.position);
        QPointer<MainWindow> alive(&w);
        // The order matters: the dialog runs first, then alive tells whether the window outlived
        // it, and only then may w be used again to look at the track and the point.
        if (!confirm_delete(w) || !alive || !w.database_traccia || !target.still_in(*w.database_traccia))
            return;
        conclude_point_edit(w, delete_point(*w.database_traccia, target.position), "step.delete_point");
    }));
}

} // namespace marvane
