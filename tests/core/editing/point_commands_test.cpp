/*
 * Runs the point and waypoint commands on small northward tracks and checks both the message and
 * the changed track. Most commands take the page's raw answer, check it and edit the TrackDb in
 * place. Deletion is split: refuse_before_query looks at the track alone, check_delete turns the
 * answer into a position, and delete_point does the edit. What the tests keep watching is the
 * state shared along the track: waypoint numbers without gaps, indice equal to the position, and
 * road types handed from one waypoint's OUT to the next one's IN.
 */
#include "editing/command_checks.h"
#include "editing/point_deletion.h"
#include "editing/point_insertion.h"
#include "editing/point_move.h"
#include "editing/waypoint_edits.h"
#include "editing_test_tracks.h"
#include "track/cap.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::italian;

using test::road_types_in;
using test::road_types_out;
using test::track_with_waypoints;
using Report = EditOutcome::Report;

// One entry per point, null for a plain one, so a single comparison shows both where the waypoints
// are and how they are numbered.
std::vector<Json> numbers(const TrackDb& db) {
    std::vector<Json> out;
    for (const auto& p : db)
        out.push_back(p.waypoint_nota());
    return out;
}

TEST(RoadTypesOfNewWaypoint, TakesFromPreviousAndHandsToNext) {
    TrackDb db = track_with_waypoints(6, {0, 5});
    db[0].set_road_type_out(3);
    db[5].set_road_type_in(1);
    // The point must already be a waypoint when the road types are set up; it still has 0 on both
    // sides, which lets it take the 3 from waypoint 0.
    set_placeholder_waypoint(db[2]);
    init_road_types_for_new_waypoint(db, 2);
    EXPECT_EQ(road_types_in(db)[2], 3);
    EXPECT_EQ(road_types_out(db)[2], 3);
    // The 1 set on waypoint 5 is overwritten: the next waypoint's IN follows the new OUT even when
    // it had a value of its own.
    EXPECT_EQ(road_types_in(db)[5], 3);

    // Its own non-zero road types stay; the next waypoint still takes its outgoing one.
    TrackDb own = track_with_waypoints(6, {0, 2, 5});
    own[0].set_road_type_out(3);
    own[2].set_road_type_in(2);
    own[2].set_road_type_out(4);
    init_road_types_for_new_waypoint(own, 2);
    EXPECT_EQ(road_types_in(own)[2], 2);
    EXPECT_EQ(road_types_out(own)[2], 4);
    EXPECT_EQ(road_types_in(own)[5], 4);
}

TEST(RoadTypesOfNewWaypoint, WithoutPreviousOnlyHandsOn) {
    TrackDb db = track_with_waypoints(4, {3});
    db[0].set_road_type_out(2);
    db[0].set_road_type_in(Json()); // null counts as 0 and is not filled: there is no waypoint before
    init_road_types_for_new_waypoint(db, 0);
    EXPECT_TRUE(db[0].road_type_in().is_null());
    // The OUT of point 0 travels past the plain points 1 and 2 to the next waypoint at 3.
    EXPECT_EQ(road_types_in(db)[3], 2);
}

TEST(AddWaypoint, NumbersAndChainsTheFollowingWaypoints) {
    TrackDb db = track_with_waypoints(10, {0, 4, 7, 9});
    db[0].set_road_type_out(3);
    db[4].set_road_type_out(1);
    db[7].set_road_type_out(2);
    // Point 2 lies between waypoints 1 and 2, so those at 4, 7 and 9 move up from numbers 2, 3, 4
    // to 3, 4, 5.
    const EditOutcome out = add_waypoint(db, QVariant(2));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Aggiunto waypoint sul punto 2"));
    EXPECT_EQ(out.note_num, 2);
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, 2, nullptr, 3, nullptr, nullptr, 4, nullptr, 5}));
    // The waypoint field and the note number must agree on every point, otherwise the two ways of
    // asking for a waypoint would differ.
    for (const auto& p : db)
        EXPECT_EQ(p.waypoint().has_value(), is_waypoint(p));
    // The new waypoint takes 3 for both; from it on each waypoint's IN is the previous OUT.
    EXPECT_EQ(road_types_in(db)[2], 3);
    EXPECT_EQ(road_types_out(db)[2], 3);
    EXPECT_EQ(road_types_in(db)[4], 3);
    // Chaining goes on beyond the direct neighbour: 7 takes the 1 leaving 4, and 9 takes the 2
    // leaving 7.
    EXPECT_EQ(road_types_in(db)[7], 1);
    EXPECT_EQ(road_types_in(db)[9], 2);
}

// Adding where a waypoint already stands still reports a change and returns its number, but must
// not wipe the note text.
TEST(AddWaypoint, OnAWaypointKeepsItsNumber) {
    TrackDb db = track_with_waypoints(6, {0, 3, 5});
    db[3].note().testo = QStringLiteral("bivio");
    const EditOutcome out = add_waypoint(db, QVariant(3));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(out.note_num, 2);
    EXPECT_EQ(db[3].waypoint_nota(), 2);
    EXPECT_EQ(db[3].testo(), QStringLiteral("bivio"));
}

TEST(AddWaypoint, RefusesMissingAndOutOfRangeAnswers) {
    TrackDb db = track_with_waypoints(3, {0, 2});
    const TrackDb before = db;
    // Here a missing answer and unreadable text lead to the same message, unlike in the delete and
    // T commands, which tell them apart.
    for (const QVariant& answer : {QVariant(), QVariant(QStringLiteral("abc"))}) {
        const EditOutcome out = add_waypoint(db, answer);
        EXPECT_FALSE(out.changed);
        EXPECT_EQ(out.report, Report::Information);
        EXPECT_EQ(italian(out.title), QStringLiteral("Selezione mancante"));
        EXPECT_EQ(italian(out.text),
                  QStringLiteral("Seleziona un punto sulla mappa per aggiungere un waypoint."));
    }
    // With three points the valid indices are 0 to 2. The warning repeats the index as it was
    // read, including its sign.
    for (const auto& [answer, shown] : {std::pair{QVariant(3), "3"}, std::pair{QVariant(-1), "-1"}}) {
        const EditOutcome out = add_waypoint(db, answer);
        EXPECT_EQ(out.report, Report::Warning);
        EXPECT_EQ(italian(out.title), QStringLiteral("Indice non valido"));
        EXPECT_EQ(italian(out.text),
                  QStringLiteral("Indice selezionato %1 fuori range.").arg(QLatin1String(shown)));
    }
    EXPECT_EQ(numbers(db), numbers(before));
}

TEST(AddIntermediatePoint, HalfwayWithRoadTypesOfThePointBefore) {
    TrackDb db = track_with_waypoints(2, {0, 1});
    db[0].set_road_type_out(2);
    // This 4 must not survive: after the insertion the next point's IN is the 2 that leaves point
    // 0.
    db[1].set_road_type_in(4);
    db[1].lon_trackpoint = 9.002;
    const EditOutcome out = add_intermediate_point(db, QVariant(0));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Inserito punto intermedio tra 0 e 1"));
    ASSERT_EQ(db.size(), 3u);
    const TrackPoint& mid = db[1];
    // The place is the plain mean of the coordinates: (45.0 + 45.001) / 2 and (9.0 + 9.002) / 2.
    EXPECT_DOUBLE_EQ(mid.lat_trackpoint, 45.0005);
    EXPECT_DOUBLE_EQ(mid.lon_trackpoint, 9.001);
    EXPECT_TRUE(mid.waypoint_nota().is_null());
    // The new point starts with no note fields at all, so nothing of its neighbours' notes is
    // carried over.
    EXPECT_FALSE(mid.waypoint() || mid.testo() || mid.cap_hdr() || mid.cap_km() || mid.hide_cap_btm ||
                 mid.bivio() || mid.icone());
    EXPECT_EQ(road_types_in(db), (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(road_types_out(db), (std::vector<int>{2, 2, 0}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db[i].indice, i);
}

TEST(AddIntermediatePoint, NeedsANextPoint) {
    TrackDb db = track_with_waypoints(4, {0, 3});
    // Point 3 exists but is the last one, so it has nothing to be halfway to; positions outside
    // the track get the same message.
    for (const QVariant& answer : {QVariant(3), QVariant(4), QVariant(-1)}) {
        const EditOutcome out = add_intermediate_point(db, answer);
        EXPECT_FALSE(out.changed);
        EXPECT_EQ(italian(out.text), QStringLiteral("Il punto selezionato deve avere un successivo (A)"));
    }
    for (const QVariant& answer : {QVariant(), QVariant(QStringLiteral("x"))})
        EXPECT_EQ(italian(add_intermediate_point(db, answer).text),
                  QStringLiteral("Seleziona un punto e evidenzialo (giallo) e riprova: A"));
    EXPECT_EQ(db.size(), 4u);
}

TEST(WaypointToTrackPoint, ChecksInOrder) {
    struct Case {
        const char* name;
        TrackDb db;
        QVariant answer;
        QString text;
    };
    const QString two = QStringLiteral("Operazione non consentita: presenti solo inizio/fine");
    const QString ends = QStringLiteral("Non consentito sul primo o sull'ultimo waypoint (T)");
    // The rows follow the order of the checks. With only two waypoints the count is reported even
    // for position 9, and with three the test for the ends also catches position 7, so "not a
    // waypoint" is reached only by an inner point.
    const Case cases[] = {
        {"null first", track_with_waypoints(5, {0, 4}), QVariant(),
         QStringLiteral("Seleziona un waypoint (rosso) e riprova: T")},
        {"text before counting", track_with_waypoints(5, {0, 4}), QVariant(QStringLiteral("x")),
         QStringLiteral("Indice selezionato non valido (T)")},
        {"only the ends, inner point", track_with_waypoints(5, {0, 4}), QVariant(2), two},
        {"only the ends, out of range", track_with_waypoints(5, {0, 4}), QVariant(9), two},
        {"first", track_with_waypoints(5, {0, 2, 4}), QVariant(0), ends},
        {"last", track_with_waypoints(5, {0, 2, 4}), QVariant(4), ends},
        {"beyond", track_with_waypoints(5, {0, 2, 4}), QVariant(7), ends},
        {"plain", track_with_waypoints(5, {0, 2, 4}), QVariant(1),
         QString::fromUtf8("Il punto 1 non è un waypoint")},
    };
    // The loop copies the case because the command takes a track it may change, while the table is
    // const.
    for (auto c : cases) {
        const EditOutcome out = waypoint_to_track_point(c.db, c.answer);
        EXPECT_FALSE(out.changed) << c.name;
        EXPECT_EQ(out.report, Report::Status) << c.name;
        EXPECT_EQ(italian(out.text), c.text) << c.name;
    }
}

TEST(WaypointToTrackPoint, KeepsTheNoteFieldsForLater) {
    TrackDb db = track_with_waypoints(5, {0, 2, 4});
    db[2].note().testo = QStringLiteral("ponte");
    db[2].set_road_type_in(3);
    // The answer 2.4 is truncated to point 2.
    const EditOutcome out = waypoint_to_track_point(db, QVariant(2.4));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Trasformato waypoint in trackpoint (idx 2)"));
    // The last waypoint drops from 3 to 2, closing the gap in the numbers.
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, nullptr, nullptr, 2}));
    EXPECT_FALSE(db[2].waypoint().has_value());
    EXPECT_EQ(db[2].testo(), QStringLiteral("ponte"));
    EXPECT_EQ(road_type_code(db[2].road_type_in()), 3);
    // Turning the point back into a waypoint finds the old text again and gets number 2 from its
    // place in the track.
    ASSERT_TRUE(add_waypoint(db, QVariant(2)).changed);
    EXPECT_EQ(db[2].testo(), QStringLiteral("ponte"));
    EXPECT_EQ(db[2].waypoint_nota(), 2);
}

TEST(DeletePoint, ChecksInOrder) {
    // A null track counts as having too few points, so this can be asked before any track is
    // loaded.
    EXPECT_EQ(italian(refuse_before_query(PointCommand::Delete, nullptr)->text),
              QStringLiteral("Servono almeno 3 punti per cancellarne uno"));
    // Two points are both ends, so neither could go; three is the least that leaves something to
    // delete.
    TrackDb two = track_with_waypoints(2, {0, 1});
    EXPECT_TRUE(refuse_before_query(PointCommand::Delete, &two).has_value());
    const TrackDb db = track_with_waypoints(5, {0, 4});
    EXPECT_FALSE(refuse_before_query(PointCommand::Delete, &db).has_value());
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(), "Seleziona un punto (giallo) e riprova: Del"},
        {QVariant(QStringLiteral("x")), "Indice selezionato non valido (Del)"},
        {QVariant(5), "Indice fuori range (Del)"},
        {QVariant(-1), "Indice fuori range (Del)"},
        {QVariant(0), "Il primo e l'ultimo punto non possono essere cancellati"},
        {QVariant(4), "Il primo e l'ultimo punto non possono essere cancellati"},
    };
    for (const auto& [answer, text] : cases) {
        const DeleteCheck check = check_delete(db, answer);
        // An empty position marks the refusal, and only then is the refusal text of interest.
        EXPECT_FALSE(check.position);
        EXPECT_EQ(italian(check.refusal.text), QString::fromUtf8(text));
    }
    // The fraction is cut off, not rounded: 2.9 means point 2.
    EXPECT_EQ(check_delete(db, QVariant(2.9)).position, 2);
}

TEST(DeletePoint, MiddleOfThreeLeavesWaypointsOneAndTwo) {
    TrackDb db = track_with_waypoints(3, {0, 1, 2});
    const EditOutcome out = delete_point(db, 1);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Cancellato punto 1"));
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, 2}));
    // The former point 2 moves to position 1 and its indice must follow.
    EXPECT_EQ(db[1].indice, 1);
}

TEST(DeletePoint, EndsBecomeWaypointsAgain) {
    // A roadbook whose ends are not notes.
    TrackDb db = track_with_waypoints(5, {2});
    // Deleting any inner point also restores the rule that both ends are waypoints: the plain
    // points 0 and 4 become numbers 1 and 3, around the old waypoint, now 2.
    ASSERT_TRUE(delete_point(db, 3).changed);
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, 2, 3}));
    EXPECT_EQ(db[3].waypoint(), Json(3));
}

TEST(DeletePoint, HandsTheRoadTypeOverTheGap) {
    TrackDb db = track_with_waypoints(5, {0, 4});
    db[1].set_road_type_out(3);
    db[3].set_road_type_in(1);
    ASSERT_TRUE(delete_point(db, 2).changed);
    // The former point 3 is now at 2 and has taken the 3 that leaves point 1, in place of its own
    // 1.
    EXPECT_EQ(road_types_in(db), (std::vector<int>{0, 0, 3, 0}));

    // A null outgoing road type counts as absent: the next point keeps its own.
    TrackDb keep = track_with_waypoints(5, {0, 4});
    keep[1].set_road_type_out(Json());
    keep[3].set_road_type_in(1);
    ASSERT_TRUE(delete_point(keep, 2).changed);
    EXPECT_EQ(road_types_in(keep)[2], 1);
}

TEST(DeletePoint, DeletingAWaypointRechainsFromTheWaypointBefore) {
    TrackDb db = track_with_waypoints(8, {0, 2, 4, 6, 7});
    db[2].set_road_type_out(3);
    // Both this 1 and the IN of waypoint 6 belong to the stretch that disappears; without
    // rechaining, the 1 would remain after the deletion.
    db[4].set_road_type_out(1);
    db[6].set_road_type_in(1);
    ASSERT_TRUE(delete_point(db, 4).changed);
    // Waypoint 2 is now followed by the former waypoint at 6 (now 5): it takes 3.
    EXPECT_EQ(numbers(db), (std::vector<Json>{1, nullptr, 2, nullptr, nullptr, 3, 4}));
    EXPECT_EQ(road_types_in(db)[5], 3);
}

TEST(MovePoint, SetsThePlaceAndFollowsTheCaps) {
    TrackDb db = track_with_waypoints(6, {0, 2, 5});
    // A cap is stored on the waypoint it starts from, so moving point 2 affects two of them: its
    // own toward 5 and the one on 0 that leads to it.
    set_cap(db[0], *cap_between(db, 0, 2));
    set_cap(db[2], *cap_between(db, 2, 5));
    const Json off_before = db[5].cap_hdr().value_or(Json());
    const EditOutcome out = move_point(db, QVariant(2), LngLat{9.01, 45.004});
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Spostato punto 2"));
    EXPECT_EQ(db[2].lat_trackpoint, 45.004);
    EXPECT_EQ(db[2].lon_trackpoint, 9.01);
    // The expected caps are computed again from the moved track, so caps left at their old values
    // would fail here.
    EXPECT_EQ(cap_hdr_value(db[0]), cap_between(db, 0, 2)->hdr);
    EXPECT_EQ(cap_km_value(db[0]), cap_between(db, 0, 2)->km);
    EXPECT_EQ(cap_hdr_value(db[2]), cap_between(db, 2, 5)->hdr);
    // Waypoint 5 is only the target of a cap that changed, so its own cap field must stay as it
    // was.
    EXPECT_EQ(db[5].cap_hdr().value_or(Json()), off_before);

    // Missing, out-of-range and unreadable answers end without a message; 6 is one past the last
    // point.
    for (const QVariant& answer : {QVariant(), QVariant(6), QVariant(QStringLiteral("x"))})
        EXPECT_EQ(move_point(db, answer, LngLat{0, 0}).report, Report::None);
    EXPECT_EQ(db[2].lat_trackpoint, 45.004);
}

TEST(MovePoint, LastWaypointLosesItsCap) {
    TrackDb db = track_with_waypoints(4, {0, 3});
    // The last waypoint has no following one to point at, so the move must clear this cap instead
    // of computing it again.
    set_cap(db[3], Cap{10.0, 1.0});
    ASSERT_TRUE(move_point(db, QVariant(3), LngLat{9.0, 45.1}).changed);
    EXPECT_FALSE(cap_is_on(db[3]));
    EXPECT_EQ(db[3].hide_cap_btm, false);
}

} // namespace
} // namespace marvane
