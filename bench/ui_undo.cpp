// Undo and redo of a point command on a long ride (100,000 points, 500 notes), to the refreshed
// rows: the history's step, the counts, the track sent to the page and the rebuilt notes column.
#include "app/mainwindow.h"
#include "bench_pages.h"
#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "ride_window.h"
#include "ui_bench_app.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

// One step of the history (undo, or redo when forward) on screen, the other one outside the timing.
void step_to_rows(benchmark::State& state, RideWindow& f, bool forward) {
    std::size_t rows = 0;
    for (auto _ : state) {
        forward ? f.window->ripeti() : f.window->annulla();
        QApplication::processEvents();
        state.PauseTiming();
        rows = f.window->_note_widgets_by_num.size();
        forward ? f.window->annulla() : f.window->ripeti();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows); // 500 undone, 501 redone
}

void undo_add_waypoint(benchmark::State& state, RideWindow& f) {
    step_to_rows(state, f, false);
}

void redo_add_waypoint(benchmark::State& state, RideWindow& f) {
    f.window->annulla();
    QApplication::processEvents();
    step_to_rows(state, f, true);
    f.window->ripeti();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RideWindow f;
    f.page->selected = kRidePoint;
    f.window->aggiungi_waypoint(); // the step that is undone and redone
    QApplication::processEvents();
    const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("BM_UndoAddWaypointToRows", undo_add_waypoint, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_RedoAddWaypointToRows", redo_add_waypoint, std::ref(f)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
