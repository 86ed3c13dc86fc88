/*
 * Checks the geometry of a track: haversine distances and their sum, bearings between coordinates,
 * and the texts that show them. Bearings are also taken from JSON objects with varying key names,
 * and from positions in a track, as the pair of legs at a point or as the direction to the next
 * one. Expected values are either fixed figures or the plain two-point formula, which the track
 * functions must agree with.
 */
#include "track/bearing.h"
#include "track/geodesy.h"
#include "track/rounding.h"
#include "track_test_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace marvane {
namespace {

using test::track_of;

TEST(Haversine, KnownDistancesOnTheSphereOf6371Km) {
    EXPECT_NEAR(haversine_km(0, 0, 1, 0), 111.19492664455873, 1e-9); // one degree of a meridian
    // The same pair in both directions must give the same distance.
    EXPECT_NEAR(haversine_km(45, 9, 46, 10), 135.78609062692848, 1e-9);
    EXPECT_NEAR(haversine_km(46, 10, 45, 9), 135.78609062692848, 1e-9);
    EXPECT_EQ(haversine_km(45.1, 9.2, 45.1, 9.2), 0.0);
    // Fixes a few metres apart, where the short-arc series takes over from the library.
    EXPECT_NEAR(haversine_km(45.0, 9.0, 45.0001, 9.0001), 0.013618537652435479, 1e-17);
    // The tolerance of 1e-17 km is about eleven units in the last place for a value of this size,
    // so even a small loss of precision in the series shows.
    EXPECT_NEAR(haversine_km(44.5, 10.9, 44.50003, 10.90004), 0.00460347198627653, 1e-17);
}

TEST(Haversine, ShortArcSeriesStaysWithinOneUlpOfTheLibrary) {
    // The fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -14 down to -53 as i % 40 goes from 0 to 39, so the samples cover
        // many magnitudes and not just values close to the limit of 2^-14.
        const double x = std::ldexp(mantissa(rng), -14 - i % 40); // up to the series' limit
        // One ulp is taken as the gap from |sin x| to the next double above it, which makes the
        // allowed error shrink along with the value.
        const double ulp_sin = std::nextafter(std::fabs(std::sin(x)), 1.0) - std::fabs(std::sin(x));
        ASSERT_LE(std::fabs(detail::sin_near_zero(x) - std::sin(x)), ulp_sin) << x;
        const double y = std::fabs(x);
        const double ulp_asin = std::nextafter(std::asin(y), 1.0) - std::asin(y);
        ASSERT_LE(std::fabs(detail::asin_near_zero(y) - std::asin(y)), ulp_asin) << y;
    }
    // Far above the limit the function has to hand over to the library, hence the exact
    // comparison.
    EXPECT_EQ(detail::sin_near_zero(0.5), std::sin(0.5));
    // An argument just above 1 can come out of rounding. It gives NaN as std::asin does, so
    // callers must keep their argument within range themselves.
    EXPECT_TRUE(std::isnan(detail::asin_near_zero(1.0 + 1e-15))); // not clamped
}

TEST(TotalDistance, IsTheSumOverEverySegment) {
    // Without a segment, for no point or a single one, the sum is exactly zero.
    EXPECT_EQ(total_distance_km({}), 0.0);
    EXPECT_EQ(total_distance_km(track_of({{45, 9}})), 0.0);
    const TrackDb db = track_of({{45, 9}, {46, 10}, {46, 9}});
    EXPECT_NEAR(total_distance_km(db), haversine_km(45, 9, 46, 10) + haversine_km(46, 10, 46, 9), 1e-9);
    // The walk that reuses each point's cosine gives the very figures of the plain formula.
    EXPECT_EQ(total_distance_km(track_of({{45, 9}, {46, 10}})), haversine_km(45, 9, 46, 10));
}

TEST(Bearing, CompassDirectionsInZeroTo360) {
    struct Case {
        double lat1, lon1, lat2, lon2, expected;
    };
    // West comes out as 270 and not -90, and two equal points give 0. From 45, 9 to 45, 8 the
    // result is 270.35 because the great circle leaves slightly north of the parallel.
    const Case cases[] = {
        {0, 0, 1, 0, 0.0},
        {0, 0, 0, 1, 90.0},
        {1, 0, 0, 0, 180.0},
        {0, 1, 0, 0, 270.0},
        {45, 9, 46, 10, 34.6713518634441},
        {46, 10, 45, 9, 215.38463836658588},
        {45, 9, 45, 8, 270.35355787806577},
        {45.5, 9.5, 45.5, 9.5, 0.0},
    };
    for (const Case& c : cases) {
        const double b = bearing_deg(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_NEAR(b, c.expected, 1e-9) << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2;
        EXPECT_GE(b, 0.0);
        EXPECT_LT(b, 360.0);
    }
}

TEST(Bearing, WholeDegreesShownHalvesToEven) {
    EXPECT_EQ(degrees_text(22.5), QString::fromUtf8("22º"));
    EXPECT_EQ(degrees_text(23.5), QString::fromUtf8("24º"));
    // Rounding comes last and is not wrapped, so 359.6 reads 360 and not 0.
    EXPECT_EQ(degrees_text(359.6), QString::fromUtf8("360º"));
    EXPECT_EQ(degrees_text(std::nullopt), QString::fromUtf8("--º"));
    // 1e300 and -1e19 lie beyond a 64-bit integer, whose limit is near 9.22e18, and are shown like
    // a missing value.
    EXPECT_EQ(degrees_text(1e300), QString::fromUtf8("--º"));
    EXPECT_EQ(degrees_text(-1e19), QString::fromUtf8("--º"));
    EXPECT_EQ(degrees_text(-725.0), QString::fromUtf8("-725º")); // shown as stored
    EXPECT_EQ(cap_header_text(87.4, 1.254), QString::fromUtf8("CAP 87º  km 1.25"));
}

TEST(BearingOfMappings, FirstPresentKeyGivesEachCoordinate) {
    const double expected = bearing_deg(45, 9, 46, 10);
    const Json b = {{"lat", 46.0}, {"lon", 10.0}};
    const Json forms[] = {
        {{"lat_trackpoint", 45.0}, {"lon_trackpoint", 9.0}},
        {{"lat", 45.0}, {"lng", 9.0}},
        {{"latitude", 45.0}, {"longitude", 9.0}},
        {{"y", 45.0}, {"x", 9.0}},
        {{"lat", "45.0"}, {"lon", " 9 "}},                                  // numeric text counts
        {{"x", 0.0}, {"lat_trackpoint", 45.0}, {"lat", 1.0}, {"lon", 9.0}}, // key order, not member order
    };
    // Each form describes the point 45, 9. In the last one the decoys x = 0 and lat = 1 would
    // change the bearing if they were chosen over lon and lat_trackpoint.
    for (const Json& a : forms) {
        const BearingResult r = bearing_deg(a, b);
        ASSERT_TRUE(r.degrees) << a.dump();
        EXPECT_NEAR(*r.degrees, expected, 1e-12) << a.dump();
    }
}

TEST(BearingOfMappings, MissingNullOrNonNumericCoordinatesFail) {
    const Json good = {{"lat", 46.0}, {"lon", 10.0}};
    const Json missing[] = {
        {{"lat_trackpoint", nullptr}, {"lat", 45.0}, {"lon", 9.0}}, // a present null is taken, not skipped
        {{"lat", 45.0}},
        {{"lon", 9.0}},
        Json::object(),
        Json::array({45.0, 9.0}),
    };
    for (const Json& a : missing) {
        const BearingResult r = bearing_deg(a, good);
        EXPECT_FALSE(r.degrees) << a.dump();
        EXPECT_EQ(r.error, QStringLiteral("lat/lon mancanti nel punto")) << a.dump();
        // The incomplete point is tried as the destination too, since either end can lack a
        // coordinate.
        EXPECT_FALSE(bearing_deg(good, a).degrees) << a.dump();
    }
    const BearingResult text = bearing_deg(Json{{"lat", "nord"}, {"lon", 9.0}}, good);
    EXPECT_FALSE(text.degrees);
    // Text that is no number must give some message, but its wording is not fixed here.
    EXPECT_FALSE(text.error.isEmpty());
}

TEST(BearingInOut, EndsGiveTheFixedPairInnerPointsTheirLegs) {
    EXPECT_EQ(bearing_in_out({}, 0), BearingPair{});
    EXPECT_EQ(bearing_in_out(track_of({{45, 9}}), 0), BearingPair{});

    const TrackDb two = track_of({{46, 10}, {45, 9}});
    // The real bearing of this leg is about 215.4 degrees; the ends get 180 and 0 whatever the
    // coordinates are.
    EXPECT_EQ(bearing_in_out(two, 0), BearingPair(180.0, 0.0));
    EXPECT_EQ(bearing_in_out(two, 1), BearingPair(180.0, 0.0));

    const TrackDb db = track_of({{45, 9}, {46, 10}, {46, 9}});
    EXPECT_EQ(bearing_in_out(db, 0), BearingPair(180.0, 0.0));
    EXPECT_EQ(bearing_in_out(db, 2), BearingPair(180.0, 0.0));
    // At an inner point, first is the bearing of the leg arriving from the previous point and
    // second that of the leg leaving for the next.
    const BearingPair inner = bearing_in_out(db, 1);
    ASSERT_TRUE(inner.first && inner.second);
    EXPECT_DOUBLE_EQ(*inner.first, bearing_deg(45, 9, 46, 10));
    EXPECT_DOUBLE_EQ(*inner.second, bearing_deg(46, 10, 46, 9));
    EXPECT_EQ(bearing_in_out(db, -1), BearingPair{});
    EXPECT_EQ(bearing_in_out(db, 3), BearingPair{});
}

TEST(CapSmall, BearingToTheNextTrackPointUnsetOnTheLast) {
    TrackDb db = track_of({{45, 9}, {46, 10}, {46, 9}});
    db[2].set_waypoint_nota(2); // the next waypoint is not what counts
    ASSERT_TRUE(cap_small(db, 0));
    // From point 0 the next waypoint is point 2, yet the bearing expected is the one to point 1.
    EXPECT_DOUBLE_EQ(*cap_small(db, 0), bearing_deg(45, 9, 46, 10));
    EXPECT_DOUBLE_EQ(*cap_small(db, 1), bearing_deg(46, 10, 46, 9));
    EXPECT_FALSE(cap_small(db, 2));
    EXPECT_FALSE(cap_small(db, -1));
    EXPECT_EQ(degrees_text(cap_small(db, 2)), QString::fromUtf8("--º"));
}

} // namespace
} // namespace marvane
