// "Apri mappa locale…" in the window: the file chosen in the dialog goes to the page and into the
// settings for the next start; a file that is no map is named in a warning and changes nothing;
// "Torna alla mappa online" forgets it.
#include "app/mainwindow.h"
#include "support/map_files.h"
#include "support/window_fixture.h"
#include "tiles/local_map.h"
#include "tiles/tile_scheme_handler.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The window reads and writes this same entry, so the tests can both prepare a remembered file and
// check what was stored.
const QString kKey = QStringLiteral("map/local_file");

// Opens the application's own settings afresh at each call. QSettings objects on the same location
// within a process see each other's changes at once, so no sync is needed between the window and
// the tests.
QSettings settings() {
    return QSettings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
}

class LocalMapCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings outlive the process. An entry left by an earlier run would make the first
        // window start with a local map, so it is removed before and after each test.
        settings().remove(kKey);
        good = dir.filePath(QStringLiteral("valle.mbtiles"));
        // One tile and three metadata entries are enough for the file to be accepted. The name
        // "Valle" is what the status bar has to show later.
        ASSERT_TRUE(test::write_mbtiles(good,
                                        {{QStringLiteral("name"), QStringLiteral("Valle")},
                                         {QStringLiteral("format"), QStringLiteral("png")},
                                         {QStringLiteral("bounds"), QStringLiteral("7,45,8,46")}},
                                        {{{8, 133, 165}, test::png_tile(Qt::red)}}));
        bad = dir.filePath(QStringLiteral("appunti.mbtiles"));
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The suffix is right and the file is not empty (17 bytes repeated 100 times), so only its
        // content can give it away. It is closed when f goes out of scope, before the test body
        // runs.
        f.write(QByteArray("not a map at all\n").repeated(100));
    }
    void TearDown() override { settings().remove(kKey); }

    // Counts the calls sent to the page since the window was made, not whether a local map is
    // showing now. Only the start of the script is compared, since its arguments vary with the
    // map.
    static int shown(const TestWindow& w) {
        int n = 0;
        for (const QString& s : w.page->scripts)
            n += s.startsWith(QStringLiteral("window.showLocalMap")) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    QString good, bad;
};

TEST_F(LocalMapCommands, TheChosenFileIsShownAndRememberedABadOneChangesNothing) {
    {
        // The braces destroy this window before the next is built, so the settings are what
        // carries the choice over, as between two runs of the program.
        TestWindow w;
        EXPECT_FALSE(w->act_mappa_online->isEnabled());
        w.dialogs->files.push_back(good);
        w->act_apri_mappa_locale->trigger();
        ASSERT_EQ(w.dialogs->count(QStringLiteral("open")), 1);
        EXPECT_EQ(w.dialogs->last(QStringLiteral("open"))->filter, w->t(QStringLiteral("filter.local_map")));
        EXPECT_EQ(shown(w), 1);
        EXPECT_TRUE(w.page->scripts.last().contains(QStringLiteral("marvane-tiles://local/")));
        ASSERT_TRUE(w->tile_handler()->local_map());
        EXPECT_EQ(settings().value(kKey).toString(), good);
        EXPECT_TRUE(w->act_mappa_online->isEnabled());
        EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("Valle")));

        // The refusal is tried with a good map already loaded, which lets the checks below show
        // that the page, the tile handler and the settings all keep it.
        w.dialogs->files.push_back(bad);
        w->apri_mappa_locale();
        const auto* told = w.dialogs->last(QStringLiteral("tell"));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->icon, QMessageBox::Warning);
        EXPECT_TRUE(told->text.contains(QStringLiteral("appunti.mbtiles"))) << told->text.toStdString();
        EXPECT_TRUE(told->text.contains(w->t(QStringLiteral("localmap.not_a_map"))));
        EXPECT_EQ(shown(w), 1) << "the page keeps the map it had";
        EXPECT_EQ(w->tile_handler()->local_map()->path(), good);
        EXPECT_EQ(settings().value(kKey).toString(), good);
    }
    {
        TestWindow again; // the next start shows the file of the last time
        ASSERT_TRUE(again->tile_handler()->local_map());
        EXPECT_EQ(again->tile_handler()->local_map()->path(), good);
        EXPECT_EQ(shown(again), 1);
        again->act_mappa_online->trigger();
        EXPECT_FALSE(again->tile_handler()->local_map());
        // The whole script is compared, guard included: the part before && makes the call do
        // nothing on a page that has not defined the function.
        EXPECT_EQ(again.page->count(QStringLiteral("window.showOnlineMap && window.showOnlineMap();")), 1);
        EXPECT_FALSE(settings().contains(kKey));
        EXPECT_FALSE(again->act_mappa_online->isEnabled());
    }
    // A third start confirms that going back to the online map was remembered as well, not just
    // applied to the window where it was chosen.
    TestWindow online;
    EXPECT_FALSE(online->tile_handler()->local_map());
    EXPECT_EQ(shown(online), 0);
}

TEST_F(LocalMapCommands, ARememberedFileThatIsGoneLeavesTheOnlineMapAndSaysSo) {
    // Set before the window exists, because the remembered file is looked up while it starts.
    // Nothing is ever written at this path.
    settings().setValue(kKey, dir.filePath(QStringLiteral("on_the_usb_stick.mbtiles")));
    TestWindow w;
    EXPECT_FALSE(w->tile_handler()->local_map());
    EXPECT_EQ(shown(w), 0);
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("on_the_usb_stick.mbtiles")))
        << w->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(w.dialogs->asked.empty()) << "no box at the start";
}

} // namespace
} // namespace marvane
