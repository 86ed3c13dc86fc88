/*
 * Checks the records that track_from_gpx makes from bare positions. Both tests feed it short
 * generated tracks: one looks at the note numbers for several lengths, the other at the remaining
 * fields of three records.
 */
#include "gpx/gpx_track.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Latitude rises while longitude falls, so swapped or reordered coordinates show up in the
// comparison. Zero gives an empty list.
std::vector<GpxPoint> points(int n) {
    std::vector<GpxPoint> out;
    for (int i = 0; i < n; ++i)
        out.push_back({45.0 + i * 0.01, 9.0 - i * 0.01});
    return out;
}

TEST(GpxTrack, EndsAreTheOnlyWaypoints) {
    // A null stands for a point without a note. A single point is both start and end and gets one
    // number, 1, not two.
    const std::pair<int, std::vector<Json>> cases[] = {
        {0, {}},
        {1, {1}},
        {2, {1, 2}},
        {5, {1, nullptr, nullptr, nullptr, 2}},
    };
    for (const auto& [n, numbers] : cases) {
        const TrackDb db = track_from_gpx(points(n));
        // Stops here on a wrong size, since the loop below indexes numbers by record.
        ASSERT_EQ(db.size(), static_cast<size_t>(n));
        for (size_t i = 0; i < db.size(); ++i)
            EXPECT_EQ(db[i].waypoint_nota(), numbers[i]) << n << " points, record " << i;
    }
}

// A GPX load gives the six fields of a new record and nothing else.
TEST(GpxTrack, RecordsHoldPositionIndexAndZeroRoadTypes) {
    const TrackDb db = track_from_gpx(points(3));
    for (size_t i = 0; i < db.size(); ++i) {
        const TrackPoint& p = db[i];
        EXPECT_EQ(p.indice, static_cast<int>(i));
        EXPECT_DOUBLE_EQ(p.lat_trackpoint, 45.0 + static_cast<double>(i) * 0.01);
        EXPECT_DOUBLE_EQ(p.lon_trackpoint, 9.0 - static_cast<double>(i) * 0.01);
        EXPECT_EQ(p.road_type_in(), 0);
        EXPECT_EQ(p.road_type_out(), 0);
        EXPECT_FALSE(p.waypoint() || p.testo() || p.cap_hdr() || p.cap_km() || p.hide_cap_btm || p.bivio() ||
                     p.icone());
    }
}

} // namespace
} // namespace marvane
