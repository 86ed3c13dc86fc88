/*
 * Checks that a track reduced or inverted comes out renumbered from 0, with note 1 on its first
 * point, note 2 on its last and no waypoint between. The tests start from one annotated track of
 * six points, or a slice of it, and one shared helper checks the end notes after either operation.
 * The other fields are compared one by one, since some travel with the point and others only swap
 * ends. The last tests cover the refusals and the translated messages.
 */
#include "track/reshape.h"
#include "track/reshape_commands.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Six points, waypoints at 0, 3 and 5 with note fields on them.
TrackDb annotated_track() {
    TrackDb db;
    for (int i = 0; i < 6; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + 0.001 * i, 9.0));
    db[0].set_waypoint_nota(1);
    // The number is held both on the record and in its note, so renumbering has to update the two
    // together: the last point goes from 3 to 2 in both after a reduction.
    db[0].note().waypoint = Json(1);
    db[0].note().testo = QStringLiteral("partenza");
    db[0].set_road_type_in(1);
    db[0].set_road_type_out(2);
    db[0].note().icone = std::make_shared<JsonRefList>(JsonRefList{make_ref(Json{{"name", "a"}})});
    db[3].set_waypoint_nota(2);
    db[3].note().waypoint = Json(2);
    db[3].note().testo = QStringLiteral("bivio");
    db[5].set_waypoint_nota(3);
    db[5].note().waypoint = Json(3);
    db[5].note().testo = QStringLiteral("arrivo");
    db[5].set_road_type_in(3);
    db[5].set_road_type_out(4);
    db[5].note().cap_hdr = Json(45.0);
    return db;
}

// Requires a track that isn't empty. A single point is first and last at once, so it is only
// expected to carry note 1.
void expect_end_notes(const TrackDb& db) {
    for (int i = 0; i < static_cast<int>(db.size()); ++i) {
        EXPECT_EQ(db[i].indice, i);
        if (i == 0 || i + 1 == static_cast<int>(db.size()))
            continue;
        EXPECT_TRUE(db[i].waypoint_nota().is_null()) << i;
        EXPECT_FALSE(db[i].waypoint()) << i;
    }
    EXPECT_EQ(db.front().waypoint_nota(), Json(1));
    if (db.size() > 1) {
        EXPECT_EQ(db.back().waypoint_nota(), Json(2));
    }
}

TEST(ReduceTrack, KeptRecordsBecomeTheTrackWithNotesOneAndTwo) {
    TrackDb db = annotated_track();
    // Taken before the track is moved away, to compare the list itself afterwards.
    const SharedList icons = db[0].icone();
    const TrackDb out = reduce_track(std::move(db), {0, 2, 3, 5});
    ASSERT_EQ(out.size(), 4u);
    expect_end_notes(out);
    EXPECT_DOUBLE_EQ(out[1].lat_trackpoint, 45.002);
    EXPECT_EQ(out[2].testo(), QStringLiteral("bivio")); // a plain point keeps its note fields
    EXPECT_EQ(out[0].icone(), icons);                   // the very icon list, not a copy
    EXPECT_EQ(out[3].testo(), QStringLiteral("arrivo"));
    EXPECT_EQ(out[3].waypoint(), Json(2)); // the copy of the number follows the number
    EXPECT_EQ(out[3].cap_hdr(), Json(45.0));
}

TEST(InvertTrack, EndNotesSwapTheirFieldsWithThePoints) {
    TrackDb db = annotated_track();
    // Inverting is meant for a track whose only waypoints are its two ends; check_invert refuses
    // this one while point 3 is still a waypoint.
    clear_waypoint(db[3]);
    invert_track(db);
    ASSERT_EQ(db.size(), 6u);
    expect_end_notes(db);
    EXPECT_DOUBLE_EQ(db[0].lat_trackpoint, 45.005);
    EXPECT_EQ(db[0].testo(), QStringLiteral("arrivo"));
    EXPECT_EQ(db[0].cap_hdr(), Json(45.0));
    EXPECT_EQ(db[0].road_type_in(), Json(3)); // road types stay as they were on the record
    EXPECT_EQ(db[0].road_type_out(), Json(4));
    EXPECT_EQ(db[0].waypoint(), Json(1));
    EXPECT_EQ(db[5].testo(), QStringLiteral("partenza"));
    EXPECT_TRUE(db[5].icone());
    EXPECT_EQ(db[5].road_type_in(), Json(1));
    EXPECT_EQ(db[5].waypoint_nota(), Json(2));
    EXPECT_EQ(db[5].waypoint(), Json(2));
    // Old position 3 of six lands at 5 - 3 = 2.
    EXPECT_EQ(db[2].testo(), QStringLiteral("bivio"));
}

TEST(EndNotes, SinglePointIsNoteOne) {
    TrackDb db{TrackPoint::plain(7, 45.0, 9.0)};
    mark_end_notes(db);
    EXPECT_EQ(db[0].indice, 0);
    EXPECT_EQ(db[0].waypoint_nota(), Json(1));
}

TEST(ReshapeChecks, RefusalsComeInTheCommandsOrder) {
    // Every condition for refusal holds here, and each following line lifts one, which shows which
    // refusal comes first.
    EXPECT_EQ(check_reduce(true, true, 1), ReduceCheck::roadbook_open);
    EXPECT_EQ(check_reduce(false, true, 1), ReduceCheck::file_modified);
    EXPECT_EQ(check_reduce(false, false, 2), ReduceCheck::too_few_points);
    EXPECT_EQ(check_reduce(false, false, 3), ReduceCheck::ok);

    TrackDb db = annotated_track();
    EXPECT_EQ(check_invert(db), InvertCheck::not_two_waypoints);
    clear_waypoint(db[3]);
    EXPECT_EQ(check_invert(db), InvertCheck::ok);
    // The one-point slice also lacks a second waypoint, so this shows that the point count is
    // tested before the waypoints.
    EXPECT_EQ(check_invert(TrackDb(db.begin(), db.begin() + 1)), InvertCheck::too_few_points);
}

TEST(ReshapeTexts, ThresholdWithOneDecimalAndTheFileInTheNothingToReduceText) {
    const QString it = QStringLiteral("it");
    EXPECT_EQ(translate(it, reduced_text(10.0)), QStringLiteral("Ridotti i punti (RDP=10.0 m)"));
    EXPECT_EQ(translate(it, reduced_text(2.54)), QStringLiteral("Ridotti i punti (RDP=2.5 m)"));
    EXPECT_EQ(translate(QStringLiteral("en"), reduced_text(2.54)),
              QStringLiteral("Points reduced (RDP=2.5 m)"));
    // The file name holds a %1 of its own, which must come out as written and not be replaced by
    // the count 120.
    EXPECT_EQ(translate(it, nothing_to_reduce_text(QStringLiteral("giro %1"), 120)),
              QString::fromUtf8("Nessun punto da ridurre: già ottimizzata: giro %1 (120 punti)"));
}

} // namespace
} // namespace marvane
