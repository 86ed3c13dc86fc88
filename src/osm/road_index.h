#pragma once

#include "osm/road_class.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace marvane {

// One road near the track: a run of its nodes in the index's coordinate lists.
struct RoadWay {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    RoadClass cls = RoadClass::minor;
};

// The roads of an extract near one track, compact: every way's nodes one after the other, in
// 1e-7 degrees as OpenStreetMap stores them.
struct RoadIndex {
    std::vector<std::int32_t> lat, lon;
    std::vector<RoadWay> ways;
    double covered = 1.0; // the share of the track's points inside the extract's area

    double lat_of(std::uint32_t i) const { return lat[i] * 1e-7; }
    double lon_of(std::uint32_t i) const { return lon[i] * 1e-7; }
    // Appends a way of these nodes (1e-7 degrees); fewer than two nodes make no way.
    void add_way(const std::vector<std::pair<std::int32_t, std::int32_t>>& nodes, RoadClass cls);

    // The index as the cache keeps it, and back; nothing for bytes that are not a whole index.
    QByteArray to_bytes() const;
    static std::optional<RoadIndex> from_bytes(const QByteArray& bytes);
};

} // namespace marvane
