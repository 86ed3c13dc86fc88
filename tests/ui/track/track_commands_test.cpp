/*
 * Runs the commands that reduce and invert a track, and the waypoint queries, on a window whose
 * track is put straight into its fields. A successful command changes the track, renumbers its
 * waypoints, marks the document modified, refreshes labels and menus, and sends the track to the
 * map before asking to frame it. The refusal tests check that the track stays as it was and
 * whether the user is told by a box, by the status line or not at all. load() has to come before
 * the command under test, because it clears the modified state that blocks a reduction.
 */
#include "app/command_rules.h"
#include "map/page_scripts.h"
#include "support/window_fixture.h"
#include "track/geodesy.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// A window holding a freshly loaded track.
void load(MainWindow& w, TrackDb db, const QString& name = QStringLiteral("giro")) {
    // The size is taken before the next line moves db away.
    w.num_punti_traccia = static_cast<int>(db.size());
    w.database_traccia = std::move(db);
    w.nome_file_gpx = name;
    w.roadbook_caricato = false;
    w._reset_history(); // a new document, unmodified
    // Comes last because the menus depend on the state set above, the modified flag among it.
    w.update_menu_traccia();
}

// Every inner point ~110 m off the line: nothing can be thinned.
TrackDb zigzag(int n) {
    TrackDb db;
    // Odd points lie 0.001 degrees further north than even ones, far beyond the 10 m tolerance of
    // the default reduction.
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + (i % 2) * 0.001, 9.0 + 0.001 * i));
    db.front().set_waypoint_nota(1);
    db.back().set_waypoint_nota(2);
    return db;
}

// The new track went to the map, followed by the request to frame it.
void expect_track_sent_then_recentred(const test::FakeMapPage& page, int points) {
    EXPECT_EQ(page.track.size(), points);
    // The last occurrence is the one that belongs to the command, as the page may have been asked
    // to recentre before.
    const qsizetype recenter = page.scripts.lastIndexOf(page::recenter_when_idle());
    // lastIndexOf gives -1 when nothing matches, and 0 would leave no script before it. Either
    // would make the index below invalid.
    ASSERT_GE(recenter, 1);
    EXPECT_TRUE(page.scripts[recenter - 1].contains(QStringLiteral("loadTrack")))
        << page.scripts[recenter - 1].toStdString();
}

// Takes the name and the point count from the window at the time of the call, so it must be called
// after the command. For 2 points of "onde" the line begins "onde — 2 punti — ".
QString status_of(MainWindow& w, const QString& text) {
    return status_line(w.nome_file_gpx, static_cast<int>(w.database_traccia->size()), text);
}

TEST(ReduceCommand, StraightTrackShrinksToItsEnds) {
    TestWindow w;
    TrackDb db = test::make_track(40);
    db[20].set_waypoint_nota(7); // an inner waypoint is dropped along with its point
    db[39].note().testo = QStringLiteral("arrivo");
    load(*w, db);
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);

    ASSERT_EQ(w->database_traccia->size(), 2u);
    const TrackDb& out = *w->database_traccia;
    EXPECT_EQ(out[0].waypoint_nota(), Json(1));
    EXPECT_EQ(out[1].waypoint_nota(), Json(2));
    // The end point was at position 39; its index follows its new place while its note text stays
    // with it.
    EXPECT_EQ(out[1].indice, 1);
    EXPECT_EQ(out[1].testo(), QStringLiteral("arrivo"));
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->num_punti_traccia, 2);
    EXPECT_EQ(w->note_totali, 2);
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(w->km_totali, total_distance_km(out));
    EXPECT_EQ(w->lbl_km->text(), QString::number(total_distance_km(out), 'f', 2));
    EXPECT_FALSE(w->act_riduci_punti_rdp->isEnabled()); // the menus saw the modified flag
    EXPECT_TRUE(w->act_inverti_gpx->isEnabled());
    const QString km = QString::number(total_distance_km(out), 'f', 2);
    // Dropping points from a straight line leaves its length unchanged at two decimals, so one
    // value serves for before and after. A single arg() fills both %1 markers.
    EXPECT_EQ(w->statusBar()->currentMessage(),
              status_of(*w, QString::fromUtf8("Ridotti i punti (RDP=10.0 m): %1 km → %1 km").arg(km)));
    expect_track_sent_then_recentred(*w.page, 2);
    EXPECT_EQ(w.dialogs->asked.size(), 0u);
}

// Thinning a wavy track shortens it: the status line gives the distance before and after.
TEST(ReduceCommand, StatusTellsTheDistanceBeforeAndAfter) {
    TestWindow w;
    TrackDb db;
    for (int i = 0; i <= 100; ++i) // every other point ~4.4 m off the line, ~7.9 m apart
        db.push_back(TrackPoint::plain(i, 45.0 + (i % 2) * 0.00004, 9.0 + 0.0001 * i));
    db.front().set_waypoint_nota(1);
    db.back().set_waypoint_nota(2);
    load(*w, db, QStringLiteral("onde"));
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    ASSERT_EQ(w->database_traccia->size(), 2u);
    // A step is about 4.4 m north or south and 7.9 m east, so some 9.0 m along the track: 100
    // steps make 0.90 km. The first and last points both have an even index and lie on the same
    // parallel, which leaves 100 times 7.9 m, or 0.79 km, once the inner points are gone.
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("onde — 2 punti — Ridotti i punti (RDP=10.0 m): 0.90 km → 0.79 km"));
}

TEST(ReduceCommand, SecondReductionAsksToSaveFirst) {
    TestWindow w;
    load(*w, test::make_track(40));
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    // The first reduction leaves two points, and a track of two is passed over in silence. The
    // third point gives the second call something to refuse, and the size check at the end shows
    // that it was not touched.
    w->database_traccia->push_back(TrackPoint::plain(2, 45.5, 9.0));
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1);
    const auto* box = w.dialogs->last(QStringLiteral("tell"));
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_EQ(box->title, QStringLiteral("Operazione non consentita"));
    EXPECT_EQ(box->text,
              QString::fromUtf8("Il file è stato modificato. Salva o ricarica prima di ridurre i punti."));
    EXPECT_EQ(w->database_traccia->size(), 3u);
}

TEST(ReduceCommand, RefusedOnARoadbookBeforeAnythingElse) {
    TestWindow w;
    load(*w, test::make_track(40));
    w->roadbook_caricato = true;
    // Either flag is enough to refuse. With both set, the status line and the absence of a box
    // show that the roadbook check comes before the one for a modified file.
    w->file_modificato_flag = true;
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    EXPECT_EQ(w->database_traccia->size(), 40u);
    EXPECT_EQ(w->statusBar()->currentMessage(),
              status_of(*w, QStringLiteral("Riduzione punti non consentita su un roadbook.")));
    EXPECT_EQ(w.dialogs->asked.size(), 0u);
}

TEST(ReduceCommand, NothingToThinLeavesTheTrackAndSaysSo) {
    TestWindow w;
    load(*w, zigzag(30), QStringLiteral("colle"));
    // A copy, so that each record can be compared in full afterwards. An equal size alone would
    // not show a renumbered or altered point.
    const TrackDb before = *w->database_traccia;
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("Nessun punto da ridurre: già ottimizzata: colle (30 punti)"));
    EXPECT_FALSE(w->file_modificato_flag);
    ASSERT_EQ(w->database_traccia->size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(dump_record((*w->database_traccia)[i]), dump_record(before[i]));
    // An unchanged track is not sent to the map again.
    EXPECT_TRUE(w.page->scripts.filter(QStringLiteral("loadTrack")).isEmpty());
}

TEST(ReduceCommand, TooFewPointsOrNoTrackDoNothingSilently) {
    TestWindow w;
    // Read before the first call, so the comparison at the end covers both cases: no track at all,
    // then two points, which are already only ends.
    const QString start = w->statusBar()->currentMessage();
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    load(*w, test::make_track(2));
    w->riduci_punti_rdp(MainWindow::soglia_rdp_default);
    EXPECT_EQ(w->database_traccia->size(), 2u);
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_EQ(w->statusBar()->currentMessage(), start);
    EXPECT_EQ(w.dialogs->asked.size(), 0u);
}

TEST(InvertCommand, ReversesTheTrackAndSwapsTheEndNotes) {
    TestWindow w;
    TrackDb db = test::make_track(5);
    db[0].note().testo = QStringLiteral("partenza");
    // Set on the start point alone, to show that the road type moves to the other end together
    // with the note text.
    db[0].set_road_type_out(3);
    db[4].note().testo = QStringLiteral("arrivo");
    load(*w, db);
    w->inverti_gpx();

    const TrackDb& out = *w->database_traccia;
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].testo(), QStringLiteral("arrivo"));
    EXPECT_EQ(out[4].testo(), QStringLiteral("partenza"));
    EXPECT_EQ(out[4].road_type_out(), Json(3));
    // The texts change ends but the numbers do not: they are given anew in the direction of
    // travel, so the new start is 1 again.
    EXPECT_EQ(out[0].waypoint_nota(), Json(1));
    EXPECT_EQ(out[4].waypoint_nota(), Json(2));
    EXPECT_DOUBLE_EQ(out[0].lat_trackpoint, db[4].lat_trackpoint);
    // The point now at position 3 came from position 1, so its index has been rewritten and not
    // carried along.
    EXPECT_EQ(out[3].indice, 3);
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->num_punti_traccia, 5);
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("2"));
    EXPECT_EQ(w->lbl_km->text(), QString::number(total_distance_km(out), 'f', 2));
    EXPECT_FALSE(w->act_riduci_punti_rdp->isEnabled());
    EXPECT_EQ(w->statusBar()->currentMessage(), status_of(*w, QStringLiteral("Invertita la traccia")));
    expect_track_sent_then_recentred(*w.page, 5);
}

TEST(InvertCommand, RefusedUnlessOnlyTheTwoEndNotesExist) {
    TestWindow w;
    TrackDb db = test::make_track(5);
    // An inner waypoint makes three notes, with the last renumbered to 3, so the numbering is in
    // order and only the extra note can cause the refusal.
    db[2].set_waypoint_nota(2);
    db[4].set_waypoint_nota(3);
    load(*w, db);
    w->inverti_gpx();
    ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1);
    const auto* box = w.dialogs->last(QStringLiteral("tell"));
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_EQ(box->title, QStringLiteral("Operazione non consentita"));
    EXPECT_EQ(box->text, QStringLiteral("Puoi invertire solo se esistono le sole due note iniziali/finali."));
    EXPECT_DOUBLE_EQ((*w->database_traccia)[0].lat_trackpoint, db[0].lat_trackpoint);
    EXPECT_FALSE(w->file_modificato_flag);
}

TEST(InvertCommand, OnePointOrNoTrackDoNothingSilently) {
    TestWindow w;
    w->inverti_gpx();
    load(*w, test::make_track(1));
    w->inverti_gpx();
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_EQ(w.dialogs->asked.size(), 0u);
}

TEST(TrackWindowQueries, CountsAndTotalsOnTheWindow) {
    TestWindow w;
    w->aggiorna_km_totali();
    EXPECT_EQ(w->lbl_km->text(), QStringLiteral("0.00"));
    TrackDb db = test::make_track(6);
    // The number 0 still makes the point a waypoint. It is counted and found at position 3 between
    // the two ends, although its number is out of order until the renumbering.
    db[3].set_waypoint_nota(0);
    load(*w, db);
    w->_recount_notes();
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("3"));
    EXPECT_EQ(w->_waypoint_indices(), (std::vector<int>{0, 3, 5}));
    // The search starts beyond the given position: from 0 the next is 3, and from 3 the previous
    // is 0, not 3 itself.
    EXPECT_EQ(w->_find_next_wp_idx(0), 3);
    EXPECT_EQ(w->_find_prev_wp_idx(3), 0);
    w->_rinumera_waypoints();
    // Numbers follow the order along the track: position 3 goes from 0 to 2, which moves the last
    // point on to 3. The next check reads waypoint() to show that it is kept in step with
    // waypoint_nota().
    EXPECT_EQ((*w->database_traccia)[3].waypoint_nota(), Json(2));
    EXPECT_EQ((*w->database_traccia)[5].waypoint(), Json(3));
    const auto m = w->_compute_waypoint_metrics();
    ASSERT_EQ(m.size(), 3u);
    // There is one entry per waypoint in track order, and idx is the position in the track, not
    // the waypoint's number.
    EXPECT_EQ(m[1].idx, 3);
    w->aggiorna_km_totali();
    EXPECT_EQ(w->lbl_km->text(), QString::number(total_distance_km(*w->database_traccia), 'f', 2));
}

} // namespace
} // namespace marvane
