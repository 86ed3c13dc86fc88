#pragma once

#include "track/track_point.h"

#include <vector>

namespace marvane {

inline constexpr double RDP_EARTH_RADIUS_M = 6371000.0;

// A point in radians as the reduction measures it: longitude as x, latitude as y, unscaled.
struct PlanePoint {
    double x;
    double y;
};

// Distance in metres of p from the segment a-b in that plane (from a itself when a and b coincide).
double segment_distance_m(PlanePoint p, PlanePoint a, PlanePoint b);

// Ramer-Douglas-Peucker: the positions of the points that deviate more than threshold_m from the
// simplified line, with the first and the last, ascending. Iterative, so long tracks cannot overflow
// the call stack; among equally distant points the first one is kept.
std::vector<int> rdp_keep(const std::vector<PlanePoint>& points, double threshold_m);
std::vector<int> rdp_keep(const TrackDb& db, double threshold_m);

} // namespace marvane
