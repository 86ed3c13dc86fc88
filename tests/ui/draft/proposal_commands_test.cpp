// "Proponi note": the review box's keys and threshold, and the accepted proposals added as one step.
#include "draft/proposal_review.h"
#include "support/window_fixture.h"
#include "track/geodesy.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// North 500 m, east 500 m, north 500 m: two right angles, a point every 5 m.
TrackDb two_corners() {
    // A degree of longitude is shorter than one of latitude by the cosine of 45 degrees, about
    // 0.707. One longitude scale serves the whole track, which is close enough over 1 km.
    const double m_per_deg = 1000.0 * EARTH_RADIUS_KM * DEG_TO_RAD;
    const double lon_m = m_per_deg * std::cos(radians(45.0));
    TrackDb db;
    const auto add = [&](double e, double n) {
        db.push_back(TrackPoint::plain(static_cast<int>(db.size()), 45.0 + n / m_per_deg, 9.0 + e / lon_m));
    };
    // The first two loops stop one step short of the corner, so each corner comes once, from the
    // loop after it: points 0 to 99, 100 to 199 and 200 to 300, with the corners at 100 and 200.
    for (int i = 0; i < 100; ++i)
        add(0, 5.0 * i);
    for (int i = 0; i < 100; ++i)
        add(5.0 * i, 500);
    for (int i = 0; i <= 100; ++i)
        add(500, 500 + 5.0 * i);
    set_placeholder_waypoint(db.front());
    set_placeholder_waypoint(db.back());
    renumber_waypoints(db);
    return db;
}

// The size is read back from the window because db has been moved from. The history is reset last,
// so the loaded track is the state that undo returns to.
void load(TestWindow& w, TrackDb db) {
    w->database_traccia = std::move(db);
    w->num_punti_traccia = static_cast<int>(w->database_traccia->size());
    w->update_menu_traccia();
    w->_reset_history();
}

TEST(ProposeNotes, AcceptedProposalsAreOneUndoStep) {
    TestWindow w;
    load(w, two_corners());
    ASSERT_TRUE(w->act_proponi_note->isEnabled());
    // The scripted review gives the threshold and the positions to accept in the offered list: 1
    // is the second proposal. An empty list accepts none, while nullopt stands for a cancelled
    // box.
    w.dialogs->reviews.push_back({30.0, std::vector<int>{1}});
    w->act_proponi_note->trigger();
    ASSERT_EQ(w.dialogs->reviewed.size(), 1u);
    ASSERT_EQ(w.dialogs->reviewed[0].size(), 2u);
    const int second_corner = w.dialogs->reviewed[0][1].idx;
    EXPECT_EQ(count_waypoints(*w->database_traccia), 3);
    EXPECT_TRUE(is_waypoint((*w->database_traccia)[static_cast<std::size_t>(second_corner)]));
    EXPECT_TRUE(w->file_modificato_flag);
    w->act_annulla->trigger();
    TestWindow::settle();
    EXPECT_EQ(count_waypoints(*w->database_traccia), 2);
}

TEST(ProposeNotes, ACancelledReviewChangesNothing) {
    TestWindow w;
    load(w, two_corners());
    w.dialogs->reviews.push_back({30.0, std::nullopt});
    w->act_proponi_note->trigger();
    EXPECT_EQ(count_waypoints(*w->database_traccia), 2);
    EXPECT_FALSE(w->file_modificato_flag);
}

TEST(ProposeNotes, ProposalsNearExistingNotesAreNotOffered) {
    TestWindow w;
    TrackDb db = two_corners();
    set_placeholder_waypoint(db[102]); // 10 m past the first corner
    renumber_waypoints(db);
    load(w, std::move(db));
    w.dialogs->reviews.push_back({30.0, std::vector<int>{}});
    w->act_proponi_note->trigger();
    ASSERT_EQ(w.dialogs->reviewed.size(), 1u);
    // Two corners, less the one that has a note 10 m away.
    EXPECT_EQ(w.dialogs->reviewed[0].size(), 1u);
}

TEST(ProposalReviewBox, KeysUncheckAndTheThresholdRecomputes) {
    std::vector<double> asked;
    ProposalReviewRequest r;
    r.compute = [&asked](double deg) {
        asked.push_back(deg);
        std::vector<Proposal> out;
        // Three proposals up to 60 degrees, with idx 0, 10 and 20; a single one above that.
        for (int i = 0; i < (deg > 60 ? 1 : 3); ++i)
            out.push_back({i * 10, i * 1.0, 45.0, Proposal::Reason::turn, 45.0, std::nullopt});
        return out;
    };
    r.line = [](const Proposal& p) { return QString::number(p.idx); };
    ProposalReview box(nullptr, r);
    box.show();
    ASSERT_EQ(box.list()->count(), 3);
    box.list()->setFocus();
    box.list()->setCurrentRow(1);
    QTest::keyClick(box.list(), Qt::Key_Delete);
    EXPECT_EQ(box.list()->item(1)->checkState(), Qt::Unchecked);
    box.list()->setCurrentRow(2);
    QTest::keyClick(box.list(), Qt::Key_Space);
    EXPECT_EQ(box.list()->item(2)->checkState(), Qt::Unchecked);
    // Rows 1 and 2 are unchecked by now, so Return accepts row 0 alone, whose idx is 0.
    QTest::keyClick(box.list(), Qt::Key_Return);
    ASSERT_EQ(box.result_value().accepted.size(), 1u);
    EXPECT_EQ(box.result_value().accepted[0].idx, 0);

    // No event loop runs between the change and the checks, so the box must recompute at once: 90
    // is above 60, which leaves one row.
    box.threshold()->setValue(90);
    EXPECT_EQ(asked.back(), 90.0);
    EXPECT_EQ(box.list()->count(), 1);
}

} // namespace
} // namespace marvane
