#pragma once

#include "editing/edit_outcome.h"
#include "track/track_point.h"

#include <QVariant>

namespace marvane {

// Road types of a point that has just become a waypoint: it takes the previous waypoint's outgoing
// road type where its own are 0, and hands its outgoing one to the next waypoint.
void init_road_types_for_new_waypoint(TrackDb& db, int idx);

// W: makes the selected point a waypoint (or re-applies the rules to one) and renumbers.
EditOutcome add_waypoint(TrackDb& db, const QVariant& answer);

// T: turns the selected waypoint back into a plain track point; its note fields stay on the record.
EditOutcome waypoint_to_track_point(TrackDb& db, const QVariant& answer);

} // namespace marvane
