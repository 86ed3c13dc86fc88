#pragma once

#include "track/track_point.h"

namespace marvane {

// A copy of the track database that shares nothing with it: the junction and icon records, which
// the diagrams edit in place, are copied too. Another thread may read it while the window goes on.
TrackDb detached_copy(const TrackDb& db);

} // namespace marvane
