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

} // namespace marvane
