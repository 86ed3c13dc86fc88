// Reading the map's selected point back, and following it in the notes view.
#include "app/mainwindow.h"
#include "map/page_scripts.h"
#include "map/selection.h"

#include <QTimer>

namespace marvane {

// Asks the page for its selection and asks again while the answer is null. With retries at 2 the
// script runs up to three times, interval_ms apart, and then cb gets an empty QVariant. If the
// window goes away meanwhile, cb is not called.
void MainWindow::_get_selected_index_from_map(std::function<void(const QVariant&)> cb, int retries,
                                              int interval_ms) {
    if (!cb)
        return;
    QPointer<MainWindow> self(this);
    map_page().run_script(page::selected_index(), [self, cb, retries, interval_ms](const QVariant& answer) {
        if (!self)
            return;
        if (!is_null_answer(answer) || retries <= 0) {
            cb(is_null_answer(answer) ? QVariant() : answer);
            return;
        }
        // The wait is a timer, so the page and window keep working between attempts.
        QTimer::singleShot(interval_ms, self, [self, cb, retries, interval_ms] {
            if (self)
                self->_get_selected_index_from_map(cb, retries - 1, interval_ms);
        });
    });
}

void MainWindow::highlight_note_by_selected_point() {
    QPointer<MainWindow> self(this);
    _get_selected_index_from_map([self](const QVariant& answer) {
        if (self)
            self->_follow_map_selection(answer);
    });
}

// Both the query above and the page's own selection_changed event end here, so they follow the
// same rule.
void MainWindow::_follow_map_selection(const QVariant& answer) {
    const std::optional<int> num = note_to_follow(_note_idx_by_num, _current_note_num, answer);
    if (!num)
        return;
    // Recorded so that the same selection reported again changes nothing.
    _current_note_num = num;
    _ensure_note_visible(*num, true);
}

// The callbacks hold a QPointer, so one that fires after the window is destroyed does nothing.
void MainWindow::_connect_page_events() {
    QPointer<MainWindow> self(this);
    PageEvents events;
    events.selection_changed = [self](const QVariant& answer) {
        if (self)
            self->_follow_map_selection(answer);
    };
    events.move_target_set = [self](const QVariant& answer) {
        if (self)
            self->_on_move_target_pushed(answer);
    };
    events.page_loaded = [self] {
        if (self)
            self->_on_map_page_loaded();
    };
    map_page().set_events(std::move(events));
}

} // namespace marvane
