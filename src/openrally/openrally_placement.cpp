#include "openrally/openrally_placement.h"

#include "track/geodesy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marvane {

namespace {

constexpr double kHintMetres = 1.0;

// Metres east and north of the spot, flat near it: enough to rank points and segments.
struct Flat {
    double lat0, lon0, cos0;
    explicit Flat(const NoteSpot& s) : lat0(s.lat), lon0(s.lon), cos0(std::cos(radians(s.lat))) {}
    double x(const GpxPoint& p) const { return radians(p.lon - lon0) * cos0 * EARTH_RADIUS_KM * 1000.0; }
    double y(const GpxPoint& p) const { return radians(p.lat - lat0) * EARTH_RADIUS_KM * 1000.0; }
    double sq(const GpxPoint& p) const { return x(p) * x(p) + y(p) * y(p); }
};

double metres(const GpxPoint& p, const NoteSpot& s) {
    return haversine_km(p.lat, p.lon, s.lat, s.lon) * 1000.0;
}

// The nearest point in [from, track end) not taken yet.
std::optional<size_t> nearest_free(const std::vector<GpxPoint>& track, const Flat& flat, size_t from,
                                   const std::vector<bool>& taken) {
    std::optional<size_t> best;
    double best_sq = std::numeric_limits<double>::infinity();
    for (size_t i = from; i < track.size(); ++i) {
        const double d = flat.sq(track[i]);
        if (d < best_sq && !taken[i]) {
            best_sq = d;
            best = i;
        }
    }
    return best;
}

struct Segment {
    size_t start = 0;
    double metres = std::numeric_limits<double>::infinity();
};

// The segment nearest the spot among those starting at from or later (the point for a single point).
Segment nearest_segment(const std::vector<GpxPoint>& track, const Flat& flat, size_t from) {
    size_t best = from;
    double best_sq = track.size() == 1 ? flat.sq(track[0]) : std::numeric_limits<double>::infinity();
    for (size_t i = from; i + 1 < track.size(); ++i) {
        const double ax = flat.x(track[i]), ay = flat.y(track[i]);
        const double dx = flat.x(track[i + 1]) - ax, dy = flat.y(track[i + 1]) - ay;
        const double len = dx * dx + dy * dy;
        const double t = len > 0.0 ? std::clamp(-(ax * dx + ay * dy) / len, 0.0, 1.0) : 0.0;
        const double px = ax + t * dx, py = ay + t * dy;
        if (px * px + py * py < best_sq) {
            best_sq = px * px + py * py;
            best = i;
        }
    }
    return {best, std::sqrt(best_sq)};
}

// Where a spot without a point of its own goes: after the nearest segment on from the previous
// spot when that one is near enough, else after the nearest of all.
size_t insertion_point(const std::vector<GpxPoint>& track, const NoteSpot& spot, size_t from,
                       double snap_metres) {
    const Flat flat(spot);
    const Segment ahead = nearest_segment(track, flat, from);
    return ahead.metres <= snap_metres ? ahead.start : nearest_segment(track, flat, 0).start;
}

std::optional<size_t> snapped(const std::vector<GpxPoint>& track, const NoteSpot& spot, size_t from,
                              const std::vector<bool>& taken, double snap_metres) {
    if (spot.hint && *spot.hint >= 0 && static_cast<size_t>(*spot.hint) < track.size() &&
        !taken[static_cast<size_t>(*spot.hint)] &&
        metres(track[static_cast<size_t>(*spot.hint)], spot) <= kHintMetres)
        return static_cast<size_t>(*spot.hint);
    const Flat flat(spot);
    for (const size_t start : {from, size_t{0}}) {
        const auto near = nearest_free(track, flat, start, taken);
        if (near && metres(track[*near], spot) <= snap_metres)
            return near;
    }
    return std::nullopt;
}

} // namespace

NotePlacement place_notes(const std::vector<GpxPoint>& track, const std::vector<NoteSpot>& spots,
                          double snap_metres) {
    std::vector<bool> taken(track.size(), false);
    // A snapped spot has its point; an inserted one goes after the point given, in spot order.
    std::vector<std::optional<size_t>> on_point(spots.size());
    std::vector<std::vector<size_t>> inserted_after(track.size());
    size_t from = 0;
    NotePlacement out;
    for (size_t k = 0; k < spots.size(); ++k) {
        if (const auto p = snapped(track, spots[k], from, taken, snap_metres)) {
            on_point[k] = *p;
            taken[*p] = true;
            from = *p;
        } else if (!track.empty()) {
            const size_t after = insertion_point(track, spots[k], from, snap_metres);
            inserted_after[after].push_back(k);
            from = after;
            ++out.inserted;
        }
    }
    out.positions.assign(spots.size(), -1);
    std::vector<int> new_position(track.size(), 0);
    for (size_t i = 0; i < track.size(); ++i) {
        new_position[i] = static_cast<int>(out.track.size());
        out.track.push_back(TrackPoint::plain(new_position[i], track[i].lat, track[i].lon));
        for (const size_t k : inserted_after[i]) {
            out.positions[k] = static_cast<int>(out.track.size());
            out.track.push_back(TrackPoint::plain(out.positions[k], spots[k].lat, spots[k].lon));
        }
    }
    for (size_t k = 0; k < spots.size(); ++k)
        if (on_point[k])
            out.positions[k] = new_position[*on_point[k]];
    return out;
}

} // namespace marvane
