// The map page's tiles through the program in its own Chromium: fetched from a tile server on
// loopback while it runs, kept on disk, drawn from the disk once the server is gone, and gone again
// after "Svuota cache mappe".
#include "app/mainwindow.h"
#include "map/web_map_page.h"
#include "support/page_eval.h"
#include "support/scripted_dialogs.h"
#include "support/test_paths.h"
#include "support/tile_server.h"
#include "support/web_tests.h"
#include "support/window_fixture.h"
#include "tiles/tile_scheme_handler.h"

#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

namespace marvane {
namespace {

using test::TestWindow;

using test::web_tests_enabled;

const QColor kSatellite(40, 70, 40);

class TileCacheWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!web_tests_enabled())
            GTEST_SKIP() << "needs a display: run under xvfb-run with MARVANE_WEB_TESTS=1";
        ASSERT_TRUE(server.start());
        start_program();
        ASSERT_TRUE(window->tile_handler()->cache().clear());
    }
    // A new window, as when the program starts again: its page asks for the tiles anew.
    void start_program() {
        window.reset();
        script = std::make_shared<test::DialogScript>();
        WindowOptions options;
        options.program_dir = test::program_dir();
        options.dialogs = std::make_unique<test::ScriptedDialogs>(script);
        // The satellite imagery and its labels come from the loopback server; the topographic map
        // (not shown) has no source, so nothing asks anyone else.
        options.tile_sources = {
            {QStringLiteral("satellite"), server.address_template(QStringLiteral("sat"))},
            {QStringLiteral("labels"), server.address_template(QStringLiteral("labels"))}};
        window = std::make_unique<MainWindow>(std::move(options));
        window->_sel_watch->stop();
        window->show();
    }
    void TearDown() override {
        window.reset();
        server.stop();
    }

    QVariant eval(const QString& js) { return test::eval_in_page(*window, js); }

    // Waits for MapLibre, counts the satellite tiles drawn and frames one view.
    bool open_view() {
        const bool started = TestWindow::wait_until(
            [&] {
                return eval(QStringLiteral(
                                "!!(window.map && !window.map.unavailable && window.map.getSource &&"
                                " window.map.getSource('selected-point'))"))
                    .toBool();
            },
            30000);
        if (!started)
            return false;
        eval(QStringLiteral(
            "window.satelliteTiles = 0; window.failedTiles = 0;"
            "map.on('sourcedata', function (e) { if (e.sourceId === 'satellite' && e.tile &&"
            " e.tile.state === 'loaded') window.satelliteTiles++; });"
            "map.on('error', function (e) { if (e.sourceId === 'satellite') { window.failedTiles++;"
            " window.lastTileError = String(e.error && e.error.message); } });"
            "map.jumpTo({center: [10.3, 45.2], zoom: 7}); true"));
        return true;
    }

    int drawn() { return eval(QStringLiteral("window.satelliteTiles")).toInt(); }
    int failed() { return eval(QStringLiteral("window.failedTiles")).toInt(); }

    void restart() {
        start_program();
        ASSERT_TRUE(open_view());
    }

    test::TileServer server{kSatellite};
    std::shared_ptr<test::DialogScript> script;
    std::unique_ptr<MainWindow> window;
};

TEST_F(TileCacheWebTest, TilesSeenOnlineShowAgainWithTheServerGone) {
    ASSERT_TRUE(open_view());
    ASSERT_TRUE(TestWindow::wait_until([&] { return drawn() >= 4; }, 20000))
        << "tiles from the server: " << server.requests() << " asked, " << failed() << " failed, "
        << window->tile_handler()->waiting() << " waiting, page error "
        << eval(QStringLiteral("window.lastTileError")).toString().toStdString();
    ASSERT_TRUE(TestWindow::wait_until([&] { return window->tile_handler()->waiting() == 0; }, 10000));
    const int asked = server.requests();
    EXPECT_GE(asked, 8);
    EXPECT_EQ(server.paths().size(), asked) << "each tile asked for once";
    EXPECT_GT(window->tile_handler()->cache().total_bytes(), 0);
    ASSERT_EQ(server.user_agents().size(), 1);
    EXPECT_TRUE(server.user_agents().begin()->startsWith(QStringLiteral("Marvane/")))
        << server.user_agents().begin()->toStdString();

    server.stop();
    restart();
    ASSERT_TRUE(TestWindow::wait_until([&] { return drawn() >= 4; }, 20000))
        << "tiles from the disk: " << failed() << " failed, " << server.requests() << " asked, cache "
        << window->tile_handler()->cache().total_bytes();
    EXPECT_EQ(server.requests(), asked) << "nothing reached the stopped server";

    // Emptied, the cache has nothing for the same view: the tiles fail and the notice shows.
    script->choices.push_back(true);
    window->svuota_cache_mappe();
    ASSERT_EQ(script->asked.size(), 1u);
    EXPECT_EQ(script->asked[0].kind, QStringLiteral("choose"));
    EXPECT_EQ(window->tile_handler()->cache().total_bytes(), 0);
    restart();
    ASSERT_TRUE(TestWindow::wait_until([&] { return failed() >= 4; }, 20000));
    EXPECT_EQ(drawn(), 0);
    EXPECT_FALSE(eval(QStringLiteral("document.getElementById('offline-notice').hidden")).toBool());
}

} // namespace
} // namespace marvane
