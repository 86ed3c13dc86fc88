#pragma once

#include "track/track_point.h"

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

namespace marvane {

// The track in the compact form the page's loadTrackPacked takes: the coordinates as little-endian
// 64-bit floats, lon then lat for each point in track order (sent as one base64 text), and the JSON
// array of the positions whose page flag is set (page_waypoint_flag). A 100,000-point track is
// some 2 MB of text instead of 5 MB of JSON objects, and the page reads it without a JSON parse.
// Two tracks look the same on the page exactly when their forms are equal.
struct PageTrack {
    QByteArray coordinates; // 16 bytes a point
    QByteArray waypoints_json;

    bool operator==(const PageTrack&) const = default;
    QByteArray coordinates_base64() const { return coordinates.toBase64(); }
};

PageTrack page_track(const TrackDb& db);

// What the window keeps of the track the page shows, to tell whether a new one differs from it:
// the waypoint list and the coordinates' length and two independent 64-bit hashes of them, a few
// bytes where the coordinates themselves take 16 a point (16 MB for a million points).
struct PageTrackPrint {
    qsizetype coordinates_size = 0;
    std::size_t hash = 0;
    std::size_t second_hash = 0;
    QByteArray waypoints_json;

    bool operator==(const PageTrackPrint&) const = default;
};

PageTrackPrint print_of(const PageTrack& track);

// One point as the page receives it.
struct PagePoint {
    double lat = 0.0;
    double lon = 0.0;
    bool flag = false;
};

// The points back from the compact form; nullopt when it is not well-formed (a page double reads
// what the window sent with it).
std::optional<std::vector<PagePoint>> read_page_track(const QByteArray& coordinates_base64,
                                                      const QByteArray& waypoints_json);

} // namespace marvane
