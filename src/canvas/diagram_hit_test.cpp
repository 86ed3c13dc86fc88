/*
 * Finds what a press on a direction diagram lands on. press_target tries the icons first, against
 * the widget-coordinate rectangles recorded by the last paint, then moves the point to diagram
 * coordinates and compares squared distances with the current junction, the centre and, through
 * pick_branch, the pool. The first target within reach wins, so the order of the tests is the
 * priority between overlapping targets.
 */
#include "canvas/diagram_hit_test.h"

#include "canvas/junction_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marvane {

namespace {
// Reaches are stored squared, to compare with squared() without taking a root.
constexpr double kHandleReach2 = 9.0 * 9.0;
constexpr double kTipReach2 = 14.0 * 14.0;
constexpr double kCentreReach2 = 12.0 * 12.0;
constexpr double kEndsReach2 = 16.0 * 16.0;
constexpr double kSegmentReach2 = 12.0 * 12.0;
constexpr double kMinSquaredLength = 1e-06;

double squared(QPointF v) {
    return v.x() * v.x() + v.y() * v.y();
}

// Hit-tests of icons use whole pixels, as the rectangles are.
QPoint whole_pixels(QPointF p) {
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

// An icon the paint skipped has an empty rectangle, or none at all at the end of the list; both
// count as a miss, as does a negative index.
bool inside(const std::vector<QRect>& rects, int index, QPoint p) {
    return index >= 0 && index < static_cast<int>(rects.size()) &&
           !rects[static_cast<size_t>(index)].isEmpty() && rects[static_cast<size_t>(index)].contains(p);
}

std::optional<PressHit> icon_hit(const PressScene& scene, QPointF widget_point) {
    // Without icon rectangles the handle lists are not consulted: they can still hold those of an
    // earlier paint.
    if (scene.icon_rects.empty())
        return std::nullopt;
    const QPoint p = whole_pixels(widget_point);
    if (scene.selected_icon && inside(scene.icon_handle_rects, *scene.selected_icon, p))
        return PressHit{PressTarget::icon_handle, *scene.selected_icon, {}, 0.0};
    if (scene.selected_icon && inside(scene.icon_resize_rects, *scene.selected_icon, p))
        return PressHit{PressTarget::icon_resize, *scene.selected_icon, {}, 0.0};
    for (int i = static_cast<int>(scene.icon_rects.size()) - 1; i >= 0; --i)
        if (inside(scene.icon_rects, i, p))
            return PressHit{PressTarget::icon, i, {}, 0.0};
    return std::nullopt;
}

// The distance key of a branch under the press, when the press is near it.
std::optional<double> branch_key(const Json& record, QPointF p) {
    const auto ends = branch_ends(record);
    if (!ends)
        return std::nullopt;
    const QPointF d = ends->tip - ends->pivot;
    const double len2 = squared(d);
    // A branch without length would make the division below divide by zero.
    if (len2 <= kMinSquaredLength)
        return std::nullopt;
    // t is the position along the branch, 0 at the pivot and 1 at the tip. With pivot (0, 0) and
    // tip (100, 0), a press at (60, 5) gives t = 0.6, nearest (60, 0) and the key 25.
    const double t = QPointF::dotProduct(p - ends->pivot, d) / len2;
    const QPointF nearest = ends->pivot + std::clamp(t, 0.0, 1.0) * d;
    const double to_segment = squared(p - nearest);
    // t is tested unclamped, but beyond the tip the distance is measured to the tip itself. On
    // that 100 px branch a press at (113, 0) has t = 1.13 and 169 > 144, so it misses here and is
    // picked by the tip test below, where 169 <= 196.
    if (t >= 0.5 && t <= 1.2 && to_segment <= kSegmentReach2)
        return to_segment;
    const double to_tip = squared(p - ends->tip);
    if (to_tip <= kTipReach2)
        return to_tip;
    return std::nullopt;
}
} // namespace

QPointF to_diagram(QPointF widget_point, QSizeF canvas) {
    return widget_point - QPointF(canvas.width() / 2.0, canvas.height() / 2.0);
}

std::optional<int> pick_branch(const JsonRefList& branches, QPointF diagram_point) {
    std::optional<int> best;
    double best_key = 0.0;
    // Going from the newest to the oldest with a strict comparison leaves the newer branch in
    // place on a tie.
    for (int i = static_cast<int>(branches.size()) - 1; i >= 0; --i) {
        const JsonRef& branch = branches[static_cast<size_t>(i)];
        if (!branch)
            continue;
        const auto key = branch_key(*branch, diagram_point);
        if (key && (!best || *key < best_key)) {
            best = i;
            best_key = *key;
        }
    }
    return best;
}

PressHit press_target(const PressScene& scene, QPointF widget_point) {
    if (const auto icon = icon_hit(scene, widget_point))
        return *icon;
    const QPointF p = to_diagram(widget_point, scene.canvas);
    const auto ends = scene.current_branch ? branch_ends(*scene.current_branch) : std::nullopt;
    if (ends) {
        const auto handle = translate_handle(*ends);
        if (handle && squared(p - *handle) <= kHandleReach2)
            return PressHit{PressTarget::branch_handle, -1, *handle, ends->length()};
        if (squared(p - ends->tip) <= kTipReach2)
            return PressHit{PressTarget::branch_tip, -1, {}, ends->length()};
    }
    if (squared(p) <= kCentreReach2)
        return PressHit{PressTarget::centre, -1, {}, 0.0};
    // The tip was already tested at 14 px, so for it this adds just the ring out to 16 px; the
    // pivot is tested here for the first time. A pivot near the origin yields to the centre test
    // above.
    if (ends && (squared(p - ends->pivot) <= kEndsReach2 || squared(p - ends->tip) <= kEndsReach2))
        return PressHit{PressTarget::branch_ends, -1, {}, 0.0};
    if (const auto picked = pick_branch(scene.branches, p))
        return PressHit{PressTarget::branch, *picked, {}, 0.0};
    return PressHit{};
}

// With y downward, a point straight below the pivot gives 90 and one straight above gives -90.
// Here 0 points right, not up as in direction_of.
double mouse_angle(QPointF pivot, QPointF point) {
    return std::atan2(point.y() - pivot.y(), point.x() - pivot.x()) * 180.0 / std::numbers::pi;
}

} // namespace marvane
