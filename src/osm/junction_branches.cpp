#include "osm/junction_branches.h"

#include "canvas/branch_edits.h"
#include "canvas/diagram_geometry.h"
#include "draft/track_crossings.h"
#include "track/bearing.h"

#include <cmath>

namespace marvane {

namespace {

constexpr double kReachM = 40.0;      // a note this far from a junction along the track is at it
constexpr double kAlongM = 20.0;      // the roads into and out of a note are those this far from it
constexpr double kOnVectorDeg = 10.0; // a branch this close to the IN or OUT vector is that road
constexpr double kBranchShare = 0.9;

Json branch_record(double delta, RoadClass cls, QSizeF canvas) {
    const QPointF tip = kBranchShare * vector_length(canvas) * direction_of(delta);
    Json branch{{"pivot", {0.0, 0.0}}, {"punta", {tip.x(), tip.y()}}, {"th", 2.0}, {"rt", 3}};
    set_branch_road_type(branch, road_type_of(cls));
    return branch;
}

// The branches of the junction on the note's diagram, leaving out the roads its IN and OUT show.
SharedList junction_branches(const RoadJunction& j, double b_in, double b_out, QSizeF canvas) {
    auto list = std::make_shared<JsonRefList>();
    const double out = out_delta(b_in, b_out);
    for (const RoadBranch& b : j.branches) {
        const double delta = normalize_delta(b.bearing - b_in);
        if (std::abs(normalize_delta(delta - out)) < kOnVectorDeg ||
            std::abs(normalize_delta(delta - 180.0)) < kOnVectorDeg)
            continue;
        list->push_back(make_ref(branch_record(delta, b.cls, canvas)));
    }
    return list;
}

} // namespace

DrawnJunctions draw_road_junctions(TrackDb& db, const std::vector<int>& notes, const RoadJunctions& roads,
                                   QSizeF canvas) {
    DrawnJunctions done;
    const TrackPlane plane = TrackPlane::of(db);
    for (const int idx : notes) {
        if (idx < 0 || idx >= plane.size())
            continue;
        TrackPoint& p = db[static_cast<std::size_t>(idx)];
        if (!branches_of(p.bivio())->empty()) {
            ++done.kept;
            continue;
        }
        const double s = plane.s[static_cast<std::size_t>(idx)];
        bool changed = false;
        const auto [b_in, b_out] = bearing_in_out(db, idx);
        const RoadJunction* j = roads.junction_near(s, kReachM);
        if (j && b_in && b_out) {
            SharedList list = junction_branches(*j, *b_in, *b_out, canvas);
            if (!list->empty()) {
                done.branches += static_cast<int>(list->size());
                p.note().bivio = Bivio::of(std::move(list));
                changed = true;
            }
        }
        if (const auto in = roads.followed_at(s - kAlongM)) {
            p.set_road_type_in(road_type_of(*in));
            changed = true;
        }
        if (const auto out = roads.followed_at(s + kAlongM)) {
            p.set_road_type_out(road_type_of(*out));
            if (idx + 1 < plane.size())
                db[static_cast<std::size_t>(idx) + 1].set_road_type_in(road_type_of(*out));
            changed = true;
        }
        done.notes += changed;
    }
    return done;
}

} // namespace marvane
