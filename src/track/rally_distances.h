#pragma once

#include "track/metrics.h"

#include <vector>

namespace marvane {

// The progressive distance each note row shows, one per metrics record: from the start of the
// track, or, after a note that resets the distance, from that note (which shows 0). The partial
// distances and the whole-track km_prog of the records are not changed.
std::vector<double> shown_progress(const TrackDb& db, const std::vector<NoteMetrics>& metrics);

// Whether the note of a metrics record resets the distance.
bool resets_distance(const TrackDb& db, const NoteMetrics& m);

} // namespace marvane
