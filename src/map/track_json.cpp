/*
 * Writes the track as the JSON text loadTrack takes, appending straight to one byte array instead
 * of building a JSON document. It also decides which points count as waypoints on the page.
 */
#include "map/track_json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace marvane {
namespace {

// JSON has no NaN or infinity: such a coordinate goes as null rather than breaking the whole text.
void append_number(QByteArray& out, double v) {
    if (!std::isfinite(v)) {
        out.append("null");
        return;
    }
    // The shortest round-trip text of a double has at most 24 characters, so 32 are enough.
    std::array<char, 32> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    out.append(buf.data(), static_cast<qsizetype>(result.ptr - buf.data()));
}

} // namespace

bool page_waypoint_flag(const TrackPoint& p) {
    if (!is_waypoint(p))
        return false;
    const Json n = p.waypoint_nota();
    // A note of 0 gives false and 3 gives true; a value neither number nor boolean counts as set.
    if (n.is_number())
        return n.get<double>() != 0.0;
    if (n.is_boolean())
        return n.get<bool>();
    return true;
}

QByteArray track_points_json(const TrackDb& db) {
    QByteArray out;
    // 56 bytes a point is only an estimate; longer text makes the array grow.
    out.reserve(static_cast<qsizetype>(db.size()) * 56 + 2);
    out.append('[');
    for (std::size_t i = 0; i < db.size(); ++i) {
        const TrackPoint& p = db[i];
        if (i > 0)
            out.append(',');
        out.append("{\"lat\":");
        append_number(out, p.lat_trackpoint);
        out.append(",\"lon\":");
        append_number(out, p.lon_trackpoint);
        out.append(page_waypoint_flag(p) ? ",\"flag\":true}" : ",\"flag\":false}");
    }
    out.append(']');
    return out;
}

} // namespace marvane
