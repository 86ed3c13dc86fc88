#include "track/rdp.h"

#include "track/geodesy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace marvane {

namespace {

// Inner points are measured in blocks: the squared distances of a block are computed in one loop
// without branches, which the compiler runs on vector registers, and so is their largest value.
// Only a block that holds a new farthest point is looked at again, to find which point it is.
constexpr int kBlock = 256;
using Block = std::array<double, kBlock>;

// The distance loops are built twice, for SSE2 and for AVX (twice as wide), and the processor's
// kind picks one when the program starts. Neither contracts multiplications and additions (no FMA),
// so both give the very same values.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define MARVANE_WIDE_LOOP __attribute__((target_clones("avx", "default")))
#else
#define MARVANE_WIDE_LOOP
#endif

// Squared plane distances from the segment a-b (dx, dy = b - a, len2 > 0) of the points first ..
// first + count - 1: the same operations, in the same order, as segment_distance_m.
MARVANE_WIDE_LOOP void squares_to_segment(const PlaneTrack& t, int first, int count, double ax, double ay,
                                          double dx, double dy, double len2, Block& out) {
    const double* px = t.x.data() + first;
    const double* py = t.y.data() + first;
    for (int j = 0; j < count; ++j) {
        double u = ((px[j] - ax) * dx + (py[j] - ay) * dy) / len2;
        u = u < 0.0 ? 0.0 : u;
        u = 1.0 < u ? 1.0 : u;
        const double ex = px[j] - (ax + u * dx);
        const double ey = py[j] - (ay + u * dy);
        out[static_cast<std::size_t>(j)] = ex * ex + ey * ey;
    }
}

// The same from the point a (a segment whose ends coincide).
MARVANE_WIDE_LOOP void squares_to_point(const PlaneTrack& t, int first, int count, double ax, double ay,
                                        Block& out) {
    const double* px = t.x.data() + first;
    const double* py = t.y.data() + first;
    for (int j = 0; j < count; ++j) {
        const double ex = px[j] - ax;
        const double ey = py[j] - ay;
        out[static_cast<std::size_t>(j)] = ex * ex + ey * ey;
    }
}

// The largest of the first count values, not-a-number values left out (-1 when all are), taken
// four at a time in the lanes of a vector.
#if defined(__GNUC__)
using Lanes = double __attribute__((vector_size(32)));

MARVANE_WIDE_LOOP double largest(const Block& d, int count) {
    Lanes m = {-1.0, -1.0, -1.0, -1.0};
    int j = 0;
    for (; j + 4 <= count; j += 4) {
        Lanes v;
        std::memcpy(&v, d.data() + j, sizeof v);
        m = v > m ? v : m;
    }
    double top = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    for (; j < count; ++j) {
        const double v = d[static_cast<std::size_t>(j)];
        top = v > top ? v : top;
    }
    return top;
}
#else
double largest(const Block& d, int count) {
    double top = -1.0;
    for (int j = 0; j < count; ++j) {
        const double v = d[static_cast<std::size_t>(j)];
        top = v > top ? v : top;
    }
    return top;
}
#endif

double metres(double square) {
    return std::sqrt(square) * RDP_EARTH_RADIUS_M;
}

// The smallest square whose metres are m, m being the metres of `square`: squares a few units in
// the last place apart round to the same metres.
double smallest_square_at(double m, double square) {
    double low = square;
    for (;;) {
        const double below = std::nextafter(low, 0.0);
        if (below == low || metres(below) != m)
            return low;
        low = below;
    }
}

struct Farthest {
    int pos;
    double distance_m;
};

// The inner point of (s, e) farthest from the segment s-e in metres, the first one among equals: a
// point replaces the farthest so far only when strictly farther, starting from the first inner point.
// Metres grow with the squares, so the farthest is the first point at the metres of the largest
// square (points with slightly smaller squares may round to the same metres: the first of them wins).
// When the first inner point's distance is not a number nothing replaces it.
Farthest farthest_inner(const PlaneTrack& t, int s, int e, Block& d) {
    const double ax = t.x[static_cast<std::size_t>(s)];
    const double ay = t.y[static_cast<std::size_t>(s)];
    const double dx = t.x[static_cast<std::size_t>(e)] - ax;
    const double dy = t.y[static_cast<std::size_t>(e)] - ay;
    const double len2 = dx * dx + dy * dy;
    const bool point = dx == 0.0 && dy == 0.0;
    Farthest best{s + 1, -1.0};
    for (int first = s + 1; first < e; first += kBlock) {
        const int count = std::min(kBlock, e - first);
        if (point)
            squares_to_point(t, first, count, ax, ay, d);
        else
            squares_to_segment(t, first, count, ax, ay, dx, dy, len2, d);
        if (first == s + 1 && std::isnan(d[0]))
            return {s + 1, d[0]};
        const double top = largest(d, count);
        const double block_m = metres(top);
        if (!(block_m > best.distance_m))
            continue;
        const double low = smallest_square_at(block_m, top);
        int j = 0;
        while (!(d[static_cast<std::size_t>(j)] >= low))
            ++j;
        best = {first + j, block_m};
    }
    return best;
}

// Marks the points of the span (s, e) that the reduction keeps, one span after the other.
void keep_within_serially(const PlaneTrack& t, int s, int e, double threshold_m, std::vector<char>& kept) {
    std::vector<std::pair<int, int>> spans;
    spans.reserve(64);
    spans.emplace_back(s, e);
    Block d{};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        if (b <= a + 1)
            continue;
        const Farthest f = farthest_inner(t, a, b, d);
        if (f.distance_m > threshold_m) {
            kept[static_cast<std::size_t>(f.pos)] = 1;
            spans.emplace_back(a, f.pos);
            spans.emplace_back(f.pos, b);
        }
    }
}

// Spans shorter than this are not worth a thread of their own.
constexpr int kParallelSpan = 1 << 15;

// How many times the work may still split in two: enough halves for the processor's cores.
int parallel_depth() {
    int depth = 0;
    for (unsigned halves = 1; halves < std::thread::hardware_concurrency() && depth < 6; halves *= 2)
        ++depth;
    return depth;
}

// The same, with the shorter part of a long span in a thread of its own while this one goes on
// with the longer part (up to `depth` threads deep). What is kept in a span depends on that span
// alone and the parts mark different points, so the result is the serial one.
void keep_within(const PlaneTrack& t, int s, int e, double threshold_m, std::vector<char>& kept, int depth) {
    std::vector<std::future<void>> parts;
    Block d{};
    bool settled = false; // no inner point of (s, e) is beyond the threshold
    while (depth > 0 && e - s >= 2 * kParallelSpan) {
        const Farthest f = farthest_inner(t, s, e, d);
        if (!(f.distance_m > threshold_m)) {
            settled = true;
            break;
        }
        kept[static_cast<std::size_t>(f.pos)] = 1;
        const bool left_shorter = f.pos - s < e - f.pos;
        const int a = left_shorter ? s : f.pos;
        const int b = left_shorter ? f.pos : e;
        (left_shorter ? s : e) = f.pos;
        if (b - a < kParallelSpan) {
            keep_within_serially(t, a, b, threshold_m, kept);
            continue;
        }
        --depth;
        try {
            parts.push_back(std::async(std::launch::async, keep_within, std::cref(t), a, b, threshold_m,
                                       std::ref(kept), depth));
        } catch (const std::system_error&) { // no thread to be had: one after the other
            keep_within(t, a, b, threshold_m, kept, depth);
        }
    }
    if (!settled)
        keep_within_serially(t, s, e, threshold_m, kept);
    for (auto& part : parts)
        part.get();
}

} // namespace

PlaneTrack PlaneTrack::of(const std::vector<PlanePoint>& points) {
    PlaneTrack t;
    t.x.reserve(points.size());
    t.y.reserve(points.size());
    for (const PlanePoint& p : points) {
        t.x.push_back(p.x);
        t.y.push_back(p.y);
    }
    return t;
}

PlaneTrack PlaneTrack::of(const TrackDb& db) {
    PlaneTrack t;
    t.x.resize(db.size());
    t.y.resize(db.size());
    double* x = t.x.data();
    double* y = t.y.data();
    for (std::size_t i = 0; i < db.size(); ++i) {
        x[i] = radians(db[i].lon_trackpoint);
        y[i] = radians(db[i].lat_trackpoint);
    }
    return t;
}

double segment_distance_m(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double cx = a.x;
    double cy = a.y;
    if (dx != 0.0 || dy != 0.0) {
        const double u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        cx = a.x + u * dx;
        cy = a.y + u * dy;
    }
    const double ex = p.x - cx;
    const double ey = p.y - cy;
    return std::sqrt(ex * ex + ey * ey) * RDP_EARTH_RADIUS_M;
}

std::vector<int> rdp_keep(const PlaneTrack& t, double threshold_m) {
    const int n = t.size();
    std::vector<int> out;
    if (n == 0)
        return out;
    std::vector<char> kept(static_cast<std::size_t>(n), 0);
    kept.front() = kept.back() = 1;
    keep_within(t, 0, n - 1, threshold_m, kept, parallel_depth());
    for (int i = 0; i < n; ++i)
        if (kept[static_cast<std::size_t>(i)])
            out.push_back(i);
    return out;
}

std::vector<int> rdp_keep(const std::vector<PlanePoint>& points, double threshold_m) {
    return rdp_keep(PlaneTrack::of(points), threshold_m);
}

std::vector<int> rdp_keep(const TrackDb& db, double threshold_m) {
    return rdp_keep(PlaneTrack::of(db), threshold_m);
}

} // namespace marvane
