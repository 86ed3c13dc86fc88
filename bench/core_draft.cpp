// Proposed notes from the track alone, on long rides.
#include "draft/note_proposals.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ProposeNotes(benchmark::State& state) {
    // The ride is built before the loop, so only the proposing is timed.
    const marvane::TrackDb db = winding_ride(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        const auto proposals = marvane::propose_notes(db, {});
        // The count outlives each iteration's result so that the counter can show it after the
        // loop; it comes from the last iteration.
        found = proposals.size();
        benchmark::DoNotOptimize(proposals.data());
    }
    state.counters["proposals"] = static_cast<double>(found);
}
BENCHMARK(BM_ProposeNotes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
