#pragma once

#include "gpx/gpx_import.h"
#include "track/track_point.h"

#include <optional>
#include <vector>

namespace marvane {

// A note to place: where the file puts it, and the track position it had when Marvane wrote it.
struct NoteSpot {
    double lat = 0.0;
    double lon = 0.0;
    std::optional<int> hint;
};

// The track with a point inserted for every spot that has no track point near enough, and each
// spot's position in it (distinct positions, one note per point).
struct NotePlacement {
    TrackDb track;
    std::vector<int> positions;
    int inserted = 0;
};

// Places the spots in order on the track: at the hinted position when that point lies within a
// metre, else at the nearest free point within snap_metres, searching on from the previous spot's
// place first; else at a new point with the spot's position, inserted after the start of the nearest
// segment (or after the nearest point when the track has one point).
NotePlacement place_notes(const std::vector<GpxPoint>& track, const std::vector<NoteSpot>& spots,
                          double snap_metres);

} // namespace marvane
