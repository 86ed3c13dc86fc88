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

// The points of a track in that plane as two flat arrays, x[i] and y[i] for point i.
struct PlaneTrack {
    std::vector<double> x;
    std::vector<double> y;

    static PlaneTrack of(const std::vector<PlanePoint>& points);
    static PlaneTrack of(const TrackDb& db);
    int size() const { return static_cast<int>(x.size()); }
};

// Distance in metres of p from the segment a-b in that plane (from a itself when a and b coincide).
double segment_distance_m(PlanePoint p, PlanePoint a, PlanePoint b);

// Ramer-Douglas-Peucker: the positions of the points that deviate more than threshold_m from the
// simplified line, with the first and the last, ascending. Iterative, so long tracks cannot overflow
// the call stack; among equally distant points the first one is kept.
std::vector<int> rdp_keep(const PlaneTrack& track, double threshold_m);
std::vector<int> rdp_keep(const std::vector<PlanePoint>& points, double threshold_m);
std::vector<int> rdp_keep(const TrackDb& db, double threshold_m);

} // namespace marvane
