/*
 * Computes initial bearings on a sphere for plain degrees, track points and JSON points, all
 * ending in the overload that takes four numbers. The track functions check the position first,
 * then measure the legs to its neighbours.
 */
#include "track/bearing.h"

#include "track/geodesy.h"

#include <cmath>
#include <initializer_list>

namespace marvane {

// Takes the angle of the direction vector with y to the east and x to the north. From (0, 0) to
// (0, 90), y = 1 and x = 0 give 90; towards (0, -90), atan2 gives -90, which becomes 270.
double bearing_deg(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = radians(lat1);
    const double phi2 = radians(lat2);
    const double d_lam = radians(lon2) - radians(lon1);
    const double y = std::sin(d_lam) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(d_lam);
    // atan2 lies in [-180, 180] degrees, so the dividend is positive and so is the remainder.
    return std::fmod(std::atan2(y, x) * RAD_TO_DEG + 360.0, 360.0);
}

double bearing_deg(const TrackPoint& a, const TrackPoint& b) {
    return bearing_deg(a.lat_trackpoint, a.lon_trackpoint, b.lat_trackpoint, b.lon_trackpoint);
}

namespace {

// The pointer returned refers into point, so it is valid only while that object lives unchanged.
// Anything but an object gives nullptr, which later counts as missing.
const Json* first_present(const Json& point, std::initializer_list<const char*> keys) {
    if (!point.is_object())
        return nullptr;
    for (const char* key : keys) {
        const auto it = point.find(key);
        if (it != point.end())
            return &*it;
    }
    return nullptr;
}

struct LatLon {
    const Json* lat;
    const Json* lon;
};

LatLon coordinates_of(const Json& point) {
    return {first_present(point, {"lat_trackpoint", "lat", "latitude", "y"}),
            first_present(point, {"lon_trackpoint", "lon", "lng", "longitude", "x"})};
}

bool missing(const Json* v) {
    return !v || v->is_null();
}

} // namespace

BearingResult bearing_deg(const Json& a, const Json& b) {
    const LatLon pa = coordinates_of(a);
    const LatLon pb = coordinates_of(b);
    // Has to come before the conversions, which dereference all four pointers.
    if (missing(pa.lat) || missing(pa.lon) || missing(pb.lat) || missing(pb.lon))
        return {std::nullopt, QString::fromUtf8(BEARING_MISSING_TEXT)};
    const auto lat1 = json_to_double(*pa.lat);
    const auto lon1 = json_to_double(*pa.lon);
    const auto lat2 = json_to_double(*pb.lat);
    const auto lon2 = json_to_double(*pb.lon);
    if (!lat1 || !lon1 || !lat2 || !lon2)
        return {std::nullopt, QStringLiteral("coordinate non numeriche nel punto")};
    return {bearing_deg(*lat1, *lon1, *lat2, *lon2), {}};
}

BearingPair bearing_in_out(const TrackDb& db, int idx) {
    const int n = static_cast<int>(db.size());
    if (n < 2 || idx < 0 || idx >= n)
        return {};
    // The ends lack one neighbour, so returning here keeps idx - 1 and idx + 1 below within the
    // track.
    if (idx == 0 || idx == n - 1)
        return {180.0, 0.0};
    return {bearing_deg(db[idx - 1], db[idx]), bearing_deg(db[idx], db[idx + 1])};
}

std::optional<double> cap_small(const TrackDb& db, int idx) {
    if (idx < 0 || idx + 1 >= static_cast<int>(db.size()))
        return std::nullopt;
    return bearing_deg(db[idx], db[idx + 1]);
}

} // namespace marvane
