#pragma once

#include "track/track_point.h"

#include "app/i18n.h"
#include <QSizeF>

#include <QString>

#include <optional>

namespace marvane {

// Edits of a note's junction branches by the toolbar and by the end of a branch drag. The
// diagram's current junction is one of the list's very records; the index a diagram keeps for it
// (bivio_selected_idx) may be stale, so each command checks it its own way.

// The branch to delete: the kept index when its entry is the current record itself, else the
// position of that record, else the first entry with the same pivot and punta.
std::optional<int> branch_to_delete(const JsonRefList& list, const JsonRef& current, std::optional<int> kept);
// The branch a road type goes to: the position of the current record, else the kept index.
std::optional<int> branch_for_road_type(const JsonRefList& list, const JsonRef& current,
                                        std::optional<int> kept);
// The branch a drag changed: the kept index when its entry is the current record (or there is no
// current record), else the position of the current record, else the first entry with its pivot
// and punta, else 0.
int dragged_branch(const JsonRefList& list, const JsonRef& current, std::optional<int> kept);

// A stored bivio value read as a list: a list as it is, one record as a list of one, else empty.
SharedList branches_of(const std::optional<Bivio>& stored);
// The stored value after a new branch: an existing list grows in place, a single record becomes
// the first entry of a new list, anything else gives a new list of the branch alone.
SharedList with_branch_added(std::optional<Bivio>& stored, const JsonRef& branch);

// A new branch 45 degrees clockwise from the OUT vector, 0.9 of the vector length, from the centre.
Json new_branch(double b_in, double b_out, QSizeF canvas);
// th and rt of a branch set for road type 0..4; records that are not objects stay as they are.
void set_branch_road_type(Json& branch, int type);
// Copies the fields of from onto to (a dragged record onto its entry).
void copy_branch_fields(Json& to, const Json& from);

// flipX toggled (absent counts as not mirrored); records that are not objects stay as they are.
void toggle_icon_flip(Json& icon);

// Status texts of the road-type buttons, for road types 1..4.
UiText out_road_type_status(int type);
UiText branch_road_type_status(int type);

} // namespace marvane
