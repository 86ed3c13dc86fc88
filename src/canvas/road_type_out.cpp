// A road type given to the selected OUT vector, handed on as the IN of the next point.
#include "app/mainwindow.h"
#include "canvas/note_diagrams.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"

namespace marvane {

namespace {
// Reads the road types back from the database, so they must be stored there before this is called.
// idx must be a valid position; a note without a row or canvas is skipped.
void restyle_diagram(MainWindow& w, int num, int idx) {
    NoteRow* row = w._note_row(num);
    if (!row || !row->canvasB)
        return;
    const TrackPoint& p = (*w.database_traccia)[static_cast<size_t>(idx)];
    const auto [b_in, b_out] = w._bearing_in_out(idx);
    row->canvasB->set_bearings(b_in, b_out, w._rt(p.road_type_in()), w._rt(p.road_type_out()));
}

// Searches the number-to-position map by value, since a track point need not carry a note.
std::optional<int> note_at(const MainWindow& w, int idx) {
    for (const auto& [num, at] : w._note_idx_by_num)
        if (at == idx)
            return num;
    return std::nullopt;
}
} // namespace

void MainWindow::apply_road_type_out(const LineStyle* style) {
    if (!style || !_selected_vector_num)
        return;
    const auto idx = note_position(*this, *_selected_vector_num);
    if (!idx)
        return;
    const int i = *idx;
    TrackDb& db = *database_traccia;
    db[static_cast<size_t>(i)].set_road_type_out(style->type);
    const bool has_next = i + 1 < static_cast<int>(db.size());
    // The OUT of one point and the IN of the next are the same stretch of road, so both records
    // get the type. The last point has no successor to hand it to.
    if (has_next)
        db[static_cast<size_t>(i) + 1].set_road_type_in(style->type);
    restyle_diagram(*this, *_selected_vector_num, i);
    if (const auto next = has_next ? note_at(*this, i + 1) : std::nullopt)
        restyle_diagram(*this, *next, i + 1);
    // With i = 4, the diagrams of points 4 and 5 are already restyled here, and the row refresh
    // begins at 5.
    _propagate_in_from(i);
    _refresh_rows_from_idx(i + 1);
    _document_changed(StepName(QStringLiteral("step.road_type")));
}

} // namespace marvane
