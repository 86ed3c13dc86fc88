#pragma once

#include "track/track_point.h"

#include <optional>

namespace marvane {

// The CAP of a waypoint: heading and straight-line distance to the next waypoint, both unrounded.
struct Cap {
    double hdr = 0.0; // degrees in [0, 360)
    double km = 0.0;
};

// The CAP from the point at `from` to the point at `to`; unset when either position is outside the
// track or the figures are not finite.
std::optional<Cap> cap_between(const TrackDb& db, int from, int to);
// CAP on: cap_hdr, cap_km and hide_cap_btm = true.
void set_cap(TrackPoint& p, const Cap& cap);
// CAP off: cap_hdr and cap_km null, hide_cap_btm = false.
void clear_cap(TrackPoint& p);
bool cap_is_on(const TrackPoint& p);

// After the point at `moved` changed place: the CAP of the waypoint before it, then its own, are
// recomputed towards their next waypoints wherever a CAP is on (cleared when there is no next
// waypoint). Nothing happens for a position outside the track; a failed computation keeps the old
// values.
void update_caps_after_move(TrackDb& db, std::optional<long long> moved);

} // namespace marvane
