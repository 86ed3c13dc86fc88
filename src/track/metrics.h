#pragma once

#include "track/track_point.h"

#include <vector>

namespace marvane {

// One roadbook note: its track position, number and distances.
struct NoteMetrics {
    int idx = 0;
    int num = 0;
    double km_prog = 0.0;
    double km_parz = 0.0;
};

// The notes of the track (note_number() > 0) in position order, numbered from 1, with their distance
// from the start along the track and from the previous note (0.0 for the first, never negative).
// Notes are found by indice; where two records share an indice the later one's position counts.
// Empty for fewer than two points or no notes.
std::vector<NoteMetrics> compute_waypoint_metrics(const TrackDb& db);

} // namespace marvane
