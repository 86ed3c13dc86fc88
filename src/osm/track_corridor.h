#pragma once

#include "osm/plane.h"
#include "track/track_point.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace marvane {

// The ground along a track: whether a place lies within near_m of it (exactly, on the segments),
// or within about wide_m (by whole cells: at least wide_m, at most some 2.5 times that; 0 for no
// such question).
class TrackCorridor {
public:
    TrackCorridor(const TrackDb& db, double near_m, double wide_m);

    enum class Reach { outside, wide, near };
    Reach reach(double lat, double lon) const;
    // Whether the straight line between two places passes within about near_m of the track
    // (looked at every near_m / 2).
    bool line_near(double lat1, double lon1, double lat2, double lon2) const;

    // The nearest track segment within near_m of a plane point: its number, the foot on it.
    struct Nearest {
        std::uint32_t segment = 0;
        SegmentFoot foot;
    };
    std::optional<Nearest> nearest(PlanePoint p) const;
    const PlaneProjection& projection() const { return _projection; }
    const std::vector<PlanePoint>& points() const { return _points; }

private:
    void insert_segment(std::size_t i);

    PlaneProjection _projection;
    std::vector<PlanePoint> _points;
    double _near_m, _wide_m;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> _near_cells; // cell -> segments
    std::unordered_set<std::int64_t> _wide_cells;
};

} // namespace marvane
