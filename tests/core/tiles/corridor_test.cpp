// Which tiles a track's corridor takes: around every point and between them, never the bounding box,
// and refused past a limit.
#include "tiles/corridor.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

namespace marvane {
namespace {

constexpr std::int64_t kNoLimit = 10'000'000;

TEST(Corridor, ASinglePointTakesTheTilesWithinTheBuffer) {
    const struct {
        const char* what;
        LngLat at;
        CorridorRequest request;
        std::int64_t min_tiles;
        std::int64_t max_tiles;
    } cases[] = {
        // Zoom 8 tiles are some 150 km wide: a point inside one takes that one; on a corner, all four.
        {"inside a zoom 8 tile", {0.7, -0.7}, {2.0, 8, 8}, 1, 1},
        {"on the corner of four", {0.0, 0.0}, {2.0, 8, 8}, 4, 4},
        // Zoom 16 tiles are some 430 m wide at 45 degrees: a 4 km square spans 10 or 11 of them each way.
        {"zoom 16 at 45 degrees", {9.2, 45.0}, {2.0, 16, 16}, 100, 121},
        {"no buffer", {9.2, 45.0}, {0.0, 16, 16}, 1, 4},
    };
    for (const auto& c : cases) {
        const auto n = corridor_tile_count({c.at}, c.request, kNoLimit);
        ASSERT_TRUE(n) << c.what;
        EXPECT_GE(*n, c.min_tiles) << c.what;
        EXPECT_LE(*n, c.max_tiles) << c.what;
    }
}

// A diagonal track of about 100 km, one point every 2 km.
std::vector<LngLat> diagonal() {
    std::vector<LngLat> track;
    for (int i = 0; i <= 50; ++i)
        track.push_back({9.0 + i * 0.0128, 45.0 + i * 0.009});
    return track;
}

TEST(Corridor, CoversTheLineBetweenPointsOnceInZoomOrder) {
    const auto track = diagonal();
    const CorridorRequest request{2.0, 8, 16};
    const auto tiles = corridor_tiles(track, request, kNoLimit);
    ASSERT_FALSE(tiles.empty());
    EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end(),
                               [](const TileKey& a, const TileKey& b) { return a.z < b.z; }));
    const std::set<TileKey> unique(tiles.begin(), tiles.end());
    EXPECT_EQ(unique.size(), tiles.size());
    EXPECT_EQ(corridor_tile_count(track, request, kNoLimit), std::int64_t(tiles.size()));
    // Every spot of the line, also halfway between two points, lies in a tile of the set at every zoom.
    for (int z = 8; z <= 16; ++z)
        for (std::size_t i = 0; i + 1 < track.size(); ++i)
            for (double f : {0.0, 0.25, 0.5, 0.75}) {
                const double lng = track[i].lng + (track[i + 1].lng - track[i].lng) * f;
                const double lat = track[i].lat + (track[i + 1].lat - track[i].lat) * f;
                const TileKey k{z, int(tile_column(lng, z)), int(tile_row(lat, z))};
                EXPECT_TRUE(unique.count(k)) << z << " " << i << " " << f;
            }
    // Far less than the bounding box at zoom 16 (about 16 x 25 km with the buffer).
    const auto box = (tile_column(9.64 + 0.026, 16) - tile_column(9.0 - 0.026, 16)) *
                     (tile_row(44.98, 16) - tile_row(45.47, 16));
    const auto at16 = std::count_if(tiles.begin(), tiles.end(), [](const TileKey& k) { return k.z == 16; });
    EXPECT_LT(double(at16), box / 3);
}

TEST(Corridor, RefusesPastTheLimit) {
    const auto track = diagonal();
    const CorridorRequest request{2.0, 8, 16};
    const std::int64_t all = *corridor_tile_count(track, request, kNoLimit);
    EXPECT_EQ(corridor_tile_count(track, request, all), all);
    EXPECT_FALSE(corridor_tile_count(track, request, all - 1));
    EXPECT_TRUE(corridor_tiles(track, request, all - 1).empty());
    EXPECT_EQ(corridor_tile_count({}, request, 10), 0);
}

TEST(Corridor, TileGridMatchesTheMap) {
    EXPECT_DOUBLE_EQ(tile_column(-180.0, 3), 0.0);
    EXPECT_DOUBLE_EQ(tile_column(0.0, 3), 4.0);
    EXPECT_NEAR(tile_row(0.0, 3), 4.0, 1e-9);
    EXPECT_NEAR(tile_row(85.0511287798066, 3), 0.0, 1e-6);
    EXPECT_EQ(int(tile_row(45.0, 8)), 92); // y = (1 - asinh(tan 45°) / pi) / 2 * 256 = 92.09
    EXPECT_EQ(int(tile_column(9.2, 8)), 134);
}

} // namespace
} // namespace marvane
