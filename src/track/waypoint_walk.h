#pragma once

#include "track/track_point.h"

#include <optional>

namespace marvane {

// Nearest waypoint before / after position idx (the waypoint test: waypoint_nota set, 0 counts).
std::optional<int> find_prev_wp_idx(const TrackDb& db, int idx);
std::optional<int> find_next_wp_idx(const TrackDb& db, int idx);

// Road types handed on along the track: from the waypoint at start (or the first waypoint after
// it), each following waypoint's road_type_in becomes the previous waypoint's road_type_out.
void propagate_in_from(TrackDb& db, int start);

} // namespace marvane
