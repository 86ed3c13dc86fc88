#pragma once

#include "draft/track_crossings.h"
#include "osm/road_class.h"
#include "track/track_point.h"

#include <optional>

#include <vector>

namespace marvane {

// A first draft of the roadbook from the track alone: the places where a note is usually wanted.

struct ProposalSettings {
    double min_turn_deg = 30.0; // a heading change above this makes a turn
    double spacing_m = 150.0;   // proposals closer than this merge into the stronger one
    double window_m = 40.0;     // IN and OUT headings are measured over this much track either side
    double straight_m = 1000.0; // a straight this long makes a gentler bend after it worth a note
    double rejoin_m = 12.0;     // the track counts as passing an earlier part of itself this close
};

struct Proposal {
    enum class Reason { turn, hairpin, crossing, after_straight, road_junction };
    int idx = 0;       // track position
    double km = 0.0;   // from the start along the track
    double turn = 0.0; // heading change in degrees, clockwise positive (0 for a crossing)
    Reason reason = Reason::turn;
    double strength = 0.0; // what decides between proposals that merge: the turn, or 180 for crossings
    std::optional<RoadClass> road; // a road junction: the highest class of the roads met there
};

// The proposals for the track in track order, each at least spacing_m from the next, none within
// spacing_m of the track's ends (which are notes already).
std::vector<Proposal> propose_notes(const TrackDb& db, const ProposalSettings& settings);

// Strongest first, each kept unless a kept one lies within spacing_m of it; then in track order.
std::vector<Proposal> spaced_proposals(std::vector<Proposal> all, const TrackPlane& t, double spacing_m);

// The proposals without those within spacing_m (along the track) of a note the track already has.
std::vector<Proposal> without_existing_notes(std::vector<Proposal> proposals, const TrackDb& db,
                                             double spacing_m);

} // namespace marvane
