/*
 * Pulls waypoints out of GPX bytes with a streaming XML reader and turns them into notes on a
 * loaded track. Reading and placing are separate halves that share only the plain waypoint record.
 * Placing changes the track in place, one waypoint at a time in list order, so a later waypoint
 * sees the points inserted and the texts added by earlier ones. Renumbering waits until the whole
 * batch is done.
 */
#include "gpx/gpx_waypoints.h"

#include "editing/point_insertion.h"
#include "editing/waypoint_edits.h"
#include "gpx/gpx_import.h"
#include "notes/note_text.h"
#include "track/geodesy.h"
#include "track/waypoint_walk.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

std::optional<double> coordinate(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    const QString text = attributes.value(name).toString();
    if (text.isEmpty() || text.size() > 64)
        return std::nullopt;
    // The view handed to the parser points into these bytes, so they stay in a local until it
    // returns.
    const QByteArray ascii = text.toLatin1();
    return parse_gpx_coordinate(std::string_view(ascii.constData(), static_cast<size_t>(ascii.size())));
}

// Reads one wpt element, the reader standing on its start.
std::optional<GpxWaypoint> read_wpt(QXmlStreamReader& xml, const QString& ns) {
    // Both attributes are read before the loop, which moves the reader on to the children and away
    // from the wpt start tag.
    const auto lat = coordinate(xml.attributes(), QLatin1StringView("lat"));
    const auto lon = coordinate(xml.attributes(), QLatin1StringView("lon"));
    GpxWaypoint w;
    while (xml.readNextStartElement()) {
        // Each branch consumes its child up to the end tag, which keeps the loop at the level of
        // wpt's direct children. A repeated name or desc replaces the earlier one.
        if (xml.namespaceUri() == ns && xml.name() == u"name")
            w.name = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else if (xml.namespaceUri() == ns && xml.name() == u"desc")
            w.desc = xml.readElementText(QXmlStreamReader::SkipChildElements);
        else
            xml.skipCurrentElement();
    }
    // Tested only now, so that even a rejected wpt is read to its end and the caller goes on with
    // the next sibling.
    if (!lat || !lon || std::abs(*lat) > 90.0 || std::abs(*lon) > 180.0)
        return std::nullopt;
    w.lat = *lat;
    w.lon = *lon;
    return w;
}

QString note_text_of(const GpxWaypoint& w, int max_text) {
    const QString name = flatten_line_breaks(w.name).simplified();
    const QString desc = flatten_line_breaks(w.desc).simplified();
    // Name "Bar" with description "Open late" gives "Bar Open late"; an equal description is not
    // repeated, and if one of the two is empty the other stands alone.
    const QString text = name.isEmpty() || desc.isEmpty() || desc == name ? (name.isEmpty() ? desc : name)
                                                                          : name + QStringLiteral(" ") + desc;
    return left_code_points(text, max_text);
}

// The nearest track point and its distance in metres.
std::pair<int, double> nearest_point(const TrackDb& db, double lat, double lon) {
    int best = 0;
    double best_km = INFINITY;
    for (int i = 0; i < static_cast<int>(db.size()); ++i) {
        const double km = haversine_km(lat, lon, db[i].lat_trackpoint, db[i].lon_trackpoint);
        // The strict comparison keeps the first of equally near points. An empty track would give
        // index 0 at infinite distance.
        if (km < best_km) {
            best_km = km;
            best = i;
        }
    }
    return {best, best_km * 1000.0};
}

// The foot of the perpendicular from (lat, lon) on segment a-b, in a plane where a degree of
// longitude is shortened by the cosine of the latitude.
std::pair<double, double> foot_on_segment(double lat, double lon, const TrackPoint& a, const TrackPoint& b) {
    const double k = std::cos(a.lat_trackpoint * M_PI / 180.0);
    const double dx = (b.lon_trackpoint - a.lon_trackpoint) * k;
    const double dy = b.lat_trackpoint - a.lat_trackpoint;
    const double len2 = dx * dx + dy * dy;
    // t is the share of the way from a to b, held to 0..1 so the foot stays on the segment. With a
    // at (0, 0), b at (0, 2) and the waypoint at (1, 0.5), t is 0.5 * 2 / 4 = 0.25 and the foot is
    // (0, 0.5). A segment of no length gives a itself.
    const double t =
        len2 > 0.0
            ? std::clamp(((lon - a.lon_trackpoint) * k * dx + (lat - a.lat_trackpoint) * dy) / len2, 0.0, 1.0)
            : 0.0;
    return {a.lat_trackpoint + t * (b.lat_trackpoint - a.lat_trackpoint),
            a.lon_trackpoint + t * (b.lon_trackpoint - a.lon_trackpoint)};
}

// The position of the point that becomes the waypoint's note, inserting it when needed; none when
// the waypoint is too far from the track.
std::optional<int> note_position_for(TrackDb& db, const GpxWaypoint& w, WaypointPlacement& counts) {
    const auto [near, near_m] = nearest_point(db, w.lat, w.lon);
    if (near_m <= WPT_NEAR_M) {
        ++counts.on_points;
        return near;
    }
    const auto segment = nearest_segment(db, w.lat, w.lon);
    if (!segment)
        return std::nullopt;
    // a and b refer into db, so the foot is worked out before the insertion below, which can move
    // the records.
    const TrackPoint& a = db[segment->k];
    const TrackPoint& b = db[segment->k + 1];
    const auto [lat, lon] = foot_on_segment(w.lat, w.lon, a, b);
    if (haversine_km(w.lat, w.lon, lat, lon) * 1000.0 > WPT_INSERT_M)
        return std::nullopt;
    insert_plain_point(db, segment->k + 1, lat, lon);
    ++counts.inserted;
    return segment->k + 1;
}

} // namespace

std::vector<GpxWaypoint> read_gpx_waypoints(const QByteArray& bytes) {
    std::vector<GpxWaypoint> out;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement())
        return out;
    const QString ns = xml.namespaceUri().toString();
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() == ns && xml.name() == u"wpt") {
            if (auto w = read_wpt(xml, ns))
                out.push_back(std::move(*w));
        } else {
            xml.skipCurrentElement();
        }
    }
    // An error anywhere in the file, even after good waypoints, discards all that was collected.
    if (xml.hasError())
        out.clear();
    return out;
}

WaypointPlacement notes_from_gpx_waypoints(TrackDb& db, const std::vector<GpxWaypoint>& waypoints,
                                           int max_text) {
    WaypointPlacement counts;
    // A segment needs two points, so a shorter track takes no notes and every waypoint counts as
    // skipped.
    if (db.size() < 2) {
        counts.skipped = static_cast<int>(waypoints.size());
        return counts;
    }
    for (const GpxWaypoint& w : waypoints) {
        const auto at = note_position_for(db, w, counts);
        if (!at) {
            ++counts.skipped;
            continue;
        }
        // Looked up after a possible insertion, and afresh for each waypoint, since inserting
        // shifts the records behind it.
        TrackPoint& p = db[*at];
        if (!is_waypoint(p))
            set_placeholder_waypoint(p);
        const QString had = p.testo().value_or(QString());
        const QString text = note_text_of(w, max_text);
        // A waypoint without texts still makes a note but leaves its text alone. The limit applies
        // to the joined text, so the end of the new part is cut first.
        if (!text.isEmpty())
            p.note().testo =
                had.isEmpty() ? text : left_code_points(had + QStringLiteral(" ") + text, max_text);
        init_road_types_for_new_waypoint(db, *at);
        propagate_in_from(db, *at);
    }
    renumber_waypoints(db);
    return counts;
}

} // namespace marvane
