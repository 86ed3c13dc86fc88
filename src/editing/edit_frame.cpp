/*
 * Carries the outcome of a point command into the window. conclude_point_edit is the usual way in:
 * an unchanged outcome is only reported, a changed one goes through apply_point_edit and then
 * shows its text. The outcome's flags select which counts and totals are recomputed, while the
 * undo step, menus, map and notes are updated for each change.
 */
#include "editing/edit_frame.h"

#include <QTimer>

namespace marvane {

void report_outcome(MainWindow& w, const EditOutcome& outcome) {
    switch (outcome.report) {
    case EditOutcome::Report::None:
        break;
    case EditOutcome::Report::Status:
        w.aggiorna_status(w.t(outcome.text));
        break;
    case EditOutcome::Report::Information:
        w.dialogs().tell(&w, QMessageBox::Information, w.t(outcome.title), w.t(outcome.text));
        break;
    case EditOutcome::Report::Warning:
        w.dialogs().tell(&w, QMessageBox::Warning, w.t(outcome.title), w.t(outcome.text));
        break;
    }
}

void apply_point_edit(MainWindow& w, const EditOutcome& outcome, const char* step_key,
                      std::optional<int> scroll_to) {
    if (outcome.points_changed)
        w.num_punti_traccia = point_count(w.database_traccia);
    if (outcome.waypoints_changed)
        w._recount_notes();
    if (outcome.points_changed || outcome.distance_changed)
        w.aggiorna_km_totali();
    w._document_changed(
        StepName(QString::fromLatin1(step_key), {{QStringLiteral("i"), QString::number(outcome.position)}}));
    w.update_menu_traccia();
    w.invia_traccia_a_mappa();
    // The window is the timer's context, so the call is dropped if the window is destroyed first.
    // scroll_to is copied because this function has returned by then.
    QTimer::singleShot(0, &w, [win = &w, scroll_to] { win->_refresh_notes(scroll_to); });
}

void conclude_point_edit(MainWindow& w, const EditOutcome& outcome, const char* step_key,
                         std::optional<int> scroll_to) {
    // Returning here keeps a refused command from adding an undo step.
    if (!outcome.changed) {
        report_outcome(w, outcome);
        return;
    }
    apply_point_edit(w, outcome, step_key, scroll_to);
    w.aggiorna_status(w.t(outcome.text));
}

bool refused_before_query(MainWindow& w, PointCommand command) {
    const std::optional<EditOutcome> refusal =
        refuse_before_query(command, w.database_traccia ? &*w.database_traccia : nullptr);
    if (refusal)
        report_outcome(w, *refusal);
    return refusal.has_value();
}

} // namespace marvane
