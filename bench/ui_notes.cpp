// The roadbook column on a long ride: rebuilding 500 note rows from a 100,000-point track, and
// scrolling the column (repaints must not read icon files again).
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench_pages.h"
#include "canvas/icon_image_cache.h"
#include "map/map_page.h"
#include "notes/note_row.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "bench_icons.h"
#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace marvane;

std::unique_ptr<MainWindow> make_window() {
    WindowOptions options;
    options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
    options.make_map_page = [](QWidget* parent, const QString&) {
        return std::make_unique<SilentMapPage>(parent);
    };
    auto w = std::make_unique<MainWindow>(std::move(options));
    w->_sel_watch->stop();
    return w;
}

struct Fixture {
    QTemporaryDir icons;
    std::unique_ptr<MainWindow> window = make_window();
    std::unique_ptr<MainWindow> hidden_window = make_window(); // never shown: no layout, no polish
    TrackDb db;
    Fixture() : db(ride_with_icon_notes(100000, 500, write_icons(icons), 30)) {
        window->resize(1920, 1050); // a maximised window on a full-HD screen
        window->show();
        QApplication::processEvents();
    }
};

int rows_with_widgets(const MainWindow& w) {
    int n = 0;
    for (const auto& [num, row] : w._note_widgets_by_num)
        n += row && row->widgets_built() ? 1 : 0;
    return n;
}

// Scrolls the column from top to bottom a view at a time, painting each step.
void scroll_through(MainWindow& w) {
    QScrollBar* bar = w.note_scroll->verticalScrollBar();
    const int step = std::max(1, w.note_scroll->viewport()->height());
    for (int v = 0; v <= bar->maximum(); v += step) {
        bar->setValue(v);
        w.note_scroll->viewport()->repaint();
    }
    bar->setValue(0);
}

// The rebuild call alone; the layout and painting it causes run outside the timing.
void rebuild_only(benchmark::State& state, Fixture& f) {
    f.window->database_traccia = f.db;
    for (auto _ : state) {
        f.window->rebuild_notes_from_db();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(f.window->_note_widgets_by_num.size());
    state.counters["rows_made_whole"] = rows_with_widgets(*f.window);
}

// The same after the user has scrolled through the whole roadbook and back to the top: the rows
// passed on the way have let their widgets go again, the others have theirs to take down.
void rebuild_after_scrolling_through(benchmark::State& state, Fixture& f) {
    f.window->database_traccia = f.db;
    f.window->rebuild_notes_from_db();
    QApplication::processEvents();
    int whole = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scroll_through(*f.window);
        QApplication::processEvents();
        whole = std::max(whole, rows_with_widgets(*f.window));
        state.ResumeTiming();
        f.window->rebuild_notes_from_db();
    }
    state.counters["rows_whole_before"] = whole;
}

// One jump of three views down a freshly rebuilt column, into rows that are not made yet.
void scroll_into_new_rows(benchmark::State& state, Fixture& f) {
    f.window->database_traccia = f.db;
    QScrollBar* bar = f.window->note_scroll->verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        f.window->rebuild_notes_from_db();
        QApplication::processEvents();
        const int target = 3 * f.window->note_scroll->viewport()->height();
        state.ResumeTiming();
        bar->setValue(target);
        f.window->note_scroll->viewport()->repaint();
    }
}

// The same on a window that is not shown: only building the rows and taking the old ones down.
void rebuild_hidden_window(benchmark::State& state, Fixture& f) {
    f.hidden_window->database_traccia = f.db;
    for (auto _ : state) {
        f.hidden_window->rebuild_notes_from_db();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// What the user waits for: the rebuild and the event processing that lays out and paints it.
void rebuild_until_shown(benchmark::State& state, Fixture& f) {
    f.window->database_traccia = f.db;
    for (auto _ : state) {
        f.window->rebuild_notes_from_db();
        QApplication::processEvents();
        f.window->note_scroll->viewport()->repaint();
    }
}

// Scrolling through the column a view at a time: every step makes the rows that come near the
// view, lets go of those left far behind and repaints.
void scroll_column(benchmark::State& state, Fixture& f) {
    f.window->database_traccia = f.db;
    f.window->rebuild_notes_from_db();
    QApplication::processEvents();
    QScrollBar* bar = f.window->note_scroll->verticalScrollBar();
    f.window->note_scroll->viewport()->repaint();
    const int reads_before = f.window->_note_icon_cache->file_reads();
    int v = 0;
    for (auto _ : state) {
        v = (v + 480) % std::max(1, bar->maximum());
        bar->setValue(v);
        f.window->note_scroll->viewport()->repaint();
    }
    state.counters["icon_file_reads"] = f.window->_note_icon_cache->file_reads() - reads_before;
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture f; // built once: the window costs far more than one rebuild
    benchmark::RegisterBenchmark("BM_RebuildNotes500On100k", rebuild_only, std::ref(f))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("BM_RebuildNotesAfterScrollingThrough", rebuild_after_scrolling_through,
                                 std::ref(f))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("BM_RebuildNotesWindowHidden", rebuild_hidden_window, std::ref(f))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("BM_RebuildNotesUntilShown", rebuild_until_shown, std::ref(f))
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0);
    benchmark::RegisterBenchmark("BM_ScrollIntoNewRows", scroll_into_new_rows, std::ref(f))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScrollColumn", scroll_column, std::ref(f))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
