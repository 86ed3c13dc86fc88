/*
 * Turns track points into waypoints and back, reporting a refusal when the page's answer does not
 * fit. A new waypoint first settles its own road types with its neighbours, then they are
 * propagated and the waypoints renumbered; the way back clears the waypoint and renumbers.
 */
#include "editing/waypoint_edits.h"

#include "editing/page_answers.h"
#include "track/waypoint_walk.h"

namespace marvane {

void init_road_types_for_new_waypoint(TrackDb& db, int idx) {
    if (idx < 0 || idx >= static_cast<int>(db.size()))
        return;
    TrackPoint& p = db[idx];
    // The incoming type is settled first because the outgoing one may be copied from it. If the
    // previous waypoint hands out 3, a point with 0 and 0 ends with 3 and 3, while one with 2 and
    // 0 ends with 2 and 2. Without a previous waypoint its own types stay.
    if (const auto prev = find_prev_wp_idx(db, idx)) {
        if (road_type_code(p.road_type_in()) == 0)
            p.set_road_type_in(road_type_code(db[*prev].road_type_out()));
        if (road_type_code(p.road_type_out()) == 0)
            p.set_road_type_out(road_type_code(p.road_type_in()));
    }
    if (const auto next = find_next_wp_idx(db, idx))
        db[*next].set_road_type_in(road_type_code(p.road_type_out()));
}

EditOutcome add_waypoint(TrackDb& db, const QVariant& answer) {
    const PageIndex sel = read_page_index(answer);
    // An answer that names no position is no selection.
    if (!sel.is_integer())
        return EditOutcome::box(EditOutcome::Report::Information, UiText(QStringLiteral("edit.no_selection")),
                                UiText(QStringLiteral("edit.select_for_waypoint")));
    if (!sel.within(db.size()))
        return EditOutcome::box(
            EditOutcome::Report::Warning, UiText(QStringLiteral("edit.bad_index")),
            UiText(QStringLiteral("edit.index_out_of_range"), {{QStringLiteral("i"), sel.text()}}));
    const int i = sel.position();
    // A point that is a waypoint already keeps its data; only the steps below run again.
    if (!is_waypoint(db[i]))
        set_placeholder_waypoint(db[i]);
    init_road_types_for_new_waypoint(db, i);
    propagate_in_from(db, i);
    renumber_waypoints(db);
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.waypoint_added"), {{QStringLiteral("i"), QString::number(i)}}), i);
    out.waypoints_changed = true;
    // Read after the renumbering; 0 when the field gives no integer.
    out.note_num = static_cast<int>(json_to_int(db[i].waypoint_nota()).value_or(0));
    return out;
}

EditOutcome waypoint_to_track_point(TrackDb& db, const QVariant& answer) {
    const PageIndex sel = read_page_index(answer);
    if (sel.is_none())
        return EditOutcome::status(UiText(QStringLiteral("edit.select_waypoint_t")));
    if (!sel.is_integer())
        return EditOutcome::status(UiText(QStringLiteral("edit.bad_index_t")));
    if (count_waypoints(db) <= 2)
        return EditOutcome::status(UiText(QStringLiteral("edit.only_start_finish")));
    const double last = static_cast<double>(db.size()) - 1.0;
    // This also covers answers outside the track, so position() is valid below: with 6 points,
    // last is 5 and only 1 to 4 pass.
    if (sel.value <= 0.0 || sel.value >= last)
        return EditOutcome::status(UiText(QStringLiteral("edit.not_first_last_t")));
    const int i = sel.position();
    if (!is_waypoint(db[i]))
        return EditOutcome::status(
            UiText(QStringLiteral("edit.not_a_waypoint"), {{QStringLiteral("i"), QString::number(i)}}));
    clear_waypoint(db[i]);
    renumber_waypoints(db);
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.waypoint_to_track_point"), {{QStringLiteral("i"), QString::number(i)}}),
        i);
    out.waypoints_changed = true;
    return out;
}

} // namespace marvane
