/*
 * Answers how near a place is to a track without testing every segment. The constructor projects
 * the track and files each segment under the grid cells around it; the queries then look up the
 * one cell holding the place. Near answers are confirmed by the real distance, wide ones by the
 * cell alone.
 */
#include "osm/track_corridor.h"

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

// Every cell of a square grid that the box around a and b, grown by margin, touches.
template <class F> void for_cells(PlanePoint a, PlanePoint b, double margin, double cell, F&& f) {
    // Rounds down rather than towards zero, so cells on either side of the origin stay distinct.
    // From x = 10 to 40 with margin and cell both 25, the cells run from -1 to 2.
    const auto lo = [&](double u, double v) {
        return static_cast<std::int64_t>(std::floor((std::min(u, v) - margin) / cell));
    };
    const auto hi = [&](double u, double v) {
        return static_cast<std::int64_t>(std::floor((std::max(u, v) + margin) / cell));
    };
    for (std::int64_t cx = lo(a.x, b.x); cx <= hi(a.x, b.x); ++cx)
        for (std::int64_t cy = lo(a.y, b.y); cy <= hi(a.y, b.y); ++cy)
            f(grid_key(cx, cy));
}

} // namespace

TrackCorridor::TrackCorridor(const TrackDb& db, double near_m, double wide_m)
    : _projection(db), _near_m(near_m), _wide_m(wide_m) {
    _points.reserve(db.size());
    for (const TrackPoint& p : db)
        _points.push_back(_projection(p.lat_trackpoint, p.lon_trackpoint));
    // A track of one point becomes a segment of zero length, so it still has ground around it. An
    // empty track gets no segments, and every query finds nothing.
    if (_points.size() == 1)
        _points.push_back(_points.front());
    for (std::size_t i = 0; i + 1 < _points.size(); ++i)
        insert_segment(i);
}

void TrackCorridor::insert_segment(std::size_t i) {
    const PlanePoint a = _points[i], b = _points[i + 1];
    // The margin equals the reach, so any place within near_m of the segment lies in a cell that
    // lists it. That is why queries need no neighbouring cells.
    for_cells(a, b, _near_m, _near_m,
              [&](std::int64_t key) { _near_cells[key].push_back(static_cast<std::uint32_t>(i)); });
    if (_wide_m > 0.0)
        for_cells(a, b, _wide_m, _wide_m, [&](std::int64_t key) { _wide_cells.insert(key); });
}

TrackCorridor::Reach TrackCorridor::reach(double lat, double lon) const {
    const PlanePoint p = _projection(lat, lon);
    if (const auto it = _near_cells.find(grid_cell(p.x, p.y, _near_m)); it != _near_cells.end())
        for (std::uint32_t i : it->second)
            if (segment_foot(p, _points[i], _points[i + 1]).distance <= _near_m)
                return Reach::near;
    if (_wide_m <= 0.0)
        return Reach::outside;
    return _wide_cells.contains(grid_cell(p.x, p.y, _wide_m)) ? Reach::wide : Reach::outside;
}

bool TrackCorridor::line_near(double lat1, double lon1, double lat2, double lon2) const {
    const PlanePoint a = _projection(lat1, lon1), b = _projection(lat2, lon2);
    // Cutting to a whole number may stretch the gaps beyond half of near_m, but never to near_m
    // itself: 70 m at a reach of 25 gives 5 steps of 14 m.
    const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (0.5 * _near_m)));
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (nearest({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}))
            return true;
    }
    return false;
}

std::optional<TrackCorridor::Nearest> TrackCorridor::nearest(PlanePoint p) const {
    const auto it = _near_cells.find(grid_cell(p.x, p.y, _near_m));
    if (it == _near_cells.end())
        return std::nullopt;
    std::optional<Nearest> best;
    for (std::uint32_t i : it->second) {
        const SegmentFoot foot = segment_foot(p, _points[i], _points[i + 1]);
        // A cell also lists segments farther off than near_m, so the distance must be tested. On a
        // tie the earlier segment stays.
        if (foot.distance <= _near_m && (!best || foot.distance < best->foot.distance))
            best = Nearest{i, foot};
    }
    return best;
}

} // namespace marvane
