/*
 * Gives great-circle distances between positions and sums them along a track; both use the same
 * haversine helper, so the total equals the pairwise distances added in track order.
 */
#include "track/geodesy.h"

namespace marvane {

double haversine_km(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = radians(lat1);
    const double phi2 = radians(lat2);
    return detail::haversine_rad(phi1, std::cos(phi1), radians(lon1), phi2, std::cos(phi2), radians(lon2));
}

double haversine_km(const TrackPoint& a, const TrackPoint& b) {
    return haversine_km(a.lat_trackpoint, a.lon_trackpoint, b.lat_trackpoint, b.lon_trackpoint);
}

double total_distance_km(const TrackDb& db) {
    double total = 0.0;
    for_each_segment_km(db, [&total](std::size_t, double km) { total += km; });
    return total;
}

} // namespace marvane
