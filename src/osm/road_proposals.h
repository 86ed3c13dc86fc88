#pragma once

#include "draft/note_proposals.h"
#include "osm/road_junctions.h"

namespace marvane {

// A proposed note at every junction where a road of at least min_class leaves the track, the
// road's class as its reason; none within spacing_m of the track's ends.
std::vector<Proposal> road_proposals(const RoadJunctions& roads, const TrackDb& db, RoadClass min_class,
                                     double spacing_m);

// The proposals from the track and from the roads as one list: a road junction takes the place of
// a turn within spacing_m of it (the junction is where the note belongs), the higher class of two
// junctions is kept, each at least spacing_m from the next.
std::vector<Proposal> with_road_proposals(const std::vector<Proposal>& turns,
                                          const std::vector<Proposal>& roads, const TrackDb& db,
                                          double spacing_m);

// The draft of a track: the proposals from the track alone, with those of the roads (of at least
// min_class) when there are roads, without those within spacing of a note the track has already.
std::vector<Proposal> draft_proposals(const TrackDb& db, const ProposalSettings& settings,
                                      const RoadJunctions* roads, RoadClass min_class);

} // namespace marvane
