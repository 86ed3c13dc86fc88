// The whole-track commands of the Track menu: point reduction and inversion.
#include "app/mainwindow.h"
#include "track/geodesy.h"
#include "track/rdp.h"
#include "track/reshape.h"
#include "track/reshape_commands.h"

#include <QStatusBar>

namespace marvane {

// Runs the checks, computes the positions to keep, and touches the document only when at least one
// point would go. The counts, the map and the note rows are then brought in line with the new
// track.
void MainWindow::riduci_punti_rdp(double soglia_rdp) {
    termina_muovi_punto();
    switch (check_reduce(roadbook_caricato, file_modificato_flag, point_count(database_traccia))) {
    case ReduceCheck::roadbook_open:
        aggiorna_status(t(reduce_refused_roadbook_text()));
        return;
    case ReduceCheck::file_modified:
        dialogs().tell(this, QMessageBox::Warning, t(refused_title()), t(reduce_refused_modified_text()));
        return;
    // Ends without a message, unlike the other two refusals.
    case ReduceCheck::too_few_points:
        return;
    case ReduceCheck::ok:
        break;
    }
    const std::vector<int> keep = rdp_keep(*database_traccia, soglia_rdp);
    // The kept positions are distinct, so equal sizes mean that no point was dropped. Returning
    // here leaves the notes as they are; reduce_track would clear those between the ends.
    if (keep.size() == database_traccia->size()) {
        statusBar()->showMessage(t(nothing_to_reduce_text(nome_file_gpx, num_punti_traccia)));
        return;
    }
    // The old length has to be measured now, because the next statement moves the records out of
    // the track.
    const double km_before = total_distance_km(*database_traccia);
    // Besides dropping points this renumbers indice and leaves only two notes, 1 on the first
    // record and 2 on the last.
    database_traccia = reduce_track(std::move(*database_traccia), keep);
    _document_changed(StepName(QStringLiteral("step.reduce")));
    update_menu_traccia();
    num_punti_traccia = point_count(database_traccia);
    aggiorna_km_totali();
    _recount_notes();
    invia_traccia_a_mappa();
    _request_recenter();
    // Thinning shortens every distance of the roadbook: the line says by how much.
    const QString change = t(QStringLiteral("status.distance_change"),
                             {{QStringLiteral("before"), QString::number(km_before, 'f', 2)},
                              {QStringLiteral("after"), QString::number(km_totali, 'f', 2)}});
    aggiorna_status(t(reduced_text(soglia_rdp)) + QStringLiteral(": ") + change);
    rebuild_notes_from_db();
    highlight_note_by_selected_point();
}

void MainWindow::inverti_gpx() {
    termina_muovi_punto();
    // check_invert takes the track by reference, so a missing track must be ruled out before it is
    // called.
    if (!database_traccia)
        return;
    switch (check_invert(*database_traccia)) {
    case InvertCheck::too_few_points:
        return;
    case InvertCheck::not_two_waypoints:
        dialogs().tell(this, QMessageBox::Warning, t(refused_title()), t(invert_refused_text()));
        return;
    case InvertCheck::ok:
        break;
    }
    // Works in place: the former last record comes first and becomes note 1, the former first one
    // becomes note 2.
    invert_track(*database_traccia);
    num_punti_traccia = point_count(database_traccia);
    _recount_notes();
    aggiorna_km_totali();
    _document_changed(StepName(QStringLiteral("step.invert")));
    update_menu_traccia();
    invia_traccia_a_mappa();
    _request_recenter();
    aggiorna_status(t(inverted_text()));
    rebuild_notes_from_db();
    highlight_note_by_selected_point();
}

} // namespace marvane
