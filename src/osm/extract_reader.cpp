/*
 * Reads an OpenStreetMap extract in one pass and keeps the road pieces near a track. read_extract
 * picks the format from the first bytes, and read_with feeds nodes and ways to a RoadCollector,
 * which remembers the nodes inside the corridor and looks them up by id to cut each way into runs.
 * Nodes have to arrive before the ways that use them, since a way is resolved the moment it is
 * read. At the end the share of track points inside the extract's box decides whether the roads
 * are returned or the read fails as not covering.
 */
#include "osm/extract_reader.h"

#include "osm/track_corridor.h"

#include <osmium/io/any_compression.hpp>
#include <osmium/io/pbf_input.hpp>
#include <osmium/io/reader.hpp>
#include <osmium/io/xml_input.hpp>
#include <osmium/osm/box.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/way.hpp>

#include <QFile>

#include <algorithm>

namespace marvane {

namespace {

// Metres from the track. A node within kNearM is enough to keep its segments; nodes out to kWideM
// are remembered so that a long segment between two of them can still be tested.
constexpr double kNearM = 100.0;
constexpr double kWideM = 2000.0;

// The format osmium should read, from the file's first bytes: "" to go by the file's name (a
// compressed file), nothing when the bytes are no OpenStreetMap data.
std::optional<std::string> sniffed_format(const QByteArray& head) {
    if (head.startsWith("\x1f\x8b") || head.startsWith("BZh"))
        return std::string();
    // A PBF file starts with four length bytes and two protobuf bytes, then this name, which so
    // ends at byte 15.
    if (head.left(16).contains("OSMHeader"))
        return std::string("pbf");
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (text.startsWith("<?xml") || text.startsWith("<osm"))
        return std::string("osm");
    return std::nullopt;
}

// A remembered node; lat and lon are osmium's fixed-point integers, degrees times 1e7.
struct NodeAt {
    osmium::object_id_type id;
    std::int32_t lat, lon;
    bool near;
};

// Collects the nodes near the track, then the highway ways through them.
class RoadCollector {
public:
    explicit RoadCollector(const TrackDb& db) : _corridor(db, kNearM, kWideM) {}

    void node(const osmium::Node& n) {
        const osmium::Location loc = n.location();
        if (!loc.valid())
            return;
        // Extended before the corridor test, so the box spans all valid nodes of the extract and
        // not just the remembered ones.
        _box.extend(loc);
        const auto reach = _corridor.reach(loc.lat(), loc.lon());
        if (reach == TrackCorridor::Reach::outside)
            return;
        // Stays true while ids strictly rise, which spares the sort in way().
        _sorted = _sorted && (_nodes.empty() || _nodes.back().id < n.id());
        _nodes.push_back({n.id(), loc.y(), loc.x(), reach == TrackCorridor::Reach::near});
    }

    void way(const osmium::Way& w) {
        const char* highway = w.tags()["highway"];
        if (!highway)
            return;
        const char* surface = w.tags()["surface"];
        const auto cls = road_class_of(highway, surface ? surface : "");
        if (!cls)
            return;
        // find() searches by halves and needs the ids in order, so nodes that came out of order
        // are sorted at the first road that follows them.
        if (!_sorted) {
            std::sort(_nodes.begin(), _nodes.end(),
                      [](const NodeAt& a, const NodeAt& b) { return a.id < b.id; });
            _sorted = true;
        }
        keep_if_near(w, *cls);
    }

    const osmium::Box& box() const { return _box; }
    RoadIndex& roads() { return _roads; }

private:
    // Null for a node outside the corridor or absent from the extract. The pointer goes into
    // _nodes, so it holds only until that vector grows or is sorted.
    const NodeAt* find(osmium::object_id_type id) const {
        const auto it = std::lower_bound(_nodes.begin(), _nodes.end(), id,
                                         [](const NodeAt& n, osmium::object_id_type v) { return n.id < v; });
        return it != _nodes.end() && it->id == id ? &*it : nullptr;
    }

    // The pieces of the way near the track: its segments with an end within 100 m of it, or
    // passing that close (a straight road with far apart nodes), one after the other.
    void keep_if_near(const osmium::Way& w, RoadClass cls) {
        _run.clear();
        _found.clear();
        for (const osmium::NodeRef& ref : w.nodes())
            _found.push_back(find(ref.ref()));
        // With nodes A to E where only A-B and D-E qualify, B-C hands over the run {A, B}, C-D an
        // empty run that add_way ignores, and the call after the loop hands over {D, E}. A missing
        // node breaks the run in the same way.
        for (std::size_t i = 0; i + 1 < _found.size(); ++i) {
            const NodeAt* a = _found[i];
            const NodeAt* b = _found[i + 1];
            if (a && b &&
                (a->near || b->near ||
                 _corridor.line_near(a->lat * 1e-7, a->lon * 1e-7, b->lat * 1e-7, b->lon * 1e-7))) {
                if (_run.empty())
                    _run.emplace_back(a->lat, a->lon);
                _run.emplace_back(b->lat, b->lon);
                continue;
            }
            _roads.add_way(_run, cls);
            _run.clear();
        }
        _roads.add_way(_run, cls);
    }

    TrackCorridor _corridor;
    std::vector<NodeAt> _nodes;
    bool _sorted = true;
    osmium::Box _box;
    RoadIndex _roads;
    // Kept as members so that their memory is reused from one way to the next.
    std::vector<std::pair<std::int32_t, std::int32_t>> _run;
    std::vector<const NodeAt*> _found;
};

// Counts points, not length: 3 of 4 track points inside the box give 0.75. An empty track gives 0.
double covered_share(const TrackDb& db, const osmium::Box& box) {
    if (db.empty() || !box.valid())
        return 0.0;
    const auto inside = std::count_if(db.begin(), db.end(), [&](const TrackPoint& p) {
        // osmium's Location takes the longitude first.
        return box.contains(osmium::Location(p.lon_trackpoint, p.lat_trackpoint));
    });
    return static_cast<double>(inside) / static_cast<double>(db.size());
}

ExtractRead failed(ExtractRead::Failure failure, QString detail = {}) {
    ExtractRead r;
    r.failure = failure;
    r.detail = std::move(detail);
    return r;
}

ExtractRead read_with(osmium::io::Reader& reader, const TrackDb& db, const ReadControl& control) {
    const osmium::Box header_box = reader.header().box();
    RoadCollector collect(db);
    // At least 1, so that the division for the progress holds for a size of 0.
    const double size = std::max<double>(1.0, static_cast<double>(reader.file_size()));
    while (osmium::memory::Buffer buffer = reader.read()) {
        for (const osmium::OSMEntity& item : buffer.select<osmium::OSMEntity>()) {
            if (item.type() == osmium::item_type::node)
                collect.node(static_cast<const osmium::Node&>(item));
            else if (item.type() == osmium::item_type::way)
                collect.way(static_cast<const osmium::Way&>(item));
        }
        // Progress and cancelling are handled once per buffer, so a cancel takes effect after the
        // current buffer has been collected.
        if (control.progress)
            control.progress(std::min(1.0, static_cast<double>(reader.offset()) / size));
        if (control.cancelled && control.cancelled()) {
            reader.close();
            return failed(ExtractRead::Failure::cancelled);
        }
    }
    reader.close();
    ExtractRead r;
    r.roads = std::move(collect.roads());
    r.roads.covered = covered_share(db, header_box.valid() ? header_box : collect.box());
    if (!(r.roads.covered > 0.0))
        return failed(ExtractRead::Failure::not_covering);
    return r;
}

} // namespace

ExtractRead read_extract(const QString& path, const TrackDb& db, const ReadControl& control) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ExtractRead::Failure::unreadable, file.errorString());
    const auto format = sniffed_format(file.read(256));
    file.close();
    if (!format)
        return failed(ExtractRead::Failure::not_osm);
    // osmium reports damaged data by throwing, from the constructor as well as from read() and
    // close(); each case becomes not_osm with its message as the detail.
    try {
        osmium::io::Reader reader(osmium::io::File(QFile::encodeName(path).toStdString(), *format),
                                  osmium::osm_entity_bits::node | osmium::osm_entity_bits::way);
        return read_with(reader, db, control);
    } catch (const std::exception& e) {
        return failed(ExtractRead::Failure::not_osm, QString::fromUtf8(e.what()));
    }
}

} // namespace marvane
