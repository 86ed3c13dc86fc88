// The check before delivery on a long rally roadbook: 100,000 points, 500 notes, a stage with a
// start and a finish, masked waypoints, speed zones and resets. Also the metrics alone, which the
// check starts from, to tell the check's own cost from theirs.
#include "rally/rally_check.h"
#include "track/metrics.h"
#include "track/rally_distances.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

namespace {

using namespace marvane;

constexpr int kPoints = 100000;
constexpr int kNotes = 500;

RallyFields kind_of_note(int k) {
    if (k == 0)
        return with_kind({}, RallyKind::dss);
    if (k == kNotes - 1)
        return with_kind({}, RallyKind::ass);
    RallyFields f;
    switch (k % 10) {
    case 1:
        f = with_kind({}, RallyKind::wpm);
        break;
    case 3:
        f = with_kind({}, RallyKind::dz);
        f.speed = 50;
        break;
    case 6:
        f = with_kind({}, RallyKind::fz);
        break;
    case 8:
        f.reset = k % 50 == 8;
        break;
    default:
        break;
    }
    return f;
}

TrackDb rally_roadbook() {
    TrackDb db = winding_ride_with_notes(kPoints, kNotes);
    int k = 0;
    for (TrackPoint& p : db)
        if (note_number(p)) {
            const RallyFields f = kind_of_note(k++);
            if (!f.empty())
                p.note().rally = f;
        }
    return db;
}

void BM_CheckRoadbook(benchmark::State& state) {
    const TrackDb db = rally_roadbook();
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto found = check_roadbook(db);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckRoadbook)->Unit(benchmark::kMillisecond);

void BM_MetricsAndShownDistances(benchmark::State& state) {
    const TrackDb db = rally_roadbook();
    for (auto _ : state) {
        const auto metrics = compute_waypoint_metrics(db);
        const auto shown = shown_progress(db, metrics);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_MetricsAndShownDistances)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
