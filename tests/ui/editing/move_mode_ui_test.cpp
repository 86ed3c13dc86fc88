/*
 * Checks how the window's move mode starts, moves a point and ends, with a test page in place of
 * the map. A test sets the page's selection, enters the mode, then sets a move target that the
 * window picks up by polling on a timer. Because the page is read later than the command is
 * called, results are awaited, and a test that expects no change lets several polls pass first.
 * Leaving the mode has to clean up on both sides: timer and shortcut in the window, selection and
 * target on the page.
 */
#include "editing_fixture.h"
#include "map/page_scripts.h"
#include "track/cap.h"

#include <QApplication>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::EditingWindow;
using test::TestWindow;

// Longitude comes first. Seventeen significant digits carry a double through text unchanged, which
// lets the tests compare coordinates with EXPECT_EQ.
QVariant target(double lng, double lat) {
    return QVariant(QStringLiteral("[%1, %2]").arg(lng, 0, 'g', 17).arg(lat, 0, 'g', 17));
}

const QString kMoveModeText =
    QString::fromUtf8("Modalità Muovi punto attiva — clicca nuova posizione o premi Invio per annullare.");

// Enters move mode with point sel selected.
void enter(EditingWindow& w, int sel) {
    // The selection must be in place before the command asks the page for it. The mode becomes
    // active only after the answer, hence the wait.
    w.page->selected = sel;
    w->muovi_punto();
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->_move_mode_active; }));
}

TEST(MoveModeWindow, WithoutSelectionTellsAndStaysOff) {
    // An empty answer and one that is not a number must be refused alike; each gets a new window,
    // so no dialog or timer carries over.
    for (const QVariant& sel : {QVariant(), QVariant(QStringLiteral("x"))}) {
        EditingWindow w;
        w.load(4, {0, 3});
        w.page->selected = sel;
        w->muovi_punto();
        ASSERT_TRUE(w.wait_tell());
        const auto* box = w.dialogs->last(QStringLiteral("tell"));
        EXPECT_EQ(box->icon, QMessageBox::Information);
        EXPECT_EQ(box->title, QStringLiteral("Seleziona un punto"));
        EXPECT_EQ(box->text, QStringLiteral("Clicca un punto sulla mappa (giallo) e riprova M."));
        EXPECT_FALSE(w->_move_mode_active);
        EXPECT_TRUE(w->_move_timer.isNull());
        EXPECT_EQ(w.page->count(page::move_mode_start()), 0);
    }
}

TEST(MoveModeWindow, AClickMovesTheSelectedPointAndLeaves) {
    EditingWindow w;
    w.load(6, {0, 2, 5});
    enter(w, 2);
    EXPECT_EQ(w.status(), kMoveModeText);
    EXPECT_TRUE(w.page->move_mode);
    ASSERT_FALSE(w->_move_timer.isNull());
    // The settle times in the tests below rest on this interval: 400 ms leaves room for two polls,
    // 600 ms for about four.
    EXPECT_EQ(w->_move_timer->interval(), 150);

    w.page->move_target = target(9.01, 45.0025);
    ASSERT_TRUE(TestWindow::wait_until([&] { return !w->_move_mode_active; }));
    EXPECT_EQ(w.db()[2].lat_trackpoint, 45.0025);
    EXPECT_EQ(w.db()[2].lon_trackpoint, 9.01);
    // Point 2 is the second waypoint of {0, 2, 5}, and moving it must not renumber it.
    EXPECT_EQ(w.db()[2].waypoint_nota(), 2);
    EXPECT_TRUE(w.status_says(QStringLiteral("Spostato punto 2")));
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_FALSE(w.page->move_mode);
    EXPECT_FALSE(w.page->selected.isValid());    // the page's selection was emptied
    EXPECT_FALSE(w.page->move_target.isValid()); // and its target
    EXPECT_EQ(w.page->track[2].toObject()[QStringLiteral("lon")].toDouble(), 9.01);
    EXPECT_GT(w->km_totali, 0.0);
    EXPECT_TRUE(w->_move_timer.isNull());
    EXPECT_TRUE(w->_shortcut_move_exit.isNull());
    EXPECT_FALSE(w->_move_busy);
}

TEST(MoveModeWindow, TheCapsAroundTheMovedPointFollowIt) {
    EditingWindow w;
    w.load(9, {0, 2, 5, 8});
    TrackDb& db = w.db();
    set_cap(db[0], *cap_between(db, 0, 2)); // before the moved point
    set_cap(db[2], *cap_between(db, 2, 5)); // the moved point
    set_cap(db[5], *cap_between(db, 5, 8)); // after it: does not depend on it
    // Copied before the move, so the later comparison is with the old values and not with a fresh
    // calculation.
    const Cap after_before{*cap_hdr_value(db[5]), *cap_km_value(db[5])};
    enter(w, 2);
    w.page->move_target = target(9.004, 45.003);
    ASSERT_TRUE(TestWindow::wait_until([&] { return !w->_move_mode_active; }));
    EXPECT_EQ(cap_hdr_value(db[0]), cap_between(db, 0, 2)->hdr);
    EXPECT_EQ(cap_km_value(db[0]), cap_between(db, 0, 2)->km);
    EXPECT_EQ(cap_hdr_value(db[2]), cap_between(db, 2, 5)->hdr);
    EXPECT_EQ(cap_km_value(db[2]), cap_between(db, 2, 5)->km);
    // Point 2 now lies 0.003 degrees north of point 0 and 0.004 east, the latter worth about
    // 0.0028 at this latitude, so the heading is near 43 degrees.
    EXPECT_GT(*cap_hdr_value(db[0]), 40.0); // now north-east, no longer north
    EXPECT_EQ(cap_hdr_value(db[5]), after_before.hdr);
    EXPECT_EQ(cap_km_value(db[5]), after_before.km);
    EXPECT_FALSE(cap_is_on(db[8])); // off stays off
}

TEST(MoveModeWindow, ATargetWithoutSelectionWaitsForOne) {
    EditingWindow w;
    w.load(4, {0, 3});
    enter(w, 1);
    w.page->selected = QVariant(); // the user cleared the selection before clicking
    w.page->move_target = target(9.02, 45.02);
    TestWindow::settle(600);
    EXPECT_TRUE(w->_move_mode_active);
    EXPECT_EQ(w.db()[1].lon_trackpoint, 9.0);
    // The track has points 0 to 3, so this selection is a number but out of range; the target has
    // to stay pending as it did with no selection.
    w.page->selected = 7; // outside the track
    TestWindow::settle(400);
    EXPECT_TRUE(w->_move_mode_active);
    // The target is not set again: the one given earlier is applied as soon as a usable selection
    // appears.
    w.page->selected = 1;
    ASSERT_TRUE(TestWindow::wait_until([&] { return !w->_move_mode_active; }));
    EXPECT_EQ(w.db()[1].lon_trackpoint, 9.02);
}

TEST(MoveModeWindow, MalformedTargetsAreIgnored) {
    EditingWindow w;
    w.load(4, {0, 3});
    enter(w, 1);
    // One number where two are needed. The poll must drop it and clear its busy flag, and the mode
    // stays on.
    w.page->move_target = QVariant(QStringLiteral("[9.0]"));
    TestWindow::settle(500);
    EXPECT_TRUE(w->_move_mode_active);
    EXPECT_FALSE(w->_move_busy);
    EXPECT_GE(w.page->count(page::read_move_target()), 2); // polling goes on
    EXPECT_EQ(w.db()[1].lat_trackpoint, 45.001);
}

TEST(MoveModeWindow, ReturnLeavesWithoutMoving) {
    EditingWindow w;
    w.load(4, {0, 3});
    w->show();
    // A QShortcut fires only while its window is active, so the key press below depends on this
    // wait.
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    const QStringList before = w.dump();
    const QString line = w.status();
    enter(w, 1);
    // Makes sure that entering changed the status line; otherwise finding the old line again after
    // Return would prove nothing.
    ASSERT_NE(w.status(), line);
    QTest::keyClick(w.window.get(), Qt::Key_Return);
    EXPECT_FALSE(w->_move_mode_active);
    EXPECT_EQ(w.status(), line); // the move mode's message goes, the status line is back
    EXPECT_FALSE(w.page->move_mode);
    EXPECT_FALSE(w.page->selected.isValid());
    TestWindow::settle(400);
    EXPECT_EQ(w.dump(), before);
    const int polls = w.page->count(page::read_move_target());
    TestWindow::settle(400);
    EXPECT_EQ(w.page->count(page::read_move_target()), polls); // the polling stopped
}

TEST(MoveModeWindow, EnteringAgainReplacesTimerAndShortcut) {
    EditingWindow w;
    w.load(4, {0, 3});
    enter(w, 1);
    // A QPointer turns null when its object is deleted, so these copies show that the old timer
    // and shortcut are destroyed and not merely replaced in the members.
    const QPointer<QTimer> first_timer = w->_move_timer;
    const QPointer<QShortcut> first_shortcut = w->_shortcut_move_exit;
    w->muovi_punto();
    // The active flag may still be up from the first entry, so the second run of the start script
    // is what marks the new one.
    ASSERT_TRUE(TestWindow::wait_until([&] { return w.page->count(page::move_mode_start()) == 2; }));
    TestWindow::settle(20);
    EXPECT_TRUE(first_timer.isNull());
    EXPECT_TRUE(first_shortcut.isNull());
    EXPECT_FALSE(w->_move_timer.isNull());
    EXPECT_TRUE(w->_move_timer->isActive());
}

TEST(MoveModeWindow, PointCommandsEndItAndFindNoSelection) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> command;
        QString kind;
        QString text;
    };
    const Case cases[] = {
        {"W", &MainWindow::aggiungi_waypoint, "tell",
         "Seleziona un punto sulla mappa per aggiungere un waypoint."},
        {"A", &MainWindow::aggiungi_punto_intermedio, "status",
         "Seleziona un punto e evidenzialo (giallo) e riprova: A"},
        {"T", &MainWindow::trasforma_waypoint_in_trackpoint, "status",
         "Seleziona un waypoint (rosso) e riprova: T"},
        {"Del", &MainWindow::cancella_punto, "status", "Seleziona un punto (giallo) e riprova: Del"},
    };
    for (const auto& c : cases) {
        EditingWindow w;
        w.load(5, {0, 2, 4});
        const QStringList before = w.dump();
        // Point 2 is an inner waypoint that the commands could act on. Ending the mode empties the
        // page's selection, so the command that ended it then finds nothing selected and must
        // leave the track as it was.
        enter(w, 2);
        c.command(*w);
        // Checked without waiting: the mode must end within the call, before the page answers.
        EXPECT_FALSE(w->_move_mode_active) << c.name;
        if (c.kind == QLatin1String("tell")) {
            ASSERT_TRUE(w.wait_tell()) << c.name;
            EXPECT_EQ(w.dialogs->last(QStringLiteral("tell"))->text, c.text) << c.name;
        } else {
            EXPECT_TRUE(w.wait_status(c.text)) << c.name << ": " << w.status().toStdString();
        }
        EXPECT_EQ(w.dump(), before) << c.name;
    }
}

} // namespace
} // namespace marvane
