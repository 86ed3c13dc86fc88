#include "notes/note_record.h"

#include <cstdlib>

namespace marvane {

void complete_note_fields(TrackPoint& p) {
    if (!p.testo())
        p.note().testo = QString();
    if (!p.cap_hdr())
        p.note().cap_hdr = Json(nullptr);
    if (!p.hide_cap_btm)
        p.hide_cap_btm = false;
}

namespace {

template <class Pred> std::optional<int> nearest_to(const TrackDb& db, int hint, Pred pred) {
    const int n = static_cast<int>(db.size());
    if (hint >= 0 && hint < n && pred(db[hint]))
        return hint;
    std::optional<int> best;
    for (int i = 0; i < n; ++i)
        if (pred(db[i]) && (!best || std::abs(i - hint) < std::abs(*best - hint)))
            best = i;
    return best;
}

} // namespace

std::optional<int> locate_note_record(const TrackDb& db, int hint, double lat, double lon) {
    auto at_place = [lat, lon](const TrackPoint& p) {
        return p.lat_trackpoint == lat && p.lon_trackpoint == lon;
    };
    // A track may repeat a place (a stop): a waypoint there is the row's record before a plain point.
    if (auto found = nearest_to(
            db, hint, [&](const TrackPoint& p) { return at_place(p) && (is_waypoint(p) || note_number(p)); }))
        return found;
    // The note may have been turned into a plain point; its record keeps the note fields.
    return nearest_to(db, hint, at_place);
}

} // namespace marvane
