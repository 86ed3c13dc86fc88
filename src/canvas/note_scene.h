#pragma once

#include "canvas/diagram_painter.h"
#include "track/track_point.h"

namespace marvane {

// The diagram of the note at idx as its row shows it, with nothing selected: IN and OUT bearings,
// the road types (an unknown type draws as fallback), the branches and the placed icons.
DiagramScene note_diagram_scene(const TrackDb& db, int idx, const LineStyle& fallback = road_types()[0]);

} // namespace marvane
