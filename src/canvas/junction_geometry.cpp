/*
 * Turns the JSON of a junction branch into checked numbers and then into drawing geometry. The
 * readers answer unusable members with a default or nullopt, so ends obtained through branch_ends
 * have bounded coordinates. The end bars and the translate handle are both measured back from the
 * tip along the pivot-to-tip direction, and both are refused when the branch is too short to have
 * a direction.
 */
#include "canvas/junction_geometry.h"

#include "canvas/road_types.h"
#include "files/json_members.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marvane {

namespace {
constexpr double kMinLength = 1e-06;
constexpr double kDefaultThickness = 2.0;
// Far outside any canvas: points beyond it are not drawn at all, and so never reach the integer
// arithmetic of widget rectangles.
constexpr double kMaxCoordinate = 1e5;
// No line is drawn wider than this; a width beyond it counts as unusable.
constexpr double kMaxThickness = 1000.0;

// NaN fails the comparison, so it is refused just like a point too far out.
bool usable_coordinate(const Json& v) {
    return v.is_number() && std::abs(v.get<double>()) <= kMaxCoordinate;
}

// Both 3 and 3.0 give 3, while 3.5 gives nothing. The float bound is tested before the cast
// because converting a double outside int's range is undefined.
std::optional<int> whole_number(const Json& v) {
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e9)
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// Divides by the length, so callers must first rule out branches no longer than kMinLength.
QPointF unit_vector(const BranchEnds& ends) {
    return (ends.tip - ends.pivot) / ends.length();
}
} // namespace

double BranchEnds::length() const {
    return std::hypot(tip.x() - pivot.x(), tip.y() - pivot.y());
}

std::optional<QPointF> json_point(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !usable_coordinate(value[0]) ||
        !usable_coordinate(value[1]))
        return std::nullopt;
    return QPointF(value[0].get<double>(), value[1].get<double>());
}

std::optional<BranchEnds> branch_ends(const Json& record) {
    const Json* pivot = find_member(record, "pivot");
    const Json* tip = find_member(record, "punta");
    if (!pivot || !tip)
        return std::nullopt;
    const auto p = json_point(*pivot);
    const auto t = json_point(*tip);
    if (!p || !t)
        return std::nullopt;
    return BranchEnds{*p, *t};
}

double branch_thickness(const Json& record) {
    const Json* th = find_member(record, "th");
    if (!th || !th->is_number())
        return kDefaultThickness;
    const double v = th->get<double>();
    // A negative or immense width cannot be drawn; treat it like a missing one.
    return v >= 0.0 && v <= kMaxThickness ? v : kDefaultThickness;
}

int stored_branch_road_type(const Json& record) {
    const Json* rt = find_member(record, "rt");
    if (!rt)
        return 0;
    return whole_number(*rt).value_or(0);
}

int effective_branch_road_type(const Json& record) {
    const Json* rt = find_member(record, "rt");
    int type = 0;
    // A present rt wins even when it is unreadable: a text there with th 12 gives 0. An absent or
    // null rt lets the width decide, and 12 then gives 1.
    if (rt && !rt->is_null()) {
        type = whole_number(*rt).value_or(0);
    } else {
        const double th = branch_thickness(record);
        type = th >= 10.0 ? 1 : th >= 6.0 ? 2 : 0;
    }
    return road_type_style(type) ? type : 0;
}

// Recurses by key through objects and by position through arrays. Other values, and pairs of
// different kinds, fall through to plain ==, under which 2 equals 2.0.
bool same_record(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        // Keys are unique within an object, so equal sizes plus finding each key of a in b proves
        // that b has no extra ones.
        if (a.size() != b.size())
            return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !same_record(it.value(), *other))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same_record(a[i], b[i]))
                return false;
        return true;
    }
    return a == b;
}

std::array<double, 2> end_bar_half_lengths(int stored_road_type) {
    if (stored_road_type == 1 || stored_road_type == 2)
        return {9.0, 11.0};
    return {6.0, 8.0};
}

std::optional<std::array<QLineF, 2>> end_bars(const BranchEnds& ends, int stored_road_type) {
    if (ends.length() <= kMinLength)
        return std::nullopt;
    // With pivot (0, 0), tip (100, 0) and type 1, v is (1, 0) and t is (0, 1). The bars then cross
    // the branch at x = 98 from y = -9 to 9, and at x = 92 from y = -11 to 11.
    const QPointF v = unit_vector(ends);
    const QPointF t(-v.y(), v.x());
    const auto half = end_bar_half_lengths(stored_road_type);
    const auto bar = [&](double back, double half_length) {
        const QPointF c = ends.tip - back * v;
        return QLineF(c - half_length * t, c + half_length * t);
    };
    return std::array<QLineF, 2>{bar(2.0, half[0]), bar(8.0, half[1])};
}

std::optional<QPointF> translate_handle(const BranchEnds& ends) {
    const double l = ends.length();
    if (l <= kMinLength)
        return std::nullopt;
    // For length 100 the base is max(18, min(94, 35)) = 35, so the handle sits 42 back from the
    // tip. For length 20 the base is 18, but the offset is capped at 14, which leaves the handle 6
    // from the pivot.
    const double base = std::max(18.0, std::min(l - 6.0, 0.35 * l));
    const double off = std::min(l - 6.0, base + 7.0);
    return ends.tip - off * unit_vector(ends);
}

} // namespace marvane
