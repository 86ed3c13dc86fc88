#pragma once

#include "openrally/openrally_markers.h"
#include "track/rally_note.h"

#include <QString>

#include <vector>

namespace marvane {

// The OpenRally elements a note's rally fields stand for: its kind with the radii, the speed
// limit, the neutralization time, the distance reset and show_coordinates.
std::vector<OpenRallyMarker> rally_markers(const RallyFields& fields);

// The place of a waypoint's extension element in the order the OpenRally schema declares them;
// elements it does not know come last.
int schema_rank(const QString& element);

// The markers in the schema's order, each element once (the first one given wins).
std::vector<OpenRallyMarker> in_schema_order(std::vector<OpenRallyMarker> markers);

} // namespace marvane
