/*
 * Searches outward from a position for the nearest waypoint, and hands road types forward from one
 * waypoint to the next.
 */
#include "track/waypoint_walk.h"

#include <algorithm>

namespace marvane {

std::optional<int> find_prev_wp_idx(const TrackDb& db, int idx) {
    // An idx past the end starts at the last record; idx itself is never tested.
    for (int i = std::min(idx, static_cast<int>(db.size())) - 1; i >= 0; --i)
        if (is_waypoint(db[i]))
            return i;
    return std::nullopt;
}

std::optional<int> find_next_wp_idx(const TrackDb& db, int idx) {
    for (int i = std::max(idx + 1, 0); i < static_cast<int>(db.size()); ++i)
        if (is_waypoint(db[i]))
            return i;
    return std::nullopt;
}

void propagate_in_from(TrackDb& db, int start) {
    const std::vector<int> wps = waypoint_indices(db);
    auto first = std::lower_bound(wps.begin(), wps.end(), start);
    if (first == wps.end())
        return;
    // Stops one short: the last waypoint has no follower to write to.
    for (auto it = first; it + 1 != wps.end(); ++it)
        db[*(it + 1)].set_road_type_in(road_type_code(db[*it].road_type_out()));
}

} // namespace marvane
