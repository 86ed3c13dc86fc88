#pragma once

#include "track/track_point.h"

#include <QString>

namespace marvane {

// A placed icon record for a new icon on a diagram: its image file, no rotation, no mirroring,
// size 28; the diagram gives it a position on the first press.
JsonRef new_placed_icon(const QString& file);

// Appends icon to the point's own icon list (a new list is stored when it has none) and returns
// that list, the very one a diagram of the note must hold.
SharedList append_placed_icon(TrackPoint& point, JsonRef icon);

} // namespace marvane
