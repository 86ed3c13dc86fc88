// The recovery copy of a long roadbook (100,000 points, 500 notes with text, a junction and an
// icon each): the time the window's thread spends making it (the text; the file is written on the
// writer's thread), and the whole copy until it is on the disk.
#include "app/mainwindow.h"
#include "recovery/recovery_writer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "ui_bench_app.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace marvane;

class SilentMapPage final : public MapPage {
public:
    explicit SilentMapPage(QWidget* parent) : _view(new QWidget(parent)) {}
    QWidget* view() const override { return _view; }
    void run_script(const QString&, Reply reply) override {
        if (reply)
            reply(QVariant());
    }

private:
    QWidget* _view;
};

TrackDb long_roadbook() {
    TrackDb db = winding_ride(100000);
    for (int k = 0; k < 500; ++k) {
        TrackPoint& p = db[static_cast<std::size_t>(static_cast<long long>(99999) * k / 499)];
        set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("Nota %1: bivio a destra, attenzione è").arg(k + 1);
        p.note().cap_hdr = Json(12.5 + k);
        p.note().cap_km = Json(0.123 * k);
        p.set_road_type_out(k % 5);
        p.note().bivio = Bivio::of(
            make_ref(Json::parse(R"({"pivot": [0.0, 0.0], "punta": [-30.0, 12.5], "th": 2.0, "rt": 3})")));
        p.note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(Json::object(
            {{"file", "/icons/t01_curva.png"}, {"angle", 0.0}, {"size", 28}, {"flipX", false}}))});
    }
    renumber_waypoints(db);
    return db;
}

struct Fixture {
    std::unique_ptr<MainWindow> window;
    int written = 0;

    Fixture() {
        WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        options.make_map_page = [](QWidget* parent, const QString&) {
            return std::make_unique<SilentMapPage>(parent);
        };
        window = std::make_unique<MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->database_traccia = long_roadbook();
        window->num_punti_traccia = 100000;
        window->file_modificato_flag = true;
        QObject::connect(window->_recovery.get(), &RecoveryWriter::written, [this] { ++written; });
    }

    void wait_written(int count) {
        while (written < count)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
};

// What the window's thread is held up by: making the text and handing it over.
void window_thread_part(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        const int before = f.written;
        f.window->_autosave_now();
        state.PauseTiming();
        f.wait_written(before + 1);
        state.ResumeTiming();
    }
}

// The whole copy, until the writer reports it on the disk.
void whole_copy(benchmark::State& state, Fixture& f) {
    for (auto _ : state) {
        const int before = f.written;
        f.window->_autosave_now();
        f.wait_written(before + 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8()); // the copies never go to the real home
    benchmark::Initialize(&argc, argv);
    Fixture f;
    const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
    ms(benchmark::RegisterBenchmark("BM_AutosaveWindowThread", window_thread_part, std::ref(f)));
    ms(benchmark::RegisterBenchmark("BM_AutosaveWholeCopy", whole_copy, std::ref(f)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
