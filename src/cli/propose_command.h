#pragma once

#include "cli/command_line.h"

namespace marvane {

// `marvane propose IN.gpx|IN.json OUT.json [--osm EXTRACT] [--min-turn DEG] [--spacing M]`: the track
// of a GPX file or a roadbook with every proposed note accepted, written as a roadbook file; with an
// OpenStreetMap extract, the road junctions proposed too and drawn on every note's diagram. 0 when written, 1
// when the input could not be read or the output written, 2 for wrong arguments.
int run_propose_command(const QStringList& arguments, CommandIo io);

} // namespace marvane
