#pragma once

#include "track/track_point.h"

#include <vector>

namespace marvane {

// The track in metres on a local plane (x east, y north, from the first point's latitude) with the
// distance along it: what the draft measures on.
struct TrackPlane {
    std::vector<double> x, y, s;

    static TrackPlane of(const TrackDb& db);
    int size() const { return static_cast<int>(s.size()); }
};

// Where the track meets an earlier part of itself: the place where it comes onto it (a crossing or
// a rejoin) and where it leaves it again, each with the position of the earlier pass.
struct TrackMeeting {
    int idx = 0;     // the later pass
    int earlier = 0; // the nearest point of the earlier pass
};

// Meetings closer than near_m, between passes at least gap_m apart along the track. Running along an
// earlier part just after turning back on it (an out and back) is no meeting; where the two parts
// separate again is.
std::vector<TrackMeeting> track_meetings(const TrackPlane& plane, double near_m, double gap_m);

} // namespace marvane
