// Moving through a long roadbook from the keyboard: previous, next, first and last note, and the
// jump to a note by its number or a distance.
#include "app/mainwindow.h"
#include "app/text_focus.h"
#include "notes/note_navigation.h"

#include <QAction>
#include <QMenu>

namespace marvane {

namespace {
QList<QKeySequence> keys_of(std::initializer_list<const char*> names) {
    QList<QKeySequence> keys;
    for (const char* name : names)
        keys.append(QKeySequence(QString::fromLatin1(name)));
    return keys;
}
} // namespace

void MainWindow::_add_note_moves() {
    menu_edit_points->addSeparator();
    const auto add = [this](QAction*& act, const QList<QKeySequence>& keys, auto handler) {
        act = menu_edit_points->addAction(QString());
        act->setShortcuts(keys);
        connect(act, &QAction::triggered, this, [this, handler] {
            // Keys typed into a text belong to it, whichever of them the text field itself ignores.
            if (!text_editor_has_focus())
                handler(*this);
        });
    };
    add(act_nota_precedente, keys_of({"PgUp", "Alt+Up"}),
        [](MainWindow& w) { w._step_note(NoteStep::previous); });
    add(act_nota_successiva, keys_of({"PgDown", "Alt+Down"}),
        [](MainWindow& w) { w._step_note(NoteStep::next); });
    add(act_prima_nota, keys_of({"Ctrl+Home"}), [](MainWindow& w) { w._step_note(NoteStep::first); });
    add(act_ultima_nota, keys_of({"Ctrl+End"}), [](MainWindow& w) { w._step_note(NoteStep::last); });
    add(act_vai_alla_nota, keys_of({"Ctrl+J"}), [](MainWindow& w) { w.vai_alla_nota(); });
}

void MainWindow::_step_note(NoteStep step) {
    const auto num = note_after_step(_current_note(), note_totali, step);
    if (!num) {
        aggiorna_status(t(QStringLiteral("status.no_notes")));
        return;
    }
    _go_to_note(*num);
}

void MainWindow::vai_alla_nota() {
    if (note_totali <= 0) {
        aggiorna_status(t(QStringLiteral("status.no_notes")));
        return;
    }
    const auto input =
        dialogs().ask_text(this, t(QStringLiteral("goto.title")), t(QStringLiteral("goto.label")), QString());
    if (!input || input->trimmed().isEmpty())
        return;
    const auto num = note_for_jump(*input, _compute_waypoint_metrics());
    if (!num) {
        aggiorna_status(
            t(QStringLiteral("status.no_such_note"), {{QStringLiteral("text"), input->trimmed()}}));
        return;
    }
    _go_to_note(*num);
}

void MainWindow::_go_to_note(int num) {
    on_click_column_A(num); // the map shows its point selected, as a click on the number does
    _current_note_num = num;
    _ensure_note_visible(num, true);
}

} // namespace marvane
