#include "editing/waypoint_edits.h"

#include "editing/page_answers.h"
#include "track/waypoint_walk.h"

namespace marvane {

void init_road_types_for_new_waypoint(TrackDb& db, int idx) {
    if (idx < 0 || idx >= static_cast<int>(db.size()))
        return;
    TrackPoint& p = db[idx];
    if (const auto prev = find_prev_wp_idx(db, idx)) {
        if (road_type_code(p.road_type_in) == 0)
            p.road_type_in = road_type_code(db[*prev].road_type_out);
        if (road_type_code(p.road_type_out) == 0)
            p.road_type_out = road_type_code(p.road_type_in);
    }
    if (const auto next = find_next_wp_idx(db, idx))
        db[*next].road_type_in = road_type_code(p.road_type_out);
}

EditOutcome add_waypoint(TrackDb& db, const QVariant& answer) {
    const PageIndex sel = read_page_index(answer);
    // An answer that names no position is no selection.
    if (!sel.is_integer())
        return EditOutcome::box(EditOutcome::Report::Information, QStringLiteral("Selezione mancante"),
                                QStringLiteral("Seleziona un punto sulla mappa per aggiungere un waypoint."));
    if (!sel.within(db.size()))
        return EditOutcome::box(EditOutcome::Report::Warning, QStringLiteral("Indice non valido"),
                                QStringLiteral("Indice selezionato %1 fuori range.").arg(sel.text()));
    const int i = sel.position();
    if (!is_waypoint(db[i]))
        set_placeholder_waypoint(db[i]);
    init_road_types_for_new_waypoint(db, i);
    propagate_in_from(db, i);
    renumber_waypoints(db);
    EditOutcome out = EditOutcome::done(QStringLiteral("Aggiunto waypoint sul punto %1").arg(i), i);
    out.waypoints_changed = true;
    out.note_num = static_cast<int>(json_to_int(db[i].waypoint_nota).value_or(0));
    return out;
}

EditOutcome waypoint_to_track_point(TrackDb& db, const QVariant& answer) {
    const PageIndex sel = read_page_index(answer);
    if (sel.is_none())
        return EditOutcome::status(QStringLiteral("Seleziona un waypoint (rosso) e riprova: T"));
    if (!sel.is_integer())
        return EditOutcome::status(QStringLiteral("Indice selezionato non valido (T)"));
    if (count_waypoints(db) <= 2)
        return EditOutcome::status(QStringLiteral("Operazione non consentita: presenti solo inizio/fine"));
    const double last = static_cast<double>(db.size()) - 1.0;
    if (sel.value <= 0.0 || sel.value >= last)
        return EditOutcome::status(QStringLiteral("Non consentito sul primo o sull'ultimo waypoint (T)"));
    const int i = sel.position();
    if (!is_waypoint(db[i]))
        return EditOutcome::status(QString::fromUtf8("Il punto %1 non è un waypoint").arg(i));
    clear_waypoint(db[i]);
    renumber_waypoints(db);
    EditOutcome out =
        EditOutcome::done(QStringLiteral("Trasformato waypoint in trackpoint (idx %1)").arg(i), i);
    out.waypoints_changed = true;
    return out;
}

} // namespace marvane
