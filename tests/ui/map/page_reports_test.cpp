// What the page reports by itself (selection, move target, a new document) and the track sent only
// when it changed.
#include "map/page_scripts.h"
#include "support/window_fixture.h"

#include "../editing/editing_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::EditingWindow;
using test::TestWindow;

int track_sends(const TestWindow& w) {
    return static_cast<int>(w.page->scripts.filter(QStringLiteral("loadTrack")).size());
}

// Reports are handled as they arrive, with the selection watch stopped: nothing else is waited for.
TEST(PageReports, ASelectionReportFollowsTheNoteAtOnceWithTheWatchRules) {
    TestWindow w;
    w->_sel_watch->stop();
    w->_note_idx_by_num = {{1, 0}, {2, 2}, {3, 4}};
    TestWindow::settle(); // the query of the start-up rebuild is over
    const int queries = w.page->selection_queries;
    struct Step {
        QVariant reported;
        std::optional<int> current; // _current_note_num right after the report
    };
    const Step steps[] = {
        {2, 2},                     // note 2's point
        {3, 2},                     // a plain point: nothing changes
        {QVariant(), 2},            // nothing selected: nothing changes
        {QStringLiteral("abc"), 2}, // not a number
        {4.9, 3},                   // truncated to position 4
        {0, 1},                     // position 0 is a valid position
    };
    for (const Step& s : steps) {
        w.page->push_selection(s.reported);
        EXPECT_EQ(w->_current_note_num, s.current) << s.reported.toString().toStdString();
    }
    EXPECT_EQ(w.page->selection_queries, queries) << "a report needs no query";
}

TEST(PageReports, TheSameNoteReportedAgainDoesNotScrollBack) {
    TestWindow w;
    w->_sel_watch->stop();
    w->database_traccia = test::make_track(60);
    for (int i = 0; i < 60; i += 3)
        set_placeholder_waypoint((*w->database_traccia)[i]);
    renumber_waypoints(*w->database_traccia);
    w->show();
    w->rebuild_notes_from_db();
    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    ASSERT_TRUE(TestWindow::wait_until([&] { return bar->maximum() > 0; }));
    w.page->push_selection(42);
    ASSERT_TRUE(TestWindow::wait_until([&] { return bar->value() > 0; }));
    EXPECT_EQ(w->_current_note_num, 15);
    bar->setValue(0);
    w.page->push_selection(42);
    TestWindow::settle(100);
    EXPECT_EQ(bar->value(), 0);
}

TEST(PageReports, AMoveTargetReportMovesThePointWithoutWaitingForThePoll) {
    EditingWindow w;
    w.load(6, {0, 2, 5});
    w.page->selected = 2;
    w->muovi_punto();
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->_move_mode_active; }));
    w->_move_timer->stop(); // only the report can bring the target
    w.page->move_target = QStringLiteral("[9.01, 45.0025]");
    w.page->push_move_target(w.page->move_target);
    ASSERT_TRUE(TestWindow::wait_until([&] { return !w->_move_mode_active; }));
    EXPECT_EQ(w.db()[2].lon_trackpoint, 9.01);
    EXPECT_EQ(w.db()[2].lat_trackpoint, 45.0025);
    EXPECT_TRUE(w.status_says(QStringLiteral("Spostato punto 2")));
}

TEST(PageReports, AMoveTargetOutsideMoveModeOrWhileBusyIsIgnored) {
    EditingWindow w;
    w.load(6, {0, 2, 5});
    const TrackDb before = w.db();
    w.page->selected = 2;
    w.page->push_move_target(QStringLiteral("[9.01, 45.0025]"));
    TestWindow::settle(100);
    EXPECT_EQ(w.db()[2].lon_trackpoint, before[2].lon_trackpoint);

    w->muovi_punto();
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->_move_mode_active; }));
    w->_move_timer->stop();
    w->_move_busy = true; // a poll's answer is on its way
    w.page->push_move_target(QStringLiteral("[9.01, 45.0025]"));
    TestWindow::settle(100);
    EXPECT_TRUE(w->_move_mode_active);
    EXPECT_EQ(w.db()[2].lon_trackpoint, before[2].lon_trackpoint);
}

TEST(SendTrack, AnUnchangedTrackIsNotSentAgainAndAnyChangeIs) {
    TestWindow w;
    w->database_traccia = test::make_track(5);
    w->invia_traccia_a_mappa();
    ASSERT_EQ(track_sends(w), 1);
    w->invia_traccia_a_mappa();
    EXPECT_EQ(track_sends(w), 1);

    struct Change {
        const char* what;
        std::function<void(TrackPoint&)> apply;
    };
    const Change changes[] = {
        {"latitude", [](TrackPoint& p) { p.lat_trackpoint += 1e-9; }},
        {"longitude", [](TrackPoint& p) { p.lon_trackpoint -= 1e-9; }},
        {"becomes a waypoint", [](TrackPoint& p) { p.set_waypoint_nota(7); }},
        {"waypoint number 0 shows as a plain point", [](TrackPoint& p) { p.set_waypoint_nota(0); }},
    };
    int sends = 1;
    for (const Change& c : changes) {
        c.apply((*w->database_traccia)[2]);
        w->invia_traccia_a_mappa();
        EXPECT_EQ(track_sends(w), ++sends) << c.what;
    }
    // A change the page does not show (the text of a note) sends nothing.
    (*w->database_traccia)[2].note().testo = QStringLiteral("bivio");
    w->invia_traccia_a_mappa();
    EXPECT_EQ(track_sends(w), sends);
    // One point fewer is another track.
    w->database_traccia->pop_back();
    w->invia_traccia_a_mappa();
    EXPECT_EQ(track_sends(w), sends + 1);
    EXPECT_EQ(w.page->track.size(), 4);
}

TEST(SendTrack, ANewPageDocumentGetsTheTrackAgain) {
    TestWindow w;
    w->map_page().events().page_loaded(); // nothing to send yet
    EXPECT_EQ(track_sends(w), 0);
    w->database_traccia = test::make_track(5);
    w->invia_traccia_a_mappa();
    ASSERT_EQ(track_sends(w), 1);
    w->map_page().events().page_loaded();
    EXPECT_EQ(track_sends(w), 2);
    EXPECT_EQ(w.page->track.size(), 5);
}

} // namespace
} // namespace marvane
