// The real map page in the program's web view, on a long ride: sending the track to the page, a
// click on the map until the note's row is highlighted, and the memory of the program and its web
// processes once a track is shown, and once a GPX file is opened as the user opens it. Needs a
// display: run it under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "app/dialogs.h"
#include "app/mainwindow.h"
#include "gpx/gpx_export.h"
#include "map/map_page.h"
#include "map/page_scripts.h"
#include "map/page_track.h"
#include "map/web_map_page.h"
#include "track/track_point.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "bench_dialogs.h"
#include "ui_bench_app.h"
#include "web_page_wait.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

using namespace marvane;

using bench_page::eval;
using bench_page::wait_until;

// Resident memory of a process in MB, from /proc.
double rss_mb(const QString& pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0.0;
}

QString parent_of(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.size() > 1 ? QString::fromLatin1(fields[1]) : QString();
}

struct Memory {
    double main_mb = 0.0;
    double web_mb = 0.0;      // every descendant process (the web engine's)
    double renderer_mb = 0.0; // the largest of them: the page's renderer
};

Memory memory_now() {
    Memory m;
    const QString self = QString::number(getpid());
    m.main_mb = rss_mb(self);
    QStringList family{self};
    bool grew = true;
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    while (grew) {
        grew = false;
        for (const QString& pid : all) {
            if (pid.toInt() <= 0 || family.contains(pid))
                continue;
            if (family.contains(parent_of(pid))) {
                family << pid;
                const double mb = rss_mb(pid);
                m.web_mb += mb;
                m.renderer_mb = std::max(m.renderer_mb, mb);
                grew = true;
            }
        }
    }
    return m;
}

// The track with a note every n/notes points, as a roadbook in progress.
TrackDb ride_with_notes(int n, int notes) {
    TrackDb db = winding_ride(n);
    const int step = (n - 1) / (notes - 1);
    for (int k = 0; k < notes; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(std::min(n - 1, k * step))];
        p.set_waypoint_nota(k + 1);
        p.note().waypoint = k + 1;
    }
    return db;
}

using Clock = std::chrono::steady_clock;

// Dialogs that open `gpx_path`, answer No to every question and note when the last one was asked.
class BenchDialogs final : public QuietDialogs {
public:
    QString gpx_path;
    Clock::time_point asked;

    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                    QMessageBox::StandardButtons, QMessageBox::StandardButton) override {
        asked = Clock::now();
        return QMessageBox::No;
    }
    QString open_file(QWidget*, const QString&, const QString&, const QString&) override { return gpx_path; }
};

struct Window {
    std::unique_ptr<MainWindow> window;
    BenchDialogs* dialogs = nullptr; // owned by the window
    bool started = false;

    Window() {
        WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        auto d = std::make_unique<BenchDialogs>();
        dialogs = d.get();
        options.dialogs = std::move(d);
        window = std::make_unique<MainWindow>(std::move(options));
        window->resize(1500, 950);
        window->show();
        started = bench_page::wait_for_map(*window);
    }

    void show_track(TrackDb db) {
        window->database_traccia = std::move(db);
        window->num_punti_traccia = static_cast<int>(window->database_traccia->size());
        window->aggiorna_km_totali();
        window->_recount_notes();
        window->update_menu_traccia();
        window->invia_traccia_a_mappa();
        window->_request_recenter();
        window->rebuild_notes_from_db();
    }

    // Lets the page and its workers finish with the track: two idle frames and a pause.
    void settle(int ms) { bench_page::settle(*window, ms); }

    QWidget* input() const {
        auto* page = dynamic_cast<WebMapPage*>(&window->map_page());
        return page && page->web_view()->focusProxy() ? page->web_view()->focusProxy() : window->web;
    }
};

Window& shared_window() {
    static Window w;
    return w;
}

// One send of a changed track, until the page has taken it (the next script's answer).
void BM_PageSend(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    w.show_track(ride_with_notes(n, 50));
    w.settle(500);
    bool flip = false;
    double window_ms = 0.0;
    for (auto _ : state) {
        // A different track each time: a plain point becomes a waypoint and back.
        flip = !flip;
        (*w.window->database_traccia)[7].set_waypoint_nota(flip ? Json(99) : Json());
        const auto start = std::chrono::steady_clock::now();
        w.window->invia_traccia_a_mappa();
        const auto sent = std::chrono::steady_clock::now();
        const QVariant flag = eval(
            *w.window, QStringLiteral("map.getSource('track-points')._data.features[7].properties.waypoint"));
        const auto stop = std::chrono::steady_clock::now();
        if (flag.toBool() != flip)
            state.SkipWithError("the page did not take the track");
        window_ms += std::chrono::duration<double, std::milli>(sent - start).count();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    (*w.window->database_traccia)[7].set_waypoint_nota(Json());
    state.counters["window_ms"] = window_ms / static_cast<double>(state.iterations());
    // The page's own share: the same script timed inside the page.
    const PageTrack t = page_track(*w.window->database_traccia);
    const QString script = page::load_track_packed(t.coordinates_base64(), t.waypoints_json);
    state.counters["page_ms"] =
        eval(*w.window,
             QStringLiteral("(function(){var t0=performance.now();%1return performance.now()-t0;})()")
                 .arg(script))
            .toDouble();
}
BENCHMARK(BM_PageSend)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A click on a note's point on the map until its row is the highlighted note.
void BM_MapClickToRow(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    const int notes = 50;
    w.show_track(ride_with_notes(static_cast<int>(state.range(0)), notes));
    w.settle(1500);
    int k = 0;
    for (auto _ : state) {
        const int num = 10 + (k++ % 2);
        const int idx = w.window->_note_idx_by_num.at(num);
        const TrackPoint& p = (*w.window->database_traccia)[static_cast<std::size_t>(idx)];
        eval(*w.window, QStringLiteral("map.jumpTo({center:[%1,%2],zoom:17});1")
                            .arg(p.lon_trackpoint, 0, 'g', 17)
                            .arg(p.lat_trackpoint, 0, 'g', 17));
        const QVariantList at =
            eval(*w.window, QStringLiteral("(function(){var c=map.getCanvas();"
                                           "return [c.clientWidth/2,c.clientHeight/2];})()"))
                .toList();
        const QPoint pixel(at.value(0).toInt(), at.value(1).toInt());
        QTest::qWait(300); // the jump drawn, the watch's earlier chains over
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(w.input(), Qt::LeftButton, {}, pixel);
        const bool reached = wait_until([&] { return w.window->_current_note_num == num; }, 5000);
        const auto stop = std::chrono::steady_clock::now();
        if (!reached) {
            const QString seen =
                eval(*w.window, QStringLiteral("JSON.stringify(map.getSource('selected-point')._data)"))
                    .toString();
            const std::string why = ("the row was not highlighted; the page selected " + seen).toStdString();
            state.SkipWithError(why.c_str());
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}
BENCHMARK(BM_MapClickToRow)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A GPX file of n points opened from the menu: until the reduction question, and from the answer No
// until the status line is written (the whole track shown again).
void BM_GpxLoad(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    QTemporaryDir dir;
    w.dialogs->gpx_path = dir.filePath(QStringLiteral("ride.gpx"));
    QFile file(w.dialogs->gpx_path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(gpx_document(winding_ride(static_cast<int>(state.range(0))), QStringLiteral("ride"))) <
            0) {
        state.SkipWithError("cannot write the GPX file");
        return;
    }
    file.close();
    double answer_ms = 0.0;
    for (auto _ : state) {
        w.window->file_modificato_flag = false;
        const auto start = Clock::now();
        w.window->carica_gpx();
        const auto stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(w.dialogs->asked - start).count());
        answer_ms += std::chrono::duration<double, std::milli>(stop - w.dialogs->asked).count();
        w.settle(300);
    }
    state.counters["no_to_status_ms"] = answer_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GpxLoad)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// A click on a note's column A until the map starts moving to its point (the page's movestart).
void BM_ColumnAToMapMove(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    w.show_track(ride_with_notes(static_cast<int>(state.range(0)), 50));
    w.settle(1500);
    eval(*w.window,
         QStringLiteral("window.__moved=0;map.on('movestart',function(){window.__moved=Date.now();});1"));
    int k = 0;
    for (auto _ : state) {
        const int num = 20 + (k++ % 2) * 10;
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        w.window->on_click_column_A(num);
        qint64 moved = 0;
        wait_until(
            [&] {
                moved = eval(*w.window, QStringLiteral("window.__moved")).toLongLong();
                return moved >= start;
            },
            5000);
        if (moved < start)
            state.SkipWithError("the map did not move");
        state.SetIterationTime(static_cast<double>(moved - start) / 1000.0);
        QTest::qWait(600); // the move over
    }
}
BENCHMARK(BM_ColumnAToMapMove)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Memory of the program and of its web processes with a track shown, over the idle program. Run
// each size in its own process (--benchmark_filter), since memory once taken is rarely given back.
void BM_MemoryWithTrack(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    w.settle(2000);
    const Memory idle = memory_now();
    for (auto _ : state) {
        w.show_track(ride_with_notes(static_cast<int>(state.range(0)), 2));
        w.settle(4000);
    }
    const Memory loaded = memory_now();
    state.counters["idle_total_MB"] = idle.main_mb + idle.web_mb;
    state.counters["main_MB"] = loaded.main_mb;
    state.counters["web_MB"] = loaded.web_mb;
    state.counters["renderer_MB"] = loaded.renderer_mb;
    state.counters["total_MB"] = loaded.main_mb + loaded.web_mb;
    state.counters["main_over_idle_MB"] = loaded.main_mb - idle.main_mb;
    state.counters["web_over_idle_MB"] = loaded.web_mb - idle.web_mb;
    state.counters["over_idle_MB"] = loaded.main_mb + loaded.web_mb - idle.main_mb - idle.web_mb;
}
BENCHMARK(BM_MemoryWithTrack)
    ->Arg(2)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The same as the system sees it after the real load path: a GPX file of n points opened from the
// menu (question answered No), then five seconds to settle; the program and every process under it.
// main_after_trim_MB is the main process once the C library hands its free heap back to the system:
// what lies between the two is memory freed during the load but still held by the process (the
// program hands back its own a few seconds after a load, see app/heap_release.h).
void BM_MemoryAfterGpxLoad(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    QTemporaryDir dir;
    w.dialogs->gpx_path = dir.filePath(QStringLiteral("ride.gpx"));
    {
        QFile file(w.dialogs->gpx_path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(gpx_document(winding_ride(static_cast<int>(state.range(0))), QStringLiteral("ride"))) <
                0) {
            state.SkipWithError("cannot write the GPX file");
            return;
        }
    }
    malloc_trim(0); // the file's text, written above, is not the program's
    w.settle(2000);
    const Memory idle = memory_now();
    for (auto _ : state) {
        w.window->file_modificato_flag = false;
        w.window->carica_gpx();
        w.settle(5000);
    }
    const Memory loaded = memory_now();
    malloc_trim(0);
    const Memory trimmed = memory_now();
    state.counters["idle_main_MB"] = idle.main_mb;
    state.counters["idle_web_MB"] = idle.web_mb;
    state.counters["idle_total_MB"] = idle.main_mb + idle.web_mb;
    state.counters["main_over_idle_MB"] = loaded.main_mb - idle.main_mb;
    state.counters["web_over_idle_MB"] = loaded.web_mb - idle.web_mb;
    state.counters["over_idle_MB"] = loaded.main_mb + loaded.web_mb - idle.main_mb - idle.web_mb;
    state.counters["total_MB"] = loaded.main_mb + loaded.web_mb;
    state.counters["main_after_trim_over_idle_MB"] = trimmed.main_mb - idle.main_mb;
}
BENCHMARK(BM_MemoryAfterGpxLoad)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shared_window().window.reset();
    benchmark::Shutdown();
    return 0;
}
