// Undo and redo of a point command on a long ride (100,000 points, 500 notes), to the refreshed
// rows: the history's step, the counts, the track sent to the page and the rebuilt notes column.
#include "app/mainwindow.h"
#include "bench_pages.h"
#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

struct Fixture {
    AnsweringMapPage* page = nullptr;
    std::unique_ptr<MainWindow> window;

    Fixture() {
        WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        options.make_map_page = [this](QWidget* parent, const QString&) {
            auto p = std::make_unique<AnsweringMapPage>(parent);
            page = p.get();
            return p;
        };
        window = std::make_unique<MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->database_traccia = winding_ride_with_notes(100000, 500);
        window->num_punti_traccia = 100000;
        window->show();
        window->rebuild_notes_from_db();
        window->_reset_history();
        QApplication::processEvents();
    }
};

// A plain point in the middle of the ride, between two notes.
constexpr int kPoint = 50101;

// One step of the history (undo, or redo when forward) on screen, the other one outside the timing.
void step_to_rows(benchmark::State& state, Fixture& f, bool forward) {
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

void undo_add_waypoint(benchmark::State& state, Fixture& f) {
    step_to_rows(state, f, false);
}

void redo_add_waypoint(benchmark::State& state, Fixture& f) {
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
    Fixture f;
    f.page->selected = kPoint;
    f.window->aggiungi_waypoint(); // the step that is undone and redone
    QApplication::processEvents();
    const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("BM_UndoAddWaypointToRows", undo_add_waypoint, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_RedoAddWaypointToRows", redo_add_waypoint, std::ref(f)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
