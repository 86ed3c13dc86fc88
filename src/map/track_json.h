#pragma once

#include "track/track_point.h"

#include <QByteArray>

namespace marvane {

// The track as the page's loadTrack takes it: a JSON array, in track order, of
// {"lat": lat_trackpoint, "lon": lon_trackpoint, "flag": waypoint}, numbers in their shortest
// round-trip form. flag is true when waypoint_nota is set and not 0.
QByteArray track_points_json(const TrackDb& db);

// The flag above for one record: the placeholder number 0 is not shown as a waypoint.
bool page_waypoint_flag(const TrackPoint& p);

} // namespace marvane
