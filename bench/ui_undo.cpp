// Undo and redo of a point command on a long ride (100,000 points, 500 notes), to the refreshed
// rows: the history's step, the counts, the track sent to the page and the rebuilt notes column.
#include "app/mainwindow.h"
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

// A page that answers the selection query at once with `selected`.
class AnsweringMapPage final : public MapPage {
public:
    explicit AnsweringMapPage(QWidget* parent) : _view(new QWidget(parent)) {}
    QWidget* view() const override { return _view; }
    void run_script(const QString& script, Reply reply) override {
        if (reply)
            reply(script == page::selected_index() ? selected : QVariant());
    }
    QVariant selected;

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
        TrackDb db = winding_ride(100000);
        for (int k = 0; k < 500; ++k) {
            TrackPoint& p = db[static_cast<std::size_t>(99999LL * k / 499)];
            set_placeholder_waypoint(p);
            p.testo = QStringLiteral("nota %1").arg(k + 1);
            p.road_type_out = k % 5;
        }
        renumber_waypoints(db);
        window->database_traccia = std::move(db);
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
