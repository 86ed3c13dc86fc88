// GPX reading from arbitrary bytes: neither reader may crash, and whenever the quick scan accepts a
// document with points, the full reader must accept it too with the very same points. A scan that
// gives no points (nullopt, or none: a file of routes only) hands the file to the full reader, so
// there is nothing to compare. The waypoints read from the part of the file the program keeps for
// them must be those read from the whole file.
#include "gpx/gpx_fast_scan.h"
#include "gpx/gpx_import.h"
#include "gpx/gpx_waypoints.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace marvane;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto quick = scan_common_gpx(std::string_view(bytes.constData(), size));
    const GpxImport full = read_gpx_with_stream_reader(bytes);
    const GpxImport chosen = read_gpx(bytes); // the program's own choice between the two
    if (!quick || quick->empty())
        return 0;
    const auto same_points = [&](const std::vector<GpxPoint>& points) {
        if (points.size() != quick->size())
            return false;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].lat != (*quick)[i].lat || points[i].lon != (*quick)[i].lon)
                return false;
        return true;
    };
    if (!full.ok() || !same_points(full.points)) {
        std::fprintf(stderr, "quick scan accepted %zu points; full reader: %s, %zu points\n", quick->size(),
                     full.ok() ? "ok" : qPrintable(full.error->message), full.points.size());
        std::abort();
    }
    if (!chosen.ok() || !same_points(chosen.points))
        std::abort();
    const std::vector<GpxWaypoint> kept = read_gpx_waypoints(chosen.waypoints_source);
    const std::vector<GpxWaypoint> whole = read_gpx_waypoints(bytes);
    const auto same_waypoint = [](const GpxWaypoint& a, const GpxWaypoint& b) {
        return a.lat == b.lat && a.lon == b.lon && a.name == b.name && a.desc == b.desc;
    };
    if (!std::equal(kept.begin(), kept.end(), whole.begin(), whole.end(), same_waypoint)) {
        std::fprintf(stderr, "waypoints: %zu from the kept part, %zu from the file\n", kept.size(),
                     whole.size());
        std::abort();
    }
    return 0;
}
