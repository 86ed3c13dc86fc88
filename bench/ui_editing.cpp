// One point edit on a long ride (100,000 points, 500 notes), from the page's answer to the
// refreshed rows, and its three parts: the database change, the track sent to the page and the
// rebuild of the notes column.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench_pages.h"
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/waypoint_edits.h"
#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "ride_window.h"
#include "ui_bench_app.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

void db_add_waypoint(benchmark::State& state, RideWindow& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(add_waypoint(f.db(), QVariant(kRidePoint)));
        state.PauseTiming();
        waypoint_to_track_point(f.db(), QVariant(kRidePoint));
        state.ResumeTiming();
    }
}

void db_insert_point(benchmark::State& state, RideWindow& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(add_intermediate_point(f.db(), QVariant(kRidePoint)));
        state.PauseTiming();
        delete_point(f.db(), kRidePoint + 1);
        state.ResumeTiming();
    }
}

void db_delete_point(benchmark::State& state, RideWindow& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(delete_point(f.db(), kRidePoint));
        state.PauseTiming();
        add_intermediate_point(f.db(), QVariant(kRidePoint - 1));
        state.ResumeTiming();
    }
}

void send_track(benchmark::State& state, RideWindow& f) {
    for (auto _ : state)
        f.window->invia_traccia_a_mappa();
}

void refresh_notes(benchmark::State& state, RideWindow& f) {
    for (auto _ : state) {
        f.window->_refresh_notes(kRidePoint);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(f.window->_note_widgets_by_num.size());
}

// The whole W: the answer arrives, the track changes and goes to the page, the deferred refresh
// rebuilds the rows and the window lays them out. T on the same point restores the ride.
void whole_add_waypoint(benchmark::State& state, RideWindow& f) {
    f.page->selected = kRidePoint;
    std::size_t rows = 0;
    for (auto _ : state) {
        f.window->aggiungi_waypoint();
        QApplication::processEvents();
        state.PauseTiming();
        rows = f.window->_note_widgets_by_num.size();
        f.window->trasforma_waypoint_in_trackpoint();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows); // 501: the new note has its row
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RideWindow f;
    const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("BM_EditDbAddWaypoint", db_add_waypoint, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_EditDbInsertPoint", db_insert_point, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_EditDbDeletePoint", db_delete_point, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_EditSendTrack", send_track, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_EditRefreshNotes", refresh_notes, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_EditWholeAddWaypoint", whole_add_waypoint, std::ref(f)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
