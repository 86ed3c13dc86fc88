/*
 * Checks the CAP of a waypoint, the bearing and distance to the next waypoint, which is stored on
 * the track point itself. cap_between works the pair out, set_cap and clear_cap write it, and
 * update_caps_after_move brings stored pairs up to date once a point has changed place. The tests
 * move coordinates by hand and then call the update, because changing a coordinate alone leaves
 * the stored CAP as it was.
 */
#include "track/bearing.h"
#include "track/cap.h"
#include "track/geodesy.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Five points; waypoints at 0, 2 and 4.
TrackDb three_waypoints() {
    TrackDb db;
    for (int i = 0; i < 5; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + 0.01 * i, 9.0 + 0.005 * i));
    db[0].set_waypoint_nota(1);
    db[2].set_waypoint_nota(2);
    db[4].set_waypoint_nota(3);
    return db;
}

// Compares the stored CAP with a fresh calculation from the present coordinates. The ASSERT
// returns only from this helper, before the empty values would be read; the calling test goes on.
void expect_cap_towards(const TrackPoint& from, const TrackPoint& to) {
    ASSERT_TRUE(cap_is_on(from));
    EXPECT_DOUBLE_EQ(*cap_hdr_value(from), bearing_deg(from, to));
    EXPECT_DOUBLE_EQ(*cap_km_value(from), haversine_km(from, to));
    EXPECT_EQ(from.hide_cap_btm, true);
}

TEST(Cap, SetAndClearWriteAllThreeFields) {
    TrackDb db = three_waypoints();
    const auto cap = cap_between(db, 0, 2);
    ASSERT_TRUE(cap);
    set_cap(db[0], *cap);
    expect_cap_towards(db[0], db[2]);
    clear_cap(db[0]);
    // Clearing leaves both fields present with a JSON null, unlike a CAP that was never set, whose
    // fields are absent. cap_is_on is false for both.
    ASSERT_TRUE(db[0].cap_hdr() && db[0].cap_km());
    EXPECT_TRUE(db[0].cap_hdr()->is_null());
    EXPECT_TRUE(db[0].cap_km()->is_null());
    EXPECT_EQ(db[0].hide_cap_btm, false);
    EXPECT_FALSE(cap_is_on(db[0]));
    // Five points have positions 0 to 4, so 5 and -1 give no CAP.
    EXPECT_FALSE(cap_between(db, 0, 5));
    EXPECT_FALSE(cap_between(db, -1, 2));
}

TEST(CapAfterMove, PreviousWaypointFollowsTheMovedOne) {
    TrackDb db = three_waypoints();
    set_cap(db[0], *cap_between(db, 0, 2));
    db[2].lat_trackpoint += 0.3;
    db[2].lon_trackpoint -= 0.2;
    update_caps_after_move(db, 2);
    expect_cap_towards(db[0], db[2]);
    EXPECT_FALSE(db[2].cap_hdr()); // its own CAP was off and stays off
}

TEST(CapAfterMove, MovedWaypointPointsAtItsNextWaypoint) {
    TrackDb db = three_waypoints();
    set_cap(db[2], *cap_between(db, 2, 4));
    db[4].set_waypoint_nota(0); // a placeholder number still makes the next waypoint
    db[2].lat_trackpoint -= 0.1;
    update_caps_after_move(db, 2);
    expect_cap_towards(db[2], db[4]);
}

TEST(CapAfterMove, MovingAPlainPointRecomputesThePreviousWaypoint) {
    TrackDb db = three_waypoints();
    set_cap(db[2], *cap_between(db, 2, 4));
    const Cap old = *cap_between(db, 2, 4);
    db[3].lat_trackpoint += 0.5; // between 2 and 4: the CAP of 2 still refers to 4
    update_caps_after_move(db, 3);
    // Point 3 is no waypoint and 4 has not moved yet, so the recomputed value equals the old one.
    // This alone would also pass if nothing were recomputed; moving 4 below shows that it is.
    EXPECT_DOUBLE_EQ(*cap_hdr_value(db[2]), old.hdr);
    db[4].lat_trackpoint += 0.5;
    update_caps_after_move(db, 3); // the previous waypoint is recomputed towards its next one
    expect_cap_towards(db[2], db[4]);
}

TEST(CapAfterMove, LastWaypointLosesItsCap) {
    TrackDb db = three_waypoints();
    set_cap(db[4], Cap{12.0, 3.0}); // as a roadbook file may hold it
    // No waypoint follows position 4, so there is nothing to point at and the stored CAP is
    // switched off instead of being kept.
    update_caps_after_move(db, 4);
    EXPECT_FALSE(cap_is_on(db[4]));
    EXPECT_EQ(db[4].hide_cap_btm, false);
}

TEST(CapAfterMove, PositionsOutsideTheTrackChangeNothing) {
    TrackDb db = three_waypoints();
    set_cap(db[0], Cap{12.0, 3.0}); // stale on purpose: any recomputation would replace it
    // No position, one before the start, one past the end, and 2^40, whose low 32 bits are zero:
    // cut down to an int it would pass for position 0 and replace the stale CAP.
    for (const std::optional<long long> moved :
         {std::optional<long long>{}, std::optional<long long>{-1}, std::optional<long long>{5},
          std::optional<long long>{1LL << 40}})
        update_caps_after_move(db, moved);
    EXPECT_EQ(*cap_hdr_value(db[0]), 12.0);
    EXPECT_EQ(*cap_km_value(db[0]), 3.0);
}

// Covers both forms of off: null fields on point 0 and absent fields on point 2. An update must
// not switch on either.
TEST(CapAfterMove, CapsThatAreOffStayOff) {
    TrackDb db = three_waypoints();
    clear_cap(db[0]);
    db[2].lat_trackpoint += 0.1;
    update_caps_after_move(db, 2);
    EXPECT_FALSE(cap_is_on(db[0]));
    EXPECT_FALSE(db[2].cap_hdr());
}

TEST(CapAfterMove, PlainPointWithAStoredCapIsNotAWaypoint) {
    TrackDb db = three_waypoints();
    set_cap(db[1], Cap{12.0, 3.0}); // note fields kept from when it was a waypoint
    update_caps_after_move(db, 1);
    EXPECT_EQ(*cap_hdr_value(db[1]), 12.0);
}

} // namespace
} // namespace marvane
