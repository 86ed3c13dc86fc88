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
    std::mt19937 rng(42);
    std::normal_distribution<double> noise_m(0.0, 3.0);
    std::normal_distribution<double> wander(0.0, 0.05);
    std::uniform_real_distribution<double> bend(-1.5, 1.5);
    TrackDb db;
    db.reserve(n);
    double lat = 44.5, lon = 10.9, heading = 0.3;
    const double m_per_deg = EARTH_RADIUS_KM * 1000.0 * DEG_TO_RAD;
    for (int i = 0; i < n; ++i) {
        heading += wander(rng);
        if (i % 500 == 0)
            heading += bend(rng); // a junction
        lat += 4.0 * std::cos(heading) / m_per_deg;
        lon += 4.0 * std::sin(heading) / (m_per_deg * std::cos(radians(lat)));
        db.push_back(TrackPoint::plain(i, lat + noise_m(rng) / m_per_deg, lon + noise_m(rng) / m_per_deg));
    }
    const int step = notes > 1 ? (n - 1) / (notes - 1) : n;
    for (int k = 0; k < notes; ++k)
        db[std::min(n - 1, k * step)].waypoint_nota = k + 1;
    return db;
}

void BM_RdpRecordedTrack(benchmark::State& state) {
    const TrackDb db = recorded_track(static_cast<int>(state.range(0)), 2);
    std::size_t kept = 0;
    for (auto _ : state) {
        const std::vector<int> keep = rdp_keep(db, 10.0);
        kept = keep.size();
        benchmark::DoNotOptimize(keep.data());
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_RdpRecordedTrack)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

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
