#pragma once

#include "track/track_point.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace marvane {

inline constexpr double EARTH_RADIUS_KM = 6371.0;
inline constexpr double DEG_TO_RAD = std::numbers::pi / 180.0;
inline constexpr double RAD_TO_DEG = 180.0 / std::numbers::pi;

inline double radians(double degrees) {
    return degrees * DEG_TO_RAD;
}

// Great-circle distance in km (haversine on a sphere of EARTH_RADIUS_KM). The haversine term is not
// clamped, so nearly antipodal points may give NaN.
double haversine_km(double lat1, double lon1, double lat2, double lon2);
double haversine_km(const TrackPoint& a, const TrackPoint& b);

// Length of the whole track, point by point; 0.0 for fewer than two points.
double total_distance_km(const TrackDb& db);

namespace detail {
// sin and asin near zero, where the half-differences of consecutive track points lie: two terms of
// the series agree with the library to the last bit almost always, and never differ by more than one
// unit in the last place, at a fraction of the cost on million-point tracks.
inline constexpr double SMALL_ANGLE = 0x1p-14; // ~780 m of arc between the two points
inline double sin_near_zero(double x) {
    return std::fabs(x) <= SMALL_ANGLE ? x + x * (x * x * (-1.0 / 6.0)) : std::sin(x);
}
inline double asin_near_zero(double y) {
    return std::fabs(y) <= SMALL_ANGLE ? y + y * (y * y * (1.0 / 6.0)) : std::asin(y);
}
inline double haversine_rad(double phi1, double cos_phi1, double lam1, double phi2, double cos_phi2,
                            double lam2) {
    const double s_phi = sin_near_zero((phi2 - phi1) / 2.0);
    const double s_lam = sin_near_zero((lam2 - lam1) / 2.0);
    const double a = s_phi * s_phi + cos_phi1 * cos_phi2 * s_lam * s_lam;
    return 2.0 * EARTH_RADIUS_KM * asin_near_zero(std::sqrt(a));
}
} // namespace detail

// Calls f(i, km) for every segment from point i-1 to point i with i < end, in track order, with the
// same figures as haversine_km; each point's cosine is computed once.
template <class F> void for_each_segment_km(const TrackDb& db, F&& f, std::size_t end = SIZE_MAX) {
    end = std::min(end, db.size());
    if (end < 2)
        return;
    double phi = radians(db[0].lat_trackpoint);
    double cos_phi = std::cos(phi);
    double lam = radians(db[0].lon_trackpoint);
    for (std::size_t i = 1; i < end; ++i) {
        const double phi2 = radians(db[i].lat_trackpoint);
        const double cos_phi2 = std::cos(phi2);
        const double lam2 = radians(db[i].lon_trackpoint);
        f(i, detail::haversine_rad(phi, cos_phi, lam, phi2, cos_phi2, lam2));
        phi = phi2;
        cos_phi = cos_phi2;
        lam = lam2;
    }
}

} // namespace marvane
