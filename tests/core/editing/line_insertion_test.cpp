/*
 * Checks how a point is put into a track at the cursor's place: first the distance that ranks the
 * segments, then add_point_on_line, which picks the nearest segment and changes the track in
 * place. The cursor arrives as a page answer, JSON text with longitude before latitude. In these
 * tracks segment i runs north from point i to point i + 1, so a point inserted after segment i is
 * found at index i + 1.
 */
#include "editing/point_insertion.h"
#include "editing_test_tracks.h"
#include "track/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

using test::italian;

using test::track_with_waypoints;

// Seventeen significant digits bring a double back unchanged from its text; the exact comparisons
// of the inserted position rely on that.
QVariant cursor(double lng, double lat) {
    return QVariant(QStringLiteral("[%1, %2]").arg(lng, 0, 'g', 17).arg(lat, 0, 'g', 17));
}

TEST(SegmentDistance, PlaneDistanceToTheNearestPointOfTheSegment) {
    const TrackPoint a = TrackPoint::plain(0, 0.0, 0.0);
    const TrackPoint b = TrackPoint::plain(1, 0.0, 1.0); // one degree east along the equator
    const double m_per_deg = radians(1.0) * LINE_EARTH_RADIUS_M;
    EXPECT_NEAR(segment_distance_m(0.5, 0.5, a, b), 0.5 * m_per_deg, 1e-6);  // above the middle
    EXPECT_NEAR(segment_distance_m(0.0, -0.3, a, b), 0.3 * m_per_deg, 1e-6); // before a: clamped
    EXPECT_NEAR(segment_distance_m(0.4, 1.3, a, b), 0.5 * m_per_deg, 1e-6);  // beyond b: 0.3, 0.4
    // With both ends equal the segment has no length to divide by; the distance is hypot(0.3, 0.4)
    // = 0.5 degrees.
    EXPECT_NEAR(segment_distance_m(0.3, 0.4, a, a), 0.5 * m_per_deg, 1e-6);  // a point: to a
    // No cosine of latitude: one degree of longitude counts as much at 60 degrees as at the equator.
    const TrackPoint n1 = TrackPoint::plain(0, 60.0, 9.0);
    const TrackPoint n2 = TrackPoint::plain(1, 61.0, 9.0);
    EXPECT_NEAR(segment_distance_m(60.5, 9.001, n1, n2), 0.001 * m_per_deg, 1e-6);
}

TEST(AddPointOnLine, EqualDistancesGoToTheEarlierSegment) {
    TrackDb db = track_with_waypoints(3, {0, 2});
    db[0].set_road_type_out(2);
    db[1].set_road_type_out(4);
    // The cursor on point 1 is 0 m from segments 0 and 1.
    const EditOutcome out = add_point_on_line(db, cursor(db[1].lon_trackpoint, db[1].lat_trackpoint));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Inserito punto su linea dopo segmento 0"));
    ASSERT_EQ(db.size(), 4u);
    // Point 0 hands its outgoing 2 to both sides of the new point and to the point after it;
    // choosing segment 1 would have given 4.
    EXPECT_EQ(road_type_code(db[1].road_type_in()), 2);
    EXPECT_EQ(road_type_code(db[1].road_type_out()), 2);
    EXPECT_EQ(road_type_code(db[2].road_type_in()), 2);
    EXPECT_EQ(db[2].indice, 2);
}

TEST(AddPointOnLine, InsertsAtTheCursorOnTheNearestSegment) {
    TrackDb db = track_with_waypoints(5, {0, 4});
    // Halfway along segment 2, 5 m to the east.
    const double lat = 45.0025;
    // Metres over the radius give radians, and dividing by DEG_TO_RAD gives degrees. No cosine of
    // latitude enters, to match the plane of segment_distance_m.
    const double lng = 9.0 + 5.0 / LINE_EARTH_RADIUS_M / DEG_TO_RAD;
    const EditOutcome out = add_point_on_line(db, cursor(lng, lat));
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(italian(out.text), QStringLiteral("Inserito punto su linea dopo segmento 2"));
    // The new point keeps the cursor's exact place; projecting it onto the segment would put the
    // longitude back at 9.0.
    EXPECT_EQ(db[3].lat_trackpoint, lat);
    EXPECT_EQ(db[3].lon_trackpoint, lng);
    EXPECT_TRUE(db[3].waypoint_nota().is_null());
}

TEST(AddPointOnLine, AnswersThatAreNoPosition) {
    TrackDb db = track_with_waypoints(3, {0, 2});
    for (const QVariant& empty : {QVariant(), QVariant(QString())})
        EXPECT_EQ(italian(add_point_on_line(db, empty).text),
                  QStringLiteral("Muovi il mouse sopra la mappa e riprova: L"));
    // One number, text that is not JSON, and strings in place of numbers are dropped without a
    // message, unlike the empty answers above.
    for (const char* bad : {"[1]", "oops", "[\"9\", \"45\"]"}) {
        const EditOutcome out = add_point_on_line(db, QVariant(QString::fromLatin1(bad)));
        EXPECT_EQ(out.report, EditOutcome::Report::None) << bad;
        EXPECT_FALSE(out.changed) << bad;
    }
    EXPECT_EQ(db.size(), 3u);
}

} // namespace
} // namespace marvane
