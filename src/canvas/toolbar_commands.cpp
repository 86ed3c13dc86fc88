// What the toolbar buttons do: mirror or delete the selected icon, delete the selected branch,
// give a road type, add a branch, switch the CAP, edit the text.
#include "app/mainwindow.h"
#include "canvas/branch_edits.h"
#include "canvas/note_diagrams.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "track/cap.h"
#include "track/rounding.h"

#include <QLabel>
#include <QStatusBar>

namespace marvane {

namespace {
constexpr int kDoneMs = 1200;
constexpr int kRefusedMs = 1500;

QString select_note_text(const MainWindow& w) {
    return w.t(QStringLiteral("status.select_note"));
}

// The numbers are codes for road_type_style, so each must have a row in its table. Code 0 has no
// button in this list.
std::optional<int> road_type_of_button(const QString& key) {
    static const std::pair<const char*, int> buttons[] = {{"highway_road_type", 1},
                                                          {"asphalt_road_type", 2},
                                                          {"dirt_track_road_type", 3},
                                                          {"off_road_type", 4}};
    for (const auto& [button, type] : buttons)
        if (key == QLatin1String(button))
            return type;
    return std::nullopt;
}

void mirror_icon(MainWindow& w) {
    const auto target = first_canvas_with_selected_icon(w);
    if (!target) {
        w.statusBar()->showMessage(w.t(QStringLiteral("status.select_icon_first")), kRefusedMs);
        return;
    }
    // These dereferences rely on first_canvas_with_selected_icon having checked the index and the
    // record. The flip happens in the record itself, and the list stored next refers to that same
    // record.
    toggle_icon_flip(*(*target->canvas->icons)[static_cast<size_t>(*target->canvas->icon_selected_idx)]);
    store_note_icons(w, *target);
    target->canvas->update();
    w._document_changed(StepName(QStringLiteral("step.flip_icon")));
    w.statusBar()->showMessage(w.t(QStringLiteral("status.icon_flipped")), kDoneMs);
}

// Returns false without a message when no icon is selected, which lets delete_selected go on to
// the branches.
bool delete_icon(MainWindow& w) {
    const auto target = first_canvas_with_selected_icon(w);
    if (!target)
        return false;
    VectorCanvas& canvas = *target->canvas;
    canvas.icons->erase(canvas.icons->begin() + *canvas.icon_selected_idx);
    // After the erase the old index would name the following icon, or lie past the end: removing
    // index 2 of three icons leaves 0 and 1.
    canvas.icon_selected_idx.reset();
    canvas.update();
    // Must follow the erase, because the note receives a copy of the canvas's list as it stands
    // now.
    store_note_icons(w, *target);
    w._document_changed(StepName(QStringLiteral("step.delete_icon")));
    w.statusBar()->showMessage(w.t(QStringLiteral("status.icon_deleted")), kDoneMs);
    return true;
}

// A selected icon goes first, and one press deletes at most one icon or one branch, even when
// several diagrams show a selection.
void delete_selected(MainWindow& w, const QString& key) {
    if (delete_icon(w))
        return;
    for (const NoteDiagram& target : canvases_with_selected_branch(w)) {
        const BranchDeletion outcome = delete_current_branch(w, target);
        // The canvas is flagged as selected but holds neither a list nor a junction, so the next
        // diagram gets its turn.
        if (outcome == BranchDeletion::not_here)
            continue;
        // A current branch that is not in its own list ends the command instead of passing the
        // deletion on to another note.
        if (outcome == BranchDeletion::not_found) {
            w.statusBar()->showMessage(w.t(QStringLiteral("status.no_valid_branch")), kRefusedMs);
            return;
        }
        w._document_changed(StepName(QStringLiteral("step.delete_branch")));
        w.statusBar()->showMessage(w.t(QStringLiteral("status.branch_deleted")), kDoneMs);
        return;
    }
    // Reached when no icon was selected and no diagram had a junction to delete.
    w.aggiorna_status(key);
}

// A selected branch takes precedence over the OUT vector, and when several diagrams show one, the
// first in note order is changed.
void give_road_type(MainWindow& w, int type) {
    const auto branches = canvases_with_selected_branch(w);
    if (!branches.empty()) {
        // Without a note record the change stays on the canvas, so no document step is made; the
        // status message appears either way.
        if (set_current_branch_road_type(w, branches.front(), type))
            w._document_changed(StepName(QStringLiteral("step.branch_road_type")));
        w.statusBar()->showMessage(w.t(branch_road_type_status(type)), kDoneMs);
        return;
    }
    // The pen style is kept even when no OUT vector is selected, a case in which
    // apply_road_type_out returns without changing the track.
    w.current_pen_style = road_type_style(type);
    w.apply_road_type_out(w.current_pen_style);
    w.aggiorna_status(w.t(out_road_type_status(type)));
}

// The checks all come before the first change, so a refusal leaves track and canvas as they were
// and explains itself in the status.
void add_branch(MainWindow& w) {
    if (w._selected_vector_num) {
        w.aggiorna_status(w.t(QStringLiteral("status.deselect_out_for_branch")));
        return;
    }
    const auto num = w._current_note();
    if (!num) {
        w.aggiorna_status(w.t(QStringLiteral("status.select_note_for_branch")));
        return;
    }
    const auto idx = note_position(w, *num);
    if (!idx) {
        w.aggiorna_status(w.t(QStringLiteral("status.note_not_found")));
        return;
    }
    // The new branch is built from both bearings, so a note lacking either one is refused before
    // they are dereferenced.
    const auto [b_in, b_out] = w._bearing_in_out(*idx);
    if (!b_in || !b_out) {
        w.aggiorna_status(w.t(QStringLiteral("status.no_delta_out")));
        return;
    }
    NoteRow* row = w._note_row(*num);
    if (!row || !row->canvasB) {
        w.aggiorna_status(w.t(QStringLiteral("status.no_note_canvas")));
        return;
    }
    add_branch_to_note(w, *idx, *row->canvasB, new_branch(*b_in, *b_out, row->canvasB->size()));
    w._selected_vector_num.reset();
    row->canvasB->set_selected(false);
    w._document_changed(StepName(QStringLiteral("step.add_branch")));
    w.aggiorna_status(w.t(QStringLiteral("status.branch_added")));
}

void switch_cap(MainWindow& w) {
    const auto num = w._current_note();
    if (!num) {
        w.aggiorna_status(select_note_text(w));
        return;
    }
    const auto idx = note_position(w, *num);
    if (!idx) {
        w.aggiorna_status(w.t(QStringLiteral("status.note_not_found")));
        return;
    }
    const auto next = w._find_next_wp_idx(*idx);
    if (!next) {
        w.aggiorna_status(w.t(QStringLiteral("status.no_next_waypoint")));
        return;
    }
    NoteRow* row = w._note_row(*num);
    if (!row)
        return;
    TrackPoint& p = (*w.database_traccia)[static_cast<size_t>(*idx)];
    // Whether the header label is hidden serves as the on/off state. isHidden() reports the
    // label's own setting, whereas isVisible() would also be false while a parent is not shown.
    if (!row->cap_hdr()->isHidden()) {
        clear_cap(p);
        row->cap_hdr()->clear();
        row->cap_hdr()->hide();
        row->cap_small()->show();
        w._document_changed(StepName(QStringLiteral("step.cap_off")));
        return;
    }
    // Worked out before anything is altered, so a failure leaves the point and both labels
    // unchanged.
    const auto cap = cap_between(*w.database_traccia, *idx, *next);
    if (!cap) {
        w.aggiorna_status(w.t(QStringLiteral("error.cap")));
        return;
    }
    // The point is updated first, then the labels are swapped: the header shows while the CAP is
    // on, the small label while it is off.
    set_cap(p, *cap);
    row->cap_hdr()->setText(cap_header_text(cap->hdr, cap->km));
    row->cap_hdr()->show();
    row->cap_small()->hide();
    w._document_changed(StepName(QStringLiteral("step.cap_on")));
}

void edit_text(MainWindow& w) {
    if (const auto num = w._current_note())
        w._start_edit_text(*num);
    else
        w.aggiorna_status(select_note_text(w));
}
} // namespace

// Compares the key with each command in turn and returns after the first match. A key that matches
// none is shown as the status text.
void MainWindow::_on_toolbar_click(const QString& key) {
    if (key == QLatin1String("porta_sotto_push_button"))
        return mirror_icon(*this);
    if (key == QLatin1String("delete_push_button"))
        return delete_selected(*this, key);
    if (key == QLatin1String("cap_push_button"))
        return switch_cap(*this);
    if (key == QLatin1String("text_push_button"))
        return edit_text(*this);
    // The four road type buttons share this branch and differ only in the code passed on.
    if (const auto type = road_type_of_button(key))
        return give_road_type(*this, *type);
    if (key == QLatin1String("bivio_push_button"))
        return add_branch(*this);
    aggiorna_status(key);
}

} // namespace marvane
