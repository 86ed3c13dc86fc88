#pragma once

#include "app/mainwindow.h"
#include "map/map_page.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>

// Waiting on the real map page from a window benchmark.
namespace bench_page {

// Runs the event loop until pred holds; false when timeout_ms passed first.
inline bool wait_until(const std::function<bool()>& pred, int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The page's answer to a script.
inline QVariant eval(marvane::MainWindow& w, const QString& script) {
    bool done = false;
    QVariant result;
    w.map_page().run_script(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    wait_until([&] { return done; }, 30000);
    return result;
}

// True once the map has started and can show a track.
inline bool wait_for_map(marvane::MainWindow& w) {
    return wait_until(
        [&] {
            return eval(w, QStringLiteral("!!(window.map && !window.map.unavailable && "
                                          "window.map.loaded && window.map.getSource('track-points'))"))
                .toBool();
        },
        60000);
}

// Lets the page and its workers finish with the track: two idle frames and a pause.
inline void settle(marvane::MainWindow& w, int ms) {
    eval(w, QStringLiteral("new Promise(function(r){map.once('idle',function(){r(1);});"
                           "map.triggerRepaint();})"));
    QTest::qWait(ms);
}

} // namespace bench_page
