#pragma once

#include "track/track_point.h"

#include <cmath>
#include <cstdint>

namespace marvane {

// A point in metres on the track's local plane (x east, y north), as TrackPlane measures the track.
struct PlanePoint {
    double x = 0.0, y = 0.0;
};

// Latitude and longitude onto the plane of a track: the same origin and scale as TrackPlane::of.
class PlaneProjection {
public:
    explicit PlaneProjection(const TrackDb& db);
    PlanePoint operator()(double lat, double lon) const {
        return {(lon - _lon0) * _scale_x, (lat - _lat0) * _scale_y};
    }

private:
    double _lat0 = 0.0, _lon0 = 0.0, _scale_x = 1.0, _scale_y = 1.0;
};

// Where a point falls on the segment a-b: the share t in [0, 1] of the way from a, and the distance.
struct SegmentFoot {
    double t = 0.0;
    double distance = 0.0;
};
SegmentFoot segment_foot(PlanePoint p, PlanePoint a, PlanePoint b);

// Compass bearing of the direction from a to b on the plane, degrees in [0, 360), north 0.
double plane_bearing(PlanePoint a, PlanePoint b);

// Integer cell of a square grid holding a plane point, as one key.
std::int64_t grid_cell(double x, double y, double cell);
std::int64_t grid_key(std::int64_t cx, std::int64_t cy);

} // namespace marvane
