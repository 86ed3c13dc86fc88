/*
 * Computes the heading and distance from one waypoint to the next and stores or clears them in its
 * note together with the hide_cap_btm flag. After a move, only waypoints whose CAP is already on
 * are recomputed.
 */
#include "track/cap.h"

#include "track/bearing.h"
#include "track/geodesy.h"
#include "track/waypoint_walk.h"

#include <cmath>

namespace marvane {

std::optional<Cap> cap_between(const TrackDb& db, int from, int to) {
    const int n = static_cast<int>(db.size());
    if (from < 0 || from >= n || to < 0 || to >= n)
        return std::nullopt;
    const Cap cap{bearing_deg(db[from], db[to]), haversine_km(db[from], db[to])};
    if (!std::isfinite(cap.hdr) || !std::isfinite(cap.km))
        return std::nullopt;
    return cap;
}

void set_cap(TrackPoint& p, const Cap& cap) {
    p.note().cap_hdr = Json(cap.hdr);
    p.note().cap_km = Json(cap.km);
    p.hide_cap_btm = true;
}

void clear_cap(TrackPoint& p) {
    p.note().cap_hdr = Json(nullptr);
    p.note().cap_km = Json(nullptr);
    p.hide_cap_btm = false;
}

// The heading alone decides: absent or null means off, whatever the distance or flag holds.
bool cap_is_on(const TrackPoint& p) {
    return p.cap_hdr() && !p.cap_hdr()->is_null();
}

namespace {

void recalc_cap_for_wp(TrackDb& db, std::optional<int> i) {
    if (!i || *i < 0 || *i >= static_cast<int>(db.size()))
        return;
    TrackPoint& p = db[*i];
    if (!is_waypoint(p) || !cap_is_on(p))
        return;
    const std::optional<int> next = find_next_wp_idx(db, *i);
    if (!next) {
        clear_cap(p);
        return;
    }
    // When no finite figures result, the old ones stay and the CAP remains on.
    if (const auto cap = cap_between(db, *i, *next))
        set_cap(p, *cap);
}

} // namespace

void update_caps_after_move(TrackDb& db, std::optional<long long> moved) {
    // Checked as long long before narrowing, so a huge value cannot wrap into a valid index.
    if (!moved || *moved < 0 || *moved >= static_cast<long long>(db.size()))
        return;
    const int i = static_cast<int>(*moved);
    recalc_cap_for_wp(db, find_prev_wp_idx(db, i));
    recalc_cap_for_wp(db, i);
}

} // namespace marvane
