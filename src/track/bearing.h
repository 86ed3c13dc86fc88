#pragma once

#include "track/track_point.h"

#include <QString>

#include <optional>
#include <utility>

namespace marvane {

// Initial great-circle bearing from the first to the second position, degrees in [0, 360), north 0.
double bearing_deg(double lat1, double lon1, double lat2, double lon2);
double bearing_deg(const TrackPoint& a, const TrackPoint& b);

// A bearing between two point mappings, or the reason there is none.
struct BearingResult {
    std::optional<double> degrees;
    QString error;
};
inline const char* const BEARING_MISSING_TEXT = "lat/lon mancanti nel punto";
// Reads each point's latitude from the first key present among lat_trackpoint, lat, latitude, y and
// its longitude from lon_trackpoint, lon, lng, longitude, x. A key present with null is still the one
// taken and counts as missing; numeric text is accepted, other text fails.
BearingResult bearing_deg(const Json& a, const Json& b);

using BearingPair = std::pair<std::optional<double>, std::optional<double>>;
// IN and OUT bearings at position idx for the direction diagram: the legs from idx-1 and to idx+1 at
// an inner point, the fixed pair (180, 0) at either end, unset outside the track or for fewer than
// two points.
BearingPair bearing_in_out(const TrackDb& db, int idx);

// Bearing from the point at idx to the next track point; unset on the last point and outside the
// track.
std::optional<double> cap_small(const TrackDb& db, int idx);

} // namespace marvane
