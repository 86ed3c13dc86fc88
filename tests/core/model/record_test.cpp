/*
 * Builds short tracks in memory and checks the rules that tie a point's waypoint_nota, its
 * waypoint copy and its other note fields together. The usual path is to mark points with a
 * placeholder, call renumber_waypoints, then change a point and renumber again, since the numbers
 * are settled only by that call. Other tests cover how loose JSON values become integers, how road
 * types pass from one waypoint to the next, and which parts of a record a copy owns or shares.
 */
#include "track/track_point.h"
#include "track/waypoint_walk.h"

#include <gtest/gtest.h>

#include <limits>

namespace marvane {
namespace {

TrackDb plain_track(int n) {
    TrackDb db;
    for (int i = 0; i < n; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + i * 0.001, 9.0));
    return db;
}

// Plain points appear as null, so the result shows both the numbers and where they sit.
std::vector<Json> numbers(const TrackDb& db) {
    std::vector<Json> out;
    for (const auto& p : db)
        out.push_back(p.waypoint_nota());
    return out;
}

TEST(Renumbering, NewWaypointBetweenThreeAndFourBecomesFour) {
    TrackDb db = plain_track(8);
    // 0 marks a waypoint whose number is still to be given. The first renumbering gives positions
    // 0, 2, 4, 6 and 7 the numbers 1 to 5; the placeholder at 5 then becomes 4 and the two after
    // it move up to 5 and 6.
    for (int i : {0, 2, 4, 6, 7})
        db[i].set_waypoint_nota(0);
    renumber_waypoints(db);
    set_placeholder_waypoint(db[5]);
    renumber_waypoints(db);
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, 2, nullptr, 3, 4, 5, 6}));
    for (const auto& p : db) {
        // After renumbering, the waypoint copy exists exactly on waypoints and equals
        // waypoint_nota.
        EXPECT_EQ(p.waypoint().has_value(), is_waypoint(p));
        if (p.waypoint()) {
            EXPECT_EQ(*p.waypoint(), p.waypoint_nota());
        }
    }
}

TEST(Renumbering, ConvertedWaypointLosesItsCopyAndKeepsItsNote) {
    TrackDb db = plain_track(3);
    for (auto& p : db)
        p.set_waypoint_nota(0);
    renumber_waypoints(db);
    db[1].note().testo = QStringLiteral("bivio a destra");
    clear_waypoint(db[1]);
    renumber_waypoints(db);
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, 2}));
    EXPECT_FALSE(db[1].waypoint().has_value());
    EXPECT_EQ(db[1].testo(), QStringLiteral("bivio a destra"));
}

TEST(NoteTest, NumbersTextAndFallbacks) {
    struct Case {
        Json nota;
        std::optional<Json> waypoint;
        std::optional<int> expected;
        bool waypoint_test;
    };
    // A positive number in waypoint_nota, also as text, is used first; otherwise the waypoint copy
    // is tried. is_waypoint looks at waypoint_nota alone, where any value but null counts, so
    // {null, 3} has number 3 without being a waypoint and {"x"} is a waypoint without a number.
    // 4294967297 would turn into 1 if it were cut to 32 bits.
    const Case cases[] = {
        {3, std::nullopt, 3, true},
        {"5", std::nullopt, 5, true},
        {0, std::nullopt, std::nullopt, true},
        {-2, std::nullopt, std::nullopt, true},
        {"x", std::nullopt, std::nullopt, true},
        {nullptr, Json(3), 3, false},
        {nullptr, std::nullopt, std::nullopt, false},
        {0, Json(4), 4, true},
        {3e9, std::nullopt, std::nullopt, true}, // too large for a note number: none at all
        {Json(std::int64_t{4294967297}), std::nullopt, std::nullopt, true},
        {1e300, Json(6), 6, true},
        {2147483647.0, std::nullopt, 2147483647, true},
    };
    for (const auto& c : cases) {
        TrackPoint p = TrackPoint::plain(0, 0, 0);
        p.set_waypoint_nota(c.nota);
        p.note().waypoint = c.waypoint;
        EXPECT_EQ(note_number(p), c.expected) << c.nota.dump();
        EXPECT_EQ(is_waypoint(p), c.waypoint_test) << c.nota.dump();
    }
}

TEST(NumberViews, ValuesOutsideTheTargetRangeDoNotConvert) {
    struct Case {
        Json value;
        std::optional<long long> integer;
        int road_type;
    };
    // Fractions are cut toward zero: 3.9 gives 3 and -1.5 gives -1. 9.3e18 lies just above the
    // long long maximum of about 9.22e18, while -9223372036854775808.0 is exactly the minimum and
    // still converts. A road type that does not fit an int is 0; cutting 4294967298 to 32 bits
    // would give 2 instead.
    const Case cases[] = {
        {2, 2, 2},
        {3.9, 3, 3},
        {-1.5, -1, -1},
        {" 4 ", 4, 4},
        {1e300, std::nullopt, 0},
        {-1e300, std::nullopt, 0},
        {9.3e18, std::nullopt, 0},
        {-9223372036854775808.0, std::numeric_limits<long long>::min(), 0},
        {Json(std::uint64_t{18446744073709551615u}), std::nullopt, 0},
        {Json(std::int64_t{4294967298}), 4294967298, 0}, // a long long, but no int
        {"99999999999999999999", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_to_int(c.value), c.integer) << c.value.dump();
        EXPECT_EQ(road_type_code(c.value), c.road_type) << c.value.dump();
    }
}

TEST(WaypointWalk, NeighboursAndRoadTypeChain) {
    TrackDb db = plain_track(7);
    for (int i : {0, 2, 4, 6})
        db[i].set_waypoint_nota(0);
    renumber_waypoints(db);
    EXPECT_EQ(find_prev_wp_idx(db, 4), 2);
    EXPECT_EQ(find_prev_wp_idx(db, 0), std::nullopt);
    EXPECT_EQ(find_next_wp_idx(db, 4), 6);
    EXPECT_EQ(find_next_wp_idx(db, 6), std::nullopt);
    // Outgoing types become 1, 2, 3 and 4 along the waypoints; the incoming 9 matches none of
    // them, so a field that was written can be told from one left alone.
    for (int i : {0, 2, 4, 6}) {
        db[i].set_road_type_out(i / 2 + 1);
        db[i].set_road_type_in(9);
    }
    // From a plain point between waypoints 2 (pos 2) and 3 (pos 4): the chain starts at waypoint 3,
    // whose own incoming type stays.
    propagate_in_from(db, 3);
    EXPECT_EQ(db[2].road_type_in(), 9);
    EXPECT_EQ(db[4].road_type_in(), 9);
    // Position 6 takes the outgoing type of the waypoint before it, position 4: 4 / 2 + 1 = 3.
    EXPECT_EQ(db[6].road_type_in(), 3);
    // Starting on a waypoint makes that one the head of the chain: position 0 keeps its 9, and
    // each later waypoint takes the outgoing type of the one before.
    propagate_in_from(db, 0);
    EXPECT_EQ(db[0].road_type_in(), 9);
    EXPECT_EQ(db[2].road_type_in(), 1);
    EXPECT_EQ(db[4].road_type_in(), 2);
}

TEST(Bivio, KeepsSharedRecordsAndOddValues) {
    const Json list = Json::parse(R"([{"pivot":[0,0],"punta":[10,-20],"th":2.0,"rt":3}])");
    Bivio b = Bivio::from_json(list);
    ASSERT_TRUE(b.list);
    ASSERT_EQ(b.branches().size(), 1u);
    (*b.branches()[0])["rt"] = 1; // editing a branch edits the record the field holds
    EXPECT_EQ(b.to_json()[0]["rt"], 1);
    EXPECT_TRUE(Bivio::from_json(nullptr).is_null());
    // A single object in place of a list counts as one branch; a value of neither shape is still
    // written back as it came.
    EXPECT_EQ(Bivio::from_json(Json::parse(R"({"pivot":[0,0]})")).branches().size(), 1u);
    EXPECT_EQ(Bivio::from_json(Json("odd")).to_json(), Json("odd"));
}

// The note fields live apart from the record; a copy must own its own, as a copy of the whole
// record did, while junction and icon records stay the shared ones.
TEST(NoteFields, CopiesOwnTheirFieldsAndShareTheirRecords) {
    TrackPoint a = TrackPoint::plain(0, 45.0, 9.0);
    a.note().testo = QStringLiteral("bivio");
    a.note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"nome", "a01"}})});
    TrackPoint b = a;
    b.note().testo = QStringLiteral("altro");
    b.note().cap_hdr = Json(10.0);
    EXPECT_EQ(a.testo(), QStringLiteral("bivio"));
    EXPECT_FALSE(a.cap_hdr());
    // Compares the pointers, not the contents: both points hold the same list, so an edit made
    // through one is seen by the other.
    EXPECT_EQ(b.icone(), a.icone()) << "the icon list is the shared one";
    TrackPoint c = TrackPoint::plain(1, 0.0, 0.0);
    c = b;
    // c was assigned before this reset, so it must still hold the text.
    b.note().testo.reset();
    EXPECT_EQ(c.testo(), QStringLiteral("altro"));
    TrackPoint moved = std::move(c);
    EXPECT_EQ(moved.cap_hdr(), Json(10.0));
}

// Plain points are the bulk of a track: reading or clearing their note fields makes none.
TEST(NoteFields, PlainPointsMakeNoneWhenReadOrCleared) {
    TrackDb db = plain_track(5);
    set_placeholder_waypoint(db[2]);
    renumber_waypoints(db);
    for (TrackPoint& p : db) {
        (void)note_number(p);
        (void)cap_hdr_value(p);
        (void)p.bivio();
    }
    clear_waypoint(db[3]);
    EXPECT_EQ(db[2].waypoint(), Json(1));
    // Position 3 is in the list because clear_waypoint ran on it while it was already plain.
    // Position 2 is left out: its waypoint copy is a note field.
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(db[static_cast<std::size_t>(i)].has_note_fields()) << "point " << i;
    clear_waypoint(db[2]);
    EXPECT_FALSE(db[2].waypoint());
}

} // namespace
} // namespace marvane
