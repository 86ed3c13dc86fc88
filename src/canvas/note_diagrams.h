#pragma once

#include "track/track_point.h"

#include <optional>
#include <vector>

namespace marvane {

class MainWindow;
class VectorCanvas;

// A note's diagram as the toolbar commands find it, walking the rows in note order.
struct NoteDiagram {
    int num = 0;
    VectorCanvas* canvas = nullptr;
};

// The note's position in the track database; none when the note is unknown or the position is
// outside the track.
std::optional<int> note_position(const MainWindow& w, int num);
// The first diagram whose selected icon is in its icon list.
std::optional<NoteDiagram> first_canvas_with_selected_icon(const MainWindow& w);
// Every diagram that shows its junction selected, in note order.
std::vector<NoteDiagram> canvases_with_selected_branch(const MainWindow& w);
// True while some diagram shows a selected icon or junction: the delete keys act on it then.
bool has_diagram_selection(const MainWindow& w);

// Stores the diagram's icon list as the note's icone (a fresh list of the same records, which the
// diagram then holds too).
void store_note_icons(MainWindow& w, const NoteDiagram& target);

enum class BranchDeletion {
    not_here,  // the diagram has no current junction
    not_found, // its current junction is not in its list
    deleted,
};
// Deletes the diagram's current junction from it and from the note. The branch now at its place
// (or the new last one) becomes current and stays shown selected.
BranchDeletion delete_current_branch(MainWindow& w, const NoteDiagram& target);
// Gives the diagram's current junction a road type, on the diagram and in the note. True when the
// note has a record to change.
bool set_current_branch_road_type(MainWindow& w, const NoteDiagram& target, int type);
// Appends a branch to the note at position idx and makes it the diagram's current, selected junction.
void add_branch_to_note(MainWindow& w, int idx, VectorCanvas& canvas, Json branch);

} // namespace marvane
