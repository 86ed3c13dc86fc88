/*
 * Adds plain points to the track, either halfway along the segment after the selected point or at
 * the cursor on the nearest segment. Both commands first turn the page's answer into a place,
 * returning early when there is none, and then share insert_plain_point, which keeps the road
 * types and positions consistent.
 */
#include "editing/point_insertion.h"

#include "editing/page_answers.h"
#include "track/geodesy.h"

#include <algorithm>
#include <cmath>

namespace marvane {

void insert_plain_point(TrackDb& db, int at, double lat, double lon) {
    // Taken as a number before the insertion, while the neighbour's record is still in place; the
    // same code then serves the new point and the one after it.
    const int road_type = road_type_code(db[at - 1].road_type_out());
    TrackPoint p = TrackPoint::plain(at, lat, lon);
    p.set_road_type_in(road_type);
    p.set_road_type_out(road_type);
    db.insert(db.begin() + at, std::move(p));
    reindex(db);
    if (at + 1 < static_cast<int>(db.size()))
        db[at + 1].set_road_type_in(road_type);
}

EditOutcome add_intermediate_point(TrackDb& db, const QVariant& answer) {
    const PageIndex sel = read_page_index(answer);
    if (!sel.is_integer())
        return EditOutcome::status(UiText(QStringLiteral("edit.select_point_a")));
    // The size is tested first because size() - 1 would wrap around to a huge value on an empty
    // track. The last point is refused as it has no next one: with 5 points, 0 to 3 pass.
    if (db.size() < 2 || !sel.within(db.size() - 1))
        return EditOutcome::status(UiText(QStringLiteral("edit.needs_next_a")));
    const int i = sel.position();
    const TrackPoint& a = db[i];
    const TrackPoint& b = db[i + 1];
    // a and b refer into the track and must not be used after the insertion; the averages are
    // worked out before it and passed by value.
    insert_plain_point(db, i + 1, (a.lat_trackpoint + b.lat_trackpoint) / 2.0,
                       (a.lon_trackpoint + b.lon_trackpoint) / 2.0);
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.mid_point_added"),
               {{QStringLiteral("a"), QString::number(i)}, {QStringLiteral("b"), QString::number(i + 1)}}),
        i + 1);
    out.points_changed = true;
    return out;
}

double segment_distance_m(double lat, double lon, const TrackPoint& a, const TrackPoint& b) {
    const double phi = radians(lat);
    const double lam = radians(lon);
    const double phi_a = radians(a.lat_trackpoint);
    const double lam_a = radians(a.lon_trackpoint);
    const double dx = radians(b.lon_trackpoint) - lam_a;
    const double dy = radians(b.lat_trackpoint) - phi_a;
    // When both ends coincide the segment has no direction and the division below would be by
    // zero, so the distance to the point itself is used.
    if (dx == 0.0 && dy == 0.0)
        return std::hypot(phi - phi_a, lam - lam_a) * LINE_EARTH_RADIUS_M;
    // The share of the way from a to b at which the foot of the perpendicular lies, held within
    // the segment. With dx = 4, dy = 0 and a cursor 5 along and 3 across, 20 / 16 = 1.25 becomes
    // 1, so the distance is measured to b.
    const double t = std::clamp(((lam - lam_a) * dx + (phi - phi_a) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double lam_foot = lam_a + t * dx;
    const double phi_foot = phi_a + t * dy;
    return std::hypot(phi - phi_foot, lam - lam_foot) * LINE_EARTH_RADIUS_M;
}

std::optional<NearestSegment> nearest_segment(const TrackDb& db, double lat, double lon) {
    std::optional<NearestSegment> best;
    for (int k = 0; k + 1 < static_cast<int>(db.size()); ++k) {
        const double d = segment_distance_m(lat, lon, db[k], db[k + 1]);
        // Strictly less, so that a tie, as at a vertex shared by two segments, keeps the earlier
        // one.
        if (!best || d < best->distance_m)
            best = NearestSegment{k, d};
    }
    return best;
}

EditOutcome add_point_on_line(TrackDb& db, const QVariant& cursor_answer) {
    const LngLatAnswer cursor = read_lnglat(cursor_answer);
    if (cursor.kind == LngLatAnswer::Kind::Empty)
        return EditOutcome::status(UiText(QStringLiteral("edit.mouse_over_map_l")));
    if (cursor.kind == LngLatAnswer::Kind::Malformed)
        return EditOutcome::silent();
    const auto nearest = nearest_segment(db, cursor.value.lat, cursor.value.lng);
    if (!nearest)
        return EditOutcome::silent();
    // Written as a negation so that a NaN distance is refused too; exactly 15 m still passes.
    if (!(nearest->distance_m <= LINE_THRESHOLD_M))
        return EditOutcome::status(
            UiText(QStringLiteral("edit.too_far_from_line_l"),
                   {{QStringLiteral("m"), QString::number(LINE_THRESHOLD_M, 'f', 0)}}));
    const int k = nearest->k;
    insert_plain_point(db, k + 1, cursor.value.lat, cursor.value.lng);
    EditOutcome out = EditOutcome::done(
        UiText(QStringLiteral("status.line_point_added"), {{QStringLiteral("k"), QString::number(k)}}),
        k + 1);
    out.points_changed = true;
    return out;
}

} // namespace marvane
