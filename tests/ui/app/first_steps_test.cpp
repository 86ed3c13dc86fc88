/*
 * Presses the real Ctrl shortcuts on a shown window and checks what a beginner reads: the start
 * hint, and the status bar's reason when a command is refused. ShownWindow prepares an active
 * Italian window; its press() sends a key, lets events run and returns the status message. File
 * choices and answers must be queued in the dialog script before the key that uses them.
 */
#include "support/test_paths.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

struct ShownWindow : TestWindow {
    ShownWindow() {
        window->_sel_watch->stop();
        window->set_language(QStringLiteral("it"));
        window->show();
        window->activateWindow();
        // Shortcuts reach only the active window, and the platform may not activate one by itself.
        QApplication::setActiveWindow(window.get());
        settle();
    }
    ~ShownWindow() { window->set_language(QStringLiteral("en")); }
    // Null once the label is gone, which is how the test sees that the hint was removed.
    QLabel* hint() const { return window->note_root->findChild<QLabel*>(QStringLiteral("StartHint")); }
    QString press(Qt::Key key) {
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
        settle();
        return window->statusBar()->currentMessage();
    }
};

TEST(FirstSteps, AnEmptyWindowSaysWhereToStartUntilATrackIsLoaded) {
    ShownWindow w;
    ASSERT_TRUE(w.hint());
    EXPECT_EQ(w.hint()->text(), QStringLiteral("Carica un GPX (Ctrl+X) o apri un roadbook (Ctrl+O)"));
    EXPECT_TRUE(w.hint()->isVisible());
    // The map page gets the same words.
    w->_send_page_language();
    EXPECT_TRUE(w.page->scripts.last().contains(
        QStringLiteral("Carica un GPX (Ctrl+X) o apri un roadbook (Ctrl+O)")));
    w->set_language(QStringLiteral("es"));
    EXPECT_EQ(w.hint()->text(), QStringLiteral("Carga un GPX (Ctrl+X) o abre un roadbook (Ctrl+O)"));
    w->set_language(QStringLiteral("it"));

    w.dialogs->files.push_back(test::fixtures_dir() + QStringLiteral("/route_only.gpx"));
    w.dialogs->answers.push_back(QMessageBox::No);
    w.press(Qt::Key_X);
    ASSERT_TRUE(w->database_traccia);
    EXPECT_FALSE(w.hint()) << "the hint goes with the first track";
}

TEST(FirstSteps, RefusedInvertAndReduceSayWhy) {
    ShownWindow w;
    EXPECT_TRUE(w.press(Qt::Key_I).endsWith(w->t(QStringLiteral("refused.no_track"))));
    // Both commands give the same reason here, so the first message must go before the second key
    // is tried.
    w->statusBar()->clearMessage();
    EXPECT_TRUE(w.press(Qt::Key_R).endsWith(w->t(QStringLiteral("refused.no_track"))));

    // The track has notes at indexes 0 and 5; the one added at 3 blocks inverting, while the
    // modified state blocks reducing.
    TrackDb db = test::make_track(6);
    set_placeholder_waypoint(db[3]);
    renumber_waypoints(db);
    w->database_traccia = std::move(db);
    w->_document_changed(); // a track with a note in the middle, modified
    w->update_menu_traccia();
    ASSERT_FALSE(w->act_inverti_gpx->isEnabled());
    ASSERT_FALSE(w->act_riduci_punti_rdp->isEnabled());
    EXPECT_TRUE(w.press(Qt::Key_I).endsWith(w->t(QStringLiteral("refused.invert_has_notes"))));
    EXPECT_TRUE(w.press(Qt::Key_R).endsWith(w->t(QStringLiteral("refused.reduce_modified"))));

    // Once the command is on, its key runs it and the explanation stays away.
    (*w->database_traccia)[3].set_waypoint_nota(Json());
    // Only the end notes remain now, so inverting is allowed.
    w->update_menu_traccia();
    ASSERT_TRUE(w->act_inverti_gpx->isEnabled());
    // The six points run from 45.0 to 45.005, so a reversed track has a different first latitude.
    const double first_lat = w->database_traccia->front().lat_trackpoint;
    w.press(Qt::Key_I);
    EXPECT_NE(w->database_traccia->front().lat_trackpoint, first_lat) << "inverted";
}

} // namespace
} // namespace marvane
