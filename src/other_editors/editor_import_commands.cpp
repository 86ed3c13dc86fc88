/*
 * Runs the import command of the main window: it settles open edits, asks for a file, reads it
 * whole and only then replaces the roadbook on screen. A failed read ends in a message, with the
 * current path and roadbook untouched. After a good one the window holds a modified roadbook
 * without a path of its own, and the report is shown last.
 */
#include "app/mainwindow.h"
#include "notes/note_edits.h"
#include "other_editors/editor_import.h"
#include "palette/icon_folders.h"

#include <QFileInfo>
#include <QStatusBar>

namespace marvane {

namespace {

QString import_filter(const MainWindow& w) {
    return w.t(QStringLiteral("import.filter.all")) + QStringLiteral(";;") +
           w.t(QStringLiteral("import.filter.rn2")) + QStringLiteral(";;") +
           w.t(QStringLiteral("import.filter.tlp"));
}

} // namespace

void MainWindow::importa_roadbook_altri() {
    // Comes before the test of file_modificato_flag, so that the test is made with the open edits
    // already committed.
    commit_open_note_edits(*this);
    if (file_modificato_flag && !warning_chiudiSovrascrivi())
        return;
    const QString title = t(QStringLiteral("import.title"));
    const QString path =
        dialogs().open_file(this, title, QFileInfo(last_roadbook_path).absolutePath(), import_filter(*this));
    if (path.isEmpty())
        return;
    // Everything is read before the window changes: a file that cannot be read leaves it as it was.
    const QString program = program_dir();
    EditorImport read = import_editor_file(
        path, [&program](const QString& name) { return resolve_icon_path(name, program); });
    if (read.error) {
        // The error holds a key and values, not text: the reason is translated first and then set
        // into the general message as err.
        const QString message = t(QStringLiteral("import.failed"),
                                  {{QStringLiteral("err"), t(read.error->key, read.error->values)}});
        aggiorna_status(message);
        dialogs().tell(this, QMessageBox::Warning, title, message);
        return;
    }
    // The imported roadbook has no file of its own yet: the next save asks where it goes.
    last_roadbook_path.clear();
    _roadbook_file_current = false;
    _discard_recovery();
    // Only the content is moved out of read; its report is a separate member and is still used for
    // the last message.
    _show_roadbook_content(std::move(read.content));
    nome_file_gpx = QFileInfo(path).completeBaseName();
    _history.forget_saved_state();
    file_modificato_flag = true;
    _show_modified();
    _autosave_soon();
    aggiorna_status(
        t(QStringLiteral("import.status.done"), {{QStringLiteral("name"), QFileInfo(path).fileName()},
                                                 {QStringLiteral("n"), QString::number(note_totali)}}));
    dialogs().tell(this, QMessageBox::Information, title,
                   import_report_lines(read.report, current_lang).join(u'\n'));
}

} // namespace marvane
