#pragma once

#include "track/rally_note.h"
#include "track/track_point.h"

#include <optional>

namespace marvane {

// The rally fields as the roadbook file holds them: one "rally" object at the end of a note entry,
// with only the members the note has, in this order: "kind", "open", "clear", "speed", "reset",
// "neutralization", "show_coordinates".
Json rally_to_file(const RallyFields& fields);

// The fields read from a "rally" member. Unknown members are ignored; a member whose value is of
// the wrong type or out of range is left out and counted in refused. A value that is not an object
// (null aside) gives nothing and counts once.
struct RallyFromFile {
    std::optional<RallyFields> fields; // absent when nothing usable was read
    int refused = 0;
};
RallyFromFile rally_from_file(const Json& value);

} // namespace marvane
