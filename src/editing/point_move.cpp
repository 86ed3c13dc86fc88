/*
 * Sets the selected point's coordinates and refreshes the CAPs that depend on them.
 */
#include "editing/point_move.h"

#include "track/cap.h"

namespace marvane {

EditOutcome move_point(TrackDb& db, const QVariant& answer, const LngLat& target) {
    const PageIndex sel = read_page_index(answer);
    // within() is also false for a missing or non-integer answer.
    if (!sel.within(db.size()))
        return EditOutcome::silent();
    const int i = sel.position();
    db[i].lat_trackpoint = target.lat;
    db[i].lon_trackpoint = target.lng;
    // Must follow both assignments, since the CAPs depend on the new place.
    update_caps_after_move(db, i);
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.point_moved"), {{QStringLiteral("i"), QString::number(i)}}), i);
    out.distance_changed = true;
    return out;
}

} // namespace marvane
