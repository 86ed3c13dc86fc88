// Writing the track for the map page: the whole track goes out after every edit.
#include "map/page_scripts.h"
#include "map/page_track.h"
#include "map/track_json.h"

#include <benchmark/benchmark.h>

namespace {

marvane::TrackDb long_track(int n) {
    marvane::TrackDb db;
    db.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        db.push_back(marvane::TrackPoint::plain(i, 45.0 + i * 1.234567e-5, 9.0 + i * 7.654321e-6));
        if (i % 50 == 0)
            db.back().set_waypoint_nota(i / 50 + 1);
    }
    return db;
}

void BM_TrackPointsJson(benchmark::State& state) {
    const marvane::TrackDb db = long_track(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QByteArray json = marvane::track_points_json(db);
        benchmark::DoNotOptimize(json.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TrackPointsJson)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The compact form that is sent instead, its fingerprint and the script text around it.
void BM_PageTrack(benchmark::State& state) {
    const marvane::TrackDb db = long_track(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const marvane::PageTrack t = marvane::page_track(db);
        benchmark::DoNotOptimize(t.coordinates.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PageTrack)->Arg(100000)->Unit(benchmark::kMillisecond);

// Telling whether the page shows the track already: building the form and comparing it.
void BM_PageTrackUnchanged(benchmark::State& state) {
    const marvane::TrackDb db = long_track(static_cast<int>(state.range(0)));
    const marvane::PageTrack shown = marvane::page_track(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(marvane::page_track(db) == shown);
}
BENCHMARK(BM_PageTrackUnchanged)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PageTrackScript(benchmark::State& state) {
    const marvane::PageTrack t = marvane::page_track(long_track(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const QString script = marvane::page::load_track_packed(t.coordinates_base64(), t.waypoints_json);
        benchmark::DoNotOptimize(script.data());
    }
}
BENCHMARK(BM_PageTrackScript)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
