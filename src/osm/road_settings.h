#pragma once

#include "osm/road_class.h"

namespace marvane {

// The smallest class of road whose junctions the window proposes, as last chosen (all roads at
// first). Defined with the window's road data commands.
RoadClass road_min_class();

} // namespace marvane
