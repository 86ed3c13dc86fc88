// Move mode: M with a selected point, then a click on the map gives the point its new place.
#include "app/mainwindow.h"
#include "editing/edit_frame.h"
#include "editing/page_answers.h"
#include "editing/point_move.h"
#include "map/page_scripts.h"

#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

namespace marvane {

namespace {

// deleteLater acts only once control is back in the event loop, so the shortcut is disabled first
// to keep it from firing until then. Clearing the pointer makes a second call do nothing.
void drop_exit_shortcut(MainWindow& w) {
    if (w._shortcut_move_exit) {
        w._shortcut_move_exit->setEnabled(false);
        w._shortcut_move_exit->deleteLater(); // it may be the sender that is ending the mode
    }
    w._shortcut_move_exit = nullptr;
}

// The timer is stopped at once, since its deletion too waits for the event loop.
void drop_move_timer(MainWindow& w) {
    if (w._move_timer) {
        w._move_timer->stop();
        w._move_timer->deleteLater();
    }
    w._move_timer = nullptr;
}

// The old shortcut and timer are dropped before new ones are made, so entering again while the
// mode is on leaves one of each.
void enter_move_mode(MainWindow& w) {
    w._move_mode_active = true;
    w._move_busy = false;
    drop_exit_shortcut(w);
    w._shortcut_move_exit = new QShortcut(QKeySequence(Qt::Key_Return), &w);
    QObject::connect(w._shortcut_move_exit, &QShortcut::activated, &w, &MainWindow::termina_muovi_punto);
    w.statusBar()->showMessage(w.t(QStringLiteral("status.move_mode_on")));
    w.map_page().run_script(page::move_mode_start());
    drop_move_timer(w);
    w._move_timer = new QTimer(&w);
    w._move_timer->setInterval(150);
    QObject::connect(w._move_timer, &QTimer::timeout, &w, &MainWindow::_move_poll);
    w._move_timer->start();
}

void apply_move(MainWindow& w, const QVariant& answer, const LngLat& target) {
    const EditOutcome out = on_track(w, [&](TrackDb& db) { return move_point(db, answer, target); });
    if (!out.changed) {
        w._move_busy = false; // the target stays on the page: the next poll tries again
        return;
    }
    // Reached only when the point has moved. The target is then cleared on the page, so that it is
    // not read again as a new click.
    apply_point_edit(w, out, "step.move_point", std::nullopt);
    w.map_page().run_script(page::clear_move_target());
    w.map_page().run_script(page::clear_selection());
    // Ending the mode clears the status bar message, so the result text has to come after it.
    w.termina_muovi_punto();
    w.aggiorna_status(w.t(out.text));
}

} // namespace

void MainWindow::muovi_punto() {
    _get_selected_index_from_map(guarded(this, [](MainWindow& w, const QVariant& answer) {
        // The mode starts only with a selected point; without one the user gets a message box and
        // nothing is switched on.
        if (!read_page_index(answer).is_integer()) {
            w.dialogs().tell(&w, QMessageBox::Information, w.t(QStringLiteral("title.select_point")),
                             w.t(QStringLiteral("edit.click_point_m")));
            return;
        }
        enter_move_mode(w);
    }));
}

void MainWindow::_move_poll() {
    if (_move_busy || !_move_mode_active)
        return;
    // Stays set while the page's replies are awaited, so the 150 ms ticks do not pile up requests.
    // It is released when no usable target comes back, when the move changes nothing, or when the
    // mode ends.
    _move_busy = true;
    map_page().run_script(page::read_move_target(), guarded(this, [](MainWindow& w, const QVariant& answer) {
                              w._on_move_target_json(answer);
                          }));
}

// The page reports the target of a click at once; the poll remains for a page that cannot.
void MainWindow::_on_move_target_pushed(const QVariant& answer) {
    // Shares the flag with the poll: whichever takes up a click first makes the other return here
    // or there.
    if (_move_busy || !_move_mode_active)
        return;
    _move_busy = true;
    _on_move_target_json(answer);
}

void MainWindow::_on_move_target_json(const QVariant& answer) {
    const LngLatAnswer target = read_lnglat(answer);
    // No target yet, or one that cannot be read: the flag is freed so that the next tick can ask
    // again.
    if (target.kind != LngLatAnswer::Kind::Ok) {
        _move_busy = false;
        return;
    }
    // The selected point is asked for only now, and the target is captured by value because the
    // reply comes later.
    _get_selected_index_from_map(guarded(
        this, [target = target.value](MainWindow& w, const QVariant& sel) { apply_move(w, sel, target); }));
}

void MainWindow::termina_muovi_punto() {
    // Lets other commands, such as proponi_note, call this without knowing whether the mode is on.
    if (!_move_mode_active)
        return;
    _move_mode_active = false;
    drop_move_timer(*this);
    _move_busy = false;
    drop_exit_shortcut(*this);
    statusBar()->clearMessage();
    map_page().run_script(page::move_mode_stop());
    map_page().run_script(page::clear_selection());
}

} // namespace marvane
