/*
 * Builds the track in point order, each indexed by its position; the first point is marked 1 and
 * the last 2, and a lone point gets 1.
 */
#include "files/gpx_track.h"

namespace marvane {

TrackDb track_from_gpx(const std::vector<GpxPoint>& points) {
    TrackDb db;
    db.reserve(points.size());
    for (const GpxPoint& p : points)
        db.push_back(TrackPoint::plain(static_cast<int>(db.size()), p.lat, p.lon));
    if (db.size() > 1)
        db.back().waypoint_nota = 2;
    if (!db.empty())
        db.front().waypoint_nota = 1;
    return db;
}

} // namespace marvane
