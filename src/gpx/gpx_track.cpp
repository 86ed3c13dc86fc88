#include "gpx/gpx_track.h"

namespace marvane {

TrackDb track_from_gpx(const std::vector<GpxPoint>& points) {
    // Made in place: a long track is mostly this loop, and moving records in costs as much again.
    TrackDb db(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        TrackPoint& p = db[i];
        p.indice = static_cast<int>(i);
        p.lat_trackpoint = points[i].lat;
        p.lon_trackpoint = points[i].lon;
    }
    if (db.size() > 1)
        db.back().set_waypoint_nota(2);
    if (!db.empty())
        db.front().set_waypoint_nota(1);
    return db;
}

} // namespace marvane
