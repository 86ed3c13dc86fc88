// The undo history on a long ride (100,000 points, 500 notes with junctions and icons): what one step
// costs in time (recording the difference, undoing, redoing) and what the history holds in memory:
// its frozen copy of the document, 200 mixed steps, and the steps that replace the whole track.
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/point_move.h"
#include "editing/waypoint_edits.h"
#include "history/history.h"
#include "track/rdp.h"
#include "track/reshape.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>

namespace {

using namespace marvane;

constexpr int kPoints = 100000;
constexpr int kNotes = 500;

TrackDb long_ride() {
    TrackDb db = winding_ride_with_notes(kPoints, kNotes);
    for (TrackPoint& p : db) {
        if (!is_waypoint(p))
            continue;
        p.note().bivio = Bivio::of(std::make_shared<JsonRefList>(JsonRefList{
            make_ref(Json{{"pivot", {120.0, 90.0}}, {"punta", {160.0, 40.0}}, {"th", 35.0}, {"rt", 2}})}));
        p.note().icone =
            std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"file", "/icons/t01_curva.png"},
                                                                    {"name", "t01_curva.png"},
                                                                    {"pos", {40.0, 40.0}},
                                                                    {"angle", 0.0},
                                                                    {"flipX", false},
                                                                    {"size", 48}})});
    }
    return db;
}

double heap_mb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct Doc {
    QString title = QStringLiteral("Giro lungo");
    QString logo = QStringLiteral("/logo.png");
    TrackDb track = long_ride();
    DocumentRefs refs() { return {title, logo, track}; }
};

// Recording one W in the middle of the ride: the whole track compared with the frozen copy.
void BM_HistoryRecordPointCommand(benchmark::State& state) {
    Doc d;
    History h;
    h.reset(d.title, d.logo, d.track);
    for (auto _ : state) {
        add_waypoint(d.track, QVariant(50101));
        benchmark::DoNotOptimize(h.record(QStringLiteral("w"), d.title, d.logo, d.track));
        state.PauseTiming();
        h.undo(d.refs());
        state.ResumeTiming();
    }
}

// Undoing and redoing that W in the document (the rows are the window benchmark's part).
void BM_HistoryUndoRedoPointCommand(benchmark::State& state) {
    Doc d;
    History h;
    h.reset(d.title, d.logo, d.track);
    add_waypoint(d.track, QVariant(50101));
    h.record(QStringLiteral("w"), d.title, d.logo, d.track);
    for (auto _ : state) {
        h.undo(d.refs());
        h.redo(d.refs());
    }
}

// One of the commands a user mixes, on a position spread over the ride.
void mixed_step(Doc& d, std::mt19937& rng, int n) {
    const auto size = static_cast<int>(d.track.size());
    const int at = std::uniform_int_distribution<int>(1, size - 2)(rng);
    const std::vector<int> notes = waypoint_indices(d.track);
    TrackPoint& note = d.track[notes[static_cast<std::size_t>(at) % notes.size()]];
    switch (n % 8) {
    case 0:
        add_waypoint(d.track, QVariant(at));
        break;
    case 1:
        add_intermediate_point(d.track, QVariant(at));
        break;
    case 2:
        delete_point(d.track, at);
        break;
    case 3:
        move_point(d.track, QVariant(at), LngLat{10.95, 44.6});
        break;
    case 4:
        note.note().testo = QStringLiteral("testo %1").arg(n);
        break;
    case 5:
        if (note.bivio())
            for (const JsonRef& b : note.bivio()->branches())
                (*b)["th"] = n; // a drag, in place
        break;
    case 6:
        if (note.icone() && !note.icone()->empty())
            (*note.icone()->front())["angle"] = n * 3.0;
        break;
    default:
        waypoint_to_track_point(d.track, QVariant(notes[notes.size() / 2]));
        break;
    }
}

// What the history holds: the heap it frees when it goes, with the document left as it is.
double history_mb(std::unique_ptr<History>& h) {
    const double with = heap_mb();
    h.reset();
    return with - heap_mb();
}

// Memory above the document: the frozen copy alone, with 200 mixed steps, and with one step that
// replaces (nearly) the whole track: a reduction and an inversion hold the old track.
void BM_HistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Doc d;
        auto h = std::make_unique<History>();
        h->reset(d.title, d.logo, d.track);
        state.counters["frozen_copy_MB"] = history_mb(h);

        h = std::make_unique<History>();
        h->reset(d.title, d.logo, d.track);
        std::mt19937 rng(7);
        for (int n = 0; n < 200; ++n) {
            mixed_step(d, rng, n);
            h->record(QStringLiteral("step"), d.title, d.logo, d.track);
        }
        state.counters["steps"] = static_cast<double>(h->step_count());
        state.counters["history_200_steps_MB"] = history_mb(h);

        for (const bool reduce : {true, false}) {
            Doc whole;
            h = std::make_unique<History>();
            h->reset(whole.title, whole.logo, whole.track);
            if (reduce)
                whole.track = reduce_track(std::move(whole.track), rdp_keep(whole.track, 10.0));
            else
                invert_track(whole.track); // the ride has 500 notes: inverted here as a whole all the same
            h->record(QStringLiteral("whole track"), whole.title, whole.logo, whole.track);
            // The frozen copy of the track as it is now, and the step with the old one.
            state.counters[reduce ? "history_after_reduce_MB" : "history_after_invert_MB"] = history_mb(h);
            if (reduce)
                state.counters["points_after_reduce"] = static_cast<double>(whole.track.size());
        }
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_HistoryRecordPointCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoPointCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
