/*
 * Finds where the roads of an index meet and leave a track, and where the track runs along them.
 * The constructor projects each way into the corridor's plane and hands it to RoadWalk, which
 * samples it, picks out the stretches near the track and appends raw leaves and followed ranges.
 * Once every way is walked, clustered() groups the leaves into junctions, and the followed ranges
 * are sorted by their start. The two lookups rely on that order for their binary searches.
 */
#include "osm/road_junctions.h"

#include "draft/track_crossings.h"
#include "osm/track_corridor.h"

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

constexpr double kMeetM = 15.0;   // a road this close to the track meets it
constexpr double kApartM = 25.0;  // and has left it once this far again
constexpr double kOnM = 5.0;      // where the road and the track are one
constexpr double kStepM = 5.0;    // roads are looked at every so many metres
constexpr double kBranchM = 30.0; // a branch's bearing is measured over this much road
// The largest gap along the track between one leave and the next in the same junction.
constexpr double kClusterM = 20.0;
constexpr double kSameBranchDeg = 20.0;
constexpr double kParallelDeg = 35.0;
// Parallel samples spanning less track than this do not count as following, so a slanting crossing
// leaves no followed range.
constexpr double kFollowMinM = 10.0;

// A point of a road every kStepM, with what the track is there.
struct Sample {
    double u = 0.0; // metres along the road
    PlanePoint p;
    double d = 1e9; // distance to the track, 1e9 beyond kApartM
    double s = 0.0; // metres along the track of the nearest place
    bool parallel = false;
};

// One end of a near stretch where the road goes on away from the track, before leaves of different
// ways are grouped.
struct Leave {
    double s = 0.0;
    RoadBranch branch;
};

// Keeps references to the corridor and the plane, so both must outlive it. The sample buffers are
// reused from one way to the next, and _road points at the caller's vector, which at() reads
// during walk().
class RoadWalk {
public:
    RoadWalk(const TrackCorridor& corridor, const TrackPlane& plane) : _corridor(corridor), _plane(plane) {}

    // The road needs at least two points, because sample() and at() both index road.size() - 2.
    // Results are appended, so one pair of lists gathers every way.
    void walk(const std::vector<PlanePoint>& road, RoadClass cls, std::vector<Leave>& leaves,
              std::vector<FollowedRoad>& followed) {
        _road = &road;
        sample(road);
        for (std::size_t a = 0; a < _samples.size();) {
            if (_samples[a].d > kMeetM) {
                ++a;
                continue;
            }
            // Two limits keep a wavering road in one piece: a sample within 15 m starts the
            // stretch, which then widens both ways while samples stay within 25 m. Distances of
            // 30, 20, 12, 18, 14 and 28 m give one stretch, samples 1 to 4.
            std::size_t lo = a, hi = a;
            while (lo > 0 && _samples[lo - 1].d <= kApartM)
                --lo;
            while (hi + 1 < _samples.size() && _samples[hi + 1].d <= kApartM)
                ++hi;
            stretch(lo, hi, cls, leaves, followed);
            a = hi + 1;
        }
    }

private:
    void sample(const std::vector<PlanePoint>& road) {
        _samples.clear();
        // Holds the length up to each node: it starts with a single 0 and gains one entry per
        // segment, so it ends as long as the road.
        _u.assign(1, 0.0);
        for (std::size_t i = 0; i + 1 < road.size(); ++i) {
            const double len = std::hypot(road[i + 1].x - road[i].x, road[i + 1].y - road[i].y);
            // Rounding up keeps samples at most 5 m apart: a 12 m segment gets three, at 0, 4 and
            // 8 m, and its end is the next segment's first. The minimum of one avoids dividing by
            // zero when two nodes coincide.
            const int steps = std::max(1, static_cast<int>(std::ceil(len / kStepM)));
            for (int k = 0; k < steps; ++k)
                add_sample(_u[i] + len * k / steps, road[i], road[i + 1], static_cast<double>(k) / steps);
            _u.push_back(_u[i] + len);
        }
        add_sample(_u.back(), road[road.size() - 2], road.back(), 1.0);
    }

    void add_sample(double u, PlanePoint a, PlanePoint b, double t) {
        Sample smp;
        smp.u = u;
        smp.p = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        // Without a track segment in reach the sample keeps its default distance of 1e9, which
        // fails every limit used later.
        if (const auto n = _corridor.nearest(smp.p)) {
            const std::size_t i = n->segment;
            smp.d = n->foot.distance;
            smp.s = _plane.s[i] + n->foot.t * (_plane.s[i + 1] - _plane.s[i]);
            const auto& pts = _corridor.points();
            // Taken modulo 180, so a road drawn against the track's direction is parallel too:
            // bearings 10 and 200 differ by 190, which becomes 10.
            const double diff =
                std::fmod(std::abs(plane_bearing(a, b) - plane_bearing(pts[i], pts[i + 1])), 180.0);
            smp.parallel = std::min(diff, 180.0 - diff) < kParallelDeg;
        }
        _samples.push_back(smp);
    }

    // The road's point u metres along it.
    PlanePoint at(double u) const {
        const auto& road = *_road;
        u = std::clamp(u, 0.0, _u.back());
        // Finds the segment holding u: with nodes at 0, 10 and 30 m, u = 16 falls in segment 1 at
        // t = 0.3. At the road's very end the search runs past the last node, and the minimum
        // brings it back to the last segment.
        const std::size_t i = std::min<std::size_t>(
            road.size() - 2,
            static_cast<std::size_t>(std::upper_bound(_u.begin(), _u.end(), u) - _u.begin()) - 1);
        const double len = _u[i + 1] - _u[i];
        const double t = len > 0.0 ? (u - _u[i]) / len : 0.0;
        return {road[i].x + t * (road[i + 1].x - road[i].x), road[i].y + t * (road[i + 1].y - road[i].y)};
    }

    // The sample of a stretch where the road is one with the track, seen from one of its ends.
    std::size_t meeting(std::size_t from, std::size_t lo, std::size_t hi, bool forward) const {
        // Walks inward from the given end and takes the first sample within 5 m of the track; if
        // none comes that close, the nearest one serves.
        std::size_t best = from;
        for (std::size_t i = from; i >= lo && i <= hi; i = forward ? i + 1 : i - 1) {
            if (_samples[i].d <= kOnM)
                return i;
            if (_samples[i].d < _samples[best].d)
                best = i;
            if (i == 0 && !forward)
                break;
        }
        return best;
    }

    // A negative away looks back towards the road's first node. at() clamps to the road, so a
    // branch shorter than 30 m is measured to its end.
    void leave(std::size_t m, double away, RoadClass cls, std::vector<Leave>& leaves) const {
        const Sample& at_m = _samples[m];
        leaves.push_back({at_m.s, {plane_bearing(at_m.p, at(at_m.u + away)), cls}});
    }

    // A road passing through leaves two branches, one ending at the track leaves one, and one that
    // stays near over its whole length leaves none.
    void stretch(std::size_t lo, std::size_t hi, RoadClass cls, std::vector<Leave>& leaves,
                 std::vector<FollowedRoad>& followed) const {
        if (lo > 0)
            leave(meeting(lo, lo, hi, true), -kBranchM, cls, leaves);
        if (hi + 1 < _samples.size())
            leave(meeting(hi, lo, hi, false), kBranchM, cls, leaves);
        // The reversed limits make to - from hugely negative when no sample qualifies, so nothing
        // is added. Minimum and maximum are needed because s falls along a road drawn against the
        // track.
        double from = 1e18, to = -1e18;
        for (std::size_t i = lo; i <= hi; ++i)
            if (_samples[i].d <= kMeetM && _samples[i].parallel) {
                from = std::min(from, _samples[i].s);
                to = std::max(to, _samples[i].s);
            }
        if (to - from >= kFollowMinM)
            followed.push_back({from, to, cls});
    }

    const TrackCorridor& _corridor;
    const TrackPlane& _plane;
    const std::vector<PlanePoint>* _road = nullptr;
    std::vector<Sample> _samples;
    std::vector<double> _u;
};

// Roads leaving at one place make one junction; a road leaving twice the same way counts once.
std::vector<RoadJunction> clustered(std::vector<Leave> leaves, const TrackPlane& plane) {
    std::sort(leaves.begin(), leaves.end(), [](const Leave& a, const Leave& b) { return a.s < b.s; });
    std::vector<RoadJunction> out;
    for (std::size_t a = 0; a < leaves.size();) {
        std::size_t b = a + 1;
        // Each leave is compared with the one before it, not with the first, so leaves at 100, 115
        // and 130 m chain into one junction, placed at 115 m.
        while (b < leaves.size() && leaves[b].s - leaves[b - 1].s <= kClusterM)
            ++b;
        RoadJunction j;
        j.s = 0.5 * (leaves[a].s + leaves[b - 1].s);
        const auto it = std::lower_bound(plane.s.begin(), plane.s.end(), j.s);
        j.idx = static_cast<int>(std::min<std::ptrdiff_t>(it - plane.s.begin(), plane.size() - 1));
        // The search gave the first point at or after j.s; the one before it may be closer. With
        // points at 100 and 120 m and j.s = 108, the index steps back to the first.
        if (j.idx > 0 && j.s - plane.s[static_cast<std::size_t>(j.idx) - 1] <
                             plane.s[static_cast<std::size_t>(j.idx)] - j.s)
            --j.idx;
        for (std::size_t k = a; k < b; ++k) {
            const RoadBranch& br = leaves[k].branch;
            auto same = std::find_if(j.branches.begin(), j.branches.end(), [&](const RoadBranch& o) {
                // Bearings are compared round the circle: 350 and 5 are 15 degrees apart, hence
                // the same branch. The merged branch keeps its first bearing and takes the higher
                // class.
                const double diff = std::fmod(std::abs(o.bearing - br.bearing), 360.0);
                return std::min(diff, 360.0 - diff) < kSameBranchDeg;
            });
            if (same == j.branches.end())
                j.branches.push_back(br);
            else if (br.cls > same->cls)
                same->cls = br.cls;
        }
        out.push_back(std::move(j));
        a = b;
    }
    return out;
}

} // namespace

RoadClass RoadJunction::best() const {
    RoadClass best = RoadClass::trail;
    for (const RoadBranch& b : branches)
        best = std::max(best, b.cls);
    return best;
}

RoadJunctions::RoadJunctions(const RoadIndex& roads, const TrackDb& db) {
    if (db.size() < 2)
        return;
    // The reach has to be kApartM: with less, samples between the two limits would count as far
    // away and end a stretch too early.
    const TrackCorridor corridor(db, kApartM, 0.0);
    const TrackPlane plane = TrackPlane::of(db);
    RoadWalk walk(corridor, plane);
    std::vector<Leave> leaves;
    std::vector<PlanePoint> road;
    for (const RoadWay& w : roads.ways) {
        road.clear();
        for (std::uint32_t i = w.first; i < w.first + w.count; ++i)
            road.push_back(corridor.projection()(roads.lat_of(i), roads.lon_of(i)));
        walk.walk(road, w.cls, leaves, _followed);
    }
    _junctions = clustered(std::move(leaves), plane);
    std::sort(_followed.begin(), _followed.end(),
              [](const FollowedRoad& a, const FollowedRoad& b) { return a.from < b.from; });
    // Ranges may overlap and are ordered by start only, so followed_at() needs the longest length
    // to know how far back a range covering s can begin.
    for (const FollowedRoad& f : _followed)
        _longest_followed = std::max(_longest_followed, f.to - f.from);
}

// Returns a pointer into _junctions, valid only while this object keeps that list, or null when
// none is in reach. Of two equally near junctions the earlier one wins.
const RoadJunction* RoadJunctions::junction_near(double s, double reach_m) const {
    const auto it = std::lower_bound(_junctions.begin(), _junctions.end(), s - reach_m,
                                     [](const RoadJunction& j, double v) { return j.s < v; });
    const RoadJunction* best = nullptr;
    for (auto j = it; j != _junctions.end() && j->s <= s + reach_m; ++j)
        if (!best || std::abs(j->s - s) < std::abs(best->s - s))
            best = &*j;
    return best;
}

std::optional<RoadClass> RoadJunctions::followed_at(double s) const {
    // A range covering s cannot start before s - _longest_followed: with a longest of 500 m and s
    // = 2000, the scan begins at 1500.
    const auto it = std::lower_bound(_followed.begin(), _followed.end(), s - _longest_followed,
                                     [](const FollowedRoad& f, double v) { return f.from < v; });
    std::optional<RoadClass> best;
    for (auto f = it; f != _followed.end() && f->from <= s; ++f)
        if (f->to >= s && (!best || f->cls > *best))
            best = f->cls;
    return best;
}

} // namespace marvane
