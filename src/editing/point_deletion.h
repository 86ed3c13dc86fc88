#pragma once

#include "editing/edit_outcome.h"
#include "track/track_point.h"

#include <QVariant>

#include <optional>

namespace marvane {

// The selected answer checked for Del: the position to delete, or the refusal.
struct DeleteCheck {
    std::optional<int> position;
    EditOutcome refusal;
};
DeleteCheck check_delete(const TrackDb& db, const QVariant& answer);

// Deletes the inner point i (checked with check_delete): hands the road type over the gap, keeps both
// ends waypoints, renumbers and re-chains the road types from the nearest waypoint at or before i.
EditOutcome delete_point(TrackDb& db, int i);

} // namespace marvane
