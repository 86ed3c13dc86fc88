// The icon palette: opening a tab of 200 icons (reading, scaling, making the tiles and painting
// them), and placing an icon on a note of a 500-note roadbook until its diagram is repainted.
#include "app/mainwindow.h"
#include "bench_pages.h"
#include "canvas/vector_canvas.h"
#include "map/map_page.h"
#include "notes/note_row.h"
#include "palette/flow_layout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

// A program folder whose alerts tab holds 200 icons: the shipped icons again and again, renamed.
void fill_program_folder(const QString& program) {
    const QDir shipped(QDir(QStringLiteral(MARVANE_PROGRAM_DIR)).filePath(QStringLiteral("Icons")));
    const QStringList pngs = shipped.entryList({QStringLiteral("*.png")}, QDir::Files);
    QDir().mkpath(program + QStringLiteral("/Icons"));
    // The remainder wraps around the shipped list: with 30 files, i = 30 copies pngs[0] again, as
    // a031_icona_30.png. The new number keeps each name unique, since QFile::copy does not
    // overwrite. An empty list ends the loop before the remainder could divide by zero.
    for (int i = 0; i < 200 && !pngs.isEmpty(); ++i)
        QFile::copy(shipped.filePath(pngs[i % pngs.size()]),
                    program + QStringLiteral("/Icons/a%1_icona_%2.png").arg(i + 1, 3, 10, QChar('0')).arg(i));
    // place_icon_on_500_notes takes the first tile of the "t" tab, so that tab must not be empty.
    QFile::copy(shipped.filePath(QStringLiteral("t01_dune.png")),
                program + QStringLiteral("/Icons/t01_dune.png"));
}

std::unique_ptr<MainWindow> make_window(const QString& program) {
    WindowOptions options;
    options.program_dir = program;
    options.make_map_page = [](QWidget* parent, const QString&) {
        return std::make_unique<SilentMapPage>(parent);
    };
    auto w = std::make_unique<MainWindow>(std::move(options));
    // Stopped so that its ticks do not run inside the measured stretches.
    w->_sel_watch->stop();
    w->resize(1920, 1050);
    w->show();
    // The first layout and painting happen here, before a benchmark starts its clock.
    QApplication::processEvents();
    return w;
}

// Takes the alerts tab back to its state before its first showing.
void unload_alerts(MainWindow& w) {
    const QString a = QStringLiteral("a");
    // Leaving the tab comes first: QTabWidget signals a change only when the index differs, so the
    // timed switch back would otherwise do nothing.
    w.tabs->setCurrentIndex(w._tabs_idx.at(QStringLiteral("t")));
    FlowLayout* flow = w._tab_map.at(a).flow;
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both go, the widget first because it is reached through the item.
    while (QLayoutItem* item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These entries are keyed by the buttons just deleted, so they must not outlive them.
    w._tab_btn_info.erase(a);
    w._tab_selected.erase(a);
    w._tabs_loaded.erase(a);
    QApplication::processEvents();
}

void open_tab_of_200(benchmark::State& state, MainWindow& w) {
    const int index = w._tabs_idx.at(QStringLiteral("a"));
    for (auto _ : state) {
        state.PauseTiming();
        unload_alerts(w);
        state.ResumeTiming();
        w.tabs->setCurrentIndex(index); // loads the tab on its first showing
        // repaint() paints at once, which keeps the drawing of the tiles inside the timing.
        w.tabs->widget(index)->repaint();
    }
    state.counters["tiles"] = static_cast<double>(w._tab_map.at(QStringLiteral("a")).flow->count());
}

// A winding 100,000-point ride with 500 notes.
TrackDb long_ride(int n, int notes) {
    TrackDb db = winding_ride(n);
    // Whole-number spacing: 99999 / 499 gives 200, so the last of 500 notes lands on point 99800.
    // It needs at least two notes.
    const int step = (n - 1) / (notes - 1);
    for (int k = 0; k < notes; ++k)
        db[std::min(n - 1, k * step)].set_waypoint_nota(k + 1);
    return db;
}

void place_icon_on_500_notes(benchmark::State& state, MainWindow& w) {
    w.database_traccia = long_ride(100000, 500);
    w.rebuild_notes_from_db();
    QApplication::processEvents();
    const int note = 250;
    w._current_note_num = note;
    // The row must be near the view to have its widgets, and the loop paints its canvasB.
    w._ensure_note_visible(note);
    QApplication::processEvents();
    NoteRow* row = w._note_widgets_by_num.at(note);
    const QString t = QStringLiteral("t");
    QToolButton* tile = w._tab_btn_info.at(t).begin()->first;
    for (auto _ : state) {
        // click() runs the connected slots before it returns, so the icon is placed by the time
        // the canvas repaints.
        tile->click();
        row->canvasB->repaint();
        state.PauseTiming();
        const TrackPoint& p = (*w.database_traccia)[static_cast<std::size_t>(w._note_idx_by_num.at(note))];
        p.icone()->clear(); // every placing meets the same diagram
        state.ResumeTiming();
    }
    // Counts what the last repaint drew; the records were cleared after it.
    state.counters["icons_drawn"] = static_cast<double>(row->canvasB->_icon_rects_widget.size());
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Declared before the window, so the folder is removed only after the window is destroyed.
    QTemporaryDir program;
    fill_program_folder(program.path());
    auto window = make_window(program.path());
    benchmark::RegisterBenchmark("BM_OpenTabOf200Icons", open_tab_of_200, std::ref(*window))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlaceIconOn500NoteRoadbook", place_icon_on_500_notes, std::ref(*window))
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
