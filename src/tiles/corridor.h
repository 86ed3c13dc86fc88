#pragma once

#include "map/lnglat.h"
#include "tiles/tile_key.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace marvane {

// The tiles of a track's corridor: every tile, at each zoom from min_zoom to max_zoom, that comes within
// buffer_km of the track (measured as a square around each point of the line, so the corridor is
// never narrower than asked), in zoom order, then by row and column. Not the track's bounding box:
// a long diagonal track would take many times the tiles.
struct CorridorRequest {
    double buffer_km = 2.0;
    int min_zoom = 8;
    int max_zoom = 16;
};

// The tile count of the corridor, nullopt as soon as it passes limit (the caller refuses then).
std::optional<std::int64_t> corridor_tile_count(const std::vector<LngLat>& track,
                                                const CorridorRequest& request, std::int64_t limit);
// The tiles themselves; empty when there are more than limit.
std::vector<TileKey> corridor_tiles(const std::vector<LngLat>& track, const CorridorRequest& request,
                                    std::int64_t limit);

// Tile column and row (fractional) of a position at zoom z, in the web Mercator grid of the map.
double tile_column(double lng, int z);
double tile_row(double lat, int z);

} // namespace marvane
