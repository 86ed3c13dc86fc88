/*
 * Checks the editing of a note's text in the main window, from unlocking the editor to storing the
 * text in the track record. Typed text stays in the editor until the focus leaves it, a commit is
 * called or the rows are rebuilt, and only then reaches the record. Along the way the tests cover
 * the limits of 50 characters and two lines, line breaks turned into blanks, and undo within the
 * editor. Others rebuild the rows in mid-edit or start an edit twice, where a stale watcher or
 * position would write the text to the wrong place.
 */
#include "notes/note_text.h"
#include "notes_fixture.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

namespace marvane {
namespace {

using test::NotesWindow;
using test::roadbook_fixture;
using test::TestWindow;

// Types text as key presses, non-ASCII included.
void type(QWidget* target, const QString& text) {
    // The character travels as the event's text, with no key code, so no mapping from letters to
    // keys is needed. One event is sent per QChar, so a character outside the basic plane would
    // arrive as two halves.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct EditingWindow : NotesWindow {
    EditingWindow() { load(roadbook_fixture()); }
    // Takes a note number, while record() takes a position in the track. They agree for notes 2
    // and 3, but note 1 is at position 0. The note must have a row.
    QPlainTextEdit* editor(int num) const { return row(num)->desc_edit(); }
    // Moves the focus to another widget of the window, as a click elsewhere does.
    void leave() {
        window->title_edit->setFocus(Qt::MouseFocusReason);
        settle();
    }
};

TEST(NoteTextEdit, StartUnlocksFocusesAndSelectsAllSoTypingReplaces) {
    EditingWindow w;
    w->_start_edit_text(2);
    QPlainTextEdit* e = w.editor(2);
    EXPECT_FALSE(e->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(e->textCursor().selectedText(), QStringLiteral("bivio a destra"));
    type(e, QString::fromUtf8("curva è stretta"));
    EXPECT_EQ(e->toPlainText(), QString::fromUtf8("curva è stretta"));
    EXPECT_EQ(w.record(2).testo(), QStringLiteral("bivio a destra")) << "stored only on leaving";
    w->_start_edit_text(42); // no such note: nothing happens
}

TEST(NoteTextEdit, LeavingCommitsLocksAndMarksTheRoadbookModified) {
    EditingWindow w;
    // Clears the modified state first, so that the flag checked below can only come from this
    // edit.
    w->_mark_history_saved();
    w->_start_edit_text(3);
    type(w.editor(3), QString::fromUtf8("guado ù"));
    w.leave();
    EXPECT_EQ(w.record(3).testo(), QString::fromUtf8("guado ù"));
    EXPECT_TRUE(w.editor(3)->isReadOnly());
    EXPECT_NE(QApplication::focusWidget(), w.editor(3));
    EXPECT_TRUE(w->file_modificato_flag);

    w->_mark_history_saved();
    w->_start_edit_text(3);
    w.leave();
    EXPECT_TRUE(w->file_modificato_flag) << "leaving marks the roadbook even when nothing was typed";
    EXPECT_EQ(w.record(3).testo(), QString::fromUtf8("guado ù"));

    w->_start_edit_text(3);
    // Starting the edit selected the whole text, so a single Delete clears it.
    QTest::keyClick(w.editor(3), Qt::Key_Delete);
    EXPECT_EQ(w.editor(3)->toPlainText(), QString());
    w.leave();
    // The text is optional: a cleared one must be present and empty, not absent, and the next line
    // dereferences it.
    ASSERT_TRUE(w.record(3).testo());
    EXPECT_EQ(*w.record(3).testo(), QString()) << "a cleared text is stored empty";
}

// A 51st character is refused where it is typed: no letter typed before is lost, the cursor stays,
// and the frame and the status line say that the limit is reached.
TEST(NoteTextEdit, FiftyFirstCharacterIsRefusedWhereItIsTyped) {
    EditingWindow w;
    // A narrow text so that 50 characters fit in two lines.
    const QString fifty = QString(50, QLatin1Char('i'));
    w->_start_edit_text(1);
    type(w.editor(1), fifty);
    ASSERT_EQ(w.editor(1)->toPlainText(), fifty);
    EXPECT_FALSE(w.editor(1)->styleSheet().contains(QStringLiteral("#f57c00")));
    QTextCursor c = w.editor(1)->textCursor();
    // A place in the middle tells refusal from cutting the end: a cut would keep the X here and
    // drop the last i.
    c.setPosition(10);
    w.editor(1)->setTextCursor(c);
    type(w.editor(1), QStringLiteral("X"));
    EXPECT_EQ(w.editor(1)->toPlainText(), fifty);
    EXPECT_EQ(w.editor(1)->textCursor().position(), 10) << "the cursor stays where the user typed";
    EXPECT_TRUE(w.editor(1)->styleSheet().contains(QStringLiteral("#f57c00"))) << "orange frame";
    EXPECT_EQ(w->statusBar()->currentMessage(), w->t(QStringLiteral("status.text_limit")));
    QTest::keyClick(w.editor(1), Qt::Key_Backspace);
    EXPECT_FALSE(w.editor(1)->styleSheet().contains(QStringLiteral("#f57c00"))) << "below the limit again";
    w.leave();
    // The 50 letters less the one taken by Backspace; the refused X left nothing behind.
    EXPECT_EQ(code_point_count(*w.record(0).testo()), 49);
}

// What the two lines cannot hold is refused from what was just typed; the blanks typed before the
// refused word do not stay at the end.
TEST(NoteTextEdit, TwoLineLimitKeepsWhatFitsWithoutTrailingBlanks) {
    EditingWindow w;
    w->_start_edit_text(1);
    QPlainTextEdit* e = w.editor(1);
    const QString phrase = QString::fromUtf8("Curva è più stretta: attenzione");
    type(e, phrase);
    ASSERT_EQ(e->toPlainText(), phrase) << "the phrase itself fits";
    // The phrase's 31 characters and 12 blanks make 43, so the length limit alone would stop the
    // word at its eighth letter. How much of it fits in the lines depends on the font, so the
    // checks look only at the start and the end of what is kept.
    type(e, QString(12, QLatin1Char(' ')) + QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW"));
    const QString kept = e->toPlainText();
    EXPECT_TRUE(kept.startsWith(phrase)) << kept.toStdString();
    EXPECT_FALSE(kept.endsWith(QLatin1Char(' '))) << kept.toStdString();
    EXPECT_TRUE(e->styleSheet().contains(QStringLiteral("#f57c00")));
    EXPECT_EQ(w->statusBar()->currentMessage(), w->t(QStringLiteral("status.text_limit")));
}

// Ctrl+Z inside the editor undoes the typing, not a step of the roadbook.
TEST(NoteTextEdit, CtrlZInTheEditorUndoesTheTyping) {
    EditingWindow w;
    w->_start_edit_text(2);
    QPlainTextEdit* e = w.editor(2);
    // Drops the selection made by the start of the edit; otherwise the typing would replace the
    // text instead of adding to it.
    e->moveCursor(QTextCursor::End);
    type(e, QStringLiteral(" poi sterrato"));
    ASSERT_EQ(e->toPlainText(), QStringLiteral("bivio a destra poi sterrato"));
    // A single undo takes back the whole run of 13 typed characters, and the redo below restores
    // it in one step too.
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    TestWindow::settle();
    EXPECT_EQ(e->toPlainText(), QStringLiteral("bivio a destra"));
    EXPECT_FALSE(e->isReadOnly()) << "still editing";
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    TestWindow::settle();
    EXPECT_EQ(e->toPlainText(), QStringLiteral("bivio a destra poi sterrato"));
}

TEST(NoteTextEdit, TextTallerThanTheEditorLosesItsEnd) {
    EditingWindow w;
    w->_start_edit_text(1);
    QPlainTextEdit* e = w.editor(1);
    // 40 letters stay below the 50 allowed, so whatever is refused here is refused for lack of
    // room.
    type(e, QString(40, QLatin1Char('W')));
    const QString kept = e->toPlainText();
    EXPECT_LT(kept.size(), 40) << "wide letters fill two lines before the length limit";
    EXPECT_GT(kept.size(), 0);
    EXPECT_EQ(kept, QString(kept.size(), QLatin1Char('W')));
    // What is kept fits: the laid-out text is no taller than the viewport.
    double h = 2 * e->document()->documentMargin();
    // Block heights are added up because the layout of a QPlainTextEdit gives its document height
    // in lines, not in pixels.
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        h += e->document()->documentLayout()->blockBoundingRect(b).height();
    EXPECT_LE(h, e->viewport()->height());
}

TEST(NoteTextEdit, EnterAndPastedBreaksGiveBlanks) {
    EditingWindow w;
    w->_start_edit_text(1);
    QPlainTextEdit* e = w.editor(1);
    type(e, QStringLiteral("ab"));
    QTest::keyClick(e, Qt::Key_Return);
    type(e, QStringLiteral("cd"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ab cd"));
    // Inserts without a key event, as a paste does, so the break has to be caught in the text and
    // not in the key handling.
    e->insertPlainText(QStringLiteral("\nef"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ab cd ef"));
    w.leave();
    EXPECT_EQ(w.record(0).testo(), QStringLiteral("ab cd ef"));
}

TEST(NoteTextEdit, CommitCutsALongStoredTextAndStoresBlanksForBreaks) {
    TrackDb db = roadbook_fixture();
    db[0].note().testo = QStringLiteral("prima\nseconda");
    db[3].note().testo = QString(60, QLatin1Char('z'));
    EditingWindow w;
    // Replaces the track that the constructor loaded.
    w.load(std::move(db));
    EXPECT_EQ(w.editor(3)->toPlainText().size(), 50);
    EXPECT_EQ(w.record(3).testo()->size(), 60) << "the record keeps the full text until edited";
    // Both commits are called directly, with no edit started, so they work on the texts as the
    // rows were built with them.
    w->_commit_note_text(1);
    w->_commit_note_text(3);
    EXPECT_EQ(w.record(0).testo(), QStringLiteral("prima seconda"));
    EXPECT_EQ(w.editor(1)->toPlainText(), QStringLiteral("prima\nseconda"))
        << "shown as it was until a rebuild";
    // The editor had only 50 of the 60 letters, so the commit drops the last ten from the record
    // for good.
    EXPECT_EQ(w.record(3).testo(), QString(50, QLatin1Char('z')));
}

TEST(NoteTextEdit, RebuildDuringAnEditKeepsTheTypedTextInItsRecord) {
    EditingWindow w;
    w->_mark_history_saved();
    w->_start_edit_text(2);
    type(w.editor(2), QString::fromUtf8("attenzione: buca"));
    // This pointer goes null when the editor is destroyed. No events run before it is checked, so
    // the rebuild must destroy the old editor itself, not leave it for later.
    QPointer<QPlainTextEdit> old_editor = w.editor(2);
    w->rebuild_notes_from_db();
    EXPECT_FALSE(old_editor);
    EXPECT_EQ(w.record(2).testo(), QString::fromUtf8("attenzione: buca"));
    EXPECT_EQ(w.editor(2)->toPlainText(), QString::fromUtf8("attenzione: buca"));
    EXPECT_TRUE(w.editor(2)->isReadOnly());
    EXPECT_TRUE(w->file_modificato_flag);
    // Focus changes after the rebuild reach no watcher of the destroyed editor.
    w.record(2).note().testo = QStringLiteral("changed meanwhile");
    w->_start_edit_text(3);
    w.leave();
    w.window->setFocus();
    TestWindow::settle();
    EXPECT_EQ(w.record(2).testo(), QStringLiteral("changed meanwhile"));
}

TEST(NoteTextEdit, TypedTextReachesItsRecordAfterPointsWereInsertedBefore) {
    EditingWindow w;
    w->_start_edit_text(3); // the note at position 3
    type(w.editor(3), QStringLiteral("ponte"));
    TrackDb& db = *w->database_traccia;
    // A copy, because the insertion shifts the records and would leave a reference pointing at the
    // wrong one or at nothing.
    const TrackPoint note = db[3];
    db.insert(db.begin() + 1, TrackPoint::plain(1, 45.0005, 9.0002)); // as an insertion command does
    reindex(db);
    w->rebuild_notes_from_db();
    // The note moved from position 3 to 4 while its text was still only in the editor. Storing by
    // the position known at the start would write to the record that was at 2 before.
    EXPECT_EQ(db[4].testo(), QStringLiteral("ponte"));
    EXPECT_EQ(db[4].lat_trackpoint, note.lat_trackpoint);
    EXPECT_NE(db[3].testo(), QStringLiteral("ponte"));
}

TEST(NoteTextEdit, TwoStartsCommitOnceTheFocusLeaves) {
    EditingWindow w;
    w->_start_edit_text(2);
    w->_start_edit_text(2);
    type(w.editor(2), QStringLiteral("doppio"));
    w.leave();
    EXPECT_EQ(w.record(2).testo(), QStringLiteral("doppio"));
    EXPECT_TRUE(w.editor(2)->isReadOnly());
    // Changed behind the editor's back: a second watcher left over from the double start would
    // write "doppio" here again.
    w.record(2).note().testo = QStringLiteral("later");
    w->_start_edit_text(1);
    w.leave();
    EXPECT_EQ(w.record(2).testo(), QStringLiteral("later")) << "the watchers of note 2 are gone";
}

} // namespace
} // namespace marvane
