/*
 * Finds which entry of a note's branch list a command means, and edits the JSON records of
 * branches and icons. Lookups combine three signs in an order that differs by command: the index
 * kept by the diagram, the identity of the current record, and equal end points. Lists and records
 * are shared, so a change made through one reference is seen by the others holding it.
 */
#include "canvas/branch_edits.h"

#include "canvas/diagram_geometry.h"
#include "canvas/junction_geometry.h"
#include "canvas/road_types.h"
#include "files/json_members.h"

#include <algorithm>

namespace marvane {

namespace {
constexpr double kNewBranchTurn = 45.0;
constexpr double kNewBranchShare = 0.9;

// An empty list rejects every index.
bool valid_index(const JsonRefList& list, std::optional<int> i) {
    return i && *i >= 0 && *i < static_cast<int>(list.size());
}

// Compares references, not contents: an equal record held elsewhere is not found here.
std::optional<int> position_of(const JsonRefList& list, const JsonRef& record) {
    if (!record)
        return std::nullopt;
    const auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end())
        return std::nullopt;
    return static_cast<int>(it - list.begin());
}

// Same pivot and punta as the record (both absent counts as the same).
bool same_ends(const Json& a, const Json& b) {
    // A member present in only one of the two records makes them differ.
    for (const char* key : {"pivot", "punta"}) {
        const Json* x = find_member(a, key);
        const Json* y = find_member(b, key);
        if ((x == nullptr) != (y == nullptr) || (x && !same_record(*x, *y)))
            return false;
    }
    return true;
}

// Null entries are skipped. Of several branches with equal ends the first wins, which is why
// callers try identity before this.
std::optional<int> position_by_ends(const JsonRefList& list, const JsonRef& record) {
    if (!record || !record->is_object())
        return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && same_ends(*list[i], *record))
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::optional<int> branch_to_delete(const JsonRefList& list, const JsonRef& current,
                                    std::optional<int> kept) {
    // Tested before the search because a record could be listed twice: with it at 0 and 2 and kept
    // at 2, this gives 2 where position_of would give 0.
    if (valid_index(list, kept) && current && list[static_cast<size_t>(*kept)] == current)
        return kept;
    if (const auto i = position_of(list, current))
        return i;
    return position_by_ends(list, current);
}

// The record outranks the index, and ends are not compared, so with no match and no valid index
// nothing is chosen.
std::optional<int> branch_for_road_type(const JsonRefList& list, const JsonRef& current,
                                        std::optional<int> kept) {
    if (const auto i = position_of(list, current))
        return i;
    return valid_index(list, kept) ? kept : std::nullopt;
}

// Always gives a number, 0 even for an empty list, so the caller must rule that case out before
// indexing.
int dragged_branch(const JsonRefList& list, const JsonRef& current, std::optional<int> kept) {
    if (valid_index(list, kept) && (!current || list[static_cast<size_t>(*kept)] == current))
        return *kept;
    if (!current)
        return 0;
    if (const auto i = position_of(list, current))
        return *i;
    return position_by_ends(list, current).value_or(0);
}

// Only the first case shares the note's own list. The other two build a list that the note does
// not hold until the caller stores it.
SharedList branches_of(const std::optional<Bivio>& stored) {
    if (stored && stored->list)
        return stored->list;
    if (stored && stored->single)
        return std::make_shared<JsonRefList>(JsonRefList{stored->single});
    return std::make_shared<JsonRefList>();
}

// The list returned is the one now stored, so later changes to it are changes to the note.
SharedList with_branch_added(std::optional<Bivio>& stored, const JsonRef& branch) {
    SharedList list = stored && stored->list ? stored->list : branches_of(stored);
    list->push_back(branch);
    stored = Bivio::of(list);
    return list;
}

Json new_branch(double b_in, double b_out, QSizeF canvas) {
    // Very small canvases still give a usable branch: vector_length does not go below 22, so the
    // tip lies at least 19.8 from the centre.
    const QSizeF size(std::max(1.0, canvas.width()), std::max(1.0, canvas.height()));
    // For b_in 0, b_out 90 and a 200 by 100 canvas, d is 135 and the length 0.9 * 36 = 32.4, so
    // the tip is about (22.9, 22.9), right and below the centre.
    const double d = normalize_delta(b_out - b_in + kNewBranchTurn);
    const QPointF tip = kNewBranchShare * vector_length(size) * direction_of(d);
    return Json{{"pivot", {0.0, 0.0}}, {"punta", {tip.x(), tip.y()}}, {"th", 2.0}, {"rt", 3}};
}

void set_branch_road_type(Json& branch, int type) {
    const LineStyle* style = road_type_style(type);
    // A type without a style changes neither member, so th and rt stay a matching pair.
    if (!branch.is_object() || !style)
        return;
    branch["th"] = style->thickness;
    branch["rt"] = type;
}

void copy_branch_fields(Json& to, const Json& from) {
    // Copying a record onto itself would write to the object being iterated.
    if (&to == &from || !from.is_object())
        return;
    if (!to.is_object())
        to = Json::object();
    // A merge: members that only the target has are kept, those in both take the new value.
    for (auto it = from.begin(); it != from.end(); ++it)
        to[it.key()] = it.value();
}

void toggle_icon_flip(Json& icon) {
    if (!icon.is_object())
        return;
    // Stores a plain boolean, whatever type the old value had.
    icon["flipX"] = !json_truthy(find_member(icon, "flipX"));
}

UiText out_road_type_status(int type) {
    // Any type outside 1 to 4 uses the text ending in 0, so 7 gives status.road_type_0.
    return UiText(QStringLiteral("status.road_type_") + QString::number(type >= 1 && type <= 4 ? type : 0));
}

UiText branch_road_type_status(int type) {
    if (!road_type_style(type))
        return UiText(QStringLiteral("status.branch_type_none"));
    return UiText(QStringLiteral("status.branch_type_") + QString::number(type));
}

} // namespace marvane
