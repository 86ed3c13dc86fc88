/*
 * Checks what the window sends to the map page: the track, and the short commands for recentring,
 * clearing the selection, labels and the outdoor map. The fake page keeps both the raw scripts and
 * the state they lead to, so a test can compare the last script with the one built by the page
 * functions and also look at the resulting track or selection.
 */
#include "map/page_scripts.h"
#include "map/page_track.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

TEST(SendTrack, EveryPointInOrderWithItsWaypointFlag) {
    TestWindow w;
    w->database_traccia = test::make_track(4);
    (*w->database_traccia)[1].set_waypoint_nota(0);
    (*w->database_traccia)[2].set_waypoint_nota(1);
    w->invia_traccia_a_mappa();
    ASSERT_EQ(w.page->track.size(), 4);
    // Number 0 leaves point 1 plain and number 1 makes point 2 a waypoint; points 0 and 3 keep the
    // flags make_track gave them.
    const bool flags[] = {true, false, true, true};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject o = w.page->track[i].toObject();
        // QJsonObject returns its keys sorted, so this list is alphabetical whatever order they
        // were written in. It also fails if a further key is sent.
        EXPECT_EQ(o.keys(), (QStringList{"flag", "lat", "lon"})) << i;
        EXPECT_EQ(o.value(QStringLiteral("lat")).toDouble(), (*w->database_traccia)[i].lat_trackpoint) << i;
        EXPECT_EQ(o.value(QStringLiteral("lon")).toDouble(), (*w->database_traccia)[i].lon_trackpoint) << i;
        EXPECT_EQ(o.value(QStringLiteral("flag")).toBool(), flags[i]) << i;
    }
}

// The map never keeps a track the window no longer has.
TEST(SendTrack, AnEmptyOrAbsentTrackClearsTheMap) {
    TestWindow w;
    for (const bool absent : {false, true}) {
        // Filled and sent anew in each pass, so that there is a track on the page for the second
        // send to remove.
        w->database_traccia = test::make_track(4);
        w->invia_traccia_a_mappa();
        ASSERT_EQ(w.page->track.size(), 4);
        if (absent)
            w->database_traccia.reset();
        else
            w->database_traccia = TrackDb{};
        w->invia_traccia_a_mappa();
        // A missing track must produce the same script as an empty one, so the expected text is
        // built from an empty TrackDb in both passes.
        const PageTrack empty = page_track(TrackDb{});
        EXPECT_EQ(w.page->scripts.last(),
                  page::load_track_packed(empty.coordinates_base64(), empty.waypoints_json))
            << absent;
        EXPECT_TRUE(w.page->track.isEmpty()) << absent;
    }
}

TEST(MapCommands, RecentreAndClearSendTheirScripts) {
    TestWindow w;
    w->_request_recenter();
    EXPECT_EQ(w.page->scripts.last(), page::recenter_when_idle());
    w.page->selected = 3;
    w->_clear_map_selection();
    EXPECT_EQ(w.page->scripts.last(), page::clear_selection());
    // An invalid QVariant means nothing is selected; position 0 would be a valid one.
    EXPECT_FALSE(w.page->selected.isValid());
}

TEST(MapCommands, LabelsActionSendsItsNewState) {
    TestWindow w;
    ASSERT_TRUE(w->act_toggle_etichetta->isChecked());
    w->act_toggle_etichetta->trigger();
    EXPECT_EQ(w.page->scripts.last(), page::toggle_labels(false));
    w->act_toggle_etichetta->trigger();
    EXPECT_EQ(w.page->scripts.last(), page::toggle_labels(true));
}

TEST(MapCommands, OutdoorChecksLabelsWithoutALabelsScript) {
    TestWindow w;
    w->act_toggle_etichetta->trigger();
    ASSERT_FALSE(w->act_toggle_etichetta->isChecked());
    // Drops the scripts from start-up and from the labels action, so the exact comparison below
    // proves that only the outdoor script was sent even though the labels action became checked.
    w.page->scripts.clear();
    w->act_map_outdoor->trigger();
    EXPECT_TRUE(w->act_toggle_etichetta->isChecked());
    EXPECT_EQ(w.page->scripts, QStringList{page::set_outdoor()});
}

} // namespace
} // namespace marvane
