#pragma once

#include "gpx/gpx_import.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvane {

// A quick reading of GPX files in their usual form: UTF-8, no document type declaration, entity
// references only in text, names in ASCII, coordinates that parse. It checks that the document is
// well-formed XML with namespaces and gives the same points as the full reader (read_gpx). For
// anything outside that form, or any fault, it gives nullopt and the full reader decides, with
// its message and line; so it never refuses a file nor accepts one the full reader would refuse.
std::optional<std::vector<GpxPoint>> scan_common_gpx(std::string_view doc);

// What the quick scan takes from a file: its track points, and its waypoints as a small document of
// their own: the file up to the end of the root's start tag, the root's wpt children in the root's
// namespace as they stand, and the root's end tag. A waypoint reader finds in it the very wpt
// elements of the file, with their namespaces, without going through the track. It is empty when
// the file has no such wpt.
struct CommonGpx {
    std::vector<GpxPoint> points;
    std::string waypoints_document;
};
std::optional<CommonGpx> scan_common_gpx_parts(std::string_view doc);

} // namespace marvane
