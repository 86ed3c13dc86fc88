/*
 * Drives the keys that move from note to note in a long roadbook and checks that the current note,
 * the row's highlight, the scroll position and the point selected on the map agree. A fixture
 * loads the track, then offers two ways to press a key: one to whatever has the focus, one with
 * the focus first put on the notes column. The tests cover single steps and jumps to the ends,
 * keys pressed while a text is being edited, and the Ctrl+J question with its queued answers.
 */
#include "notes_fixture.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace marvane {
namespace {

using test::NotesWindow;
using test::TestWindow;

// A stage of 30 notes, one on every other point, shown in a window of ordinary height.
struct LongStageWindow : NotesWindow {
    LongStageWindow() {
        // The even indices 0 to 58 of these 59 points give 30 notes, so the first and the last
        // point both carry one.
        TrackDb db = test::make_track(59, 0.002);
        for (size_t i = 0; i < db.size(); i += 2)
            set_placeholder_waypoint(db[i]);
        // Numbers must be in place before load(), because the rows it builds are looked up by note
        // number.
        renumber_waypoints(db);
        load(std::move(db));
        window->resize(1366, 768);
        window->_recount_notes();
        window->invia_traccia_a_mappa();
        settle();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key, mods);
        settle();
    }
    // A key pressed while the notes column has the focus, as after a click on it.
    void press_in_notes(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QApplication::setActiveWindow(window.get());
        window->note_scroll->setFocus();
        QTest::keyClick(window->note_scroll, key, mods);
        settle();
        // The selection watch's next look at the map, which now shows the note's point.
        window->highlight_note_by_selected_point();
        settle(50);
    }
    bool shown_selected(int num) const {
        // A number without a row counts as not selected.
        return row(num) && row(num)->styleSheet().contains(QStringLiteral("#fff9c4"));
    }
    // The row lies wholly inside the notes column's viewport.
    bool in_view(int num) const {
        QWidget* viewport = window->note_scroll->viewport();
        // Mapping to the viewport takes the scroll position into account. The row must exist, and
        // one that is partly cut off does not count.
        const QRect r(row(num)->mapTo(viewport, QPoint(0, 0)), row(num)->size());
        return viewport->rect().contains(r);
    }
};

TEST(NoteMoves, KeysStepThroughTheNotesAndScrollThemIntoView) {
    LongStageWindow w;
    ASSERT_EQ(w->note_totali, 30);
    w->note_scroll->setFocus();
    // Each step starts from the note the step before reached, so the order matters. The first Page
    // Down lands on note 1, not 2, and the ends hold: Alt+Up at 1 stays at 1, Page Down at 30
    // stays at 30.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int reached;
    } steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1},  {Qt::Key_PageDown, Qt::NoModifier, 2},
        {Qt::Key_Down, Qt::AltModifier, 3},     {Qt::Key_PageUp, Qt::NoModifier, 2},
        {Qt::Key_Up, Qt::AltModifier, 1},       {Qt::Key_Up, Qt::AltModifier, 1},
        {Qt::Key_End, Qt::ControlModifier, 30}, {Qt::Key_PageDown, Qt::NoModifier, 30},
        {Qt::Key_PageUp, Qt::NoModifier, 29},   {Qt::Key_Home, Qt::ControlModifier, 1},
    };
    for (const auto& s : steps) {
        w.press_in_notes(s.key, s.mods);
        ASSERT_EQ(w->_current_note_num, s.reached) << QKeySequence(s.key | s.mods).toString().toStdString();
        EXPECT_TRUE(w.shown_selected(s.reached));
        EXPECT_TRUE(w.in_view(s.reached)) << s.reached;
        // The page holds a point index, not a note number: note 3 is point 4 in this track.
        EXPECT_EQ(w.page->selected.toInt(), w->_note_idx_by_num.at(s.reached)) << "the map shows it too";
    }
}

TEST(NoteMoves, NoMoveWhileATextIsBeingTyped) {
    LongStageWindow w;
    w->_current_note_num = 4;
    w->_start_edit_text(4);
    // These go through press(), since press_in_notes() would take the focus away from the editor
    // and end the edit.
    for (const auto& [key, mods] : {std::pair{Qt::Key_PageDown, Qt::KeyboardModifiers()},
                                    std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                    std::pair{Qt::Key_End, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                    std::pair{Qt::Key_J, Qt::KeyboardModifiers(Qt::ControlModifier)}})
        w.press(key, mods);
    EXPECT_EQ(w->_current_note_num, 4);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("text")), 0);
    EXPECT_FALSE(w.row(4)->desc_edit()->isReadOnly()) << "still editing";
    w->title_edit->setFocus();
    w.press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w->_current_note_num, 4) << "the title is a text too";
}

TEST(NoteMoves, GoToNoteTakesANumberOrADistance) {
    LongStageWindow w;
    w->note_scroll->setFocus();
    // The answer is queued before the key, because the question is asked while the key press is
    // handled.
    w.dialogs->texts.push_back(QStringLiteral("17"));
    w.press_in_notes(Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(w.dialogs->count(QStringLiteral("text")), 1);
    EXPECT_EQ(w->_current_note_num, 17);
    EXPECT_TRUE(w.in_view(17));
    w.dialogs->texts.push_back(QStringLiteral("999 km")); // past the end: the last note
    w.press_in_notes(Qt::Key_J, Qt::ControlModifier);
    ASSERT_EQ(w.dialogs->count(QStringLiteral("text")), 2);
    EXPECT_EQ(w->_current_note_num, 30);
    // A decimal comma is accepted, and distance zero leads to the first note.
    w.dialogs->texts.push_back(QStringLiteral("0,0"));
    w.press_in_notes(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(w->_current_note_num, 1);
    w.dialogs->texts.push_back(QStringLiteral("nota 5"));
    w.press_in_notes(Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(w->_current_note_num, 1);
    // Only the end of the message is compared, so other text may stand before it.
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(
        w->t(QStringLiteral("status.no_such_note"), {{QStringLiteral("text"), QStringLiteral("nota 5")}})));
}

} // namespace
} // namespace marvane
