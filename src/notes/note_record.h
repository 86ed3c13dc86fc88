#pragma once

#include "track/track_point.h"

#include <optional>

namespace marvane {

// Gives a note record the fields every row reads: testo "", cap_hdr null, hide_cap_btm false.
// Fields already present keep their values.
void complete_note_fields(TrackPoint& p);

// Where a row's record is now. Rows are built from positions, but commands may insert, delete or
// reorder records before the next rebuild. The record is the one at the row's coordinates nearest
// to hint (hint itself first), a waypoint or note before a plain point; none when no record is
// there any more (the track was replaced or the point moved).
std::optional<int> locate_note_record(const TrackDb& db, int hint, double lat, double lon);

} // namespace marvane
