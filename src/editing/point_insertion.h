#pragma once

#include "editing/edit_outcome.h"
#include "track/track_point.h"

#include <QVariant>

#include <optional>

namespace marvane {

// Largest distance, in metres, of the cursor from the track at which L still inserts.
inline constexpr double LINE_THRESHOLD_M = 15.0;
// Radius that turns the plane distance in radians into metres.
inline constexpr double LINE_EARTH_RADIUS_M = 6371000.0;

// Inserts a plain point at position at (1 <= at <= size): both road types from the previous
// record's road_type_out, handed on to the following record's road_type_in; indice rewritten.
void insert_plain_point(TrackDb& db, int at, double lat, double lon);

// A: a point halfway between the selected point and the next one.
EditOutcome add_intermediate_point(TrackDb& db, const QVariant& answer);

// Distance in metres of the position (lat, lon) from segment a-b. Latitude and longitude in radians
// serve as plane coordinates of equal scale, on purpose: the command's threshold is rough.
double segment_distance_m(double lat, double lon, const TrackPoint& a, const TrackPoint& b);

struct NearestSegment {
    int k = 0; // the segment from point k to point k + 1
    double distance_m = 0.0;
};
// The first of the nearest segments; nothing for fewer than two points.
std::optional<NearestSegment> nearest_segment(const TrackDb& db, double lat, double lon);

// L: a point at the cursor on the nearest segment, when it lies within LINE_THRESHOLD_M.
EditOutcome add_point_on_line(TrackDb& db, const QVariant& cursor_answer);

} // namespace marvane
