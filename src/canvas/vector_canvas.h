#pragma once

#include "canvas/icon_image_cache.h"
#include "canvas/road_types.h"
#include "track/track_point.h"

#include <QFrame>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace marvane {

// The direction diagram of one note: IN and OUT vectors by road type, junction branches, placed
// icons and the centre circle. Junction and icon records are the very records of the track
// database (shared), so an edit here is an edit of the model.
class VectorCanvas final : public QFrame {
    Q_OBJECT

public:
    explicit VectorCanvas(QWidget* parent = nullptr);

    // Either bearing may be unset; a null style keeps the style the canvas already has.
    void set_bearings(std::optional<double> b_in, std::optional<double> b_out,
                      const LineStyle* in_style = nullptr, const LineStyle* out_style = nullptr);
    void set_selected(bool flag);
    void set_bivio_selected(bool flag);
    void set_bivi_lista(const std::optional<Bivio>& value);
    void set_bivio(const std::optional<Bivio>& value);
    void set_icons(SharedList value);
    // Canvases of one window can share their icon images; each canvas starts with its own cache.
    void set_icon_cache(std::shared_ptr<IconImageCache> cache);

    std::optional<double> b_in;
    std::optional<double> b_out;
    const LineStyle* style_in = &default_line_style();
    const LineStyle* style_out = &default_line_style();
    bool is_selected = false;
    SharedList icons = std::make_shared<JsonRefList>();
    std::optional<int> icon_selected_idx;
    std::vector<QRect> _icon_rects_widget;
    std::vector<QRect> _icon_rot_rects_widget;
    std::vector<QRect> _icon_resize_rects_widget;
    std::optional<QPointF> _selected_icon_anchor_w; // where the last paint drew the selected icon's anchor
    SharedList bivi_lista;                          // null: unset
    JsonRef bivio;                                  // the current junction, null: unset
    bool bivio_selected = false;
    std::optional<int> bivio_selected_idx;

    std::function<void()> on_clicked;
    std::function<void()> on_icon_clicked;
    std::function<void()> on_bivio_clicked;
    std::function<void()> on_blank_clicked;
    std::function<void(const JsonRef&)> on_bivio_changed;
    std::function<void(const SharedList&)> on_icon_changed;

    // Drag state of the mouse editing.
    bool _icon_rotating = false;
    QPointF _icon_rot_pivot_w;
    double _icon_rot_start_mouse_angle = 0.0;
    double _icon_rot_start_icon_angle = 0.0;
    bool _icon_dragging = false;
    // Resizing by the corner handle: the anchor stays, the grabbed point follows the mouse.
    bool _icon_resizing = false;
    QPointF _icon_resize_pivot_w;
    QPointF _icon_resize_grab_w;
    double _icon_resize_start_scale = 1.0;
    QPointF _icon_drag_offset_w;
    QString _drag_mode; // empty, "translate" or "rotate"
    double _bivio_len = 0.0;
    QPointF _drag_handle_offset;
    QPointF _handle_start;
    QPointF _seg_start_pv;
    QPointF _seg_start_pt;

    std::shared_ptr<IconImageCache> icon_cache = std::make_shared<IconImageCache>();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The wheel over the selected icon makes it larger or smaller; elsewhere it scrolls the column.
    void wheelEvent(QWheelEvent* event) override;
    // Hovering the selected icon's resize handle shows the resize cursor.
    bool event(QEvent* event) override;

private:
    // Mouse editing (canvas/vector_canvas_input.cpp).
    QPointF _centre() const;
    JsonRef _selected_icon_record() const;
    void _give_icon_a_position(Json& icon, int index);
    void _start_icon_turn(int index, QPointF press);
    void _start_icon_move(int index, QPointF press);
    void _start_icon_resize(int index, QPointF press);
    void _resize_icon(Json& icon, QPointF mouse);
    void _end_icon_resize();
    void _show_cursor_for(QPointF mouse);
    void _start_branch_move(QPointF press, QPointF handle);
    void _start_branch_turn(double length);
    void _press_centre();
    void _press_nothing();
    void _pick_branch(int index);
    bool _move_icon(QPointF mouse);
    bool _move_branch(QPointF mouse);
    void _report_icons();
    void _report_branch();
};

} // namespace marvane
