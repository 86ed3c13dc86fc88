#pragma once

#include "track/track_point.h"

#include <QString>

#include <functional>
#include <optional>

namespace marvane {

// Finds the full path of an icon file by its bare name (resolve_icon_path in the program).
using IconLookup = std::function<std::optional<QString>(const QString& name)>;

// The part of a path after its last separator; both / and \ count, whatever the platform.
QString path_file_name(const QString& path);

// The placed icon lists of a note as the roadbook file holds them: object entries only, each a copy
// with "name" = the file name of its "file" (or "path") and "file" = "icons/" + that name ("" with
// no name). The records themselves stay unchanged.
Json icons_for_file(const SharedList& icone);

// A roadbook file's "icons" value as a note's icone list: object entries get their "name" (their
// own, else the file name of "file" or "path") and, when the lookup finds that name, the full path
// as "file"; other entries are kept as they are. Anything but a list gives an empty list.
SharedList icons_from_file(const Json& icons, const IconLookup& lookup);

} // namespace marvane
