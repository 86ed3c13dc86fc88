#pragma once

#include "editing/edit_outcome.h"
#include "track/track_point.h"

#include <optional>

namespace marvane {

enum class PointCommand { AddWaypoint, AddIntermediate, AddOnLine, WaypointToTrackPoint, Delete };

// How a point command refuses before it asks the page, when the track (absent: null) does not
// allow it; nothing when it may go on.
std::optional<EditOutcome> refuse_before_query(PointCommand command, const TrackDb* db);

} // namespace marvane
