/*
 * Turns road junctions into note proposals and merges them with those drawn from the track's
 * turns. draft_proposals() runs the whole chain: turns first, then roads if there are any, and
 * last the removal of proposals near existing notes.
 */
#include "osm/road_proposals.h"

namespace marvane {

namespace {
// Above any turn (at most 180 degrees): a junction is kept over a turn next to it.
constexpr double kJunctionStrength = 1000.0;
} // namespace

// The junctions must come from this same db, because their idx is used to index its plane.
std::vector<Proposal> road_proposals(const RoadJunctions& roads, const TrackDb& db, RoadClass min_class,
                                     double spacing_m) {
    const TrackPlane plane = TrackPlane::of(db);
    if (plane.size() < 2)
        return {};
    const double end = plane.s.back();
    std::vector<Proposal> all;
    for (const RoadJunction& j : roads.junctions()) {
        const RoadClass cls = j.best();
        // With a spacing of 100 m on a 5000 m track, only junctions from 100 to 4900 m remain.
        if (cls < min_class || j.s < spacing_m || end - j.s < spacing_m)
            continue;
        Proposal p;
        p.idx = j.idx;
        p.km = plane.s[static_cast<std::size_t>(j.idx)] / 1000.0;
        p.reason = Proposal::Reason::road_junction;
        // Adding the class lets the higher of two junctions have the greater strength.
        p.strength = kJunctionStrength + static_cast<double>(cls);
        p.road = cls;
        all.push_back(p);
    }
    return spaced_proposals(std::move(all), plane, spacing_m);
}

std::vector<Proposal> with_road_proposals(const std::vector<Proposal>& turns,
                                          const std::vector<Proposal>& roads, const TrackDb& db,
                                          double spacing_m) {
    // Both lists may be spaced already, but not against each other, so the joined list is spaced
    // again.
    std::vector<Proposal> all = roads;
    all.insert(all.end(), turns.begin(), turns.end());
    return spaced_proposals(std::move(all), TrackPlane::of(db), spacing_m);
}

std::vector<Proposal> draft_proposals(const TrackDb& db, const ProposalSettings& settings,
                                      const RoadJunctions* roads, RoadClass min_class) {
    std::vector<Proposal> all = propose_notes(db, settings);
    if (roads)
        all = with_road_proposals(all, road_proposals(*roads, db, min_class, settings.spacing_m), db,
                                  settings.spacing_m);
    return without_existing_notes(std::move(all), db, settings.spacing_m);
}

} // namespace marvane
