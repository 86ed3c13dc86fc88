#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace marvane {

// A waypoint (wpt) of a GPX file: its position and its texts.
struct GpxWaypoint {
    double lat = 0.0;
    double lon = 0.0;
    QString name;
    QString desc;
};

// The wpt elements directly below the root, in its namespace, in document order. A wpt without a
// valid position is left out; a file that cannot be read gives none (its track reader says why).
std::vector<GpxWaypoint> read_gpx_waypoints(const QByteArray& bytes);

// A waypoint within this distance of a track point becomes that point's note.
inline constexpr double WPT_NEAR_M = 50.0;
// Farther, a point is inserted on the nearest segment when that lies within this distance.
inline constexpr double WPT_INSERT_M = 200.0;

struct WaypointPlacement {
    int on_points = 0; // notes on track points already there
    int inserted = 0;  // notes on points inserted on a segment
    int skipped = 0;   // waypoints too far from the track
};

// Makes each waypoint a note of the track: the nearest track point within WPT_NEAR_M, else a point
// inserted on the nearest segment (at the foot of the perpendicular) within WPT_INSERT_M, else it is
// skipped. The note's text is the waypoint's name and description (line breaks blanked, within
// max_text code points), added after a text the note already has. Notes are renumbered.
WaypointPlacement notes_from_gpx_waypoints(TrackDb& db, const std::vector<GpxWaypoint>& waypoints,
                                           int max_text = 50);

} // namespace marvane
