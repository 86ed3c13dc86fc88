#pragma once

#include "track/track_point.h"

#include <QLineF>
#include <QPointF>

#include <array>
#include <optional>

namespace marvane {

// The two ends of a junction branch, in diagram coordinates.
struct BranchEnds {
    QPointF pivot;
    QPointF tip;
    double length() const;
};

// A (x, y) pair of exactly two numbers, each within 1e5 of the centre (farther is off any canvas).
std::optional<QPointF> json_point(const Json& value);
// pivot and punta of a branch record; nullopt unless both are pairs of two numbers.
std::optional<BranchEnds> branch_ends(const Json& record);
// Width of the branch line: th, 2.0 when absent or not a usable number (negative, above 1000).
double branch_thickness(const Json& record);
// rt as stored, read as a whole number; absent, null, 0 and anything that is not a whole number
// give 0. This is what the end bars go by.
int stored_branch_road_type(const Json& record);
// rt when present, else inferred from the width (th >= 10: highway, >= 6: asphalt, else 0);
// anything outside 0..4 counts as 0. This is what the white centre line goes by.
int effective_branch_road_type(const Json& record);

// Equal in value: same keys with equal values, whatever the order of the keys (a record read from a
// file and one built by a command may list them differently).
bool same_record(const Json& a, const Json& b);

// Half lengths of the two end bars (2 px and 8 px back from the tip).
std::array<double, 2> end_bar_half_lengths(int stored_road_type);
// The two end bars across a branch; none for a branch of (almost) zero length.
std::optional<std::array<QLineF, 2>> end_bars(const BranchEnds& ends, int stored_road_type);
// The translate handle of a branch: on the branch, some way back from the tip; nullopt for a
// branch of (almost) zero length.
std::optional<QPointF> translate_handle(const BranchEnds& ends);

} // namespace marvane
