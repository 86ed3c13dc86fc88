/*
 * Checks that text typed into a note but not yet committed survives when the window closes or
 * saves. TypingWindow leaves the editor of note 2 focused with text in it, and each test using it
 * then triggers one action that must commit the text first. The last test starts the edit by
 * double click instead and commits by moving the focus.
 */
#include "notes/note_row.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// A window with a three-note track whose note 2 is being typed into.
struct TypingWindow {
    TestWindow w;
    TypingWindow() {
        w->database_traccia = test::make_track(5);
        (*w->database_traccia)[2].set_waypoint_nota(0);
        // Index 2 joins the notes at 0 and 4; renumbering makes them 1, 2 and 3, so the middle one
        // is note 2.
        renumber_waypoints(*w->database_traccia);
        w->rebuild_notes_from_db();
        w->show();
        TestWindow::settle(20);
        w->_start_edit_text(2);
        QTest::keyClicks(w->_note_widgets_by_num.at(2)->desc_edit(), QStringLiteral("bivio a dx"));
    }
};

TEST(PendingNoteEdit, ClosingAsksAboutTheTextStillBeingTyped) {
    TypingWindow t;
    ASSERT_FALSE(t.w->file_modificato_flag); // nothing committed yet: the editor has the focus
    t.w.dialogs->answers = {QMessageBox::Cancel};
    EXPECT_FALSE(t.w->close());
    EXPECT_EQ(t.w.dialogs->count(QStringLiteral("ask")), 1);
    // Cancel keeps the window open, yet the typed text has already reached the track.
    EXPECT_EQ((*t.w->database_traccia)[2].testo(), QStringLiteral("bivio a dx"));
}

TEST(PendingNoteEdit, SavingWritesTheTextStillBeingTyped) {
    TypingWindow t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("giro.json"));
    t.w.dialogs->files = {path};
    ASSERT_TRUE(t.w->salva_roadbook());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"testo\": \"bivio a dx\""));
    EXPECT_FALSE(t.w->file_modificato_flag);
}

} // namespace
} // namespace marvane

namespace marvane {
namespace {

TEST(NoteTextByDoubleClick, StartsEditingThatNote) {
    test::TestWindow w;
    w->database_traccia = test::make_track(5);
    (*w->database_traccia)[2].set_waypoint_nota(0);
    renumber_waypoints(*w->database_traccia);
    w->rebuild_notes_from_db();
    w->show();
    test::TestWindow::settle(20);
    QPlainTextEdit* editor = w->_note_widgets_by_num.at(2)->desc_edit();
    ASSERT_TRUE(editor->isReadOnly());
    // A text editor gets its mouse events through the viewport, so the click goes there.
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton);
    EXPECT_FALSE(editor->isReadOnly());
    EXPECT_TRUE(w->_note_widgets_by_num.at(1)->desc_edit()->isReadOnly());
    QTest::keyClicks(editor, QStringLiteral("guado"));
    // Losing the focus ends the edit: the text goes to the track and the editor turns read-only
    // again.
    w->title_edit->setFocus();
    test::TestWindow::settle(20);
    EXPECT_EQ((*w->database_traccia)[2].testo(), QStringLiteral("guado"));
    EXPECT_TRUE(editor->isReadOnly());
}

} // namespace
} // namespace marvane
