/*
 * Checks that a long roadbook has a row for every note while only the rows near the visible part
 * hold their widgets. rows_near_view turns the scroll offset and view height into a span of rows;
 * loading, scrolling and resizing make the widgets in reach, and scrolling far away releases them.
 * Asking a row for one of its widgets, such as desc_edit(), makes them on demand, so the tests
 * must check widgets_built() before they touch a row.
 */
#include "canvas/vector_canvas.h"
#include "notes/note_text.h"
#include "notes/rows_near_view.h"
#include "notes_fixture.h"
#include "track/bearing.h"
#include "track/metrics.h"
#include "track/rounding.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace marvane {
namespace {

using test::NotesWindow;
using test::TestWindow;

// A long roadbook: every point of a 400-point track is a note.
TrackDb long_roadbook() {
    // Point k is note k + 1, so note 380 is db[379]. With no plain points between, neighbouring
    // notes are one track step apart.
    TrackDb db = test::make_track(400);
    for (int k = 0; k < 400; ++k)
        db[k].set_waypoint_nota(k + 1);
    return db;
}

// Reads widgets_built() and no widget accessor, since an accessor would make the widgets it is
// meant to look for. Callers take front() as the lowest number and back() as the highest, which
// relies on the map being walked in number order.
std::vector<int> built_rows(const MainWindow& w) {
    std::vector<int> nums;
    for (const auto& [num, row] : w._note_widgets_by_num)
        if (row && row->widgets_built())
            nums.push_back(num);
    return nums;
}

// The rows a view shows, and those within one view's height either side, for `scroll` px scrolled.
TEST(RowsNearView, SpanCoversTheViewAndOneViewEitherSide) {
    struct Case {
        // All lengths are in pixels; first and last are row indexes from 0, both included. The
        // field views says how many view heights are added on each side.
        int scroll, view, row_h, rows, views, first, last;
    } cases[] = {
        {0, 480, 160, 100, 1, 0, 5},       // top: nothing above, two views below
        {1600, 480, 160, 100, 1, 7, 15},   // 1120 .. 2560 px
        {1600, 480, 160, 100, 0, 10, 12},  // the view alone
        {4800, 480, 160, 100, 4, 18, 44},  // 2880 .. 7200 px
        {15520, 480, 160, 100, 1, 94, 99}, // bottom: clamped to the last row
        {0, 480, 160, 3, 1, 0, 2},
        {0, 0, 160, 10, 1, 0, 0}, // a view not laid out yet still makes the first row
    };
    // Second case: 1600 - 480 = 1120 and 1600 + 2 * 480 = 2560. Row 1120 / 160 = 7 comes first,
    // and the last pixel, 2559, is in row 15. At the bottom the end would be row 102, which is cut
    // to 99.
    for (const Case& c : cases) {
        const RowSpan span = rows_near_view(c.scroll, c.view, c.row_h, c.rows, c.views);
        EXPECT_EQ(span.first, c.first) << c.scroll << " " << c.view << " " << c.rows;
        EXPECT_EQ(span.last, c.last) << c.scroll << " " << c.view << " " << c.rows;
    }
    // An empty span has last below first, so a loop from first to last does nothing. A row height
    // of zero must end here too, without a division by it.
    for (const RowSpan span : {rows_near_view(0, 480, 160, 0, 1), rows_near_view(0, 480, 0, 10, 1)})
        EXPECT_LT(span.last, span.first) << "no rows";
}

TEST(RowsNearView, RebuildMakesTheRowsNearTheViewAndScrollingTheOthers) {
    NotesWindow w;
    w.load(long_roadbook());
    ASSERT_EQ(w->_note_widgets_by_num.size(), 400u);
    const int view = w->note_scroll->viewport()->height();
    ASSERT_GT(view, 160);
    std::vector<int> built = built_rows(*w);
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front(), 1);
    // back() * 160 is the lower edge of the last row made. For a view of 480 px it must reach 960,
    // which is row 6.
    EXPECT_GE(built.back() * 160, 2 * view) << "the view and one more below are made";
    EXPECT_LT(built.size(), 60u) << "not the whole roadbook";

    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    // One jump to the end with no settle() after it: the rows must be made while the bar's value
    // changes.
    bar->setValue(bar->maximum());
    NoteRow* last = w.row(400);
    ASSERT_TRUE(last->widgets_built()) << "made before the view is painted";
    EXPECT_TRUE(last->colA()->isVisible()) << "its widgets show at once, not on the next pass";
    EXPECT_TRUE(last->coord_lbl()->isVisible());
    EXPECT_FALSE(w.row(200)->widgets_built()) << "rows scrolled past in one jump are not made";
}

TEST(RowsNearView, ARowMadeLateShowsWhatItWouldHaveShownAtOnce) {
    TrackDb db = long_roadbook();
    TrackPoint& far = db[379]; // note 380
    far.note().testo = QStringLiteral("guado, poi a sinistra");
    far.note().cap_hdr = Json(87.4);
    far.note().cap_km = Json(1.254);
    far.hide_cap_btm = true;
    NotesWindow w;
    w->_recent_note_num = 380;
    w.load(std::move(db));
    NoteRow* row = w.row(380);
    ASSERT_FALSE(row->widgets_built());
    // This call is what makes the widgets, as the checks on either side show. From here on the row
    // must read as if it had been made with the rebuild.
    EXPECT_EQ(row->desc_edit()->toPlainText(), QStringLiteral("guado, poi a sinistra"));
    EXPECT_TRUE(row->widgets_built());
    // 87.4 is shown as 87 and 1.254 as 1.25.
    EXPECT_EQ(row->cap_hdr()->text(), QString::fromUtf8("CAP 87º  km 1.25"));
    EXPECT_FALSE(row->cap_hdr()->isHidden());
    EXPECT_TRUE(row->cap_small()->isHidden());
    EXPECT_EQ(row->cap_small()->text(),
              degrees_text(cap_small(*w->database_traccia, 379))); // hidden, but filled
    EXPECT_EQ(row->coord_lbl()->text(), coordinates_text(far.lat_trackpoint, far.lon_trackpoint));
    const double km_prog = compute_waypoint_metrics(*w->database_traccia)[379].km_prog;
    EXPECT_EQ(row->lbl_prog()->text(), QString::number(km_prog, 'f', 2));
    EXPECT_TRUE(row->box_num()->styleSheet().contains(QStringLiteral("#ff9800"))) << "recent";
    EXPECT_EQ(row->colA()->styleSheet(), QStringLiteral("background:#e3f2fd;")) << "about 0.13 km: short";

    // The text handlers are connected when the editor is made: typing is held to two lines, as in
    // a row made with the rebuild.
    const QString typed(60, QChar('x'));
    for (int num : {1, 380}) {
        w->_start_edit_text(num);
        QTest::keyClicks(w.row(num)->desc_edit(), typed);
    }
    // Some of the 60 characters must have been refused. Note 380 had a stored text and note 1 had
    // none, yet both end with the same text, so the typing replaces what was there.
    EXPECT_LT(row->desc_edit()->toPlainText().size(), 50);
    EXPECT_EQ(row->desc_edit()->toPlainText(), w.row(1)->desc_edit()->toPlainText());
}

TEST(RowsNearView, CommandsOverEveryRowMakeNoWidgets) {
    NotesWindow w;
    w.load(long_roadbook());
    const std::vector<int> before = built_rows(*w);
    // Each of these commands walks the whole list. Using a widget accessor on the way would build
    // all 400 rows and undo the saving.
    w->_clear_note_selection();
    w->_refresh_rows_from_idx(0);
    w->clear_vector_selection();
    w->clear_bivio_selection();
    EXPECT_FALSE(w->salva_roadbook()) << "no file chosen"; // every row's editor is looked at first
    EXPECT_EQ(built_rows(*w), before);
    EXPECT_EQ(w.row(300)->canvasB->width(), 220) << "the diagram is made with the row";
}

TEST(RowsNearView, ATallerViewMakesTheRowsThatComeIntoIt) {
    NotesWindow w;
    // A known height is set before the load, so the later resize really brings more rows into the
    // view. Nothing is scrolled here: the resize alone must make them.
    w->resize(1400, 700);
    TestWindow::settle();
    w.load(long_roadbook());
    const int before = built_rows(*w).back();
    w->resize(1400, 1400);
    TestWindow::settle();
    EXPECT_GT(built_rows(*w).back(), before);
}

TEST(RowsNearView, RowsScrolledFarAwayLetTheirWidgetsGoAndShowTheSameWhenBack) {
    NotesWindow w;
    w.load(long_roadbook());
    NoteRow* first = w.row(1);
    NoteRow* edited = w.row(2);
    ASSERT_TRUE(first->widgets_built() && edited->widgets_built());
    // What commands change on a row's widgets stays with the row (the CAP command works so).
    first->cap_hdr()->setText(QString::fromUtf8("CAP 12º"));
    first->cap_hdr()->show();
    first->cap_small()->hide();
    first->set_recent(true);
    // The edit is left open on purpose, so note 2 is still being typed in when it scrolls away.
    w->_start_edit_text(2);
    QTest::keyClicks(edited->desc_edit(), QStringLiteral("in corso"));

    QScrollBar* bar = w->note_scroll->verticalScrollBar();
    size_t most_whole = 0;
    // Moves one row height at a time, so rows are made and released at each step, and keeps the
    // largest number held at once.
    for (int v = 0; v <= bar->maximum(); v += 160) {
        bar->setValue(v);
        most_whole = std::max(most_whole, built_rows(*w).size());
    }
    const int view = w->note_scroll->viewport()->height();
    // The views kept on both sides plus the view itself, in rows. With 4 views kept and a view of
    // 480 px that is 9 * 480 / 160 = 27. The 3 extra leave room for rows cut at the edges and for
    // the one being edited.
    EXPECT_LE(most_whole, static_cast<size_t>((2 * kViewsKept + 1) * view / 160 + 3));
    EXPECT_FALSE(first->widgets_built());
    EXPECT_TRUE(edited->widgets_built()) << "a text being typed keeps its editor";
    EXPECT_EQ(edited->desc_edit()->toPlainText(), QStringLiteral("in corso"));

    // The widgets are made anew here. The heading set by hand above is not in the record, so it
    // can only come back if the row kept it when its widgets were released.
    bar->setValue(0);
    ASSERT_TRUE(first->widgets_built());
    EXPECT_EQ(first->cap_hdr()->text(), QString::fromUtf8("CAP 12º"));
    EXPECT_FALSE(first->cap_hdr()->isHidden());
    EXPECT_TRUE(first->cap_small()->isHidden());
    EXPECT_TRUE(first->box_num()->styleSheet().contains(QStringLiteral("#ff9800")));
    EXPECT_EQ(first->colA()->styleSheet(), QStringLiteral("background:#e3f2fd;"));
    EXPECT_EQ(first->coord_lbl()->text(),
              coordinates_text(w.record(0).lat_trackpoint, w.record(0).lon_trackpoint));
}

} // namespace
} // namespace marvane
