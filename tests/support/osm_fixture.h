#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace marvane::test {

// Small OpenStreetMap extracts drawn in metres east and north of 45 N 9 E, and tracks on the same
// ground.

// A way through the points, with its highway (empty: none) and surface tags.
struct OsmWay {
    OsmWay(std::vector<QPointF> points, QString highway_tag = QStringLiteral("unclassified"),
           QString surface_tag = {})
        : m(std::move(points)), highway(std::move(highway_tag)), surface(std::move(surface_tag)) {}
    std::vector<QPointF> m;
    QString highway;
    QString surface;
};

// Latitude and longitude of a point in metres.
std::pair<double, double> lat_lon_at(QPointF m);
// A track through the corners, a point every step metres, each set off at random by up to noise
// metres (the same every run).
TrackDb track_through(const std::vector<QPointF>& corners, double step = 5.0, double noise = 0.0);
// The extract as OSM XML: nodes first (one per distinct point, shared by the ways through it),
// then the ways; with bounds when given (south-west and north-east corners in metres).
QByteArray osm_xml(const std::vector<OsmWay>& ways,
                   const std::optional<std::pair<QPointF, QPointF>>& bounds = {});
// Writes the bytes to the file; false when it could not.
bool write_bytes(const QString& path, const QByteArray& bytes);
// The extract at from (any format libosmium reads) written again as .osm.pbf.
void convert_to_pbf(const QString& from, const QString& pbf);

} // namespace marvane::test
