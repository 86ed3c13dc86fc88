/*
 * Turns whole-track distances into the ones a note row shows, by subtracting a running origin that
 * moves to each note that resets.
 */
#include "track/rally_distances.h"

namespace marvane {

bool resets_distance(const TrackDb& db, const NoteMetrics& m) {
    if (m.idx < 0 || m.idx >= static_cast<int>(db.size()))
        return false;
    const auto& rally = db[static_cast<std::size_t>(m.idx)].rally();
    return rally && rally->reset;
}

std::vector<double> shown_progress(const TrackDb& db, const std::vector<NoteMetrics>& metrics) {
    std::vector<double> out;
    out.reserve(metrics.size());
    double origin = 0.0;
    for (const NoteMetrics& m : metrics) {
        // The origin moves before the subtraction: km_prog 2, 5, 9 with a reset on the second
        // shows 2, 0, 4.
        if (resets_distance(db, m))
            origin = m.km_prog;
        out.push_back(m.km_prog - origin);
    }
    return out;
}

} // namespace marvane
