// The one place where every change of the roadbook ends: it becomes an undo step.
#include "app/mainwindow.h"

#include <QLineEdit>

namespace marvane {

// The history compares the document with its own copy of it, so any change made before this call,
// in whatever way, is the step; a call that finds nothing changed records nothing, but the roadbook
// counts as modified all the same, as after any command.
void MainWindow::_document_changed(const StepName& step_label) {
    _record_document_step(step_label);
    file_modificato_flag = true;
    _show_modified();
    _autosave_soon();
}

bool MainWindow::_record_document_step(const StepName& step_label) {
    const TrackDb none;
    const bool recorded = _history.record(step_label, title_edit ? title_edit->text() : QString(), logo_path,
                                          database_traccia ? *database_traccia : none);
    if (recorded) {
        _update_undo_actions();
        _autosave_soon(); // also for steps that do not pass through _document_changed (the title)
    }
    return recorded;
}

void MainWindow::_reset_history() {
    const TrackDb none;
    _history.reset(title_edit ? title_edit->text() : QString(), logo_path,
                   database_traccia ? *database_traccia : none);
    file_modificato_flag = false;
    _show_modified();
    _update_undo_actions();
}

void MainWindow::_mark_history_saved() {
    _record_document_step(); // a title still being typed went into the file: it belongs to the saved state
    _history.mark_clean();
    file_modificato_flag = false;
    _show_modified();
}

void MainWindow::_show_title(const QString& name) {
    const QString shown = name.trimmed();
    setWindowTitle(shown.isEmpty() ? QStringLiteral("Marvane[*]")
                                   : QStringLiteral("Marvane — %1[*]").arg(shown));
    _show_modified();
}

void MainWindow::_show_modified() {
    setWindowModified(file_modificato_flag);
}

} // namespace marvane
