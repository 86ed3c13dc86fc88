#pragma once

#include "track/track_point.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// A winding ride of n plain points, about 6 m apart, for the benchmarks to put notes on.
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

// A nearly straight ride of n plain points, about 1.5 m apart with a small zigzag, heading north-east.
inline marvane::TrackDb straight_ride(int n) {
    marvane::TrackDb db;
    db.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        db.push_back(marvane::TrackPoint::plain(i, 44.0 + i * 1.3e-5, 10.0 + i * 0.7e-5 + (i % 7) * 1e-6));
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
        p.set_road_type_out(k % 5);
    }
    marvane::renumber_waypoints(db);
    return db;
}

// The ride with `notes` notes like a roadbook being written: every note has a text and a road type,
// every fourth a CAP and two icons from icon_files, icon_gap apart. The notes are numbered in order.
inline marvane::TrackDb ride_with_icon_notes(int n, int notes, const QStringList& icon_files,
                                             double icon_gap) {
    using marvane::Json;
    marvane::TrackDb db = winding_ride(n);
    const int step = (n - 1) / (notes - 1);
    for (int k = 0; k < notes; ++k) {
        marvane::TrackPoint& p = db[static_cast<std::size_t>(std::min(n - 1, k * step))];
        p.set_waypoint_nota(k + 1);
        p.note().testo = QStringLiteral("dopo il ponte a destra, nota %1").arg(k + 1);
        p.set_road_type_out(k % 5);
        if (k % 4 != 0)
            continue;
        p.note().cap_hdr = Json(12.5 * k);
        p.note().cap_km = Json(0.8);
        p.hide_cap_btm = true;
        p.note().icone = std::make_shared<marvane::JsonRefList>();
        for (int j = 0; j < 2; ++j)
            p.icone()->push_back(
                marvane::make_ref(Json{{"file", icon_files[(k + j) % icon_files.size()].toStdString()},
                                       {"pos", {-40.0 + icon_gap * j, -30.0}},
                                       {"angle", 15.0 * j},
                                       {"flipX", j == 1},
                                       {"size", 28}}));
    }
    return db;
}
