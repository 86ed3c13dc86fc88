#pragma once

#include "osm/road_index.h"
#include "track/track_point.h"

#include <optional>
#include <vector>

namespace marvane {

// A road leaving the track at a junction: its compass bearing from the meeting point, measured over
// the first 30 m of the way, and its class.
struct RoadBranch {
    double bearing = 0.0;
    RoadClass cls = RoadClass::minor;
};

// A place where roads meet the track and leave it.
struct RoadJunction {
    int idx = 0;    // the nearest track point
    double s = 0.0; // metres along the track
    std::vector<RoadBranch> branches;
    RoadClass best() const; // the highest class among the branches
};

// A stretch of the track that runs along a road.
struct FollowedRoad {
    double from = 0.0, to = 0.0; // metres along the track
    RoadClass cls = RoadClass::minor;
};

// What the roads near a track say about it: where a road (a way with a node within 15 m of the
// track) meets it and leaves it, and which road the track runs along.
class RoadJunctions {
public:
    RoadJunctions(const RoadIndex& roads, const TrackDb& db);

    // In track order; roads meeting within 20 m of each other along the track make one junction.
    const std::vector<RoadJunction>& junctions() const { return _junctions; }
    // The junction within reach_m of s along the track nearest to it, if any.
    const RoadJunction* junction_near(double s, double reach_m) const;
    // The class of the road the track runs along at s; nothing off any road.
    std::optional<RoadClass> followed_at(double s) const;
    const std::vector<FollowedRoad>& followed() const { return _followed; }

private:
    std::vector<RoadJunction> _junctions;
    std::vector<FollowedRoad> _followed;
    double _longest_followed = 0.0;
};

} // namespace marvane
