// Writing the track for the map page: the whole track goes out after every edit.
#include "map/track_json.h"

#include <benchmark/benchmark.h>

namespace {

marvane::TrackDb long_track(int n) {
    marvane::TrackDb db;
    db.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        db.push_back(marvane::TrackPoint::plain(i, 45.0 + i * 1.234567e-5, 9.0 + i * 7.654321e-6));
        if (i % 50 == 0)
            db.back().waypoint_nota = i / 50 + 1;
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

} // namespace

BENCHMARK_MAIN();
