/*
 * Does flat-plane geometry in metres around a track's first point: projection, nearest point on a
 * segment, bearings and grid keys.
 */
#include "osm/plane.h"

#include "track/geodesy.h"

#include <algorithm>
#include <numbers>

namespace marvane {

PlaneProjection::PlaneProjection(const TrackDb& db) {
    const double scale = 1000.0 * EARTH_RADIUS_KM * DEG_TO_RAD;
    if (!db.empty()) {
        _lat0 = db[0].lat_trackpoint;
        _lon0 = db[0].lon_trackpoint;
    }
    // A degree of longitude shrinks with the cosine of the latitude; the origin's cosine serves
    // for all points.
    _scale_x = std::cos(radians(_lat0)) * scale;
    _scale_y = scale;
}

SegmentFoot segment_foot(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length keeps t at 0, so the distance is the one to a.
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return {t, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y)};
}

double plane_bearing(PlanePoint a, PlanePoint b) {
    // With x as the first argument, angles run clockwise from north: due west gives -90, returned
    // as 270.
    const double deg = std::atan2(b.x - a.x, b.y - a.y) * 180.0 / std::numbers::pi;
    return deg < 0.0 ? deg + 360.0 : deg;
}

std::int64_t grid_key(std::int64_t cx, std::int64_t cy) {
    // The mask keeps a negative cy from spilling into cx's half.
    return (cx << 32) ^ (cy & 0xffffffffLL);
}

std::int64_t grid_cell(double x, double y, double cell) {
    return grid_key(static_cast<std::int64_t>(std::floor(x / cell)),
                    static_cast<std::int64_t>(std::floor(y / cell)));
}

} // namespace marvane
