/*
 * Finds the diagrams a toolbar command should act on and carries their edits over to the notes in
 * the track database. The searches walk the window's note rows, while the note's record is reached
 * separately through the index map, so a canvas can still change when its note has no valid
 * position. Deleting a branch gives canvas and note a new shared list, whereas a road type is
 * written into the existing records. Nothing here calls _document_changed; the toolbar commands do
 * that after a successful edit.
 */
#include "canvas/note_diagrams.h"

#include "app/mainwindow.h"
#include "canvas/branch_edits.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"

#include <algorithm>

namespace marvane {

namespace {
// Tests the list, the index range and the record itself, so after a true result the caller may
// dereference all three.
bool has_selected_icon(const VectorCanvas& c) {
    return c.icons && c.icon_selected_idx && *c.icon_selected_idx >= 0 &&
           *c.icon_selected_idx < static_cast<int>(c.icons->size()) &&
           (*c.icons)[static_cast<size_t>(*c.icon_selected_idx)];
}

// Rows without a canvas are left out, so each NoteDiagram from here has a non-null canvas.
std::vector<NoteDiagram> diagrams(const MainWindow& w) {
    std::vector<NoteDiagram> out;
    for (const auto& [num, row] : w._note_widgets_by_num)
        if (row && row->canvasB)
            out.push_back({num, row->canvasB});
    return out;
}

TrackPoint* note_record(MainWindow& w, int num) {
    const auto idx = note_position(w, num);
    return idx ? &(*w.database_traccia)[static_cast<size_t>(*idx)] : nullptr;
}

// The caller must have checked i: the list and the position are used without a test. Record, index
// and flag change together so that they describe the same branch.
void select_branch_at(VectorCanvas& c, int i) {
    c.bivio = (*c.bivi_lista)[static_cast<size_t>(i)];
    c.bivio_selected_idx = i;
    c.bivio_selected = true;
}

void drop_branch_selection(VectorCanvas& c) {
    c.bivio = nullptr;
    c.bivio_selected_idx.reset();
    c.bivio_selected = false;
}
} // namespace

// A returned position is within the track, and callers index the database with it without another
// check.
std::optional<int> note_position(const MainWindow& w, int num) {
    const auto it = w._note_idx_by_num.find(num);
    if (it == w._note_idx_by_num.end() || it->second < 0 || it->second >= point_count(w.database_traccia))
        return std::nullopt;
    return it->second;
}

std::optional<NoteDiagram> first_canvas_with_selected_icon(const MainWindow& w) {
    for (const NoteDiagram& d : diagrams(w))
        if (has_selected_icon(*d.canvas))
            return d;
    return std::nullopt;
}

std::vector<NoteDiagram> canvases_with_selected_branch(const MainWindow& w) {
    std::vector<NoteDiagram> out = diagrams(w);
    std::erase_if(out, [](const NoteDiagram& d) { return !d.canvas->bivio_selected; });
    return out;
}

bool has_diagram_selection(const MainWindow& w) {
    return first_canvas_with_selected_icon(w) || !canvases_with_selected_branch(w).empty();
}

// The canvas must have an icon list, though it may be empty, as it is after the last icon is
// deleted.
void store_note_icons(MainWindow& w, const NoteDiagram& target) {
    TrackPoint* p = note_record(w, target.num);
    if (!p)
        return;
    p->note().icone = std::make_shared<JsonRefList>(*target.canvas->icons);
    target.canvas->icons = p->icone();
}

BranchDeletion delete_current_branch(MainWindow& w, const NoteDiagram& target) {
    VectorCanvas& c = *target.canvas;
    TrackPoint* p = note_record(w, target.num);
    if (c.bivi_lista) {
        const auto at = branch_to_delete(*c.bivi_lista, c.bivio, c.bivio_selected_idx);
        if (!at)
            return BranchDeletion::not_found;
        // The erase works on a copy, so whatever still holds the old list keeps seeing it
        // complete.
        auto remaining = std::make_shared<JsonRefList>(*c.bivi_lista);
        remaining->erase(remaining->begin() + *at);
        // An emptied list is stored as no junction at all rather than as an empty Bivio.
        if (p)
            p->note().bivio = remaining->empty() ? std::nullopt : std::optional<Bivio>(Bivio::of(remaining));
        c.bivi_lista = remaining;
        // With branches at 0, 1 and 2, deleting 1 selects the one that moved into 1. Deleting 2
        // leaves two branches, and min(2, 1) selects the new last one.
        if (remaining->empty())
            drop_branch_selection(c);
        else
            select_branch_at(c, std::min(*at, static_cast<int>(remaining->size()) - 1));
        c.update();
        return BranchDeletion::deleted;
    }
    // Without a list the canvas may still hold a single junction. When that is missing too,
    // not_here tells the caller to try the next diagram.
    if (!c.bivio)
        return BranchDeletion::not_here;
    if (p)
        p->note().bivio.reset();
    drop_branch_selection(c);
    c.bivi_lista = std::make_shared<JsonRefList>();
    c.update();
    return BranchDeletion::deleted;
}

bool set_current_branch_road_type(MainWindow& w, const NoteDiagram& target, int type) {
    VectorCanvas& c = *target.canvas;
    const JsonRefList shown = c.bivi_lista ? *c.bivi_lista : JsonRefList{};
    const auto at = branch_for_road_type(shown, c.bivio, c.bivio_selected_idx);
    // The current record, the listed one and the one in the note may be one object or separate
    // ones, so each is given the type on its own.
    if (c.bivio)
        set_branch_road_type(*c.bivio, type);
    if (at && shown[static_cast<size_t>(*at)])
        set_branch_road_type(*shown[static_cast<size_t>(*at)], type);
    c.update();
    TrackPoint* p = note_record(w, target.num);
    if (!p)
        return false;
    // The position was found in the canvas's list, and the note's list may be shorter, hence the
    // second range check. A note holding a single junction has no position to match.
    if (p->bivio() && p->bivio()->list) {
        JsonRefList& stored = *p->bivio()->list;
        if (at && *at < static_cast<int>(stored.size()) && stored[static_cast<size_t>(*at)])
            set_branch_road_type(*stored[static_cast<size_t>(*at)], type);
    } else if (p->bivio() && p->bivio()->single) {
        set_branch_road_type(*p->bivio()->single, type);
    }
    return true;
}

// idx is used unchecked and must come from note_position, as it does in the toolbar's add command.
void add_branch_to_note(MainWindow& w, int idx, VectorCanvas& canvas, Json branch) {
    TrackPoint& p = (*w.database_traccia)[static_cast<size_t>(idx)];
    const JsonRef record = make_ref(std::move(branch));
    const SharedList list = with_branch_added(p.note().bivio, record);
    canvas.set_bivi_lista(Bivio::of(list));
    canvas.bivio = record;
    canvas.bivio_selected_idx = static_cast<int>(list->size()) - 1;
    canvas.set_bivio_selected(true);
}

} // namespace marvane
