#pragma once

#include "gpx/gpx_import.h"
#include "track/track_point.h"

#include <vector>

namespace marvane {

// The new track database of a GPX load: one plain record per point, in order, with the first
// point as waypoint 1 and the last as waypoint 2 (a single point is waypoint 1 only).
TrackDb track_from_gpx(const std::vector<GpxPoint>& points);

} // namespace marvane
