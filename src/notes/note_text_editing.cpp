// Editing a note's text: unlocked by the toolbar, committed when the editor loses the focus.
#include "app/mainwindow.h"
#include "notes/focus_watcher.h"
#include "notes/note_edits.h"
#include "notes/note_record.h"
#include "notes/note_row.h"
#include "notes/note_text.h"
#include "notes/typed_text_limit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>

namespace marvane {
namespace {

// The record of the row: its position in _note_idx_by_num, checked against the row's place.
std::optional<int> record_of(const MainWindow& w, int num, const NoteRow& row) {
    const auto it = w._note_idx_by_num.find(num);
    if (it == w._note_idx_by_num.end() || !w.database_traccia)
        return std::nullopt;
    return locate_note_record(*w.database_traccia, it->second, row.source.lat, row.source.lon);
}

// While a note's text is writable its editor is framed, so the user sees where the keys go; the
// frame turns orange while the text is at its limit.
void show_writable(QPlainTextEdit& e, bool writable, bool at_limit = false) {
    e.setReadOnly(!writable);
    const QString frame = QStringLiteral("QPlainTextEdit#DescEdit { border: 2px solid %1;"
                                         " border-radius: 3px; background: %2; }");
    e.setStyleSheet(!writable  ? QString()
                    : at_limit ? frame.arg(QStringLiteral("#f57c00"), QStringLiteral("#fff6ec"))
                               : frame.arg(QStringLiteral("#1976d2"), QStringLiteral("#f5f9ff")));
}

} // namespace

void MainWindow::_start_edit_text(int num) {
    NoteRow* row = _note_row(num);
    if (!row)
        return;
    QPlainTextEdit* editor = row->desc_edit();
    show_writable(*editor, true);
    accept_typed_text(*editor);
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    QPointer<MainWindow> self(this);
    new EditFocusWatcher(editor, _notes_alive, [self, num] {
        if (self)
            self->_commit_note_text(num);
    });
}

void MainWindow::_commit_note_text(int num) {
    NoteRow* row = _note_row(num);
    if (!row)
        return;
    QPlainTextEdit* editor = row->desc_edit();
    const QString flat = flatten_line_breaks(editor->toPlainText());
    const QString text = left_code_points(flat, TEXT_MAX_LEN);
    if (text.size() != flat.size()) {
        const QSignalBlocker block(editor);
        editor->setPlainText(text);
    }
    if (const auto idx = record_of(*this, num, *row))
        (*database_traccia)[*idx].note().testo = text;
    show_writable(*editor, false);
    editor->clearFocus();
    _document_changed(
        StepName(QStringLiteral("step.note_text"), {{QStringLiteral("n"), QString::number(num)}}));
}

void MainWindow::_fit_two_lines(QPlainTextEdit* editor) {
    if (!editor)
        return;
    const bool at_limit = hold_typed_text(*editor, TEXT_MAX_LEN);
    if (!editor->isReadOnly())
        show_writable(*editor, true, at_limit);
    if (at_limit)
        statusBar()->showMessage(t(QStringLiteral("status.text_limit")), 3000);
}

void commit_open_note_edits(MainWindow& w) {
    for (const auto& [num, row] : w._note_widgets_by_num) {
        if (!row || !row->widgets_built()) // a row not yet made has no editor open
            continue;
        // The commit below moves the focus away; the watchers must not commit a second time.
        EditFocusWatcher::disarm_all(row->desc_edit());
        if (!row->desc_edit()->isReadOnly())
            w._commit_note_text(num);
    }
}

} // namespace marvane
