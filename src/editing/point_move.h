#pragma once

#include "editing/edit_outcome.h"
#include "editing/page_answers.h"
#include "track/track_point.h"

#include <QVariant>

namespace marvane {

// Moves the selected point to target, then recomputes the CAPs that depend on its place (the
// waypoint before it and its own, where a CAP is on). A missing selection or a position outside
// the track is dropped silently.
EditOutcome move_point(TrackDb& db, const QVariant& answer, const LngLat& target);

} // namespace marvane
