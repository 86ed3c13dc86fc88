// Mouse and key editing of a direction diagram: picking, the five drags, the wheel, the H mirror.
#include "canvas/branch_edits.h"
#include "canvas/diagram_hit_test.h"
#include "canvas/icon_scale.h"
#include "canvas/junction_geometry.h"
#include "canvas/vector_canvas.h"

#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cmath>

namespace marvane {

namespace {
// With the mouse nearer than this to the pivot, a turn has no usable direction; the tip then stays
// put and no division by a near-zero length happens.
constexpr double kMinTurnRadius = 0.001;
// A grab closer than this to the anchor gives no direction to resize along.
constexpr double kMinResizeReach = 2.0;

Json pair_of(QPointF p) {
    return Json::array({p.x(), p.y()});
}

std::optional<QPointF> icon_pos(const Json& icon) {
    const auto it = icon.find("pos");
    return it == icon.end() ? std::nullopt : json_point(*it);
}

// A missing, non-numeric or non-finite angle reads as 0.0, so a turn starts from a finite value.
double icon_angle(const Json& icon) {
    const auto it = icon.find("angle");
    return it != icon.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<double>() : 0.0;
}

// The receivers store and mark; whatever goes wrong there, the drag's values stay as they are.
template <typename Callback, typename... Args> void report(const Callback& callback, const Args&... args) {
    // Calling an empty std::function would throw, so an unset callback is skipped first.
    if (!callback)
        return;
    try {
        callback(args...);
    } catch (...) {
    }
}
} // namespace

// Icon positions are stored as widget-pixel offsets from this point, while branches use the
// coordinates of to_diagram. A 200 by 100 canvas gives (100, 50).
QPointF VectorCanvas::_centre() const {
    return {width() / 2.0, height() / 2.0};
}

// Gives null for no selection, an index outside the list or a record that is not an object, and
// callers stop on null. The pointer shares the record in the list, so writing through it edits the
// model directly.
JsonRef VectorCanvas::_selected_icon_record() const {
    if (!icons || !icon_selected_idx || *icon_selected_idx < 0 ||
        *icon_selected_idx >= static_cast<int>(icons->size()))
        return nullptr;
    const JsonRef& icon = (*icons)[static_cast<size_t>(*icon_selected_idx)];
    return icon && icon->is_object() ? icon : nullptr;
}

// An icon without a position is drawn at the default anchor; it keeps its place from the first press.
void VectorCanvas::_give_icon_a_position(Json& icon, int index) {
    if (icon_pos(icon))
        return;
    if (index < 0 || index >= static_cast<int>(_icon_rects_widget.size()))
        return;
    // On a 200 by 100 canvas, a box with its top left at (110, 20) is stored as (10, -30).
    icon["pos"] = pair_of(QPointF(_icon_rects_widget[static_cast<size_t>(index)].topLeft()) - _centre());
}

void VectorCanvas::_start_icon_turn(int index, QPointF press) {
    const JsonRef icon = _selected_icon_record();
    if (!icon)
        return;
    _give_icon_a_position(*icon, index);
    // Pivot, icon angle and mouse angle are frozen at the press; _move_icon works out every later
    // angle from these three.
    _icon_rot_pivot_w = _centre() + icon_pos(*icon).value_or(QPointF());
    _icon_rot_start_icon_angle = icon_angle(*icon);
    _icon_rot_start_mouse_angle = mouse_angle(_icon_rot_pivot_w, press);
    _icon_rotating = true;
    setMouseTracking(true);
    update();
}

void VectorCanvas::_start_icon_move(int index, QPointF press) {
    icon_selected_idx = index;
    if (const JsonRef icon = _selected_icon_record()) {
        _give_icon_a_position(*icon, index);
        // Keeping the distance from anchor to press stops the icon jumping to the mouse. With the
        // centre at (100, 50) and pos (10, -30), the anchor is (110, 20) and a press at (115, 28)
        // stores (5, 8). A move to (125, 38) then writes pos (20, -20).
        _icon_drag_offset_w = press - (_centre() + icon_pos(*icon).value_or(QPointF()));
        _icon_dragging = true;
    }
    update();
    // The click is reported even when the record was unusable and no drag began.
    report(on_icon_clicked);
    setMouseTracking(true);
}

void VectorCanvas::_start_icon_resize(int index, QPointF press) {
    const JsonRef icon = _selected_icon_record();
    if (!icon || !_selected_icon_anchor_w)
        return;
    _give_icon_a_position(*icon, index);
    _icon_resize_pivot_w = *_selected_icon_anchor_w;
    const QPointF reach = press - _icon_resize_pivot_w;
    // Compares squared lengths: a reach of (1, 1) gives 2, below 4, and no resize starts, while
    // (2, 0) gives 4 and does. This also keeps the divisor in _resize_icon above zero.
    if (QPointF::dotProduct(reach, reach) < kMinResizeReach * kMinResizeReach)
        return;
    _icon_resize_grab_w = press;
    _icon_resize_start_scale = icon_scale(*icon);
    _icon_resizing = true;
    setMouseTracking(true);
}

// The scale grows with the mouse's reach along the line from the anchor to the grabbed point, so
// the grabbed corner follows the mouse whatever the icon's turn.
void VectorCanvas::_resize_icon(Json& icon, QPointF mouse) {
    // With a grab of (30, 40) from the anchor and the mouse now at (60, 80) from it, along is 5000
    // / 2500 = 2, so a start scale of 1.0 asks for 2.0. Sideways movement adds nothing to the dot
    // product.
    const QPointF grab = _icon_resize_grab_w - _icon_resize_pivot_w;
    const double along =
        QPointF::dotProduct(mouse - _icon_resize_pivot_w, grab) / QPointF::dotProduct(grab, grab);
    if (set_icon_scale(icon, _icon_resize_start_scale * along))
        update();
}

void VectorCanvas::_end_icon_resize() {
    _icon_resizing = false;
    setMouseTracking(false);
    const JsonRef icon = _selected_icon_record();
    // Only a scale that differs from the one at the press is reported, so a mere click on the
    // handle reports no change.
    if (icon && icon_scale(*icon) != _icon_resize_start_scale)
        _report_icons();
}

// During a resize the resize cursor stays even when the mouse leaves the handle. The index is
// checked against the painted rectangles, which may be fewer than the icons.
void VectorCanvas::_show_cursor_for(QPointF mouse) {
    const bool over =
        _icon_resizing ||
        (icon_selected_idx && *icon_selected_idx >= 0 &&
         *icon_selected_idx < static_cast<int>(_icon_resize_rects_widget.size()) &&
         _icon_resize_rects_widget[static_cast<size_t>(*icon_selected_idx)].contains(mouse.toPoint()));
    const Qt::CursorShape wanted = over ? Qt::SizeFDiagCursor : Qt::PointingHandCursor;
    if (cursor().shape() != wanted)
        setCursor(wanted);
}

bool VectorCanvas::event(QEvent* event) {
    if (event->type() == QEvent::HoverMove)
        _show_cursor_for(static_cast<QHoverEvent*>(event)->position());
    return QFrame::event(event);
}

// The click is reported before the ends are read, since the receiver may change the current
// junction; the drag then starts from whichever one is set afterwards.
void VectorCanvas::_start_branch_move(QPointF press, QPointF handle) {
    if (!bivio_selected)
        report(on_bivio_clicked);
    const auto ends = bivio ? branch_ends(*bivio) : std::nullopt;
    if (!ends)
        return;
    _drag_mode = QStringLiteral("translate");
    _drag_handle_offset = to_diagram(press, size()) - handle;
    _handle_start = handle;
    // Both ends are remembered as they were at the press, so each move is computed from the start
    // and rounding does not build up.
    _seg_start_pv = ends->pivot;
    _seg_start_pt = ends->tip;
    setMouseTracking(true);
}

void VectorCanvas::_start_branch_turn(double length) {
    if (!bivio_selected)
        report(on_bivio_clicked);
    // A zero length would put the tip on the pivot at every move of the turn, so 1.0 stands in for
    // it.
    _bivio_len = length == 0.0 ? 1.0 : length;
    _drag_mode = QStringLiteral("rotate");
    setMouseTracking(true);
}

void VectorCanvas::_press_centre() {
    bivio_selected = false;
    icon_selected_idx.reset();
    update();
    report(on_blank_clicked);
    report(on_clicked);
}

// Clears the selection flags only; bivio still names the current junction.
void VectorCanvas::_press_nothing() {
    bivio_selected = false;
    icon_selected_idx.reset();
    update();
    report(on_blank_clicked);
}

void VectorCanvas::_pick_branch(int index) {
    // The index comes from the hit test, so this pool must be built just as mousePressEvent builds
    // scene.branches, or another branch would be picked.
    const JsonRefList pool = bivi_lista ? *bivi_lista : bivio ? JsonRefList{bivio} : JsonRefList{};
    if (index < 0 || index >= static_cast<int>(pool.size()))
        return;
    // No drag mode is set here: this press only changes the current junction.
    bivio = pool[static_cast<size_t>(index)];
    update();
    report(on_bivio_clicked);
}

void VectorCanvas::mousePressEvent(QMouseEvent* event) {
    // Focus brings later key presses here, which the H mirror needs.
    setFocus(Qt::MouseFocusReason);
    _icon_dragging = false;
    _icon_resizing = false;
    const QPointF press = event->position();
    PressScene scene;
    scene.canvas = size();
    scene.icon_rects = _icon_rects_widget;
    scene.icon_handle_rects = _icon_rot_rects_widget;
    scene.icon_resize_rects = _icon_resize_rects_widget;
    scene.selected_icon = icon_selected_idx;
    scene.current_branch = bivio.get();
    scene.branches = bivi_lista ? *bivi_lista : bivio ? JsonRefList{bivio} : JsonRefList{};
    const PressHit hit = press_target(scene, press);
    switch (hit.target) {
    case PressTarget::icon_handle:
        return _start_icon_turn(hit.index, press);
    case PressTarget::icon_resize:
        return _start_icon_resize(hit.index, press);
    case PressTarget::icon:
        return _start_icon_move(hit.index, press);
    case PressTarget::branch_handle:
        return _start_branch_move(press, hit.handle);
    case PressTarget::branch_tip:
        return _start_branch_turn(hit.length);
    case PressTarget::centre:
        return _press_centre();
    // A press here only reports the click; no drag begins and the current junction stays.
    case PressTarget::branch_ends:
        return report(on_bivio_clicked);
    case PressTarget::branch:
        return _pick_branch(hit.index);
    case PressTarget::nothing:
        return _press_nothing();
    }
}

// Returns false when no icon edit applies, which lets mouseMoveEvent go on to the branch drag.
bool VectorCanvas::_move_icon(QPointF mouse) {
    const JsonRef icon = _selected_icon_record();
    if (!icon)
        return false;
    if (_icon_resizing) {
        _resize_icon(*icon, mouse);
        return true;
    }
    if (_icon_rotating) {
        // An icon at 30 whose mouse angle goes from 10 to 55 gets 30 + 45 = 75.
        const double turned = mouse_angle(_icon_rot_pivot_w, mouse) - _icon_rot_start_mouse_angle;
        (*icon)["angle"] = _icon_rot_start_icon_angle + turned;
    } else if (_icon_dragging) {
        (*icon)["pos"] = pair_of(mouse - _icon_drag_offset_w - _centre());
    } else {
        return false;
    }
    update();
    return true;
}

bool VectorCanvas::_move_branch(QPointF mouse) {
    if (!bivio || !bivio->is_object())
        return false;
    const QPointF p = to_diagram(mouse, size());
    if (_drag_mode == QLatin1String("rotate")) {
        const auto ends = branch_ends(*bivio);
        if (!ends)
            return false;
        // Only the direction comes from the mouse; the length stays the one from the press. With
        // the pivot at (0, 0), a length of 5 and the mouse at (6, 8), the tip lands on (3, 4).
        const QPointF v = p - ends->pivot;
        const double length = std::hypot(v.x(), v.y());
        if (length > kMinTurnRadius)
            (*bivio)["punta"] = pair_of(ends->pivot + v / length * _bivio_len);
    } else if (_drag_mode == QLatin1String("translate")) {
        // A handle at (10, 5) pressed at (12, 6) has offset (2, 1); with the mouse at (22, 16) the
        // delta is (10, 10). Adding it to both ends keeps length and direction.
        const QPointF delta = p - _drag_handle_offset - _handle_start;
        (*bivio)["pivot"] = pair_of(_seg_start_pv + delta);
        (*bivio)["punta"] = pair_of(_seg_start_pt + delta);
    } else {
        return false;
    }
    update();
    return true;
}

void VectorCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF mouse = event->position();
    if ((_icon_resizing || _icon_rotating || _icon_dragging) && _move_icon(mouse))
        return;
    // Without a drag mode this changes nothing, so plain tracked moves may pass through.
    _move_branch(mouse);
}

void VectorCanvas::_report_icons() {
    report(on_icon_changed, icons);
}

void VectorCanvas::wheelEvent(QWheelEvent* event) {
    const JsonRef icon = _selected_icon_record();
    // Integer division drops partial steps: 240 gives 2, while 60 or -60 gives 0 and the event is
    // left to the parent.
    const int steps = event->angleDelta().y() / 120;
    if (!icon || steps == 0) {
        event->ignore();
        return;
    }
    event->accept();
    if (step_icon_scale(*icon, steps)) {
        update();
        _report_icons();
    }
}

void VectorCanvas::_report_branch() {
    report(on_bivio_changed, bivio);
}

// Moves edit the record live, but the change is reported once, at release, after the drag state is
// cleared so the receiver sees no drag in progress. A turn or move is reported even if the mouse
// never moved, unlike a resize.
void VectorCanvas::mouseReleaseEvent(QMouseEvent*) {
    if (_icon_resizing) {
        _end_icon_resize();
    } else if (_icon_rotating) {
        _icon_rotating = false;
        setMouseTracking(false);
        _report_icons();
    } else if (_icon_dragging) {
        _icon_dragging = false; // tracking stays on, harmlessly: moves without a drag change nothing
        _report_icons();
    } else if (!_drag_mode.isEmpty()) {
        _drag_mode.clear();
        setMouseTracking(false);
        _report_branch();
    }
}

void VectorCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_H) {
        QFrame::keyPressEvent(event);
        return;
    }
    // H is consumed even when no icon is selected; other keys go on to QFrame.
    event->accept();
    if (const JsonRef icon = _selected_icon_record()) {
        toggle_icon_flip(*icon);
        update();
        _report_icons();
    }
}

} // namespace marvane
