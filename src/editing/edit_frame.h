#pragma once

#include "app/mainwindow.h"
#include "editing/command_checks.h"
#include "editing/edit_outcome.h"

#include <QPointer>

#include <optional>
#include <utility>

namespace marvane {

// Shows what a command reports: a status line or a message box; nothing for a silent stop.
void report_outcome(MainWindow& w, const EditOutcome& outcome);

// After a change of the track: counts, total distance, the undo step (named by the I18N key step_key
// with the point's position as {i}), enabled commands, the track sent to the map and the notes
// refreshed on the next pass of the event loop (scrolling to scroll_to).
void apply_point_edit(MainWindow& w, const EditOutcome& outcome, const char* step_key,
                      std::optional<int> scroll_to);

// A successful change is applied and its text shown on the status line; a refusal is reported.
void conclude_point_edit(MainWindow& w, const EditOutcome& outcome, const char* step_key,
                         std::optional<int> scroll_to = {});

// True (after reporting it) when the command refuses before asking the page.
bool refused_before_query(MainWindow& w, PointCommand command);

// Runs a core command on the current track, or on an empty one when none is loaded (every
// position is then out of range and nothing changes).
template <class F> EditOutcome on_track(MainWindow& w, F f) {
    if (w.database_traccia)
        return f(*w.database_traccia);
    TrackDb none;
    return f(none);
}

// A page reply that does nothing once the window is gone.
template <class F> auto guarded(MainWindow* w, F f) {
    return [self = QPointer<MainWindow>(w), f = std::move(f)](const QVariant& answer) {
        if (self)
            f(*self, answer);
    };
}

} // namespace marvane
