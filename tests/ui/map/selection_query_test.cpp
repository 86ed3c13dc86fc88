/*
 * Tests the two ways the window learns which track point is selected on the page.
 * _get_selected_index_from_map asks, asks again while the answer is null, and calls back once; the
 * watch polls by itself and makes the note of the selected point current. The fake page holds the
 * selection and counts the queries, so tests wait for an answer, let some more time pass and then
 * check that neither another query nor another callback came.
 */
#include "map/page_scripts.h"
#include "support/window_fixture.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The watch queries on its own every 250 ms, and the start-up rebuild of the notes starts one
// chain of queries: these tests count their own queries only.
struct QuietWindow : TestWindow {
    QuietWindow() {
        // The order matters: stop the watch, let the start-up queries run out, and only then reset
        // the counter, or late ones would be counted.
        window->_sel_watch->stop();
        settle(500);
        page->selection_queries = 0;
    }
};

// The callback keeps a pointer to this object, so it must stay in place and outlive any query that
// may still answer.
struct Answers {
    std::vector<QVariant> got;
    auto callback() {
        return [this](const QVariant& v) { got.push_back(v); };
    }
};

TEST(SelectionQuery, AnAnswerEndsTheRetriesAndZeroCounts) {
    // Position 0 is a real selection; treating it as no answer would cause retries and a higher
    // query count.
    for (int pos : {0, 7}) {
        QuietWindow w;
        w.page->selected = pos;
        Answers a;
        w->_get_selected_index_from_map(a.callback());
        ASSERT_TRUE(TestWindow::wait_until([&] { return !a.got.empty(); }));
        // Longer than the 60 ms between retries, so a stray second query would show in the count.
        TestWindow::settle(200);
        ASSERT_EQ(a.got.size(), 1u);
        EXPECT_EQ(a.got[0].toInt(), pos);
        EXPECT_EQ(w.page->selection_queries, 1);
    }
}

TEST(SelectionQuery, NullOnlyOnceAfterSixQueriesSpacedByTheInterval) {
    QuietWindow w;
    Answers a;
    QElapsedTimer clock;
    clock.start();
    w->_get_selected_index_from_map(a.callback());
    ASSERT_TRUE(TestWindow::wait_until([&] { return !a.got.empty(); }));
    const qint64 elapsed = clock.elapsed();
    TestWindow::settle(300);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_TRUE(a.got[0].isNull());
    EXPECT_EQ(w.page->selection_queries, 6);
    // Six queries have five gaps between them, so the null cannot come before 5 * 60 = 300 ms.
    EXPECT_GE(elapsed, 5 * 60);
}

TEST(SelectionQuery, ASelectionMadeDuringTheRetriesIsDelivered) {
    QuietWindow w;
    Answers a;
    w->_get_selected_index_from_map(a.callback(), 5, 60);
    // With a 60 ms interval, the first queries at about 0 and 60 ms find nothing and the one near
    // 120 ms finds the point. The bounds below allow for slow timers: at least 2 queries, fewer
    // than the full 6.
    QTimer::singleShot(100, [&] { w.page->selected = 4; });
    ASSERT_TRUE(TestWindow::wait_until([&] { return !a.got.empty(); }));
    const int queries = w.page->selection_queries;
    TestWindow::settle(300);
    ASSERT_EQ(a.got.size(), 1u);
    EXPECT_EQ(a.got[0].toInt(), 4);
    EXPECT_GE(queries, 2);
    EXPECT_LT(queries, 6);
    EXPECT_EQ(w.page->selection_queries, queries);
}

TEST(SelectionQuery, RetriesFollowTheArguments) {
    QuietWindow w;
    Answers a;
    w->_get_selected_index_from_map(a.callback(), 0, 60);
    ASSERT_TRUE(TestWindow::wait_until([&] { return !a.got.empty(); }));
    EXPECT_EQ(w.page->selection_queries, 1);
    w->_get_selected_index_from_map(a.callback(), 2, 10);
    ASSERT_TRUE(TestWindow::wait_until([&] { return a.got.size() == 2; }));
    // Retries come on top of the first query: 0 retries made 1 query, 2 retries made 3 more, 4 in
    // total.
    EXPECT_EQ(w.page->selection_queries, 4);
}

TEST(SelectionQuery, NoCallbackAfterTheWindowIsGone) {
    // Declared outside the block so that it outlives the window; a late callback would then be
    // recorded and fail the test.
    Answers a;
    {
        QuietWindow w;
        w->_get_selected_index_from_map(a.callback());
        // Ends the window's life in the middle of the retries; the 400 ms waited afterwards exceed
        // what was left of them.
        TestWindow::settle(90);
    }
    TestWindow::settle(400);
    EXPECT_TRUE(a.got.empty());
}

TEST(SelectionWatch, FollowsTheSelectedNoteOnlyOnAChangeOfNote) {
    TestWindow w;
    // Maps a note number to its position in the track, so selecting position 2 means note 2 and
    // position 0 means note 1.
    w->_note_idx_by_num = {{1, 0}, {2, 2}, {3, 4}};
    w.page->selected = 2;
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->_current_note_num == 2; }));
    w.page->selected = 3; // a plain track point
    // Long enough for two polls of the watch, so an unwanted change would have happened by the
    // check.
    TestWindow::settle(600);
    EXPECT_EQ(w->_current_note_num, 2);
    w.page->selected = QVariant(); // nothing selected
    TestWindow::settle(600);
    EXPECT_EQ(w->_current_note_num, 2);
    w.page->selected = 0;
    EXPECT_TRUE(TestWindow::wait_until([&] { return w->_current_note_num == 1; }));
}

TEST(SelectionWatch, ScrollsTheNoteIntoViewOnceAndLeavesItThere) {
    TestWindow w;
    w->database_traccia = test::make_track(60);
    // Every third point becomes a waypoint, so note n sits at position 3 * (n - 1): note 15 at 42
    // and note 11 at 30.
    for (int i = 0; i < 60; i += 3)
        set_placeholder_waypoint((*w->database_traccia)[i]);
    renumber_waypoints(*w->database_traccia);
    w->show();
    w->rebuild_notes_from_db();
    ASSERT_EQ(w->_note_idx_by_num.at(15), 42);
    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    // The bar has a range only once the notes are laid out and taller than the view; before that
    // no scrolling could be seen.
    ASSERT_TRUE(TestWindow::wait_until([&] { return bar->maximum() > 0; }));
    ASSERT_EQ(bar->value(), 0);
    w.page->selected = 42;
    ASSERT_TRUE(TestWindow::wait_until([&] { return bar->value() > 0; }));
    EXPECT_EQ(w->_current_note_num, 15);
    bar->setValue(0); // the user scrolls away; the point stays selected
    TestWindow::settle(700);
    EXPECT_EQ(bar->value(), 0);
    // Belongs to no note, so note 15 stays current and the list must not jump back to it.
    w.page->selected = 43; // a plain point next to it
    TestWindow::settle(700);
    EXPECT_EQ(bar->value(), 0);
    w.page->selected = 30;
    EXPECT_TRUE(TestWindow::wait_until([&] { return bar->value() > 0; }));
    EXPECT_EQ(w->_current_note_num, 11);
}

} // namespace
} // namespace marvane
