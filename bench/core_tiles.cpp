// The map's tiles on disk: a cached tile answered to the page (read and marked used), a tile kept, and
// the corridor of a 100 km track estimated before a download.
#include "tiles/corridor.h"
#include "tiles/tile_cache.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>

#include <benchmark/benchmark.h>

namespace {

// A 256 px tile weighs some 20 KB.
const QByteArray kTile(20 * 1024, 'x');

void fill(marvane::TileCache& cache, int n) {
    for (int i = 0; i < n; ++i)
        cache.put(QStringLiteral("satellite"), {14, 8000 + i % 64, 5000 + i / 64}, kTile);
}

void BM_CachedTileAnswered(benchmark::State& state) {
    QTemporaryDir dir;
    marvane::TileCache cache(dir.path());
    fill(cache, 2000);
    int i = 0;
    for (auto _ : state) {
        auto tile = cache.get(QStringLiteral("satellite"), {14, 8000 + i % 64, 5000 + (i / 64) % 31});
        benchmark::DoNotOptimize(tile);
        ++i;
    }
}
BENCHMARK(BM_CachedTileAnswered)->Unit(benchmark::kMicrosecond);

void BM_TileKept(benchmark::State& state) {
    QTemporaryDir dir;
    marvane::TileCache cache(dir.path());
    int i = 0;
    for (auto _ : state) {
        cache.put(QStringLiteral("satellite"), {16, 30000 + i % 1000, 20000 + i / 1000}, kTile);
        ++i;
    }
}
BENCHMARK(BM_TileKept)->Unit(benchmark::kMicrosecond);

// 100 km winding north-east from Lombardy, a point every 50 m.
std::vector<marvane::LngLat> track_100km() {
    std::vector<marvane::LngLat> track;
    for (int i = 0; i < 2000; ++i)
        track.push_back({9.0 + i * 0.00045 + 0.002 * std::sin(i / 40.0), 45.0 + i * 0.00032});
    return track;
}

void BM_CorridorEstimate(benchmark::State& state) {
    const auto track = track_100km();
    std::int64_t n = 0;
    for (auto _ : state) {
        n = *marvane::corridor_tile_count(track, {2.0, 8, 16}, 1'000'000);
        benchmark::DoNotOptimize(n);
    }
    state.counters["tiles"] = double(n);
}
BENCHMARK(BM_CorridorEstimate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // Qt SQL finds its SQLite driver through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
