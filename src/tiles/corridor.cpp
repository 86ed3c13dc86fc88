/*
 * Finds the web Mercator tiles touched by a track widened by a buffer. Counting and listing share
 * walk, which gathers the cells of one zoom at a time and hands them to a callback. The cells sit
 * in an ordered set, so overlapping squares count once and tiles come out by row, then column.
 */
#include "tiles/corridor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace marvane {

namespace {

constexpr double kKmPerDegree = 111.32;
constexpr double kMaxLat = 85.0511287798066;

using Cells = std::set<std::pair<int, int>>; // (row, column)

// The cells of the square [lng +- dlng, lat +- dlat] at zoom z.
void add_square(Cells& cells, double lng, double lat, double dlng, double dlat, int z) {
    const int n = 1 << z;
    // Longitude 180 gives column n, one past the last, which is brought back to n - 1.
    const auto clamp = [n](double v) { return std::clamp(int(std::floor(v)), 0, n - 1); };
    const int x0 = clamp(tile_column(lng - dlng, z));
    const int x1 = clamp(tile_column(lng + dlng, z));
    // Rows grow southward, so the northern edge gives the first row.
    const int y0 = clamp(tile_row(std::min(kMaxLat, lat + dlat), z));
    const int y1 = clamp(tile_row(std::max(-kMaxLat, lat - dlat), z));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            cells.emplace(y, x);
}

// Each segment is walked in steps of at most half the buffer and half a tile, so no tile between
// two points is missed.
bool add_zoom(Cells& cells, const std::vector<LngLat>& track, double buffer_km, int z, std::size_t limit) {
    const double tile_deg = 360.0 / double(1 << z);
    const double dlat = buffer_km / kKmPerDegree;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const LngLat a = track[i];
        const LngLat b = i + 1 < track.size() ? track[i + 1] : a;
        // Degrees of longitude shrink with latitude: at 60 degrees the cosine is 0.5, so a 2 km
        // buffer is about 0.018 degrees of latitude but 0.036 of longitude.
        const double cos_lat =
            std::max(0.01, std::cos(std::min(std::abs(a.lat), kMaxLat) * std::numbers::pi / 180.0));
        const double dlng = dlat / cos_lat;
        const double step = std::max(1e-9, std::min(dlat, tile_deg * cos_lat) / 2.0);
        const double length = std::hypot(b.lng - a.lng, b.lat - a.lat);
        // At least one step, so a lone or repeated point still adds its square. f stays below 1
        // because the end point is added as the start of the next turn.
        const int steps = std::max(1, int(std::ceil(length / step)));
        for (int k = 0; k < steps; ++k) {
            const double f = double(k) / steps;
            add_square(cells, a.lng + (b.lng - a.lng) * f, a.lat + (b.lat - a.lat) * f, dlng, dlat, z);
        }
        if (cells.size() > limit)
            return false;
    }
    return true;
}

// On false, each may already have received the tiles of lower zooms, so callers must discard what
// they gathered. With limit 100 and 30 tiles used, the next zoom may take 70.
template <typename Each>
bool walk(const std::vector<LngLat>& track, const CorridorRequest& r, std::int64_t limit, Each each) {
    std::int64_t total = 0;
    for (int z = r.min_zoom; z <= r.max_zoom; ++z) {
        Cells cells;
        if (!add_zoom(cells, track, r.buffer_km, z, std::size_t(std::max<std::int64_t>(0, limit - total))))
            return false;
        total += std::int64_t(cells.size());
        if (total > limit)
            return false;
        for (const auto& [y, x] : cells)
            each(TileKey{z, x, y});
    }
    return true;
}

} // namespace

double tile_column(double lng, int z) {
    return (lng + 180.0) / 360.0 * double(1 << z);
}

// The equator falls at half the grid, row 1.0 at zoom 1. The clamp keeps the poles, where the
// projection runs to infinity, on the grid.
double tile_row(double lat, int z) {
    const double rad = std::clamp(lat, -kMaxLat, kMaxLat) * std::numbers::pi / 180.0;
    return (1.0 - std::asinh(std::tan(rad)) / std::numbers::pi) / 2.0 * double(1 << z);
}

std::optional<std::int64_t> corridor_tile_count(const std::vector<LngLat>& track,
                                                const CorridorRequest& request, std::int64_t limit) {
    std::int64_t count = 0;
    if (track.empty())
        return 0;
    if (!walk(track, request, limit, [&count](const TileKey&) { ++count; }))
        return std::nullopt;
    return count;
}

std::vector<TileKey> corridor_tiles(const std::vector<LngLat>& track, const CorridorRequest& request,
                                    std::int64_t limit) {
    std::vector<TileKey> tiles;
    if (track.empty() || !walk(track, request, limit, [&tiles](const TileKey& k) { tiles.push_back(k); }))
        return {};
    return tiles;
}

} // namespace marvane
