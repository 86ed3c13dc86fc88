// Roads from OpenStreetMap extracts: the first read of a large .osm.pbf, the read from the cache,
// and the junction branches of 500 notes.
//
// The extract is made in the setup with libosmium's writer, in a temporary folder removed at the
// end: a grid of unclassified roads over the ride's area, a node every 20 m set off by up to 10 m
// (real coordinates do not pack into nothing), with versions and times as published extracts keep
// them. Its size is printed; the grid spacing is chosen for some 100 MB.
#include "osm/extract_reader.h"
#include "osm/junction_branches.h"
#include "osm/road_cache.h"
#include "winding_ride.h"

#include <osmium/builder/attr.hpp>
#include <osmium/io/pbf_output.hpp>
#include <osmium/io/writer.hpp>

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

using namespace marvane;

constexpr int kRidePoints = 50'000; // about 300 km
constexpr double kNodeStep = 20.0;  // metres between a road's nodes
constexpr double kGridStep = 200.0; // metres between the grid's roads
constexpr double kMarginDeg = 1.0;  // the extract reaches this far past the ride (some 110 km): a region
constexpr int kNodesPerWay = 50;

const TrackDb& ride() {
    static const TrackDb db = winding_ride(kRidePoints);
    return db;
}

struct Area {
    double south = 90, north = -90, west = 180, east = -180;
};

Area ride_area() {
    Area a;
    for (const TrackPoint& p : ride()) {
        a.south = std::min(a.south, p.lat_trackpoint - kMarginDeg);
        a.north = std::max(a.north, p.lat_trackpoint + kMarginDeg);
        a.west = std::min(a.west, p.lon_trackpoint - 1.4 * kMarginDeg);
        a.east = std::max(a.east, p.lon_trackpoint + 1.4 * kMarginDeg);
    }
    return a;
}

// The grid's roads: north-south ones, then east-west ones, each cut into ways of kNodesPerWay nodes.
class GridWriter {
public:
    explicit GridWriter(const std::string& path) : _area(ride_area()) {
        osmium::io::Header header;
        header.add_box(osmium::Box(_area.west, _area.south, _area.east, _area.north));
        _writer = std::make_unique<osmium::io::Writer>(path, header, osmium::io::overwrite::allow);
        const double m_lat = 111'195.0, m_lon = m_lat * std::cos(_area.south * M_PI / 180.0);
        _dlat = kNodeStep / m_lat;
        _dlon = kNodeStep / m_lon;
        _lines_ns = static_cast<int>((_area.east - _area.west) * m_lon / kGridStep);
        _lines_ew = static_cast<int>((_area.north - _area.south) * m_lat / kGridStep);
        _per_ns = static_cast<int>((_area.north - _area.south) / _dlat);
        _per_ew = static_cast<int>((_area.east - _area.west) / _dlon);
    }

    void write() {
        std::int64_t id = 1;
        for (int l = 0; l < _lines_ns; ++l)
            for (int k = 0; k < _per_ns; ++k)
                node(id++, _area.south + k * _dlat,
                     _area.west + (l + 0.5) * (_area.east - _area.west) / _lines_ns);
        for (int l = 0; l < _lines_ew; ++l)
            for (int k = 0; k < _per_ew; ++k)
                node(id++, _area.south + (l + 0.5) * (_area.north - _area.south) / _lines_ew,
                     _area.west + k * _dlon);
        flush();
        std::int64_t first = 1, way = 1;
        for (int l = 0; l < _lines_ns; ++l, first += _per_ns)
            ways_of_line(first, _per_ns, way);
        for (int l = 0; l < _lines_ew; ++l, first += _per_ew)
            ways_of_line(first, _per_ew, way);
        flush();
        _writer->close();
    }

private:
    void node(std::int64_t id, double lat, double lon) {
        using namespace osmium::builder::attr;
        osmium::builder::add_node(
            _buffer, _id(id), _version(static_cast<osmium::object_version_type>(1 + id % 7)),
            _timestamp(osmium::Timestamp(static_cast<std::uint32_t>(1.4e9 + (id * 7919) % 300'000'000))),
            _location(lon + _jitter(_rng) * _dlon, lat + _jitter(_rng) * _dlat));
        if (_buffer.committed() > kFlushBytes)
            flush();
    }

    void ways_of_line(std::int64_t first, int count, std::int64_t& way) {
        using namespace osmium::builder::attr;
        std::vector<osmium::object_id_type> refs;
        for (int k = 0; k + 1 < count; k += kNodesPerWay - 1) {
            refs.clear();
            for (int j = k; j < std::min(count, k + kNodesPerWay); ++j)
                refs.push_back(first + j);
            const char* surface = way % 3 ? "asphalt" : "gravel";
            osmium::builder::add_way(_buffer, _id(way), _version(3), _nodes(refs),
                                     _tag("highway", "unclassified"), _tag("surface", surface));
            ++way;
            if (_buffer.committed() > kFlushBytes)
                flush();
        }
    }

    void flush() {
        (*_writer)(std::move(_buffer));
        _buffer = osmium::memory::Buffer(kBufferBytes, osmium::memory::Buffer::auto_grow::yes);
    }

    static constexpr std::size_t kBufferBytes = 4 << 20;
    static constexpr std::size_t kFlushBytes = 3 << 20;
    Area _area;
    std::unique_ptr<osmium::io::Writer> _writer;
    osmium::memory::Buffer _buffer{kBufferBytes, osmium::memory::Buffer::auto_grow::yes};
    std::mt19937 _rng{17};
    std::uniform_real_distribution<double> _jitter{-0.5, 0.5}; // of a node step: up to 10 m
    double _dlat = 0, _dlon = 0;
    int _lines_ns = 0, _lines_ew = 0, _per_ns = 0, _per_ew = 0;
};

struct Extract {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("area.osm.pbf"));
    Extract() {
        GridWriter(path.toStdString()).write();
        std::printf("synthetic extract: %.1f MB, ride %d points\n", QFileInfo(path).size() / 1048576.0,
                    kRidePoints);
    }
};

const Extract& extract() {
    static const Extract e;
    return e;
}

void BM_ReadExtractFirstTime(benchmark::State& state) {
    const QString path = extract().path;
    std::size_t ways = 0;
    for (auto _ : state) {
        const ExtractRead read = read_extract(path, ride());
        if (!read.ok())
            state.SkipWithError("extract not read");
        ways = read.roads.ways.size();
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(path).size()) / 1048576.0;
    state.counters["ways_kept"] = static_cast<double>(ways);
}
BENCHMARK(BM_ReadExtractFirstTime)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_LoadRoadsFromCache(benchmark::State& state) {
    const QTemporaryDir cache;
    const QString path = extract().path;
    load_roads(path, ride(), cache.path()); // fills the cache
    for (auto _ : state) {
        const RoadLoad load = load_roads(path, ride(), cache.path());
        if (!load.from_cache)
            state.SkipWithError("not from the cache");
        benchmark::DoNotOptimize(load.read.roads.lat.data());
    }
}
BENCHMARK(BM_LoadRoadsFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// The junctions of the ride with the roads near it, then the branches of 500 notes drawn from them.
void BM_JunctionBranchesFor500Notes(benchmark::State& state) {
    const ExtractRead read = read_extract(extract().path, ride());
    const TrackDb notes = winding_ride_with_notes(kRidePoints, 500);
    const std::vector<int> positions = waypoint_indices(notes);
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TrackDb db = notes;
        state.ResumeTiming();
        const RoadJunctions junctions(read.roads, db);
        drawn = draw_road_junctions(db, positions, junctions).branches;
        benchmark::DoNotOptimize(db.data());
    }
    state.counters["branches"] = drawn;
}
BENCHMARK(BM_JunctionBranchesFor500Notes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
