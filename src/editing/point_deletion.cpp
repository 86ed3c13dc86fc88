/*
 * Removes an inner point of the track in two steps, so that a confirmation can come between them.
 * check_delete turns the page's answer into a position or a refusal and leaves the track alone;
 * delete_point then edits the records and repairs what depended on the lost one.
 */
#include "editing/point_deletion.h"

#include "editing/page_answers.h"
#include "track/waypoint_walk.h"

#include <algorithm>

namespace marvane {

DeleteCheck check_delete(const TrackDb& db, const QVariant& answer) {
    const auto refuse = [](const char* text) {
        return DeleteCheck{std::nullopt, EditOutcome::status(QString::fromUtf8(text))};
    };
    const PageIndex sel = read_page_index(answer);
    if (sel.is_none())
        return refuse("Seleziona un punto (giallo) e riprova: Del");
    if (!sel.is_integer())
        return refuse("Indice selezionato non valido (Del)");
    if (!sel.within(db.size()))
        return refuse("Indice fuori range (Del)");
    const int i = sel.position();
    if (i == 0 || i == static_cast<int>(db.size()) - 1)
        return refuse("Il primo e l'ultimo punto non possono essere cancellati");
    return DeleteCheck{i, EditOutcome::silent()};
}

EditOutcome delete_point(TrackDb& db, int i) {
    if (i <= 0 || i >= static_cast<int>(db.size()) - 1)
        return EditOutcome::silent();
    // A null outgoing road type counts as absent: the next point keeps its own.
    if (const Json& handed = db[i - 1].road_type_out(); !handed.is_null())
        db[i + 1].set_road_type_in(handed);
    // The road type had to be handed over before this, while i - 1 and i + 1 were still the
    // neighbours.
    db.erase(db.begin() + i);
    reindex(db);
    if (db.size() >= 2) {
        for (TrackPoint* end : {&db.front(), &db.back()})
            if (!is_waypoint(*end))
                set_placeholder_waypoint(*end);
    }
    renumber_waypoints(db);
    // Position i now holds the point that followed the deleted one. With waypoints left at 0, 3
    // and 7, deleting 4 looks at 4, then 3, and re-chains from 3.
    for (int s = std::min(i, static_cast<int>(db.size()) - 1); s >= 0; --s) {
        if (is_waypoint(db[s])) {
            propagate_in_from(db, s);
            break;
        }
    }
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.point_deleted"), {{QStringLiteral("i"), QString::number(i)}}), i);
    out.points_changed = true;
    out.waypoints_changed = true;
    return out;
}

} // namespace marvane
