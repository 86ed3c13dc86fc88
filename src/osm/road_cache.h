#pragma once

#include "osm/extract_reader.h"

#include <QString>

namespace marvane {

// The file in folder keeping the roads of the extract at path near this track: named after the
// extract, and keyed by its full name, size and modification time and by the track's points, so a
// changed extract or another track reads the extract again.
QString road_cache_file(const QString& folder, const QString& extract, const TrackDb& db);

// The roads near the track: from the cache when it holds them, else read from the extract and kept
// in the cache (a cache that cannot be written costs the next read, nothing more).
struct RoadLoad {
    ExtractRead read;
    bool from_cache = false;
};
RoadLoad load_roads(const QString& extract, const TrackDb& db, const QString& cache_folder,
                    const ReadControl& control = {});

} // namespace marvane
