#pragma once

#include "track/track_point.h"

#include <initializer_list>
#include <utility>

namespace marvane::test {

// A track of plain points at the given latitudes and longitudes, numbered in order.
inline TrackDb track_of(std::initializer_list<std::pair<double, double>> lat_lon) {
    TrackDb db;
    for (const auto& [lat, lon] : lat_lon)
        db.push_back(TrackPoint::plain(static_cast<int>(db.size()), lat, lon));
    return db;
}

} // namespace marvane::test
