#include "notes_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollArea>

namespace marvane {
namespace {

using test::NotesWindow;

// Where each point lies and which are waypoints: what the single-letter commands would change.
QStringList shape(const TrackDb& db) {
    QStringList out;
    for (const TrackPoint& p : db)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(p.indice)
                   .arg(p.lat_trackpoint, 0, 'f', 7)
                   .arg(p.lon_trackpoint, 0, 'f', 7)
                   .arg(QString::fromStdString(p.waypoint_nota().dump()));
    return out;
}

// Typing after a click on a note's text writes the text; the one-key commands never see the keys.
TEST(NoteTextClick, TypingAfterOneClickWritesTheTextAndLeavesTheTrack) {
    NotesWindow w;
    w.load(test::roadbook_fixture());
    w->update_menu_traccia();
    w.page->selected = 4; // a plain point selected on the map: A, W, T and L would act on it
    ASSERT_TRUE(w->act_aggiungi_intermedio->isEnabled());
    ASSERT_TRUE(w->act_aggiungi_waypoint->isEnabled());
    const QStringList before = shape(*w->database_traccia);
    QPlainTextEdit* editor = w.row(3)->desc_edit();
    ASSERT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->viewport()->geometry(), editor->rect()) << "no frame while read-only";

    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
    ASSERT_FALSE(editor->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_NE(editor->viewport()->geometry(), editor->rect()) << "framed while writable";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bivio a destra"));
    test::TestWindow::settle(100); // time for any command to have asked the page and acted

    QTest::mouseClick(w->title_edit, Qt::LeftButton); // leaving the text stores it
    test::TestWindow::settle();
    EXPECT_EQ(w.record(3).testo(), QStringLiteral("Bivio a destra"));
    EXPECT_TRUE(editor->isReadOnly());
    EXPECT_EQ(editor->viewport()->geometry(), editor->rect()) << "the frame goes with the editing";
    EXPECT_EQ(shape(*w->database_traccia), before);
    EXPECT_EQ(w.page->selected, QVariant(4));

    // Elsewhere the one-key commands keep their keys: W makes the selected point a waypoint.
    w->note_scroll->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    ASSERT_TRUE(test::TestWindow::wait_until([&] { return shape(*w->database_traccia) != before; }));
    EXPECT_TRUE(w.record(4).waypoint_nota().is_number());
}

// The click that starts the edit puts the cursor where it was, so the first key typed goes in there
// and replaces nothing; later clicks place the cursor as usual.
TEST(NoteTextClick, TheClickThatStartsTheEditPutsTheCursorWhereItWas) {
    TrackDb db = test::roadbook_fixture();
    db[2].note().testo = QStringLiteral("Uscita paese, asfalto");
    NotesWindow w;
    w.load(std::move(db));
    QPlainTextEdit* editor = w.row(2)->desc_edit();
    ASSERT_EQ(editor->toPlainText(), QStringLiteral("Uscita paese, asfalto"));
    QTextCursor at(editor->document());
    at.setPosition(7); // before "paese"
    const QPoint before_paese = editor->cursorRect(at).center() + QPoint(1, 0);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, before_paese);
    ASSERT_FALSE(editor->isReadOnly());
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_EQ(editor->textCursor().position(), 7);
    QTest::keyClicks(editor, QStringLiteral("tal "));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Uscita tal paese, asfalto"));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
    EXPECT_FALSE(editor->textCursor().hasSelection());
    EXPECT_FALSE(editor->isReadOnly());
    // Other buttons and other notes are left alone.
    QPlainTextEdit* other = w.row(4)->desc_edit();
    QTest::mouseClick(other->viewport(), Qt::RightButton, {}, other->viewport()->rect().center());
    EXPECT_TRUE(other->isReadOnly());
}

} // namespace
} // namespace marvane
