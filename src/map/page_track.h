#pragma once

#include "track/track_point.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace marvane {

// The track in the compact form the page's loadTrackPacked takes: the coordinates as one base64
// text of little-endian 64-bit floats, lon then lat for each point in track order, and the JSON
// array of the positions whose page flag is set (page_waypoint_flag). A 100,000-point track is
// some 2 MB of text instead of 5 MB of JSON objects, and the page reads it without a JSON parse.
struct PageTrack {
    QByteArray coordinates_base64;
    QByteArray waypoints_json;

    bool operator==(const PageTrack&) const = default;
    bool empty() const { return coordinates_base64.isEmpty(); }
};

PageTrack page_track(const TrackDb& db);

// A fingerprint of the track as sent (SHA-256), to tell whether the page shows it already without
// keeping a copy of it.
QByteArray page_track_digest(const PageTrack& track);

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
