#include "track/rdp.h"

#include "track/geodesy.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace marvane {

namespace {

// The span's segment, prepared once for all its inner points.
struct Segment {
    PlanePoint a;
    double dx;
    double dy;
    double len2;

    Segment(PlanePoint from, PlanePoint to)
        : a(from), dx(to.x - from.x), dy(to.y - from.y), len2(dx * dx + dy * dy) {}

    // Squared plane distance in radians².
    double distance2(PlanePoint p) const {
        double cx = a.x;
        double cy = a.y;
        if (dx != 0.0 || dy != 0.0) {
            const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
            cx = a.x + t * dx;
            cy = a.y + t * dy;
        }
        const double ex = p.x - cx;
        const double ey = p.y - cy;
        return ex * ex + ey * ey;
    }
};

struct Farthest {
    int pos;
    double distance_m;
};

// The inner point of (s, e) farthest from the segment, the first one among equals. The square root
// is taken only when the squared distance grows, which keeps the comparison on metres exact.
Farthest farthest_inner(const std::vector<PlanePoint>& pts, int s, int e) {
    const Segment seg(pts[s], pts[e]);
    double best2 = seg.distance2(pts[s + 1]);
    Farthest best{s + 1, std::sqrt(best2) * RDP_EARTH_RADIUS_M};
    for (int i = s + 2; i < e; ++i) {
        const double d2 = seg.distance2(pts[i]);
        if (!(d2 > best2))
            continue;
        best2 = d2;
        const double d = std::sqrt(d2) * RDP_EARTH_RADIUS_M;
        if (d > best.distance_m)
            best = {i, d};
    }
    return best;
}

} // namespace

double segment_distance_m(PlanePoint p, PlanePoint a, PlanePoint b) {
    return std::sqrt(Segment(a, b).distance2(p)) * RDP_EARTH_RADIUS_M;
}

std::vector<int> rdp_keep(const std::vector<PlanePoint>& pts, double threshold_m) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> out;
    if (n == 0)
        return out;
    std::vector<char> kept(n, 0);
    kept[0] = kept[n - 1] = 1;
    std::vector<std::pair<int, int>> spans;
    spans.reserve(64);
    spans.emplace_back(0, n - 1);
    while (!spans.empty()) {
        const auto [s, e] = spans.back();
        spans.pop_back();
        if (e <= s + 1)
            continue;
        const Farthest f = farthest_inner(pts, s, e);
        if (f.distance_m > threshold_m) {
            kept[f.pos] = 1;
            spans.emplace_back(s, f.pos);
            spans.emplace_back(f.pos, e);
        }
    }
    for (int i = 0; i < n; ++i)
        if (kept[i])
            out.push_back(i);
    return out;
}

std::vector<int> rdp_keep(const TrackDb& db, double threshold_m) {
    std::vector<PlanePoint> pts;
    pts.reserve(db.size());
    for (const TrackPoint& p : db)
        pts.push_back({radians(p.lon_trackpoint), radians(p.lat_trackpoint)});
    return rdp_keep(pts, threshold_m);
}

} // namespace marvane
