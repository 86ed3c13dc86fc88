#include "draft/note_proposals.h"

#include "draft/track_crossings.h"
#include "track/metrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marvane {

namespace {

// A heading change in degrees brought into (-180, 180].
double signed_turn(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

double heading(const TrackPlane& t, std::size_t a, std::size_t b) {
    return std::atan2(t.x[b] - t.x[a], t.y[b] - t.y[a]) * 180.0 / std::numbers::pi;
}

// The heading change at every point between the track window_m before it and window_m after it;
// 0 where the track is shorter than that on either side.
std::vector<double> turns_along(const TrackPlane& t, double window_m) {
    const std::size_t n = static_cast<std::size_t>(t.size());
    std::vector<double> turn(n, 0.0);
    std::size_t a = 0, b = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (a + 1 < i && t.s[i] - t.s[a + 1] >= window_m)
            ++a;
        if (b < i)
            b = i;
        while (b < n && t.s[b] - t.s[i] < window_m)
            ++b;
        if (b >= n)
            break;
        if (t.s[i] - t.s[a] < window_m)
            continue;
        turn[i] = signed_turn(heading(t, i, b) - heading(t, a, i));
    }
    return turn;
}

// Where the last bend before each point ended: the distance along the track of the last point whose
// turn reached limit (minus infinity when there was none).
std::vector<double> last_bend(const TrackPlane& t, const std::vector<double>& turn, double limit) {
    std::vector<double> out(turn.size());
    double last = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < turn.size(); ++i) {
        if (std::abs(turn[i]) >= limit)
            last = t.s[i];
        out[i] = last;
    }
    return out;
}

// The length of straight track that ends where the bend starting at point start begins to show in
// the measured turns (two windows before it: the turns are measured over a window either side).
double straight_before_bend(const TrackPlane& t, const std::vector<double>& bend, std::size_t start,
                            double window_m) {
    const auto end = std::upper_bound(t.s.begin(), t.s.end(), t.s[start] - 2.0 * window_m);
    if (end == t.s.begin())
        return 0.0;
    const std::size_t idx = static_cast<std::size_t>(end - t.s.begin()) - 1;
    const double since = std::isfinite(bend[idx]) ? bend[idx] : 0.0;
    return t.s[idx] - since;
}

// One proposal per stretch of the track turning one way by at least low: at the point of the
// sharpest turn; kept when it reaches the threshold, or when a long straight came before it.
void add_turns(const TrackPlane& t, const std::vector<double>& turn, const ProposalSettings& set,
               std::vector<Proposal>& out) {
    const double low = set.min_turn_deg / 2.0;
    const std::vector<double> bend = last_bend(t, turn, set.min_turn_deg / 4.0);
    std::size_t i = 0;
    const std::size_t n = turn.size();
    while (i < n) {
        if (std::abs(turn[i]) < low) {
            ++i;
            continue;
        }
        const bool right = turn[i] > 0;
        std::size_t peak = i;
        const std::size_t start = i;
        for (; i < n && std::abs(turn[i]) >= low && (turn[i] > 0) == right; ++i)
            if (std::abs(turn[i]) > std::abs(turn[peak]))
                peak = i;
        const double size = std::abs(turn[peak]);
        const double straight_before = straight_before_bend(t, bend, start, set.window_m);
        Proposal p{static_cast<int>(peak),
                   t.s[peak] / 1000.0,
                   turn[peak],
                   Proposal::Reason::turn,
                   size,
                   std::nullopt};
        if (size >= 135.0)
            p.reason = Proposal::Reason::hairpin;
        else if (size < set.min_turn_deg) {
            if (straight_before < set.straight_m)
                continue;
            p.reason = Proposal::Reason::after_straight;
        }
        out.push_back(p);
    }
}

void add_meetings(const TrackPlane& t, const ProposalSettings& set, std::vector<Proposal>& out) {
    for (const TrackMeeting& m : track_meetings(t, set.rejoin_m, 2.0 * set.spacing_m))
        for (const int idx : {m.idx, m.earlier})
            out.push_back({idx, t.s[static_cast<std::size_t>(idx)] / 1000.0, 0.0, Proposal::Reason::crossing,
                           180.0, std::nullopt});
}

} // namespace

std::vector<Proposal> spaced_proposals(std::vector<Proposal> all, const TrackPlane& t, double spacing_m) {
    std::stable_sort(all.begin(), all.end(),
                     [](const Proposal& a, const Proposal& b) { return a.strength > b.strength; });
    std::vector<Proposal> kept;
    std::vector<double> taken; // distances along the track of the kept ones, sorted
    for (const Proposal& p : all) {
        const double s = t.s[static_cast<std::size_t>(p.idx)];
        const auto it = std::lower_bound(taken.begin(), taken.end(), s - spacing_m);
        if (it != taken.end() && *it < s + spacing_m)
            continue;
        taken.insert(std::lower_bound(taken.begin(), taken.end(), s), s);
        kept.push_back(p);
    }
    std::sort(kept.begin(), kept.end(), [](const Proposal& a, const Proposal& b) { return a.idx < b.idx; });
    return kept;
}

std::vector<Proposal> propose_notes(const TrackDb& db, const ProposalSettings& set) {
    if (db.size() < 3)
        return {};
    const TrackPlane t = TrackPlane::of(db);
    std::vector<Proposal> all;
    add_turns(t, turns_along(t, set.window_m), set, all);
    add_meetings(t, set, all);
    std::vector<Proposal> kept = spaced_proposals(std::move(all), t, set.spacing_m);
    const double end = t.s.back();
    std::erase_if(kept, [&](const Proposal& p) {
        const double s = t.s[static_cast<std::size_t>(p.idx)];
        return s < set.spacing_m || end - s < set.spacing_m;
    });
    return kept;
}

std::vector<Proposal> without_existing_notes(std::vector<Proposal> proposals, const TrackDb& db,
                                             double spacing_m) {
    std::vector<double> notes_km;
    for (const NoteMetrics& m : compute_waypoint_metrics(db))
        notes_km.push_back(m.km_prog);
    std::sort(notes_km.begin(), notes_km.end());
    const double spacing_km = spacing_m / 1000.0;
    std::erase_if(proposals, [&](const Proposal& p) {
        const auto it = std::lower_bound(notes_km.begin(), notes_km.end(), p.km - spacing_km);
        return it != notes_km.end() && *it < p.km + spacing_km;
    });
    return proposals;
}

} // namespace marvane
