/*
 * Turns shapes drawn in metres into OSM XML extracts and into tracks over the same ground.
 * lat_lon_at is the one projection behind both track_through and osm_xml, so a way and a noiseless
 * track through the same corners coincide. The XML can be saved with write_bytes, and
 * convert_to_pbf then reads that file back, so saving has to come first.
 */
#include "support/osm_fixture.h"

#include "track/geodesy.h"

#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>

#include <QFile>

#include <cmath>
#include <map>
#include <random>

namespace marvane::test {

namespace {
constexpr double kLat0 = 45.0, kLon0 = 9.0;
}

// x runs east and y north. Longitude is scaled by the cosine of the origin's latitude, not the
// point's own, which keeps the mapping linear: straight lines in metres stay straight in degrees.
std::pair<double, double> lat_lon_at(QPointF m) {
    const double m_per_deg = 1000.0 * EARTH_RADIUS_KM * DEG_TO_RAD;
    return {kLat0 + m.y() / m_per_deg, kLon0 + m.x() / (m_per_deg * std::cos(radians(kLat0)))};
}

// The fixed seed makes the noise repeatable. corners must hold at least one point, because the
// last one is read unconditionally.
TrackDb track_through(const std::vector<QPointF>& corners, double step, double noise) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-noise, noise);
    TrackDb db;
    const auto add = [&](QPointF p) {
        // Drawn in its own statement, since C++ leaves the order of two calls inside one argument
        // list open and the offsets could swap between compilers.
        const double dy = jitter(rng);
        const auto [lat, lon] = lat_lon_at(p + QPointF(jitter(rng), dy));
        db.push_back(TrackPoint::plain(static_cast<int>(db.size()), lat, lon));
    };
    for (std::size_t k = 0; k + 1 < corners.size(); ++k) {
        const QPointF a = corners[k], b = corners[k + 1];
        // Rounded down, then spread evenly: a 12 m leg at step 5 gives 2 steps of 6 m. A leg
        // shorter than step still gets one.
        const int steps = std::max(1, static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / step));
        // Stops short of b, which the next leg adds as its own start, so no corner appears twice.
        for (int i = 0; i < steps; ++i)
            add(a + (b - a) * (static_cast<double>(i) / steps));
    }
    add(corners.back());
    return db;
}

QByteArray osm_xml(const std::vector<OsmWay>& ways,
                   const std::optional<std::pair<QPointF, QPointF>>& bounds) {
    // Keyed by exact coordinates: ways share a node where their points are equal to the last bit.
    std::map<std::pair<double, double>, int> ids;
    QByteArray nodes, body;
    const auto coord = [](double v) { return QByteArray::number(v, 'f', 7); };
    for (const OsmWay& w : ways)
        for (QPointF p : w.m)
            if (ids.emplace(std::pair(p.x(), p.y()), static_cast<int>(ids.size()) + 1).second) {
                // The new id was the old size plus one, so it now equals ids.size().
                const auto [lat, lon] = lat_lon_at(p);
                nodes += "  <node id=\"" + QByteArray::number(static_cast<int>(ids.size())) +
                         "\" version=\"1\" lat=\"" + coord(lat) + "\" lon=\"" + coord(lon) + "\"/>\n";
            }
    for (std::size_t i = 0; i < ways.size(); ++i) {
        body += "  <way id=\"" + QByteArray::number(static_cast<int>(i) + 1) + "\" version=\"1\">\n";
        for (QPointF p : ways[i].m)
            body += "    <nd ref=\"" + QByteArray::number(ids.at({p.x(), p.y()})) + "\"/>\n";
        // A way without a highway tag becomes a building.
        if (!ways[i].highway.isEmpty())
            body += "    <tag k=\"highway\" v=\"" + ways[i].highway.toUtf8() + "\"/>\n";
        else
            body += "    <tag k=\"building\" v=\"yes\"/>\n";
        if (!ways[i].surface.isEmpty())
            body += "    <tag k=\"surface\" v=\"" + ways[i].surface.toUtf8() + "\"/>\n";
        body += "  </way>\n";
    }
    QByteArray head = "<?xml version='1.0' encoding='UTF-8'?>\n<osm version=\"0.6\" generator=\"test\">\n";
    if (bounds) {
        const auto [s, w] = lat_lon_at(bounds->first);
        const auto [n, e] = lat_lon_at(bounds->second);
        head += "  <bounds minlat=\"" + coord(s) + "\" minlon=\"" + coord(w) + "\" maxlat=\"" + coord(n) +
                "\" maxlon=\"" + coord(e) + "\"/>\n";
    }
    return head + nodes + body + "</osm>\n";
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void convert_to_pbf(const QString& from, const QString& pbf) {
    osmium::io::Reader reader(from.toStdString());
    osmium::io::Header header = reader.header();
    osmium::io::Writer writer(pbf.toStdString(), header, osmium::io::overwrite::allow);
    // An empty buffer converts to false and marks the end of the input.
    while (osmium::memory::Buffer buffer = reader.read())
        writer(std::move(buffer));
    // Closed explicitly so that a failed write throws here; the destructor would swallow it.
    writer.close();
    reader.close();
}

} // namespace marvane::test
