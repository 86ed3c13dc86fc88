// The real map page inside the program's web view (Chromium of Qt WebEngine): one window for the
// whole program, since a web view costs some 300 MB.
#include "app/mainwindow.h"
#include "map/page_scripts.h"
#include "map/web_map_page.h"
#include "support/scripted_dialogs.h"
#include "support/test_paths.h"
#include "support/web_tests.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

namespace marvane {
namespace {

using test::TestWindow;

using test::web_tests_enabled;

// Drives the program's real map page through one MainWindow that the tests share, and checks both
// what the page holds and what the window learns from it. A test changes the window or the page,
// then reads the page back with eval(), or reads the selection through the window's own query,
// both of which wait for an asynchronous answer. Mouse tests send events to the widget that feeds
// the page. Since window and page outlive each test, a test loads the track it needs and puts back
// the selection, language or page function that a later one would trip over.
class MapPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!web_tests_enabled())
            return;
        WindowOptions options;
        options.program_dir = test::program_dir();
        options.dialogs = std::make_unique<test::ScriptedDialogs>(std::make_shared<test::DialogScript>());
        window = new MainWindow(std::move(options));
        // With the watch running, a highlighted note could come from it and not from the page's
        // report, which is what the click tests are about.
        window->_sel_watch->stop();
        window->show();
        // The outcome is only stored here; SetUp() turns a false into a failure of each test, with
        // a message.
        map_started = TestWindow::wait_until(
            [] {
                // The chain stops at the first missing piece, so it can be asked while the page is
                // still loading. The double negation turns the source object at its end into a
                // plain boolean that toBool() can read.
                return eval(QStringLiteral("!!(window.map && !window.map.unavailable && window.map.loaded &&"
                                           " window.map.getSource && window.map.getSource('track-points'))"))
                    .toBool();
            },
            30000);
    }
    static void TearDownTestSuite() {
        // The window is still null when the web tests are off, and deleting null does nothing.
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        // The skip has to come before the check of map_started: with web tests off the suite
        // set-up returned early, so the flag is false and the window null. Skipping here also
        // keeps the test body from running and using that null window.
        if (!web_tests_enabled())
            GTEST_SKIP() << "needs a display: run under xvfb-run with MARVANE_WEB_TESTS=1";
        ASSERT_TRUE(map_started) << "the map page did not start MapLibre in the web view";
    }

public:
    // The answer lives apart from the caller's frame: a page that answers after the wait gave up
    // writes into it, not into a stack that is gone.
    struct Answer {
        // A flag of its own, because a null value is a valid answer and can't tell "answered" from
        // "still waiting".
        bool done = false;
        QVariant value;
    };
    // Public and given its window, so that the free function show_notes_at() can use it too. When
    // no answer comes within 10 seconds the test is marked failed but runs on with an invalid
    // QVariant, which reads as 0, false or an empty list.
    static QVariant eval_in(MainWindow& w, const QString& script) {
        const auto answer = std::make_shared<Answer>();
        w.map_page().run_script(script, [answer](const QVariant& v) {
            answer->value = v;
            answer->done = true;
        });
        if (!TestWindow::wait_until([&] { return answer->done; }, 10000))
            ADD_FAILURE() << "no answer from the page to " << script.left(80).toStdString();
        return answer->value;
    }

protected:
    // Runs a script in the page and waits for its result.
    static QVariant eval(const QString& script) { return eval_in(*window, script); }

    // Asks through the window's own query, not a script of the test, so the window's reading of
    // the page's answer is tested as well. A timeout also returns null, like a cleared selection,
    // but is reported as a failure.
    static QVariant selection() {
        const auto answer = std::make_shared<Answer>();
        window->_get_selected_index_from_map([answer](const QVariant& v) {
            answer->value = v;
            answer->done = true;
        });
        EXPECT_TRUE(TestWindow::wait_until([&] { return answer->done; }, 10000));
        return answer->value;
    }

    static void load(int n) {
        window->database_traccia = test::make_track(n, 0.0001);
        window->invia_traccia_a_mappa();
        // Compares the number of points the page's source holds, so the track has reached the page
        // when load() returns normally.
        ASSERT_TRUE(TestWindow::wait_until(
            [n] {
                return eval(QStringLiteral("map.getSource('track-points')._data.features.length")).toInt() ==
                       n;
            },
            20000));
    }

    // Qt WebEngine takes mouse input in an inner widget, the focus proxy of the view, so synthetic
    // events have to go there. The view itself is the fallback when there is no proxy.
    static QWidget* input_widget() {
        auto* page = dynamic_cast<WebMapPage*>(&window->map_page());
        return page && page->web_view()->focusProxy() ? page->web_view()->focusProxy() : window->web;
    }

    static inline MainWindow* window = nullptr;
    static inline bool map_started = false;
};

TEST_F(MapPageTest, TheWholeTrackArrives) {
    load(5000);
    EXPECT_EQ(eval(QStringLiteral("map.getSource('track-line')._data.geometry.coordinates.length")).toInt(),
              5000);
    const QVariantList first =
        eval(QStringLiteral("map.getSource('track-points')._data.features[0].geometry.coordinates")).toList();
    ASSERT_EQ(first.size(), 2);
    // GeoJSON puts longitude before latitude.
    EXPECT_DOUBLE_EQ(first[0].toDouble(), (*window->database_traccia)[0].lon_trackpoint);
    EXPECT_DOUBLE_EQ(first[1].toDouble(), (*window->database_traccia)[0].lat_trackpoint);
}

// The coordinates go as bytes from the program's own address, and a script sent right after the
// track waits until the page shows it: it never meets the track before.
TEST_F(MapPageTest, TheTrackGoesAsBytesAndTheNextScriptMeetsIt) {
    // A short track goes first, so a script that overtook the next one would read 10 and not 3210.
    load(10);
    // Notes each requested address, then passes the call on unchanged, so the page still gets its
    // data. The closing 1 gives the script a simple result.
    eval(QStringLiteral("window.__asked=[];var o=XMLHttpRequest.prototype.open;XMLHttpRequest.prototype.open="
                        "function(m,u){window.__asked.push(String(u));return o.apply(this,arguments);};1"));
    window->database_traccia = test::make_track(3210, 0.0001);
    window->invia_traccia_a_mappa();
    // Asked once, with no wait_until() around it: the very first answer must already show the new
    // track.
    EXPECT_EQ(eval(QStringLiteral("map.getSource('track-points')._data.features.length")).toInt(), 3210);
    const QStringList asked = eval(QStringLiteral("window.__asked")).toStringList();
    EXPECT_EQ(asked.filter(QRegularExpression(QStringLiteral("^marvane-data://track/\\d+$"))).size(), 1)
        << asked.join(QLatin1Char(' ')).toStdString();
}

// Coordinates the page cannot read as bytes reach it as a script instead.
TEST_F(MapPageTest, ATrackThePageCannotReadAsBytesArrivesAsAScript) {
    load(10);
    eval(QStringLiteral("window.__fetch=MarvaneTransport.fetchCoordinates;"
                        "MarvaneTransport.fetchCoordinates=function(u,done){done(null);};1"));
    window->database_traccia = test::make_track(1234, 0.0001);
    window->invia_traccia_a_mappa();
    EXPECT_EQ(eval(QStringLiteral("map.getSource('track-points')._data.features.length")).toInt(), 1234);
    // The page is shared, so later tests need the real function back.
    eval(QStringLiteral("MarvaneTransport.fetchCoordinates=window.__fetch;1"));
}

// In the program's own Chromium: the page learns the window's language when it loads and at every
// change, and numbers the waypoint markers.
TEST_F(MapPageTest, PageSpeaksTheWindowsLanguageAndNumbersItsMarkers) {
    const QString lang_script = QStringLiteral("document.documentElement.lang");
    const QString notice_script = QStringLiteral("document.getElementById('offline-notice').textContent");
    EXPECT_TRUE(TestWindow::wait_until([&] { return eval(lang_script).toString() == window->current_lang; }));
    const QString before = window->current_lang;
    // The list ends with the starting language, which leaves the shared window as it was.
    for (const QString& lang : {QStringLiteral("es"), QStringLiteral("en"), before}) {
        window->set_language(lang);
        EXPECT_EQ(eval(lang_script).toString(), lang);
        EXPECT_EQ(eval(notice_script).toString(), window->t(QStringLiteral("map.offline_notice")));
    }

    load(50);
    eval(QStringLiteral("window.recenterFirst()"));
    // Only drawn markers are found, in no promised order, so the numbers are sorted and compared
    // as one string.
    const QString numbers =
        QStringLiteral("JSON.stringify(map.queryRenderedFeatures({layers: ['waypoint-numbers']})"
                       ".map(function (f) { return f.properties.num; }).sort())");
    EXPECT_TRUE(
        TestWindow::wait_until([&] { return eval(numbers).toString() == QStringLiteral("[1,2]"); }, 10000))
        << eval(numbers).toString().toStdString();
}

TEST_F(MapPageTest, SelectionQueryGivesTheFocusedPositionAndNullWhenCleared) {
    load(50);
    // First, inner and last position of the 50; 0 also shows that the first point isn't taken for
    // no selection.
    for (int i : {0, 7, 49}) {
        eval(page::focus_point(i));
        EXPECT_EQ(selection(), QVariant(i)) << i;
    }
    window->_clear_map_selection();
    EXPECT_TRUE(selection().isNull());
}

TEST_F(MapPageTest, SelectedPointPropertiesReadAsThePageHoldsThem) {
    load(50);
    struct Case {
        const char* props;
        QVariant expected;
    };
    // A null id gives way to idx, a numeric string becomes a number, and text that is no number
    // counts as no selection.
    const Case cases[] = {{"{id: null, idx: 7}", 7}, {"{id: '12'}", 12}, {"{id: 'abc'}", QVariant()}};
    for (const Case& c : cases) {
        eval(QStringLiteral("map.getSource('selected-point').setData({type: 'FeatureCollection', features: "
                            "[{type: 'Feature', properties: %1, geometry: {type: 'Point', coordinates: [9, "
                            "45]}}]}); null")
                 .arg(QLatin1String(c.props)));
        const QVariant got = selection();
        // Nullness is compared first, because toInt() would turn a null into 0, a real position.
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.props;
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.toInt(), c.expected.toInt()) << c.props;
        }
    }
    window->_clear_map_selection();
}

TEST_F(MapPageTest, RightClickOpensTheMenuAndCopiesTheSpot) {
    load(50);
    QWidget* input = input_widget();
    const QPoint at = input->rect().center();
    QTest::mousePress(input, Qt::RightButton, {}, at + QPoint(3, 3));
    // Press and release lie 3 + 3 = 6 pixels apart, which must not open the menu; the 4 + 0 = 4
    // pixels further down still count as a click.
    QTest::mouseRelease(input, Qt::RightButton, {}, at + QPoint(6, 6));
    TestWindow::settle(50);
    EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr) << "3+3 pixels is a drag";

    // Emptied first, so any text found later was put there by the menu entry.
    QApplication::clipboard()->clear();
    QTest::mousePress(input, Qt::RightButton, {}, at);
    QTest::mouseRelease(input, Qt::RightButton, {}, at + QPoint(4, 0));
    TestWindow::settle(50);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    menu->actions().at(3)->trigger();
    menu->close();
    ASSERT_TRUE(TestWindow::wait_until([] { return !QApplication::clipboard()->text().isEmpty(); }, 5000));
    // Two signed numbers with exactly six decimals and no space, as in 12.345678,-9.876543.
    static const QRegularExpression pair(QStringLiteral("^-?\\d+\\.\\d{6},-?\\d+\\.\\d{6}$"));
    EXPECT_TRUE(pair.match(QApplication::clipboard()->text()).hasMatch())
        << QApplication::clipboard()->text().toStdString();
}

// A note track on the map, centred on position `at` at zoom 18 where neighbours stand apart; the
// pixel of that point in the view.
QPoint show_notes_at(MainWindow& w, int at) {
    w.database_traccia = test::make_track(60, 0.0001);
    // Positions 0, 10, 20 and 30 become notes 1 to 4, which is why the click test expects note 4
    // at position 30. Numbering follows once all are set.
    for (int i = 0; i < 60; i += 10)
        set_placeholder_waypoint((*w.database_traccia)[static_cast<std::size_t>(i)]);
    renumber_waypoints(*w.database_traccia);
    w.num_punti_traccia = 60;
    // A note number left by an earlier test would otherwise satisfy a wait at once.
    w._current_note_num.reset();
    w.invia_traccia_a_mappa();
    w.rebuild_notes_from_db();
    const TrackPoint& p = (*w.database_traccia)[static_cast<std::size_t>(at)];
    // Seventeen significant digits carry a double through text without loss, so the view centres
    // on the very point.
    MapPageTest::eval_in(w, QStringLiteral("map.jumpTo({center:[%1,%2],zoom:18});1")
                                .arg(p.lon_trackpoint, 0, 'g', 17)
                                .arg(p.lat_trackpoint, 0, 'g', 17));
    const QVariantList xy =
        MapPageTest::eval_in(w, QStringLiteral("(function(){var q=map.project([%1,%2]);"
                                               "return [Math.round(q.x),Math.round(q.y)];})()")
                                    .arg(p.lon_trackpoint, 0, 'g', 17)
                                    .arg(p.lat_trackpoint, 0, 'g', 17))
            .toList();
    // value() gives an invalid QVariant past the end, so a missing answer yields 0,0 and no
    // out-of-range access.
    return {xy.value(0).toInt(), xy.value(1).toInt()};
}

TEST_F(MapPageTest, AClickOnANotePointHighlightsItsRowThroughThePageReport) {
    // The suite runs with the selection watch stopped: only the page's report can bring the note.
    ASSERT_FALSE(window->_sel_watch->isActive());
    const QPoint at = show_notes_at(*window, 30); // note 4
    ASSERT_EQ(window->_note_idx_by_num.at(4), 30);
    TestWindow::settle(500); // the query chain of the notes rebuild is over
    QTest::mouseClick(input_widget(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(TestWindow::wait_until([] { return window->_current_note_num == 4; }, 5000))
        << "the row of note 4 was not highlighted";
    EXPECT_EQ(selection(), QVariant(30));
    window->_clear_map_selection();
}

TEST_F(MapPageTest, AMoveModeClickMovesThePointThroughThePageReport) {
    const QPoint at = show_notes_at(*window, 25);
    // The point has to be selected before the move starts, and 25 lies between the notes at 20 and
    // 30.
    eval(page::focus_point(25));
    window->muovi_punto();
    ASSERT_TRUE(TestWindow::wait_until([] { return window->_move_mode_active; }, 5000));
    window->_move_timer->stop(); // no poll: the report alone
    // Scripts run in order: once this answers, the page is in move mode.
    ASSERT_FALSE(eval(QStringLiteral("document.getElementById('move-banner').hidden")).toBool());
    const double before = (*window->database_traccia)[25].lon_trackpoint;
    QTest::mouseClick(input_widget(), Qt::LeftButton, {}, at + QPoint(60, 0));
    // The streamed details query the page only if the wait fails.
    ASSERT_TRUE(TestWindow::wait_until([] { return !window->_move_mode_active; }, 5000))
        << "target " << eval(page::read_move_target()).toString().toStdString() << ", selected "
        << selection().toString().toStdString() << ", busy " << window->_move_busy;
    EXPECT_GT((*window->database_traccia)[25].lon_trackpoint, before) << "moved east, where the click was";
}

// With no tile server reachable the built-in world map is drawn in the program's Chromium: what the
// map renders at a spot on land is the land layer, at sea nothing of it.
TEST_F(MapPageTest, TheWorldMapIsDrawnUnderTheTrackOffline) {
    // Rendered features are found only inside the view, so it must take in all four places below.
    eval(QStringLiteral("map.jumpTo({center: [13, 40], zoom: 5}); true"));
    const QString rendered_at =
        QStringLiteral("(function (ll) { var p = map.project(ll);"
                       " return map.queryRenderedFeatures(p, {layers: ['world-land']}).length; })(%1)");
    const struct {
        const char* place;
        const char* lnglat;
        bool land;
    } places[] = {{"Umbria", "[12.4, 42.9]", true},
                  {"Sardinia", "[9.0, 40.0]", true},
                  {"Tyrrhenian Sea", "[11.5, 40.0]", false},
                  {"Adriatic Sea", "[15.6, 43.0]", false}};
    // Waiting for land first gives the zeros at sea a meaning: by then the layer is drawn, not
    // still loading.
    ASSERT_TRUE(TestWindow::wait_until(
        [&] { return eval(rendered_at.arg(QLatin1String(places[0].lnglat))).toInt() > 0; }, 20000))
        << "no land drawn";
    for (const auto& p : places)
        EXPECT_EQ(eval(rendered_at.arg(QLatin1String(p.lnglat))).toInt() > 0, p.land) << p.place;
}

} // namespace
} // namespace marvane
