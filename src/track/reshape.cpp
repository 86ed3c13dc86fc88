#include "track/reshape.h"

#include <algorithm>

namespace marvane {

namespace {

void make_note(TrackPoint& p, int num) {
    p.set_waypoint_nota(num);
    if (p.waypoint()) // a copy of the number, kept equal to it where the record has one
        p.note().waypoint = Json(num);
}

} // namespace

void mark_end_notes(TrackDb& db) {
    reindex(db);
    const std::size_t n = db.size();
    for (std::size_t i = 1; i + 1 < n; ++i)
        clear_waypoint(db[i]);
    if (n > 1)
        make_note(db.back(), 2);
    if (n > 0)
        make_note(db.front(), 1);
}

TrackDb reduce_track(TrackDb db, const std::vector<int>& keep) {
    TrackDb out;
    out.reserve(keep.size());
    for (const int pos : keep)
        out.push_back(std::move(db[pos]));
    mark_end_notes(out);
    return out;
}

void invert_track(TrackDb& db) {
    std::reverse(db.begin(), db.end());
    mark_end_notes(db);
}

} // namespace marvane
