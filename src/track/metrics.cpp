#include "track/metrics.h"

#include "track/geodesy.h"

#include <algorithm>
#include <unordered_map>

namespace marvane {

namespace {

struct NoteAt {
    int indice;
    int pos; // the position its indice stands for
    double km_prog;
};

// One walk finds the notes and their distances, with each note standing at its own position.
struct Walk {
    std::vector<NoteAt> notes;
    bool indice_is_position = true;
};

Walk walk_notes(const TrackDb& db) {
    Walk w;
    auto visit = [&w, &db](std::size_t i, double km_prog) {
        const TrackPoint& p = db[i];
        w.indice_is_position = w.indice_is_position && p.indice == static_cast<int>(i);
        if (note_number(p))
            w.notes.push_back({p.indice, static_cast<int>(i), km_prog});
    };
    visit(0, 0.0);
    double cumulative = 0.0;
    for_each_segment_km(db, [&](std::size_t i, double km) {
        cumulative += km;
        visit(i, cumulative);
    });
    return w;
}

// With an index that does not match the positions, each note stands where the last record holding
// its indice is: move the notes there (keeping their order among equals) and measure them anew.
void place_by_indice(const TrackDb& db, std::vector<NoteAt>& notes) {
    std::unordered_map<int, int> last_pos;
    for (int i = 0; i < static_cast<int>(db.size()); ++i)
        last_pos[db[i].indice] = i;
    for (NoteAt& n : notes)
        n.pos = last_pos.at(n.indice);
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteAt& a, const NoteAt& b) { return a.pos < b.pos; });
    std::size_t next = 0;
    for (; next < notes.size() && notes[next].pos == 0; ++next)
        notes[next].km_prog = 0.0;
    double cumulative = 0.0;
    for_each_segment_km(
        db,
        [&](std::size_t i, double km) {
            cumulative += km;
            for (; next < notes.size() && static_cast<std::size_t>(notes[next].pos) == i; ++next)
                notes[next].km_prog = cumulative;
        },
        static_cast<std::size_t>(notes.back().pos) + 1);
}

} // namespace

std::vector<NoteMetrics> compute_waypoint_metrics(const TrackDb& db) {
    if (db.size() < 2)
        return {};
    Walk w = walk_notes(db);
    if (w.notes.empty())
        return {};
    if (!w.indice_is_position)
        place_by_indice(db, w.notes);
    std::vector<NoteMetrics> out;
    out.reserve(w.notes.size());
    for (std::size_t k = 0; k < w.notes.size(); ++k) {
        const double prog = w.notes[k].km_prog;
        const double parz = k == 0 ? 0.0 : std::max(0.0, prog - w.notes[k - 1].km_prog);
        out.push_back({w.notes[k].indice, static_cast<int>(k) + 1, prog, parz});
    }
    return out;
}

} // namespace marvane
