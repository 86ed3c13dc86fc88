#pragma once

#include "app/mainwindow.h"
#include "support/fake_map_page.h"
#include "support/scripted_dialogs.h"

#include <memory>

namespace marvane::test {

// A main window built on the page double and scripted dialogs.
struct TestWindow {
    std::shared_ptr<DialogScript> dialogs = std::make_shared<DialogScript>();
    FakeMapPage* page = nullptr; // owned by the window
    std::unique_ptr<MainWindow> window;

    explicit TestWindow(QString program_dir = {});
    MainWindow& operator*() const { return *window; }
    MainWindow* operator->() const { return window.get(); }
    // Runs the event loop until pred holds or timeout_ms passes; returns pred().
    static bool wait_until(const std::function<bool()>& pred, int timeout_ms = 3000);
    // Lets pending zero-delay timers and replies run.
    static void settle(int ms = 20);
};

// A small track: n points going north-east from (45.0, 9.0), spaced ~step_m metres.
TrackDb make_track(int n, double step_deg = 0.001);

} // namespace marvane::test
