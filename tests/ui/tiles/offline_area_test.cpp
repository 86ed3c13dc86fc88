// Saving the track's corridor for offline use, against a tile server on loopback: the exact tile set
// asked once, a download stopped with Cancel going on where it stopped, and the refusals.
#include "app/mainwindow.h"
#include "map/lnglat.h"
#include "support/fake_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/test_paths.h"
#include "support/tile_server.h"
#include "support/window_fixture.h"
#include "tiles/corridor.h"
#include "tiles/tile_scheme_handler.h"

#include <set>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// Builds the window by hand instead of using TestWindow, so that its one tile source can point at
// the local server. The dialog script is shared between the fixture and the window, which lets a
// test queue answers after the options have been moved away.
class OfflineArea : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        WindowOptions options;
        options.program_dir = test::program_dir();
        options.dialogs = std::make_unique<test::ScriptedDialogs>(script);
        options.make_map_page = [](QWidget* parent, const QString&) {
            return std::make_unique<test::FakeMapPage>(parent);
        };
        options.tile_sources = {
            {QStringLiteral("satellite"), server.address_template(QStringLiteral("sat"))}};
        window = std::make_unique<MainWindow>(std::move(options));
        // A tile kept from an earlier run would not be requested again, and the exact request
        // counts would come out too low.
        ASSERT_TRUE(window->tile_handler()->cache().clear());
        window->database_traccia = test::make_track(30, 0.001); // some 4 km
    }

    // The paths the corridor of the loaded track takes at zoom 8 to max_zoom.
    std::set<QString> expected_paths(int max_zoom) const {
        std::vector<LngLat> track;
        for (const TrackPoint& p : *window->database_traccia)
            track.push_back({p.lon_trackpoint, p.lat_trackpoint});
        std::set<QString> paths;
        // A set holds each path once, so comparing its size with the server's request count also
        // reveals a tile asked for twice.
        for (const TileKey& k : corridor_tiles(track, {2.0, 8, max_zoom}, 100000))
            paths.insert(QStringLiteral("/sat/%1/%2/%3").arg(k.z).arg(k.x).arg(k.y));
        return paths;
    }

    // Queues the answers for one run: the first source in the list, the zoom as typed text, and
    // yes to starting. A run uses them up, so this is called again before each one.
    void answer_satellite_zoom_and_start(const char* zoom) {
        script->picks.push_back(0);
        script->texts.push_back(QString::fromLatin1(zoom));
        script->choices.push_back(true);
    }

    test::TileServer server{QColor(40, 70, 40), 5000};
    std::shared_ptr<test::DialogScript> script = std::make_shared<test::DialogScript>();
    // Declared last and therefore destroyed first, while the server and the script it works with
    // still exist.
    std::unique_ptr<MainWindow> window;
};

TEST_F(OfflineArea, AsksForTheCorridorOnceAndGoesOnAfterCancel) {
    const std::set<QString> expected = expected_paths(14);
    // Leaves a clear margin after the cancel at 10, so the first run really does end with tiles
    // still to fetch.
    ASSERT_GT(expected.size(), 20u);

    answer_satellite_zoom_and_start("14");
    script->cancel_progress_at = 10;
    window->salva_mappa_offline();
    const int first = server.requests();
    // A range and not an exact number, since requests already under way can still reach the server
    // around the cancel.
    EXPECT_GE(first, 10);
    EXPECT_LT(first, int(expected.size())) << "Cancel stopped the download";
    ASSERT_TRUE(script->last(QStringLiteral("tell")));
    EXPECT_TRUE(script->last(QStringLiteral("tell"))->text.contains(QString::number(first)))
        << "the report counts them";

    answer_satellite_zoom_and_start("14");
    script->cancel_progress_at.reset();
    window->salva_mappa_offline();
    // The server counts over both runs. If the first made 12 requests, the second may make only
    // the expected total less 12, so the tiles already fetched must come from the cache.
    EXPECT_EQ(server.requests(), int(expected.size())) << "no tile asked twice";
    // Equal totals could still hide one tile missing and another asked twice; comparing the paths
    // rules that out.
    EXPECT_EQ(std::set<QString>(server.paths().begin(), server.paths().end()), expected);

    // Everything kept: a third run asks nothing.
    answer_satellite_zoom_and_start("14");
    window->salva_mappa_offline();
    EXPECT_EQ(server.requests(), int(expected.size()));
}

TEST_F(OfflineArea, RefusesWithoutATrackABadZoomAndTooManyTiles) {
    window->database_traccia->clear();
    window->salva_mappa_offline();
    EXPECT_TRUE(script->asked.empty());

    window->database_traccia = test::make_track(30, 0.001);
    // 7 lies just below the lowest zoom of the corridor, 19 just above the 18 used further down,
    // and "dieci" is not a number.
    for (const char* zoom : {"7", "19", "dieci"}) {
        // Without clearing, the check for a message could be met by the one from the round before.
        // No start answer is queued, because the refusal has to come before that question.
        script->asked.clear();
        script->picks.push_back(0);
        script->texts.push_back(QString::fromLatin1(zoom));
        window->salva_mappa_offline();
        ASSERT_TRUE(script->last(QStringLiteral("tell"))) << zoom;
        EXPECT_EQ(script->count(QStringLiteral("choose")), 0) << zoom;
    }

    // A track across the Alps at the deepest zoom passes the limit: refused before asking to start.
    TrackDb long_track = test::make_track(400, 0.01);
    // 400 points at steps of 0.01 reach more than a hundred times as far as the fixture's 30 at
    // 0.001. The zoom itself is valid, so the refusal can only be about the number of tiles.
    window->database_traccia = long_track;
    script->asked.clear();
    script->picks.push_back(0);
    script->texts.push_back(QStringLiteral("18"));
    window->salva_mappa_offline();
    ASSERT_TRUE(script->last(QStringLiteral("tell")));
    EXPECT_TRUE(script->last(QStringLiteral("tell"))->text.contains(QStringLiteral("50000")));
    EXPECT_EQ(script->count(QStringLiteral("choose")), 0);
    // The count runs from the start of the server, so this covers all the refusals above.
    EXPECT_EQ(server.requests(), 0);
}

} // namespace
} // namespace marvane
