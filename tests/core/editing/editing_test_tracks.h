#pragma once

#include "app/i18n.h"
#include "track/track_point.h"

#include <initializer_list>
#include <vector>

namespace marvane::test {

// A program text as an Italian user reads it.
inline QString italian(const UiText& text) {
    return translate(QStringLiteral("it"), text);
}

// n points going north from (45.0, 9.0), ~111 m apart; the listed positions are waypoints,
// numbered in order.
inline TrackDb track_with_waypoints(int n, std::initializer_list<int> waypoints) {
    TrackDb db;
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0));
    for (int i : waypoints)
        set_placeholder_waypoint(db[i]);
    renumber_waypoints(db);
    return db;
}

inline std::vector<int> road_types_in(const TrackDb& db) {
    std::vector<int> out;
    for (const auto& p : db)
        out.push_back(road_type_code(p.road_type_in()));
    return out;
}

inline std::vector<int> road_types_out(const TrackDb& db) {
    std::vector<int> out;
    for (const auto& p : db)
        out.push_back(road_type_code(p.road_type_out()));
    return out;
}

} // namespace marvane::test
