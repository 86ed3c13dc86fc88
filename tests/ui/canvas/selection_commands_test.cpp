/*
 * Checks how the window moves and clears its two selections, the OUT vector and the junction,
 * across four diagrams. The handlers are called directly, and each test compares the marks on the
 * canvases with the note numbers recorded in the window. A highlight can also be set on a canvas
 * without being recorded; a centre press removes such a highlight, while a junction pick or a
 * blank press leaves it.
 */
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "support/window_fixture.h"

#include <QStatusBar>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// A window whose notes 1..4 have rows (built here, not by the notes list).
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 1; n <= 4; ++n) {
            // The rows get no parent widget, so the fixture's unique_ptrs own them. The window's
            // map just refers to them.
            rows.push_back(
                std::make_unique<NoteRow>(n, 0.0, 0.0, NoteRow::Fonts{}, NoteRow::Sizes{}, nullptr));
            w->_note_widgets_by_num[n] = rows.back().get();
        }
    }
    // Note numbers start at 1 and the vector at 0, so note 3 is rows[2].
    VectorCanvas& canvas(int n) { return *rows[static_cast<size_t>(n - 1)]->canvasB; }
    QString status() const { return w->statusBar()->currentMessage(); }
    std::vector<bool> out_marks() {
        return {canvas(1).is_selected, canvas(2).is_selected, canvas(3).is_selected, canvas(4).is_selected};
    }
    std::vector<bool> bivio_marks() {
        return {canvas(1).bivio_selected, canvas(2).bivio_selected, canvas(3).bivio_selected,
                canvas(4).bivio_selected};
    }

    test::TestWindow w;
    // Declared after the window, so the rows are destroyed first and the window's QPointers to
    // them go null.
    std::vector<std::unique_ptr<NoteRow>> rows;
};

TEST_F(SelectionTest, CentrePressMovesTheOutMarkAndDropsEveryJunctionHighlight) {
    w->on_click_vector_out(1);
    canvas(2).set_bivio_selected(true); // shown by the add-branch command, not recorded
    w->on_click_bivio(3);
    w->on_click_vector_out(2);
    EXPECT_EQ(out_marks(), (std::vector<bool>{false, true, false, false}));
    // Canvas 2 was highlighted without a record and canvas 3 with one. Both must be off, so
    // clearing just the recorded junction would not pass.
    EXPECT_EQ(bivio_marks(), std::vector<bool>(4, false));
    EXPECT_EQ(w->_selected_vector_num, 2);
    EXPECT_FALSE(w->_selected_bivio);
    EXPECT_EQ(status(), QStringLiteral("OUT su nota=2  (bivio deselezionato)"));
}

TEST_F(SelectionTest, JunctionPickMovesTheRecordedHighlightOnlyAndKeepsTheOut) {
    w->on_click_vector_out(4);
    canvas(2).set_bivio_selected(true);
    w->on_click_bivio(1);
    w->on_click_bivio(3);
    // Picking note 3 clears note 1, the recorded junction, but not note 2, which was highlighted
    // directly.
    EXPECT_EQ(bivio_marks(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(w->_selected_bivio, 3);
    EXPECT_EQ(w->_selected_vector_num, 4);
    EXPECT_TRUE(canvas(4).is_selected);
    EXPECT_EQ(status(), QStringLiteral("Bivio selezionato su nota 3"));
}

TEST_F(SelectionTest, BlankPressClearsBothRecordedSelections) {
    // The current note is independent of both selections; it merely supplies the number in the
    // status text.
    w->_current_note_num = 2;
    w->on_click_bivio(1);
    canvas(2).set_bivio_selected(true);
    w->on_click_vector_out(3); // clears every highlight
    w->on_click_bivio(4);
    canvas(2).set_bivio_selected(true); // an unrecorded highlight survives the blank press
    w->on_blank_canvas_click();
    EXPECT_EQ(out_marks(), std::vector<bool>(4, false));
    EXPECT_EQ(bivio_marks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(w->_selected_vector_num);
    EXPECT_FALSE(w->_selected_bivio);
    // The expected text is looked up in the window's present language. The literal Italian texts
    // below need the language set first.
    EXPECT_EQ(status(),
              w->t(QStringLiteral("status.note_no_selection"), {{QStringLiteral("n"), QStringLiteral("2")}}));
    w->set_language(QStringLiteral("it"));
    w->on_blank_canvas_click();
    EXPECT_EQ(status(), QStringLiteral("Nota 2: nessuna selezione"));
    w->_current_note_num.reset();
    w->on_blank_canvas_click();
    EXPECT_EQ(status(), QStringLiteral("Nessuna nota selezionata"));
    w->set_language(QStringLiteral("en"));
}

TEST_F(SelectionTest, ClearingWorksWhenTheNoteHasNoRowAnyMore) {
    w->on_click_vector_out(2);
    w->on_click_bivio(3);
    // Two ways of losing a row are covered: note 2 keeps a map entry with a null pointer, note 3
    // has no entry. Clearing must reset the recorded numbers in both cases.
    rows[1].reset(); // the QPointer in the lookup map goes null
    w->_note_widgets_by_num.erase(3);
    w->clear_vector_selection();
    w->clear_bivio_selection();
    EXPECT_FALSE(w->_selected_vector_num);
    EXPECT_FALSE(w->_selected_bivio);
    w->on_click_vector_out(7); // a note without a row is still recorded
    w->on_click_bivio(3);
    EXPECT_EQ(w->_selected_vector_num, 7);
    EXPECT_EQ(w->_selected_bivio, 3);
    EXPECT_EQ(status(), QStringLiteral("Bivio selezionato su nota 3"));
}

} // namespace
} // namespace marvane
