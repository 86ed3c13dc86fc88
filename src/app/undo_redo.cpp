// The Annulla and Ripeti commands: a step of the history applied to the window's document, then the
// window brought up to date as after the command that the step undoes or redoes.
#include "app/mainwindow.h"
#include "notes/note_edits.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace marvane {
namespace {

QString shown_label(const MainWindow& w, const StepName& label) {
    return w.t(label.empty() ? QStringLiteral("step.edit") : label.key, label.values);
}

// Redo is Ctrl+Shift+Z or Ctrl+Y on every desktop, whatever the platform's own list holds.
QList<QKeySequence> redo_keys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const char* extra : {"Ctrl+Shift+Z", "Ctrl+Y"}) {
        const QKeySequence k(QString::fromLatin1(extra));
        if (!keys.contains(k))
            keys.append(k);
    }
    return keys;
}

// The step applied to the window's document: track, title field and logo.
void apply_step(MainWindow& w, bool forward) {
    QString title = w.title_edit->text();
    QString logo = w.logo_path;
    if (!w.database_traccia) // a step of the title or the logo before any track was loaded
        w.database_traccia.emplace();
    const DocumentRefs doc{title, logo, *w.database_traccia};
    forward ? w._history.redo(doc) : w._history.undo(doc);
    if (title != w.title_edit->text())
        w.title_edit->setText(title);
    if (logo != w.logo_path)
        w._restore_logo(logo);
    w.file_modificato_flag = !w._history.is_clean();
    w._show_modified();
}

// Undoes (forward false) or redoes one step; false when there was none.
bool step_history(MainWindow& w, bool forward) {
    w.termina_muovi_punto();
    commit_open_note_edits(w);       // a note being typed becomes a step of its own first
    if (w._record_document_step()) { // and so does anything else not yet recorded, such as a title
        w.file_modificato_flag = true;
        w._show_modified();
    }
    if (!(forward ? w._history.can_redo() : w._history.can_undo()))
        return false;
    const QString label = shown_label(w, forward ? w._history.redo_label() : w._history.undo_label());
    apply_step(w, forward);
    w._autosave_soon();
    w._refresh_after_history_step();
    w.aggiorna_status(
        w.t(QLatin1String(forward ? "status.redone" : "status.undone"), {{QStringLiteral("step"), label}}));
    return true;
}

// A selected note that no longer exists is forgotten.
void keep_if_note(std::optional<int>& num, const MainWindow& w) {
    if (num && (*num <= 0 || *num > w.note_totali))
        num.reset();
}

} // namespace

void MainWindow::annulla() {
    step_history(*this, false);
}

void MainWindow::ripeti() {
    step_history(*this, true);
}

void MainWindow::_init_history() {
    // A title edit is one step when it is finished (Return or leaving the field), not one per key.
    // Leaving the field without a change is no edit and leaves the roadbook as it was.
    connect(title_edit, &QLineEdit::editingFinished, this, [this] {
        if (_record_document_step(StepName(QStringLiteral("step.title")))) {
            file_modificato_flag = true;
            _show_modified();
        }
    });
    _reset_history();
}

void MainWindow::_add_undo_actions() {
    act_annulla = menu_edit_points->addAction(QString());
    act_annulla->setShortcuts(QKeySequence::Undo);
    // Queued: the step rebuilds the rows, and the key that triggered it may still be on its way to one.
    connect(
        act_annulla, &QAction::triggered, this, [this] { annulla(); }, Qt::QueuedConnection);
    act_ripeti = menu_edit_points->addAction(QString());
    act_ripeti->setShortcuts(redo_keys());
    connect(
        act_ripeti, &QAction::triggered, this, [this] { ripeti(); }, Qt::QueuedConnection);
    menu_edit_points->addSeparator();
    _update_undo_actions();
}

void MainWindow::_update_undo_actions() {
    if (!act_annulla || !act_ripeti)
        return;
    act_annulla->setEnabled(_history.can_undo());
    act_annulla->setText(_history.can_undo()
                             ? t(QStringLiteral("menu.undo_step"),
                                 {{QStringLiteral("step"), shown_label(*this, _history.undo_label())}})
                             : t(QStringLiteral("menu.undo")));
    act_ripeti->setEnabled(_history.can_redo());
    act_ripeti->setText(_history.can_redo()
                            ? t(QStringLiteral("menu.redo_step"),
                                {{QStringLiteral("step"), shown_label(*this, _history.redo_label())}})
                            : t(QStringLiteral("menu.redo")));
}

void MainWindow::_refresh_after_history_step() {
    num_punti_traccia = point_count(database_traccia);
    _recount_notes();
    aggiorna_km_totali();
    update_menu_traccia();
    _update_undo_actions();
    clear_vector_selection();
    clear_bivio_selection();
    keep_if_note(_current_note_num, *this);
    keep_if_note(_recent_note_num, *this);
    // A selected point may now be another one, or none: the user selects again.
    _clear_map_selection();
    invia_traccia_a_mappa();
    rebuild_notes_from_db();
}

// A logo file that can no longer be read keeps its path in the roadbook and the image on screen.
void MainWindow::_restore_logo(const QString& path) {
    if (!_set_logo_from_path(path))
        logo_path = path;
}

} // namespace marvane
