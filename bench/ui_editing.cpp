// One point edit on a long ride (100,000 points, 500 notes), from the page's answer to the
// refreshed rows, and its three parts: the database change, the track sent to the page and the
// rebuild of the notes column.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/waypoint_edits.h"
#include "map/map_page.h"
#include "map/page_scripts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

// A page that answers the selection query at once with `selected` and nothing else: the page's
// own loadTrack time is measured with the page.
class AnsweringMapPage final : public MapPage {
public:
    explicit AnsweringMapPage(QWidget* parent) : _view(new QWidget(parent)) {}
    QWidget* view() const override { return _view; }
    void run_script(const QString& script, Reply reply) override {
        bytes_sent += script.size();
        if (reply)
            reply(script == page::selected_index() ? selected : QVariant());
    }
    QVariant selected;
    qint64 bytes_sent = 0;

private:
    QWidget* _view;
};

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
        window->database_traccia = long_ride(100000, 500);
        window->num_punti_traccia = 100000;
        window->show();
        window->rebuild_notes_from_db();
        window->_reset_history(); // the ride is the opened document
        QApplication::processEvents();
    }

    static TrackDb long_ride(int n, int notes) {
        TrackDb db = winding_ride(n);
        for (int k = 0; k < notes; ++k) {
            TrackPoint& p = db[static_cast<int>(static_cast<long long>(n - 1) * k / (notes - 1))];
            set_placeholder_waypoint(p);
            p.testo = QStringLiteral("nota %1").arg(k + 1);
            p.road_type_out = k % 5;
        }
        renumber_waypoints(db);
        return db;
    }
    TrackDb& db() { return *window->database_traccia; }
};

// A plain point in the middle of the ride, between two notes.
constexpr int kPoint = 50101;

void db_add_waypoint(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(add_waypoint(f.db(), QVariant(kPoint)));
        state.PauseTiming();
        waypoint_to_track_point(f.db(), QVariant(kPoint));
        state.ResumeTiming();
    }
}

void db_insert_point(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(add_intermediate_point(f.db(), QVariant(kPoint)));
        state.PauseTiming();
        delete_point(f.db(), kPoint + 1);
        state.ResumeTiming();
    }
}

void db_delete_point(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(delete_point(f.db(), kPoint));
        state.PauseTiming();
        add_intermediate_point(f.db(), QVariant(kPoint - 1));
        state.ResumeTiming();
    }
}

void send_track(benchmark::State& state, Fixture& f) {
    for (auto _ : state)
        f.window->invia_traccia_a_mappa();
}

void refresh_notes(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        f.window->_refresh_notes(kPoint);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(f.window->_note_widgets_by_num.size());
}

// The whole W: the answer arrives, the track changes and goes to the page, the deferred refresh
// rebuilds the rows and the window lays them out. T on the same point restores the ride.
void whole_add_waypoint(benchmark::State& state, Fixture& f) {
    f.page->selected = kPoint;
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
    Fixture f;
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
