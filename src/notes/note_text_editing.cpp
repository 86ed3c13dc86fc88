// Editing a note's text: unlocked by the toolbar, committed when the editor loses the focus.
#include "app/mainwindow.h"
#include "notes/focus_watcher.h"
#include "notes/note_edits.h"
#include "notes/note_record.h"
#include "notes/note_row.h"
#include "notes/note_text.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace marvane {
namespace {

// The editor's text as one paragraph within the note limit.
QString limited_text(const QPlainTextEdit& e) {
    return left_code_points(flatten_line_breaks(e.toPlainText()), MainWindow::TEXT_MAX_LEN);
}

// The height the editor's text takes, in pixels. A plain-text document reports its size in lines,
// so the height is summed from the laid-out blocks.
int text_height(QPlainTextEdit& e) {
    QTextDocument* doc = e.document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    double h = 2 * doc->documentMargin();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        h += layout->blockBoundingRect(b).height();
    return static_cast<int>(std::trunc(h));
}

// The record of the row: its position in _note_idx_by_num, checked against the row's place.
std::optional<int> record_of(const MainWindow& w, int num, const NoteRow& row) {
    const auto it = w._note_idx_by_num.find(num);
    if (it == w._note_idx_by_num.end() || !w.database_traccia)
        return std::nullopt;
    return locate_note_record(*w.database_traccia, it->second, row.source.lat, row.source.lon);
}

// While a note's text is writable its editor is framed, so the user sees where the keys go.
void show_writable(QPlainTextEdit& e, bool writable) {
    e.setReadOnly(!writable);
    e.setStyleSheet(writable ? QStringLiteral("QPlainTextEdit#DescEdit { border: 2px solid #1976d2;"
                                              " border-radius: 3px; background: #f5f9ff; }")
                             : QString());
}

} // namespace

void MainWindow::_start_edit_text(int num) {
    NoteRow* row = _note_row(num);
    if (!row)
        return;
    QPlainTextEdit* editor = row->desc_edit();
    show_writable(*editor, true);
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
    QString text = limited_text(*editor);
    // A hidden editor has no laid-out viewport yet; its text is then held to the length only.
    const bool measurable = editor->isVisible();
    const int allowed = editor->viewport()->height();
    {
        const QSignalBlocker block(editor);
        editor->setPlainText(text);
        while (measurable && !text.isEmpty() && text_height(*editor) > allowed) {
            text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
            editor->setPlainText(text);
        }
    }
    editor->moveCursor(QTextCursor::End);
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
