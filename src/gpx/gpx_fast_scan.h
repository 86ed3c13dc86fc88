#pragma once

#include "gpx/gpx_import.h"

#include <optional>
#include <string_view>
#include <vector>

namespace marvane {

// A quick reading of GPX files in their usual form: UTF-8, no document type declaration, entity
// references only in text, names in ASCII, coordinates that parse. It checks that the document is
// well-formed XML with namespaces and gives the same points as the full reader (read_gpx). For
// anything outside that form, or any fault, it gives nullopt and the full reader decides, with
// its message and line; so it never refuses a file nor accepts one the full reader would refuse.
std::optional<std::vector<GpxPoint>> scan_common_gpx(std::string_view doc);

} // namespace marvane
