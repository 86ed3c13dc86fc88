/*
 * Checks the rows that compute_waypoint_metrics derives from a track, one for each point that
 * counts as a note. A row holds the point's index, a running number, the distance from the start
 * of the track and the distance from the previous note. The expected distances are summed leg by
 * leg over the stored points, and some tracks carry odd note values or repeated indices.
 */
#include "track/geodesy.h"
#include "track/metrics.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Points one hundredth of a degree apart along a meridian, no notes.
TrackDb meridian(int n) {
    TrackDb db;
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + 0.01 * i, 9.0));
    return db;
}

// Sums the legs by position in the track and ignores indice, which lets it serve as a reference
// when indice is broken. Equal positions give 0.
double km_between(const TrackDb& db, int from, int to) {
    double km = 0.0;
    for (int i = from + 1; i <= to; ++i)
        km += haversine_km(db[i - 1], db[i]);
    return km;
}

TEST(NoteMetrics, TooShortTracksOrNoNotesGiveNothing) {
    EXPECT_TRUE(compute_waypoint_metrics({}).empty());
    // A single point has no leg, so even a note on it gives no row.
    TrackDb one = meridian(1);
    one[0].set_waypoint_nota(1);
    EXPECT_TRUE(compute_waypoint_metrics(one).empty());
    EXPECT_TRUE(compute_waypoint_metrics(meridian(5)).empty());
}

TEST(NoteMetrics, TwoPointTrackHasNotesOneAndTwo) {
    TrackDb db = meridian(2);
    db[0].set_waypoint_nota(1);
    db[1].set_waypoint_nota(2);
    const auto m = compute_waypoint_metrics(db);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].idx, 0);
    EXPECT_EQ(m[0].num, 1);
    EXPECT_EQ(m[0].km_prog, 0.0);
    EXPECT_EQ(m[0].km_parz, 0.0);
    EXPECT_EQ(m[1].idx, 1);
    EXPECT_EQ(m[1].num, 2);
    EXPECT_DOUBLE_EQ(m[1].km_prog, haversine_km(db[0], db[1]));
    EXPECT_DOUBLE_EQ(m[1].km_parz, m[1].km_prog);
}

TEST(NoteMetrics, DistancesFollowTheWholeTrackAndTheFirstNoteHasNoPartial) {
    TrackDb db = meridian(8);
    db[2].set_waypoint_nota(1); // not the first track point
    db[5].set_waypoint_nota(2);
    db[7].set_waypoint_nota(3);
    const auto m = compute_waypoint_metrics(db);
    ASSERT_EQ(m.size(), 3u);
    // The first note stands at position 2, so its progress already holds two legs while its
    // partial distance is 0.
    EXPECT_NEAR(m[0].km_prog, km_between(db, 0, 2), 1e-12);
    EXPECT_EQ(m[0].km_parz, 0.0);
    EXPECT_NEAR(m[1].km_prog, km_between(db, 0, 5), 1e-12);
    EXPECT_NEAR(m[1].km_parz, km_between(db, 2, 5), 1e-12);
    EXPECT_NEAR(m[2].km_parz, km_between(db, 5, 7), 1e-12);
    EXPECT_NEAR(m[2].km_prog, total_distance_km(db), 1e-12);
}

TEST(NoteMetrics, NoteTestAndNumberingByPosition) {
    TrackDb db = meridian(7);
    db[0].set_waypoint_nota("5");     // numeric text is a note
    db[1].set_waypoint_nota(0);       // a waypoint without a row
    db[2].set_waypoint_nota(nullptr); // not a waypoint, but its copy says 3: a row
    // Written after set_waypoint_nota, so that the copy ends up as 3 whatever the call leaves
    // there.
    db[2].note().waypoint = Json(3);
    db[3].set_waypoint_nota("abc");
    db[4].set_waypoint_nota(-2);
    db[5].set_waypoint_nota(1); // stored numbers are not read for the numbering
    db[6].set_waypoint_nota(0);
    db[6].note().waypoint = Json("7");
    const auto m = compute_waypoint_metrics(db);
    ASSERT_EQ(m.size(), 4u);
    // Rows come from 0, 2, 5 and 6. Points 1, 3 and 4 drop out for 0, "abc" and -2, and the rows
    // count 1 to 4 although the stored values are 5, 3, 1 and 7.
    const int idx[] = {0, 2, 5, 6};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(m[k].idx, idx[k]);
        EXPECT_EQ(m[k].num, k + 1);
    }
}

TEST(NoteMetrics, SharedIndiceTakesTheLaterRecordsPosition) {
    TrackDb db = meridian(5);
    db[1].set_waypoint_nota(1);
    db[3].indice = 1; // a broken index: the note at indice 1 now stands at position 3
    db[4].set_waypoint_nota(2);
    const auto m = compute_waypoint_metrics(db);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].idx, 1);
    // The row keeps idx 1, but its distance is looked up through indice, where the record at
    // position 3 replaced the one at position 1: three legs instead of one.
    EXPECT_NEAR(m[0].km_prog, km_between(db, 0, 3), 1e-12);
    EXPECT_NEAR(m[1].km_parz, km_between(db, 3, 4), 1e-12);
}

TEST(NoteMetrics, NotesSharingAPositionHaveZeroPartial) {
    TrackDb db = meridian(4);
    db[1].set_waypoint_nota(1);
    db[2].set_waypoint_nota(2);
    db[2].indice = 1;
    const auto m = compute_waypoint_metrics(db);
    ASSERT_EQ(m.size(), 2u);
    // Both notes now carry indice 1 and so resolve to the same place, which leaves nothing between
    // them.
    EXPECT_EQ(m[0].km_prog, m[1].km_prog);
    EXPECT_EQ(m[1].km_parz, 0.0);
}

} // namespace
} // namespace marvane
