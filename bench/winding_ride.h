#pragma once

#include "track/track_point.h"

#include <cmath>

// A winding ride of n plain points, about 6 m apart, for the window benchmarks to put notes on.
inline marvane::TrackDb winding_ride(int n) {
    marvane::TrackDb db;
    db.reserve(n);
    double lat = 44.5, lon = 10.9, heading = 0.3;
    for (int i = 0; i < n; ++i) {
        heading += 0.02 * std::sin(i / 300.0);
        lat += 0.00004 * std::cos(heading);
        lon += 0.00005 * std::sin(heading);
        db.push_back(marvane::TrackPoint::plain(i, lat, lon));
    }
    return db;
}
