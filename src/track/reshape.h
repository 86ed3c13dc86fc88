#pragma once

#include "track/track_point.h"

#include <vector>

namespace marvane {

// After a reduction or an inversion: indice = position, the first record is note 1, the last note 2,
// every other record a plain track point. Other fields stay with their records.
void mark_end_notes(TrackDb& db);

// The records at the kept positions (ascending), in order, with their end notes marked.
TrackDb reduce_track(TrackDb db, const std::vector<int>& keep);

// Reverses the direction of travel in place; each record keeps its fields (road types are not
// exchanged), then the end notes are marked anew.
void invert_track(TrackDb& db);

} // namespace marvane
