#pragma once

#include "osm/road_junctions.h"

#include <QSizeF>

#include <vector>

namespace marvane {

// What drawing the junctions did: the notes that got branches or road types, the branches drawn,
// and the notes left alone because they had branches already.
struct DrawnJunctions {
    int notes = 0;
    int branches = 0;
    int kept = 0;
};

// The size of a note's diagram, for notes whose row is not on screen.
inline constexpr QSizeF kNoteDiagramSize{220.0, 150.0};

// On each note at the given positions, the roads leaving the track at its junction (within 40 m
// along the track) drawn as branches at their real bearings, as long as a diagram of this size
// draws a new branch, with the road type of their class; and the note's IN and OUT road types from
// the roads the track follows into and out of it (the next point's IN with it). A note that has
// branches already keeps them: nothing is drawn over work done by hand.
DrawnJunctions draw_road_junctions(TrackDb& db, const std::vector<int>& notes, const RoadJunctions& roads,
                                   QSizeF canvas = kNoteDiagramSize);

} // namespace marvane
