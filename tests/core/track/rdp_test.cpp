#include "track/geodesy.h"
#include "track/rdp.h"
#include "track_test_tracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace marvane {
namespace {

constexpr double R = RDP_EARTH_RADIUS_M;

using test::track_of;

TEST(SegmentDistance, PlaneMetresWithTheProjectionClampedToTheSegment) {
    const PlanePoint a{0.0, 0.0};
    const PlanePoint b{1e-4, 0.0};
    EXPECT_NEAR(segment_distance_m({5e-5, 2e-6}, a, b), 2e-6 * R, 1e-9);    // above the middle
    EXPECT_NEAR(segment_distance_m({-3e-6, 4e-6}, a, b), 5e-6 * R, 1e-9);   // before a: from a
    EXPECT_NEAR(segment_distance_m({1.03e-4, 4e-6}, a, b), 5e-6 * R, 1e-9); // past b: from b
    EXPECT_NEAR(segment_distance_m({3e-6, 4e-6}, a, a), 5e-6 * R, 1e-9);    // a and b coincide
}

TEST(Rdp, ShortTracksKeepEverything) {
    EXPECT_TRUE(rdp_keep(TrackDb{}, 10.0).empty());
    EXPECT_EQ(rdp_keep(track_of({{45, 9}}), 10.0), std::vector<int>{0});
    EXPECT_EQ(rdp_keep(track_of({{45, 9}, {45, 9}}), 10.0), (std::vector<int>{0, 1}));
}

TEST(Rdp, MiddleOfAStraightLineIsDropped) {
    EXPECT_EQ(rdp_keep(track_of({{45.0, 9.0}, {45.001, 9.001}, {45.002, 9.002}}), 10.0),
              (std::vector<int>{0, 2}));
}

TEST(Rdp, PointExactlyAtTheThresholdIsDropped) {
    const double h = 10.0 / R;
    const std::vector<PlanePoint> pts{{0.0, 0.0}, {std::ldexp(1.0, -11), h}, {std::ldexp(1.0, -10), 0.0}};
    ASSERT_EQ(segment_distance_m(pts[1], pts[0], pts[2]), 10.0);
    EXPECT_EQ(rdp_keep(pts, 10.0), (std::vector<int>{0, 2}));
    EXPECT_EQ(rdp_keep(pts, std::nextafter(10.0, 0.0)), (std::vector<int>{0, 1, 2}));

    // The same on a real track, at whatever distance its middle point lies.
    const TrackDb db = track_of({{45.0, 9.0}, {45.0006, 9.0011}, {45.001, 9.002}});
    const double d = segment_distance_m({radians(9.0011), radians(45.0006)}, {radians(9.0), radians(45.0)},
                                        {radians(9.002), radians(45.001)});
    EXPECT_EQ(rdp_keep(db, d).size(), 2u);
    EXPECT_EQ(rdp_keep(db, std::nextafter(d, 0.0)).size(), 3u);
}

TEST(Rdp, FirstOfEquallyDistantPointsIsKept) {
    // Two points at exactly the same distance; whichever is kept leaves the other within 10 m.
    const double u = std::ldexp(1.0, -17); // ~49 m
    const double h = std::ldexp(1.0, -19); // ~12 m
    const std::vector<PlanePoint> pts{{0.0, 0.0}, {u, h}, {3 * u, h}, {4 * u, 0.0}};
    ASSERT_EQ(segment_distance_m(pts[1], pts[0], pts[3]), segment_distance_m(pts[2], pts[0], pts[3]));
    EXPECT_EQ(rdp_keep(pts, 10.0), (std::vector<int>{0, 1, 3}));
}

TEST(Rdp, ZigzagBeyondTheThresholdKeepsEveryPoint) {
    TrackDb db;
    for (int i = 0; i < 50; ++i)
        db.push_back(TrackPoint::plain(i, 45.0 + (i % 2) * 0.001, 9.0 + 0.001 * i)); // ~110 m swings
    EXPECT_EQ(rdp_keep(db, 10.0).size(), db.size());
}

TEST(Rdp, LongitudeIsNotScaledByLatitude) {
    // At 60° north 0.0001° of longitude is ~5.6 m on the ground, but the reduction measures it as
    // ~11.1 m, the same as 0.0001° of latitude, so both offsets are kept.
    const TrackDb east = track_of({{60.0, 10.0}, {60.0005, 10.0001}, {60.001, 10.0}});
    const TrackDb north = track_of({{60.0, 10.0}, {60.0001, 10.0005}, {60.0, 10.001}});
    EXPECT_LT(haversine_km(60.0005, 10.0, 60.0005, 10.0001) * 1000.0, 10.0);
    EXPECT_EQ(rdp_keep(east, 10.0).size(), 3u);
    EXPECT_EQ(rdp_keep(north, 10.0).size(), 3u);
    EXPECT_EQ(rdp_keep(east, 11.2).size(), 2u);
}

// The textbook recursion, to check the stack version and its shortcut on squared distances.
void rdp_recursive(const std::vector<PlanePoint>& p, int s, int e, double t, std::vector<char>& kept) {
    if (e <= s + 1)
        return;
    int best = s + 1;
    double dmax = segment_distance_m(p[s + 1], p[s], p[e]);
    for (int i = s + 2; i < e; ++i) {
        const double d = segment_distance_m(p[i], p[s], p[e]);
        if (d > dmax) {
            dmax = d;
            best = i;
        }
    }
    if (dmax > t) {
        kept[best] = 1;
        rdp_recursive(p, s, best, t, kept);
        rdp_recursive(p, best, e, t, kept);
    }
}

// A ride of n points 5 m apart with gentle turns and GPS noise.
std::vector<PlanePoint> noisy_ride(int n, std::mt19937& rng) {
    std::normal_distribution<double> noise(0.0, 4.0 / R);
    std::uniform_real_distribution<double> turn(-0.3, 0.3);
    std::vector<PlanePoint> pts;
    double x = radians(9.0), y = radians(45.0), heading = 0.0;
    for (int i = 0; i < n; ++i) {
        heading += turn(rng);
        x += std::cos(heading) * 5.0 / R;
        y += std::sin(heading) * 5.0 / R;
        pts.push_back({x + noise(rng), y + noise(rng)});
    }
    return pts;
}

TEST(Rdp, NoisyTracksMatchTheRecursionAndStayWithinTheThreshold) {
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        const std::vector<PlanePoint> pts = noisy_ride(3000, rng);
        const double t = 5.0 + 5.0 * round;
        std::vector<char> expected(pts.size(), 0);
        expected.front() = expected.back() = 1;
        rdp_recursive(pts, 0, static_cast<int>(pts.size()) - 1, t, expected);
        std::vector<int> expected_pos;
        for (int i = 0; i < static_cast<int>(pts.size()); ++i)
            if (expected[i])
                expected_pos.push_back(i);

        const std::vector<int> keep = rdp_keep(pts, t);
        ASSERT_EQ(keep, expected_pos) << "threshold " << t;
        ASSERT_LT(keep.size(), pts.size());
        for (std::size_t k = 0; k + 1 < keep.size(); ++k)
            for (int i = keep[k] + 1; i < keep[k + 1]; ++i)
                ASSERT_LE(segment_distance_m(pts[i], pts[keep[k]], pts[keep[k + 1]]), t);
    }
}

std::vector<int> recursion_keeps(const std::vector<PlanePoint>& pts, double t) {
    std::vector<char> kept(pts.size(), 0);
    kept.front() = kept.back() = 1;
    rdp_recursive(pts, 0, static_cast<int>(pts.size()) - 1, t, kept);
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        if (kept[i])
            out.push_back(i);
    return out;
}

// Shapes where the choice among points is delicate: equal distances everywhere and across the
// stretches the reduction measures together, a track closing on its start (the first span's ends
// coincide), points without coordinates.
TEST(Rdp, MatchesTheRecursionOnTiesLoopsAndMissingCoordinates) {
    const double u = std::ldexp(1.0, -20); // ~6 m
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<PlanePoint> pts;
    };
    std::vector<Case> cases;
    {
        std::vector<PlanePoint> grid; // three rows on a grid: many points at exactly the same distance
        for (int i = 0; i < 2000; ++i)
            grid.push_back({i * u, ((i * 7) % 3 - 1) * 3 * u});
        grid.push_back({2000 * u, 0.0});
        cases.push_back({"grid", grid});
    }
    {
        std::vector<PlanePoint> loop; // a circle back to its start
        for (int i = 0; i <= 1500; ++i) {
            const double a = 2 * M_PI * (i % 1500) / 1500.0;
            loop.push_back({radians(9.0) + 400 * u * std::cos(a), radians(45.0) + 400 * u * std::sin(a)});
        }
        cases.push_back({"loop", loop});
    }
    {
        std::vector<PlanePoint> plateau(1200, PlanePoint{0.0, 5 * u}); // one long stretch of equals
        plateau.front() = {0.0, 0.0};
        plateau.back() = {1199 * u, 0.0};
        for (int i = 1; i < 1199; ++i)
            plateau[i].x = i * u;
        cases.push_back({"plateau", plateau});
    }
    {
        std::vector<PlanePoint> gaps;
        for (int i = 0; i < 900; ++i)
            gaps.push_back({i * u, std::sin(i / 40.0) * 8 * u});
        gaps[700] = {nan, nan};
        cases.push_back({"missing inside", gaps});
        gaps[1] = {nan, 0.0};
        cases.push_back({"missing first inner", gaps});
    }
    for (const Case& c : cases)
        for (double t : {0.5, 3.0, 10.0, 30.0})
            EXPECT_EQ(rdp_keep(c.pts, t), recursion_keeps(c.pts, t)) << c.name << " at " << t << " m";
}

// Long tracks are reduced in several threads at once; they must keep what one thread keeps.
TEST(Rdp, LongTracksKeepWhatTheRecursionKeeps) {
    std::mt19937 rng(11);
    std::vector<PlanePoint> ride = noisy_ride(300000, rng);
    for (double t : {2.0, 25.0})
        EXPECT_EQ(rdp_keep(ride, t), recursion_keeps(ride, t)) << t << " m";
    ride[150001] = {std::numeric_limits<double>::quiet_NaN(), 0.0};
    EXPECT_EQ(rdp_keep(ride, 10.0), recursion_keeps(ride, 10.0)) << "a point without coordinates";
}

} // namespace
} // namespace marvane
