// Track geometry on long tracks: point reduction and note metrics.
#include "track/geodesy.h"
#include "track/metrics.h"
#include "track/rdp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace marvane;

// A recorded ride: ~4 m between fixes, a heading that wanders and turns, 3 m of GPS noise.
TrackDb recorded_track(int n, int notes) {
    // The fixed seed makes each call with the same n give the same points, so separate benchmarks
    // reduce the same ride. The number of notes draws nothing from the generator.
    std::mt19937 rng(42);
    std::normal_distribution<double> noise_m(0.0, 3.0);
    std::normal_distribution<double> wander(0.0, 0.05);
    std::uniform_real_distribution<double> bend(-1.5, 1.5);
    TrackDb db;
    db.reserve(n);
    double lat = 44.5, lon = 10.9, heading = 0.3;
    // Metres in one degree of latitude, about 111,000, used to turn metre steps into degrees.
    const double m_per_deg = EARTH_RADIUS_KM * 1000.0 * DEG_TO_RAD;
    for (int i = 0; i < n; ++i) {
        heading += wander(rng);
        // Falls on point 0 and then on every 500th, about 2 km apart at 4 m a step, and turns by
        // up to 1.5 radians either way.
        if (i % 500 == 0)
            heading += bend(rng); // a junction
        lat += 4.0 * std::cos(heading) / m_per_deg;
        // The heading counts from north, so its sine goes east. A degree of longitude shrinks with
        // the cosine of the latitude: at 44.5 degrees, 4 m east is about 0.00005 degrees, against
        // 0.000036 for 4 m north.
        lon += 4.0 * std::sin(heading) / (m_per_deg * std::cos(radians(lat)));
        // The noise goes only into the stored point, not into lat and lon, so the errors do not
        // add up along the ride.
        db.push_back(TrackPoint::plain(i, lat + noise_m(rng) / m_per_deg, lon + noise_m(rng) / m_per_deg));
    }
    // Two notes give a step of n - 1, the first and last points. A single note takes step n and
    // sits on point 0, which also avoids dividing by zero.
    const int step = notes > 1 ? (n - 1) / (notes - 1) : n;
    for (int k = 0; k < notes; ++k)
        db[std::min(n - 1, k * step)].set_waypoint_nota(k + 1);
    return db;
}

void BM_RdpRecordedTrack(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 2);
    std::size_t kept = 0;
    for (auto _ : state) {
        // The threshold is in metres. The reduction benchmarks all use 10, so their kept counters
        // can be compared directly.
        const std::vector<int> keep = rdp_keep(db, 10.0);
        kept = keep.size();
        benchmark::DoNotOptimize(keep.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RdpRecordedTrack)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The reduction alone, on the flat coordinate arrays (without reading them out of the records).
void BM_RdpFlatArrays(benchmark::State& state) {
    const PlaneTrack track = PlaneTrack::of(recorded_track(static_cast<int>(state.range(0)), 2));
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<int> keep = rdp_keep(track, 10.0);
        kept = keep.size();
        benchmark::DoNotOptimize(keep.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RdpFlatArrays)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Reading the coordinates out of the track records into flat arrays, the first step of the above.
void BM_RdpReadCoordinates(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 2);
    for (auto _ : state) {
        // The arrays are built and released on each iteration, so their allocation is part of the
        // time.
        const PlaneTrack track = PlaneTrack::of(db);
        benchmark::DoNotOptimize(track.x.data());
    }
}
BENCHMARK(BM_RdpReadCoordinates)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The peer in the same run: the textbook loop over point records, one distance and one branch per
// point (what the reduction did before it worked on flat arrays). The kept count must match.
std::vector<int> rdp_keep_textbook(const std::vector<PlanePoint>& pts, double threshold_m) {
    const int n = static_cast<int>(pts.size());
    std::vector<char> kept(static_cast<std::size_t>(n), 0);
    // Both ends are always kept. The list must hold at least one point, as front() and back() are
    // undefined on an empty vector.
    kept.front() = kept.back() = 1;
    // A stack of index pairs replaces recursion, so a long track cannot exhaust the call stack.
    // The order in which spans are taken does not change which points get marked.
    std::vector<std::pair<int, int>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [s, e] = spans.back();
        spans.pop_back();
        // Neighbouring ends have no point between them; this also guards the read of pts[s + 1]
        // below.
        if (e <= s + 1)
            continue;
        int best = s + 1;
        double best_m = segment_distance_m(pts[s + 1], pts[s], pts[e]);
        for (int i = s + 2; i < e; ++i) {
            const double d = segment_distance_m(pts[i], pts[s], pts[e]);
            // The strict comparison keeps the first of equally distant points. A different tie
            // rule could keep other indices and fail the comparison with rdp_keep.
            if (d > best_m) {
                best_m = d;
                best = i;
            }
        }
        // If point 4 of span 0 to 10 is the farthest, at 12 m, it is kept and spans 0 to 4 and 4
        // to 10 follow. At exactly 10 m the span is finished and its inner points are dropped.
        if (best_m > threshold_m) {
            kept[static_cast<std::size_t>(best)] = 1;
            spans.emplace_back(s, best);
            spans.emplace_back(best, e);
        }
    }
    // Collecting by index gives an ascending list, whatever order the spans were handled in.
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (kept[static_cast<std::size_t>(i)])
            out.push_back(i);
    return out;
}

void BM_RdpTextbookLoop(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 2);
    std::vector<PlanePoint> pts;
    // Longitude comes first, then latitude, both in radians. This conversion is outside the timed
    // loop.
    for (const TrackPoint& p : db)
        pts.push_back({radians(p.lon_trackpoint), radians(p.lat_trackpoint)});
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<int> keep = rdp_keep_textbook(pts, 10.0);
        kept = keep.size();
        benchmark::DoNotOptimize(keep.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
    // Runs both reductions once more after the timing and compares the full index lists, which is
    // stricter than equal counts: two lists of the same length can still hold different points.
    if (rdp_keep_textbook(pts, 10.0) != rdp_keep(db, 10.0))
        state.SkipWithError("the reduction keeps other points than the textbook loop");
}
BENCHMARK(BM_RdpTextbookLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// With 1,000,000 points and 1,000 notes the step is 999,999 / 999 = 1,001, so the last note falls
// exactly on the last point.
void BM_WaypointMetrics(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 1000);
    for (auto _ : state) {
        const std::vector<NoteMetrics> m = compute_waypoint_metrics(db);
        benchmark::DoNotOptimize(m.data());
    }
}
BENCHMARK(BM_WaypointMetrics)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_TotalDistance(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(total_distance_km(db));
}
BENCHMARK(BM_TotalDistance)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
