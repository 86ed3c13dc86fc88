#include "draft/track_crossings.h"

#include "track/geodesy.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace marvane {

TrackPlane TrackPlane::of(const TrackDb& db) {
    TrackPlane p;
    const std::size_t n = db.size();
    p.x.resize(n);
    p.y.resize(n);
    p.s.assign(n, 0.0);
    if (n == 0)
        return p;
    const double scale = 1000.0 * EARTH_RADIUS_KM * DEG_TO_RAD;
    const double cos0 = std::cos(radians(db[0].lat_trackpoint));
    for (std::size_t i = 0; i < n; ++i) {
        p.x[i] = (db[i].lon_trackpoint - db[0].lon_trackpoint) * cos0 * scale;
        p.y[i] = (db[i].lat_trackpoint - db[0].lat_trackpoint) * scale;
    }
    for_each_segment_km(db, [&](std::size_t i, double km) { p.s[i] = p.s[i - 1] + 1000.0 * km; });
    return p;
}

namespace {

// The track's segments in square cells, for the question "which segments pass near here".
class SegmentGrid {
public:
    SegmentGrid(const TrackPlane& t, double cell) : _t(t), _cell(cell) {
        for (int i = 0; i + 1 < t.size(); ++i)
            insert(i);
    }

    // The segment nearest to point i within radius among those ending before s_limit along the track.
    std::optional<int> nearest_before(int i, double radius, double s_limit) const {
        const double px = _t.x[static_cast<std::size_t>(i)], py = _t.y[static_cast<std::size_t>(i)];
        std::optional<int> best;
        double best_d = radius;
        const long long cx = cell_of(px), cy = cell_of(py);
        for (long long gx = cx - 1; gx <= cx + 1; ++gx)
            for (long long gy = cy - 1; gy <= cy + 1; ++gy) {
                const auto it = _cells.find(key(gx, gy));
                if (it == _cells.end())
                    continue;
                for (const int seg : it->second) {
                    if (_t.s[static_cast<std::size_t>(seg) + 1] >= s_limit)
                        continue;
                    const double d = distance_to(seg, px, py);
                    if (d <= best_d) {
                        best_d = d;
                        best = seg;
                    }
                }
            }
        return best;
    }

private:
    long long cell_of(double v) const { return static_cast<long long>(std::floor(v / _cell)); }
    static long long key(long long gx, long long gy) { return gx * 2654435761LL ^ gy; }

    void insert(int seg) {
        const std::size_t a = static_cast<std::size_t>(seg), b = a + 1;
        // Long segments are walked cell by cell; every cell the segment's box touches gets it.
        const long long x0 = cell_of(std::min(_t.x[a], _t.x[b])), x1 = cell_of(std::max(_t.x[a], _t.x[b]));
        const long long y0 = cell_of(std::min(_t.y[a], _t.y[b])), y1 = cell_of(std::max(_t.y[a], _t.y[b]));
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) // a jump across the map: no junction is drawn on it
            return;
        for (long long gx = x0; gx <= x1; ++gx)
            for (long long gy = y0; gy <= y1; ++gy)
                _cells[key(gx, gy)].push_back(seg);
    }

    double distance_to(int seg, double px, double py) const {
        const std::size_t a = static_cast<std::size_t>(seg), b = a + 1;
        const double dx = _t.x[b] - _t.x[a], dy = _t.y[b] - _t.y[a];
        const double len2 = dx * dx + dy * dy;
        double u = len2 > 0.0 ? ((px - _t.x[a]) * dx + (py - _t.y[a]) * dy) / len2 : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        return std::hypot(px - (_t.x[a] + u * dx), py - (_t.y[a] + u * dy));
    }

    const TrackPlane& _t;
    double _cell;
    std::unordered_map<long long, std::vector<int>> _cells;
};

// The position about metres along the track from i (forward when metres > 0), within the track.
int along(const TrackPlane& t, int i, double metres) {
    const double target = t.s[static_cast<std::size_t>(i)] + metres;
    int j = i;
    if (metres > 0)
        while (j + 1 < t.size() && t.s[static_cast<std::size_t>(j)] < target)
            ++j;
    else
        while (j > 0 && t.s[static_cast<std::size_t>(j)] > target)
            --j;
    return j;
}

} // namespace

std::vector<TrackMeeting> track_meetings(const TrackPlane& t, double near_m, double gap_m) {
    std::vector<TrackMeeting> out;
    if (t.size() < 3)
        return out;
    const SegmentGrid grid(t, std::max(3.0 * near_m, 10.0));
    const double look = 4.0 * near_m + 20.0; // how far before or after a meeting the track is looked at
    const auto near_earlier = [&](int i, double radius, double gap) {
        return grid.nearest_before(i, radius, t.s[static_cast<std::size_t>(i)] - gap);
    };
    std::optional<int> previous; // the earlier segment point i-1 ran along
    for (int i = 0; i < t.size(); ++i) {
        const std::optional<int> now = near_earlier(i, near_m, gap_m);
        if (now && !previous) {
            // Coming onto an earlier part; not when the track ran beside it already (an out and back).
            const int before = along(t, i, -look);
            if (!near_earlier(before, 3.0 * near_m, 2.0 * look))
                out.push_back({i, *now});
        } else if (!now && previous) {
            // Leaving it; not when it only strayed for a moment.
            const int after = along(t, i, look);
            if (!near_earlier(after, 3.0 * near_m, gap_m))
                out.push_back({i - 1, *previous});
        }
        previous = now;
    }
    return out;
}

} // namespace marvane
