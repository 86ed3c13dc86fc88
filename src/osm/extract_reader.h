#pragma once

#include "osm/road_index.h"
#include "track/track_point.h"

#include <QString>

#include <functional>

namespace marvane {

// How a long read reports and stops: the share of the file read so far (0..1), and whether to stop.
struct ReadControl {
    std::function<void(double share)> progress;
    std::function<bool()> cancelled;
};

// The roads of an OpenStreetMap extract near a track, or why there are none.
struct ExtractRead {
    enum class Failure { none, unreadable, not_osm, not_covering, cancelled };
    RoadIndex roads;
    Failure failure = Failure::none;
    QString detail; // the reader's own message, when it gave one

    bool ok() const { return failure == Failure::none; }
};

// Reads a .osm.pbf or .osm extract (plain, gzip or bzip2), keeping of the ways tagged highway the
// pieces near the track: their segments with an end within 100 m of it or passing that close, as
// long as both ends lie within some 2 km of it. Nodes come before ways in an extract, as the
// services that publish them write it. The extract does not cover the track when none of the track
// lies inside its area (its header's box, else the box of its nodes).
ExtractRead read_extract(const QString& path, const TrackDb& db, const ReadControl& control = {});

} // namespace marvane
