#pragma once

#include "openrally/openrally_reader.h"
#include "track/rally_note.h"

#include <QString>

#include <optional>
#include <vector>

namespace marvane {

// A wpt's OpenRally elements as a note's rally fields: the first waypoint kind with its open and
// clear radii, the speed of "speed" or of a "dz" with a number, "reset", "neutralization" seconds and
// "show_coordinates". Statute files give radii in yards and speeds in mph, turned into metres and
// km/h. Values out of range are left out. The elements that had no place (a second kind, fn,
// timecontrol, a bad value...) are named in not_stored.
struct RallyFromMarks {
    std::optional<RallyFields> fields; // absent when no element gave anything
    std::vector<QString> not_stored;
};
RallyFromMarks rally_from_marks(const std::vector<OpenRallyMark>& marks, bool statute);

// Whether an element is one the rally fields, the palette icons or the safety marks stand for.
bool is_known_rally_element(const QString& element);

} // namespace marvane
