/*
 * Turns the track into the rows a print shows. print_document() computes the notes' metrics, drops
 * those without a point in the track, pairs the rest with their shown distances and builds the
 * rows through row_of(). The near-note marks come last, because they look at the following row.
 */
#include "print/print_document.h"

#include "canvas/note_scene.h"
#include "track/geodesy.h"
#include "track/metrics.h"
#include "track/rally_distances.h"
#include "track/rounding.h"

#include <cmath>

namespace marvane {

namespace {

// m.idx must be a valid index into db; print_document() filters for that.
PrintRow row_of(const TrackDb& db, const NoteMetrics& m, double shown_km) {
    const TrackPoint& p = db[static_cast<size_t>(m.idx)];
    PrintRow row;
    row.num = m.num;
    row.km_prog = shown_km;
    row.km_parz = m.km_parz;
    row.km_track = m.km_prog;
    if (const auto& rally = p.rally()) {
        row.mark = rally_mark(*rally);
        row.zone = rally->kind == RallyKind::dz || rally->kind == RallyKind::fz;
        row.reset = rally->reset;
    }
    if (const auto hdr = cap_hdr_value(p))
        row.cap = cap_header_text(*hdr, cap_km_value(p));
    // simplified() folds line breaks and runs of spaces into single spaces, so the text becomes
    // one line.
    row.text = p.testo().value_or(QString()).simplified();
    row.scene = note_diagram_scene(db, m.idx);
    return row;
}

} // namespace

// A row is marked by the distance to the next note (that note's partial distance), strictly below
// the threshold: the navigator reads the next note at once.
void mark_near_notes(std::vector<PrintRow>& rows, const PrintOptions& options) {
    const PrintOptions o = clamped(options);
    for (size_t i = 0; i < rows.size(); ++i) {
        // 0.18 km to the next note is 180 m, which a threshold of 200 marks and one of 180 does
        // not. The last row gets infinity and so is never marked.
        const double next_m = i + 1 < rows.size() ? rows[i + 1].km_parz * 1000.0 : INFINITY;
        rows[i].green = o.green_when_near && next_m < o.green_near_m;
        rows[i].joined_to_next = o.join_when_near && next_m < o.join_near_m;
    }
}

PrintDocument print_document(const TrackDb& db, const QString& title, const QImage& logo,
                             const PrintOptions& options) {
    PrintDocument doc;
    doc.title = title;
    doc.logo = logo;
    doc.km_total = total_distance_km(db);
    std::vector<NoteMetrics> notes = compute_waypoint_metrics(db);
    // Done before shown_progress(), so that shown[i] belongs to notes[i].
    std::erase_if(notes,
                  [&db](const NoteMetrics& m) { return m.idx < 0 || m.idx >= static_cast<int>(db.size()); });
    const std::vector<double> shown = shown_progress(db, notes);
    for (size_t i = 0; i < notes.size(); ++i)
        doc.rows.push_back(row_of(db, notes[i], shown[i]));
    mark_near_notes(doc.rows, options);
    return doc;
}

} // namespace marvane
