#pragma once

#include "app/mainwindow.h"
#include "bench_pages.h"
#include "winding_ride.h"

#include <QApplication>
#include <QTimer>

#include <memory>

// A window with a long ride opened (100,000 points, 500 notes) and a map page that answers at once,
// for the benchmarks of point commands and their undoing.
struct RideWindow {
    AnsweringMapPage* page = nullptr;
    std::unique_ptr<marvane::MainWindow> window;

    RideWindow() {
        marvane::WindowOptions options;
        options.program_dir = QStringLiteral(MARVANE_PROGRAM_DIR);
        options.make_map_page = [this](QWidget* parent, const QString&) {
            auto p = std::make_unique<AnsweringMapPage>(parent);
            page = p.get();
            return p;
        };
        window = std::make_unique<marvane::MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->database_traccia = winding_ride_with_notes(100000, 500);
        window->num_punti_traccia = 100000;
        window->show();
        window->rebuild_notes_from_db();
        window->_reset_history(); // the ride is the opened document
        QApplication::processEvents();
    }

    marvane::TrackDb& db() { return *window->database_traccia; }
};

// A plain point in the middle of the ride, between two notes.
constexpr int kRidePoint = 50101;
