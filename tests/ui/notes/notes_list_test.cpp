/*
 * Checks the column of note rows that a window builds from its track, and the selection, scrolling
 * and map requests tied to those rows. Most tests load a track through NotesWindow, which leaves
 * the rows built, then read the row widgets, or change records and call a window command first.
 * Rows are found by note number, from 1, and records by track position, from 0, so w.row(3) and
 * w.record(3) need not mean the same point. Centring a row and answers from the map page arrive
 * through the event loop, so tests call settle() or wait_until() before reading them.
 */
#include "canvas/icon_image_cache.h"
#include "canvas/vector_canvas.h"
#include "map/page_scripts.h"
#include "notes_fixture.h"
#include "track/bearing.h"
#include "track/metrics.h"
#include "track/rounding.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

namespace marvane {
namespace {

using test::NotesWindow;
using test::roadbook_fixture;
using test::TestWindow;

// The exact style column A carries when a note's partial distance is 0.25 km or less. Tests
// compare the whole string, so a change to the row's style must be made here too.
QString short_look() {
    return QStringLiteral("background:#e3f2fd;");
}

TEST(NotesList, RebuildMakesOneRowPerNoteWithLabelsAndMaps) {
    NotesWindow w;
    w.load(roadbook_fixture());
    ASSERT_EQ(w->_note_widgets_by_num.size(), 5u);
    // Maps note number to track position. Positions 1, 4 and 6 are plain points, so the two drift
    // apart: note 5 sits at position 7.
    EXPECT_EQ(w->_note_idx_by_num, (std::map<int, int>{{1, 0}, {2, 2}, {3, 3}, {4, 5}, {5, 7}}));
    const auto metrics = compute_waypoint_metrics(*w->database_traccia);
    for (const NoteMetrics& m : metrics) {
        NoteRow* row = w.row(m.num);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->box_num()->text(), QString::number(m.num));
        EXPECT_EQ(row->lbl_prog()->text(), QString::number(m.km_prog, 'f', 2));
        EXPECT_EQ(row->lbl_parz()->text(), QString::number(m.km_parz, 'f', 2));
        // Note numbers start at 1 and layout indexes at 0, hence the minus one. Note 5 is at index
        // 4, which leaves index 5 for the stretch.
        EXPECT_EQ(w->note_v->indexOf(row), m.num - 1) << "rows in note order";
        const TrackPoint& p = w.record(m.idx);
        EXPECT_EQ(row->coord_lbl()->text(),
                  QString::number(p.lat_trackpoint, 'f', 6) + QString::fromUtf8("º    ") +
                      QString::number(p.lon_trackpoint, 'f', 6) + QString::fromUtf8("º"));
    }
    EXPECT_EQ(w->note_v->count(), 6) << "the rows and one stretch";
    EXPECT_TRUE(w->note_v->itemAt(5)->spacerItem());
    EXPECT_EQ(w.row(1)->colA()->styleSheet(), short_look()) << "the first note's partial is 0.00";
    EXPECT_EQ(w.row(2)->colA()->styleSheet(), QStringLiteral("background:transparent;"))
        << "two segments, about 0.47 km: not short";
}

TEST(NotesList, RebuildGivesEveryNoteTheFieldsRowsReadAndKeepsStoredOnes) {
    NotesWindow w;
    w.load(roadbook_fixture());
    for (int idx : {0, 2, 3, 5, 7}) {
        const TrackPoint& p = w.record(idx);
        // An ASSERT, because the lines below dereference these fields.
        ASSERT_TRUE(p.testo() && p.cap_hdr() && p.hide_cap_btm) << idx;
    }
    // Position 0 holds defaults: the fields are present, but with an empty text, a JSON null
    // heading and false. That differs from position 1, where the text field itself is absent.
    EXPECT_EQ(w.record(0).testo(), QString());
    EXPECT_TRUE(w.record(0).cap_hdr()->is_null());
    EXPECT_EQ(w.record(0).hide_cap_btm, false);
    // Position 2 has values of its own, and filling in defaults must not overwrite them.
    EXPECT_EQ(w.record(2).testo(), QStringLiteral("bivio a destra"));
    EXPECT_EQ(w.row(2)->desc_edit()->toPlainText(), QStringLiteral("bivio a destra"));
    EXPECT_EQ(w.record(2).hide_cap_btm, true);
    EXPECT_FALSE(w.record(1).testo()) << "plain points get nothing";
}

TEST(NotesList, CapHeaderAndBearingToTheNextPoint) {
    NotesWindow w;
    w.load(roadbook_fixture());
    const TrackDb& db = *w->database_traccia;
    // With a null heading the header is hidden and only the small bearing shows.
    EXPECT_FALSE(w.row(1)->cap_hdr()->isVisible());
    EXPECT_TRUE(w.row(1)->cap_small()->isVisible());
    // The next point is the next track point, not the next note: note 1 looks from position 0 to
    // position 1, which is a plain point. Note 3 likewise looks from position 3 to 4.
    EXPECT_EQ(w.row(1)->cap_small()->text(), degrees_text(bearing_deg(db[0], db[1])));
    EXPECT_NE(w.row(1)->cap_small()->text(), QString::fromUtf8("60º"));

    // The header joins a heading in whole degrees with a distance to two decimals. Note 3 below
    // has no distance, so the km part is dropped, and its 360 stays 360 instead of wrapping to 0.
    EXPECT_EQ(w.row(2)->cap_hdr()->text(), QString::fromUtf8("CAP 87º  km 1.25"));
    EXPECT_TRUE(w.row(2)->cap_hdr()->isVisible());
    EXPECT_FALSE(w.row(2)->cap_small()->isVisible()) << "hide_cap_btm hides the bottom bearing";

    EXPECT_EQ(w.row(3)->cap_hdr()->text(), QString::fromUtf8("CAP 360º")) << "no distance stored";
    EXPECT_TRUE(w.row(3)->cap_hdr()->isVisible());
    EXPECT_TRUE(w.row(3)->cap_small()->isVisible());
    EXPECT_EQ(w.row(3)->cap_small()->text(), degrees_text(bearing_deg(db[3], db[4])));

    EXPECT_EQ(w.row(5)->cap_small()->text(), QString::fromUtf8("--º")) << "the last point has no next point";
}

TEST(NotesList, DiagramGetsBearingsRoadTypesAndTheRecordsOwnLists) {
    NotesWindow w;
    TrackDb db = roadbook_fixture();
    // Set before the load, so the first build of row 3 already finds the branch in its record.
    db[3].note().bivio =
        Bivio::of(make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {30.0, -20.0}}, {"th", 2.0}, {"rt", 3}}));
    w.load(std::move(db));
    const TrackDb& now = *w->database_traccia;
    VectorCanvas* first = w.row(1)->canvasB;
    // No point comes before note 1, so there is nothing to compute an incoming bearing from; the
    // diagram gets 180 in and 0 out.
    EXPECT_EQ(first->b_in, 180.0);
    EXPECT_EQ(first->b_out, 0.0);
    VectorCanvas* c2 = w.row(2)->canvasB;
    // The incoming bearing runs from the previous track point to the note and the outgoing one
    // from the note to the next point, whether or not those neighbours are notes.
    EXPECT_DOUBLE_EQ(*c2->b_in, bearing_deg(now[1], now[2]));
    EXPECT_DOUBLE_EQ(*c2->b_out, bearing_deg(now[2], now[3]));
    // Styles are compared by address: a diagram points at an entry of the shared road type table
    // and holds no copy of it.
    EXPECT_EQ(c2->style_in, &road_types()[1]);
    EXPECT_EQ(c2->style_out, &road_types()[2]);
    EXPECT_EQ(c2->icons.get(), now[2].icone().get()) << "the very list of the record";
    // Pointer equality again, and not equal contents: diagram and record must hold one object, so
    // that a change made through either is seen by the other.
    EXPECT_EQ(w.row(3)->canvasB->bivio.get(), now[3].bivio()->single.get());
    // Note 1 shows no icons, yet its diagram has an empty list and not a null one.
    EXPECT_TRUE(w.row(1)->canvasB->icons && w.row(1)->canvasB->icons->empty());
    EXPECT_EQ(w.row(4)->canvasB->style_in, &road_types()[0]) << "text: no pen chosen, road type 0";
    EXPECT_EQ(w.row(4)->canvasB->style_out, &road_types()[0]) << "out of range";

    // The current pen replaces entry 0 as the fallback for codes that name no road type. It is set
    // before the rebuild so that the new rows pick it up.
    w->current_pen_style = &road_types()[4];
    w->rebuild_notes_from_db();
    EXPECT_EQ(w.row(4)->canvasB->style_in, &road_types()[4]) << "the toolbar's current pen";
    EXPECT_EQ(w.row(2)->canvasB->style_in, &road_types()[1]) << "valid codes keep their own style";
}

// Two notes whose partial distance is exactly `km` as the metrics compute it.
TrackDb two_notes_apart(double km) {
    // The two points share a longitude, so they lie on one meridian and their distance depends on
    // the latitude alone.
    TrackDb db;
    // On the equator a step of the latitude's last bit moves the distance by less than its own last
    // bit, so the exact value can be reached.
    db.push_back(TrackPoint::plain(0, 0.0, 9.0));
    // Arc length turned into degrees: km divided by the radius gives radians. For 0.25 km that is
    // about 0.00003924 rad, or 0.002248 degrees.
    db.push_back(TrackPoint::plain(1, km / 6371.0 * 180.0 / M_PI, 9.0));
    db[0].set_waypoint_nota(1);
    db[1].set_waypoint_nota(2);
    // Rounding can leave the first guess a little off, so each step moves the latitude to the
    // neighbouring double, up if the distance is too small and down if too large. The loop is
    // bounded; if it runs out, the last track is returned, and the caller must check the distance.
    for (int step = 0; step < 10000; ++step) {
        const double got = compute_waypoint_metrics(db)[1].km_parz;
        if (got == km)
            break;
        db[1].lat_trackpoint = std::nextafter(db[1].lat_trackpoint, got < km ? 90.0 : 0.0);
    }
    return db;
}

TEST(NotesList, ShortMarkIncludesExactlyTheThreshold) {
    // The second distance is only 10 cm over the threshold, so the mark has to change right there.
    for (const auto& [km, is_short] : {std::pair{0.25, true}, std::pair{0.2501, false}}) {
        NotesWindow w;
        w.load(two_notes_apart(km));
        // Guards the test itself. The 0.25 case must hit the value exactly, since a distance
        // slightly below it would look short even if the threshold were excluded.
        ASSERT_EQ(compute_waypoint_metrics(*w->database_traccia)[1].km_parz == 0.25, km == 0.25);
        EXPECT_EQ(w.row(2)->colA()->styleSheet() == short_look(), is_short) << km;
    }
}

TEST(NotesList, RecentNoteIsMarkedOnRebuild) {
    NotesWindow w;
    // Set before the load, because the mark is put on the rows while they are built.
    w->_recent_note_num = 3;
    w.load(roadbook_fixture());
    EXPECT_TRUE(w.row(3)->box_num()->styleSheet().contains(QStringLiteral("#ff9800")));
    EXPECT_FALSE(w.row(2)->box_num()->styleSheet().contains(QStringLiteral("#ff9800")));
}

TEST(NotesList, RebuildReplacesRowsAndEmptiesWithoutATrack) {
    NotesWindow w;
    w.load(roadbook_fixture());
    // A QPointer turns null when its object is destroyed. No event loop pass follows the rebuild,
    // so the old row must be gone by the time the call returns; a plain NoteRow pointer must not
    // be kept across a rebuild.
    QPointer<NoteRow> old = w.row(1);
    w->rebuild_notes_from_db();
    EXPECT_FALSE(old) << "rows are destroyed, not reused";
    EXPECT_EQ(w->_note_widgets_by_num.size(), 5u);
    // Without a track both maps have to empty together, or a note number would still lead to a row
    // or position that no longer exists.
    w->database_traccia.reset();
    w->rebuild_notes_from_db();
    EXPECT_TRUE(w->_note_widgets_by_num.empty());
    EXPECT_TRUE(w->_note_idx_by_num.empty());
    EXPECT_EQ(w->note_v->count(), 2) << "the first-steps hint and the stretch";
    EXPECT_EQ(qobject_cast<QLabel*>(w->note_v->itemAt(0)->widget())->text(),
              w->t(QStringLiteral("hint.start")));
    w.load(test::make_track(1));
    EXPECT_TRUE(w->_note_widgets_by_num.empty()) << "one point gives no metrics";
}

TEST(NotesList, ColumnAClickFocusesTheNoteOnTheMap) {
    NotesWindow w;
    w.load(roadbook_fixture());
    w.page->track = QJsonArray{1, 2, 3, 4, 5, 6, 7, 8};
    TestWindow::settle(500); // the rebuild's own selection queries are over
    QTest::mousePress(w.row(3)->colA(), Qt::RightButton);
    // Checked before settling: the request goes out during the press itself, while the page's
    // selection is read only after the event loop has run. The press uses the right button, so the
    // click is not tied to the left one.
    EXPECT_EQ(w.page->count(page::focus_point(3)), 1);
    TestWindow::settle();
    EXPECT_EQ(w.page->selected, QVariant(3));
    EXPECT_FALSE(w->_current_note_num) << "the note becomes current through the selection watch";
    // Note 42 is not among the five notes, so the number of scripts must stay as it is here.
    const int scripts = static_cast<int>(w.page->scripts.size());
    w->on_click_column_A(42);
    EXPECT_EQ(w.page->scripts.size(), scripts) << "an unknown note sends nothing";
}

TEST(NotesList, PropagationStartsAtTheWaypointOrTheFirstOneAfter) {
    // Waypoints 1..5 at positions 0, 2, 4, 6, 8; each one's OUT road type is its number.
    auto track = [] {
        // Waypoint k + 1 gets OUT code k, so waypoint 1 has 0 and waypoint 5 has 4. Each IN starts
        // at 4, a value no copy can bring, since waypoint 5 has no successor to hand its 4 to.
        TrackDb db = test::make_track(9);
        for (int k = 0; k < 5; ++k) {
            db[2 * k].set_waypoint_nota(k + 1);
            db[2 * k].set_road_type_out(k);
            db[2 * k].set_road_type_in(4);
        }
        return db;
    };
    const struct {
        int start;
        std::vector<int> in_after; // road_type_in of the waypoints 1..5
    } cases[] = {
        {3, {4, 4, 4, 2, 3}}, // plain point between waypoints 2 and 3: 4 and 5 change, 3 does not
        {4, {4, 4, 4, 2, 3}}, // waypoint 3 itself: the walk starts at it
        {0, {4, 0, 1, 2, 3}}, {8, {4, 4, 4, 4, 4}}, // the last waypoint has no next one
        {9, {4, 4, 4, 4, 4}},
    };
    for (const auto& c : cases) {
        // A fresh window for each case, so that no case starts from the IN types an earlier one
        // wrote.
        NotesWindow w;
        w.load(track());
        // Each waypoint from the start on hands its OUT to the next one's IN. From 3 the walk
        // begins at position 4, waypoint 3 with OUT 2: waypoint 4 gets 2 and waypoint 5 gets 3.
        // Start 9 lies past the last position, 8, and changes nothing.
        w->_propagate_in_from(c.start);
        std::vector<int> got;
        for (int k = 0; k < 5; ++k)
            got.push_back(road_type_code(w.record(2 * k).road_type_in()));
        EXPECT_EQ(got, c.in_after) << "start " << c.start;
    }
}

TEST(NotesList, PartialRedrawTouchesDiagramsFromThePositionOn) {
    NotesWindow w;
    w.load(roadbook_fixture());
    // The records are changed behind the rows' backs, so each diagram keeps its old style until
    // something redraws it.
    w.record(3).set_road_type_in(3);
    w.record(7).set_road_type_in(4);
    w.record(2).set_road_type_in(3);
    auto branch = make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {10.0, 10.0}}, {"rt", 1}});
    w.record(7).note().bivio = Bivio::of(branch);
    const QString text_before = w.row(3)->desc_edit()->toPlainText();
    // Takes a track position, not a note number. Positions 3 and 7, notes 3 and 5, are brought up
    // to date; note 2 at position 2 keeps showing entry 1 although its record now says 3.
    w->_refresh_rows_from_idx(3);
    EXPECT_EQ(w.row(2)->canvasB->style_in, &road_types()[1]) << "before the start: untouched";
    EXPECT_EQ(w.row(3)->canvasB->style_in, &road_types()[3]);
    EXPECT_EQ(w.row(5)->canvasB->style_in, &road_types()[4]);
    EXPECT_EQ(w.row(5)->canvasB->bivio.get(), branch.get());
    EXPECT_EQ(w.row(3)->desc_edit()->toPlainText(), text_before);
}

// Twenty notes, one every second point, so the column scrolls.
TrackDb twenty_notes() {
    // Note n sits at position 2(n - 1): note 16 is at 30 and note 20 at 38. Odd positions are
    // plain points.
    TrackDb db = test::make_track(40);
    for (int k = 0; k < 20; ++k)
        db[2 * k].set_waypoint_nota(k + 1);
    // Makes sure position 39 carries no note number, so note 20 is the last one.
    db[39].set_waypoint_nota(nullptr);
    return db;
}

TEST(NotesSelection, EnsureVisibleSelectsOneRowAndCentresItLater) {
    NotesWindow w;
    w.load(twenty_notes());
    // Two requests in the same event loop pass: the second must take over the highlight, and the
    // scroll that follows must end at note 15.
    w->_ensure_note_visible(4);
    w->_ensure_note_visible(15);
    int selected = 0;
    for (const auto& [num, row] : w->_note_widgets_by_num)
        selected += row->styleSheet().contains(QStringLiteral("#fff9c4")) ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(w.row(15)->styleSheet().contains(QStringLiteral("#fff9c4")));
    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0) << "the scroll waits for the event loop";
    TestWindow::settle();
    ASSERT_GT(bar->maximum(), 0);
    // 80 px down is the middle of a row 160 px high. One pixel of tolerance covers the halving of
    // an odd view height.
    const int centre = w.row(15)->mapTo(w->note_scroll->viewport(), QPoint(0, 80)).y();
    EXPECT_NEAR(centre, w->note_scroll->viewport()->height() / 2, 1);
    // Bringing a note into view does not make it the current one.
    EXPECT_FALSE(w->_current_note_num);

    // False asks for the scroll without the highlight. Note 20 is the last row and cannot be
    // centred, so the bar stops at its maximum.
    w->_ensure_note_visible(20, false);
    TestWindow::settle();
    EXPECT_EQ(bar->value(), bar->maximum()) << "clamped at the end of the list";
    EXPECT_TRUE(w.row(15)->styleSheet().contains(QStringLiteral("#fff9c4"))) << "no highlight asked";
    w->_clear_note_selection();
    EXPECT_FALSE(w.row(15)->styleSheet().contains(QStringLiteral("#fff9c4")));
}

TEST(NotesSelection, TheSelectedLookCoversTheWholeRowInTheColumn) {
    NotesWindow w;
    w.load(roadbook_fixture());
    // Note 2 has a transparent column A, so a pixel there shows the colour of the row behind it.
    w->_ensure_note_visible(2); // not short
    TestWindow::settle();
    const QImage img = w.row(2)->grab().toImage();
    const QColor yellow(QStringLiteral("#fff9c4"));
    // One sample in each part of the row, all 3 px from the top. A child widget painting a
    // background of its own would show up as another colour.
    EXPECT_EQ(img.pixelColor(60, 3), yellow) << "column A";
    EXPECT_EQ(img.pixelColor(w.row(2)->canvasB->x() + 5, 3), yellow) << "diagram";
    EXPECT_EQ(img.pixelColor(img.width() - 12, 3), yellow) << "column C";
}

TEST(NotesSelection, ARebuildBeforeTheDeferredScrollIsHarmless) {
    NotesWindow w;
    w.load(twenty_notes());
    w->_ensure_note_visible(15);
    // Destroys the very row the pending scroll was asked for. When the event loop runs, that
    // scroll must neither touch the old row nor move the bar.
    w->rebuild_notes_from_db();
    TestWindow::settle();
    EXPECT_EQ(w->note_scroll->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(w.row(15)->styleSheet().contains(QStringLiteral("#fff9c4")))
        << "a rebuild starts unselected";
}

TEST(NotesSelection, RefreshScrollsToTheNoteAtThePositionElseAsksTheMap) {
    NotesWindow w;
    w.load(twenty_notes());
    w->_refresh_notes(30); // note 16
    TestWindow::settle();
    EXPECT_TRUE(w.row(16)->styleSheet().contains(QStringLiteral("#fff9c4")));
    EXPECT_GT(w->note_scroll->verticalScrollBar()->value(), 0);
    w.page->selected = 2;
    w->_refresh_notes(31); // not a note: behaves as without a position
    // The page's answer comes asynchronously, so the test waits for the current note to change and
    // only then reads the highlight.
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->_current_note_num == 2; }));
    EXPECT_TRUE(w.row(2)->styleSheet().contains(QStringLiteral("#fff9c4")));
}

TEST(NotesSelection, RebuildKeepsTheColumnWhereItWasAndTheFocusOffTheTitle) {
    NotesWindow w;
    w.load(twenty_notes());
    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    bar->setValue(700);
    // The rebuild destroys this focused diagram, and the focus could then pass to another widget,
    // the title among them.
    w.row(6)->canvasB->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.row(6)->canvasB);
    w->rebuild_notes_from_db();
    TestWindow::settle();
    EXPECT_EQ(bar->value(), 700);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w->title_edit))
        << "keys must not land in the title";
}

TEST(NotesList, IconImagesAreReadOnceAcrossRepaintsAndRebuilds) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t07_sasso.png"));
    QImage img(40, 30, QImage::Format_ARGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(file));
    // Notes 1, 3 and 5 place the same image file, so one read has to serve all three.
    TrackDb db = twenty_notes();
    for (int k : {0, 2, 4})
        db[2 * k].note().icone = std::make_shared<JsonRefList>(
            JsonRefList{make_ref(Json{{"file", file.toStdString()}, {"angle", 0.0}, {"flipX", false}})});
    NotesWindow w;
    w->last_roadbook_path = dir.filePath(QStringLiteral("giro.json")); // icons beside the roadbook are read
    w.load(std::move(db));
    // repaint() paints at once, so the diagrams in view have already asked for their images when
    // the count is read.
    w->note_scroll->viewport()->repaint();
    ASSERT_TRUE(w->_note_icon_cache);
    EXPECT_EQ(w->_note_icon_cache->file_reads(), 1);
    w->note_scroll->verticalScrollBar()->setValue(300);
    w->note_scroll->viewport()->repaint();
    w->rebuild_notes_from_db();
    TestWindow::settle();
    w->note_scroll->verticalScrollBar()->setValue(0);
    w->note_scroll->viewport()->repaint();
    EXPECT_EQ(w->_note_icon_cache->file_reads(), 1) << "neither scrolling nor a rebuild reads the file again";
    // The window owns a reference to the cache, and the rebuilt row gets that same object. This is
    // why the images outlive the rows that drew them.
    EXPECT_EQ(w.row(1)->canvasB->icon_cache, w->_note_icon_cache);
}

TEST(NotesSelection, CurrentNoteFallsBackToTheRecentOne) {
    TestWindow w;
    EXPECT_EQ(w->_current_note(), std::nullopt);
    w->_recent_note_num = 4;
    EXPECT_EQ(w->_current_note(), 4);
    // Zero counts as no current note, as note numbers start at 1, so the recent note still
    // answers. A nonzero current number wins over it.
    w->_current_note_num = 0;
    EXPECT_EQ(w->_current_note(), 4);
    w->_current_note_num = 2;
    EXPECT_EQ(w->_current_note(), 2);
}

} // namespace
} // namespace marvane
