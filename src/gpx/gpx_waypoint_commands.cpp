// After a GPX load: the file's waypoints offered as notes.
#include "app/mainwindow.h"
#include "gpx/gpx_waypoints.h"

namespace marvane {

// Leaves the track alone unless the user answers Yes. The three counts in the closing status line
// add up to the number of waypoints offered, because each one lands on exactly one of them.
void MainWindow::_offer_gpx_waypoints(const std::vector<GpxWaypoint>& waypoints) {
    if (waypoints.empty() || !database_traccia)
        return;
    const auto answer = dialogs().ask(
        this, QMessageBox::Question, t(QStringLiteral("wpt.title")),
        t(QStringLiteral("wpt.question"), {{QStringLiteral("n"), QString::number(waypoints.size())}}),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    const WaypointPlacement placed = notes_from_gpx_waypoints(*database_traccia, waypoints, TEXT_MAX_LEN);
    // Announced once, after the whole batch is placed, under a text key rather than a finished
    // text.
    _document_changed(StepName(QStringLiteral("step.gpx_waypoints")));
    // Placing may have inserted points, so the count is taken again from the database.
    num_punti_traccia = point_count(database_traccia);
    aggiorna_km_totali();
    _recount_notes();
    update_menu_traccia();
    invia_traccia_a_mappa();
    aggiorna_status(
        t(QStringLiteral("wpt.done"), {{QStringLiteral("near"), QString::number(placed.on_points)},
                                       {QStringLiteral("inserted"), QString::number(placed.inserted)},
                                       {QStringLiteral("skipped"), QString::number(placed.skipped)}}));
    rebuild_notes_from_db();
}

} // namespace marvane
