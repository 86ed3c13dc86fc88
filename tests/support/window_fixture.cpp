/*
 * Builds a main window whose dialogs and map page are test doubles, and supplies short tracks and
 * event-loop waits for it. The constructor passes both doubles in through the options and keeps a
 * handle on each, so a test can queue answers first and inspect calls later.
 */
#include "support/window_fixture.h"

#include "support/test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace marvane::test {

TestWindow::TestWindow(QString program_dir) {
    WindowOptions options;
    options.program_dir = program_dir.isEmpty() ? marvane::test::program_dir() : program_dir;
    options.dialogs = std::make_unique<ScriptedDialogs>(dialogs);
    options.make_map_page = [this](QWidget* parent, const QString&) {
        auto fake = std::make_unique<FakeMapPage>(parent);
        page = fake.get();
        return fake;
    };
    window = std::make_unique<MainWindow>(std::move(options));
}

bool TestWindow::wait_until(const std::function<bool()>& pred, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!pred() && timer.elapsed() < timeout_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Asked once more, so a condition met in the last round still counts at the timeout.
    return pred();
}

void TestWindow::settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TrackDb make_track(int n, double step_deg) {
    TrackDb db;
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * step_deg, 9.0 + i * step_deg * 0.5));
    // The end points carry notes 1 and 2; a single point gets note 1 only, and n = 0 gives an
    // empty track.
    if (!db.empty()) {
        db.front().set_waypoint_nota(1);
        if (db.size() > 1)
            db.back().set_waypoint_nota(2);
    }
    return db;
}

} // namespace marvane::test
