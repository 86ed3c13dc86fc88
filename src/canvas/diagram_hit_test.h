#pragma once

#include "track/track_point.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>

#include <optional>
#include <vector>

namespace marvane {

// What a press on a direction diagram picked, tried in this order: the selected icon's rotation
// handle, its resize handle, an icon (topmost first), the current junction's translate handle, its tip, the
// centre, the current junction's ends, a branch of the pool, nothing.
enum class PressTarget {
    icon_handle,
    icon_resize,
    icon,
    branch_handle,
    branch_tip,
    centre,
    branch_ends,
    branch,
    nothing,
};

// What the hit-tests look at: the hit rectangles of the last paint (widget coordinates) and the
// junction records (diagram coordinates).
struct PressScene {
    QSizeF canvas;
    std::vector<QRect> icon_rects;
    std::vector<QRect> icon_handle_rects;
    std::vector<QRect> icon_resize_rects;
    std::optional<int> selected_icon;
    const Json* current_branch = nullptr; // the current junction, nullptr when unset
    JsonRefList branches;                 // the pool in drawing order (the last one is the newest)
};

struct PressHit {
    PressTarget target = PressTarget::nothing;
    int index = -1;      // icon_handle, icon_resize, icon: the icon's index; branch: the index in branches
    QPointF handle;      // branch_handle: the handle point (diagram coordinates)
    double length = 0.0; // branch_handle, branch_tip: the current junction's length
};

// Press point in widget coordinates to diagram coordinates (origin at the canvas centre).
QPointF to_diagram(QPointF widget_point, QSizeF canvas);
// The first target the press hits; see PressTarget for the order.
PressHit press_target(const PressScene& scene, QPointF widget_point);

// The branch a press picks: the nearest whose outer half (0.5 <= t <= 1.2, within 12 px) or tip
// (within 14 px) is under the press; on equal distance the more recently added one. Branches
// without two points or of zero length are never picked. Index into branches.
std::optional<int> pick_branch(const JsonRefList& branches, QPointF diagram_point);

// The direction from pivot to point in degrees, as atan2 gives it (-180..180, clockwise on screen).
double mouse_angle(QPointF pivot, QPointF point);

} // namespace marvane
