// A GPX file opened as the user opens it: the real file dialog (Qt's own, not the desktop's), the
// name typed and Return pressed, the real reduction question answered No with Return, on the real
// map page. Needs a display: run it under xvfb-run with QT_QPA_PLATFORM=xcb.
//
// Return to question: from the Return key in the file dialog until the question box is shown.
// Answer to idle: from the Return key in the question box until the window is idle, which here
// means: every script the window sent to the page has run and answered (a last script sent after
// the command has answered: the page runs scripts in the order sent and answers them in that
// order), and then every event already posted to the window has been handled (a zero timer
// started at that answer has fired). Timers due later (the map selection watch) are not pending
// work. After idle, the CPU time the window's thread and the whole main process spend in the next
// second is counted as well (work left behind that idle cannot see, the page's drawing included),
// beside the same second of the idle window before the first load.
#include "app/mainwindow.h"
#include "gpx/gpx_export.h"
#include "map/map_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui_bench_app.h"
#include "web_page_wait.h"
#include "winding_ride.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace marvane;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double cpu_ms(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

using bench_page::eval;
using bench_page::wait_until;

// The moments the dialogs appear and go, as the window's event loop sees them.
class DialogWatch final : public QObject {
public:
    std::optional<Clock::time_point> file_dialog_hidden, question_shown, question_painted;

    void reset() { file_dialog_hidden = question_shown = question_painted = std::nullopt; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto now = Clock::now();
        if (event->type() == QEvent::Hide && qobject_cast<QFileDialog*>(watched) && !file_dialog_hidden)
            file_dialog_hidden = now;
        if (qobject_cast<QMessageBox*>(watched)) {
            if (event->type() == QEvent::Show && !question_shown)
                question_shown = now;
            if (event->type() == QEvent::Paint && !question_painted)
                question_painted = now;
        }
        return false;
    }
};

// Plays the user: types the file's name in the file dialog and presses Return, then presses
// Return on the question (its default answer is No). Each waits a moment first, as a person does,
// so the dialog has listed its folder and the window has drawn itself.
class User final : public QObject {
public:
    User(QString path, int pause_ms) : _path(std::move(path)), _pause_ms(pause_ms) {
        _tick.setInterval(5);
        connect(&_tick, &QTimer::timeout, this, [this] { step(); });
        _tick.start();
    }
    std::optional<Clock::time_point> return_in_file_dialog, return_in_question;
    bool typed = false;

private:
    void step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == _handled)
            return;
        if (!_seen.isValid() || _seen_widget != modal) {
            _seen_widget = modal;
            _seen.start();
            return;
        }
        if (_seen.elapsed() < _pause_ms)
            return;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit)
                return;
            if (!typed) {
                edit->setText(_path);
                typed = true;
                _seen.start(); // the completer and the list follow the text
                return;
            }
            _handled = modal;
            return_in_file_dialog = Clock::now();
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (qobject_cast<QMessageBox*>(modal)) {
            _handled = modal;
            return_in_question = Clock::now();
            QTest::keyClick(modal, Qt::Key_Return);
        }
    }

    QString _path;
    int _pause_ms;
    QTimer _tick;
    QElapsedTimer _seen;
    QPointer<QWidget> _seen_widget, _handled;
};

struct Window {
    std::unique_ptr<MainWindow> window; // with the Qt dialogs
    bool started = false;

    Window() {
        WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        window = std::make_unique<MainWindow>(std::move(options));
        window->resize(1500, 950);
        window->show();
        started = bench_page::wait_for_map(*window);
    }

    // Idle as defined above; the moment it came.
    Clock::time_point wait_idle() {
        std::optional<Clock::time_point> idle;
        window->map_page().run_script(QStringLiteral("1"), [&](const QVariant&) {
            QTimer::singleShot(0, [&] { idle = Clock::now(); });
        });
        wait_until([&] { return idle.has_value(); }, 30000);
        return idle.value_or(Clock::now());
    }

    void settle(int ms) { bench_page::settle(*window, ms); }
};

Window& shared_window() {
    static Window w;
    return w;
}

void BM_GpxOpenThroughDialogs(benchmark::State& state) {
    Window& w = shared_window();
    if (!w.started) {
        state.SkipWithError("the map did not start");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    // Two rides opened in turn, so each load shows the page a track it does not have yet.
    QTemporaryDir dir;
    QStringList paths;
    for (int k = 0; k < 2; ++k) {
        TrackDb ride = winding_ride(n);
        for (TrackPoint& p : ride)
            p.lat_trackpoint += 0.01 * k;
        paths << dir.filePath(QStringLiteral("ride%1.gpx").arg(k));
        QFile file(paths.back());
        if (!file.open(QIODevice::WriteOnly) || file.write(gpx_document(ride, QStringLiteral("ride"))) < 0) {
            state.SkipWithError("cannot write the GPX file");
            return;
        }
    }
    // A second of the idle window before the first load, for comparison: the page's drawing runs
    // in the main process too (its GPU thread, here with software GL).
    w.settle(500);
    const double idle_process0 = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
    QTest::qWait(1000);
    state.counters["process_cpu_idle_1s_ms"] = cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - idle_process0;
    DialogWatch watch;
    qApp->installEventFilter(&watch);
    int run = 0;
    double to_closed = 0, to_painted = 0, to_idle = 0, main_thread_after = 0, process_after = 0;
    for (auto _ : state) {
        w.window->file_modificato_flag = false;
        watch.reset();
        User user(paths[run++ % 2], 150);
        w.window->carica_gpx(); // as the menu command runs it
        const auto idle = w.wait_idle();
        const double thread0 = cpu_ms(CLOCK_THREAD_CPUTIME_ID), process0 = cpu_ms(CLOCK_PROCESS_CPUTIME_ID);
        QTest::qWait(1000);
        main_thread_after += cpu_ms(CLOCK_THREAD_CPUTIME_ID) - thread0;
        process_after += cpu_ms(CLOCK_PROCESS_CPUTIME_ID) - process0;
        if (!user.return_in_file_dialog || !watch.question_shown || !user.return_in_question ||
            w.window->num_punti_traccia != n) {
            state.SkipWithError("the file was not opened through the dialogs");
            break;
        }
        state.SetIterationTime(ms_between(*user.return_in_file_dialog, *watch.question_shown) / 1e3);
        to_closed += ms_between(*user.return_in_file_dialog, watch.file_dialog_hidden.value_or(idle));
        to_painted += ms_between(*user.return_in_file_dialog, watch.question_painted.value_or(idle));
        to_idle += ms_between(*user.return_in_question, idle);
        w.settle(300);
    }
    qApp->removeEventFilter(&watch);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["return_to_dialog_closed_ms"] = to_closed / runs;
    state.counters["return_to_question_painted_ms"] = to_painted / runs;
    state.counters["answer_to_idle_ms"] = to_idle / runs;
    state.counters["main_thread_cpu_next_1s_ms"] = main_thread_after / runs;
    state.counters["process_cpu_next_1s_ms"] = process_after / runs;
}
BENCHMARK(BM_GpxOpenThroughDialogs)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    UiBenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shared_window().window.reset();
    benchmark::Shutdown();
    return 0;
}
