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

// The ride with `notes` waypoints spread evenly from its first to its last point, each with a text
// and a road type, numbered in order.
inline marvane::TrackDb winding_ride_with_notes(int n, int notes) {
    marvane::TrackDb db = winding_ride(n);
    for (int k = 0; k < notes; ++k) {
        marvane::TrackPoint& p =
            db[static_cast<std::size_t>(static_cast<long long>(n - 1) * k / (notes - 1))];
        marvane::set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("nota %1").arg(k + 1);
        p.road_type_out = k % 5;
    }
    marvane::renumber_waypoints(db);
    return db;
}
