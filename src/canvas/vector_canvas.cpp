/*
 * Stores what a direction diagram shows and paints it. The setters replace the canvas's state and
 * request a repaint, and Qt later calls paintEvent, which gathers that state into a DiagramScene
 * for paint_diagram. The icon rectangles and anchor that come back are kept on the canvas, because
 * the mouse handlers test presses against them. Hit areas therefore follow the last successful
 * paint, not the latest setter call.
 */
#include "canvas/vector_canvas.h"

#include "canvas/diagram_painter.h"

#include <QPainter>

namespace marvane {

VectorCanvas::VectorCanvas(QWidget* parent) : QFrame(parent) {
    setStyleSheet(QStringLiteral("background: transparent;"));
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("VectorCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Hover events arrive even with no button held and mouse tracking off; event() relies on them
    // to change the cursor.
    setAttribute(Qt::WA_Hover);
}

void VectorCanvas::set_bearings(std::optional<double> in, std::optional<double> out,
                                const LineStyle* in_style, const LineStyle* out_style) {
    b_in = in;
    b_out = out;
    // Only the pointer is kept, so the style must outlive its use by this canvas.
    if (in_style)
        style_in = in_style;
    if (out_style)
        style_out = out_style;
    update();
}

void VectorCanvas::set_selected(bool flag) {
    is_selected = flag;
    update();
}

void VectorCanvas::set_bivio_selected(bool flag) {
    bivio_selected = flag;
    update();
}

// Replaces the list alone and leaves bivio as it was, unlike set_bivio.
void VectorCanvas::set_bivi_lista(const std::optional<Bivio>& value) {
    if (value && value->list)
        bivi_lista = value->list;
    else if (value && value->single)
        bivi_lista = std::make_shared<JsonRefList>(JsonRefList{value->single});
    else
        bivi_lista = nullptr;
    update();
}

void VectorCanvas::set_bivio(const std::optional<Bivio>& value) {
    if (value && value->list) {
        bivi_lista = value->list;
        // The last record becomes the current one: a list of three selects the third, an empty
        // list none.
        bivio = bivi_lista->empty() ? nullptr : bivi_lista->back();
    } else if (value && value->single) {
        bivi_lista = std::make_shared<JsonRefList>(JsonRefList{value->single});
        bivio = value->single;
    } else {
        bivi_lista = nullptr;
        bivio = nullptr;
    }
    update();
}

void VectorCanvas::set_icons(SharedList value) {
    icons = value ? std::move(value) : std::make_shared<JsonRefList>();
    update();
}

void VectorCanvas::set_icon_cache(std::shared_ptr<IconImageCache> cache) {
    // A null cache is ignored because paintEvent dereferences icon_cache without a test.
    if (cache)
        icon_cache = std::move(cache);
    update();
}

void VectorCanvas::paintEvent(QPaintEvent*) {
    DiagramScene scene;
    scene.b_in = b_in;
    scene.b_out = b_out;
    scene.style_in = style_in ? style_in : &default_line_style();
    scene.style_out = style_out ? style_out : &default_line_style();
    scene.out_selected = is_selected;
    // A list that is set wins even when empty; the single junction is used only without a list.
    if (bivi_lista)
        scene.branches = *bivi_lista;
    else if (bivio)
        scene.branches = {bivio};
    scene.current_branch = bivio;
    scene.branch_selected = bivio_selected;
    if (icons)
        scene.icons = *icons;
    scene.selected_icon = icon_selected_idx;

    QPainter painter(this);
    const auto painted = paint_diagram(painter, scene, QSizeF(size()), *icon_cache);
    if (!painted)
        return;
    _icon_rects_widget = painted->icons.boxes;
    if (painted->had_icons) {
        _icon_rot_rects_widget = painted->icons.handles;
        _icon_resize_rects_widget = painted->icons.resize_handles;
    }
    _selected_icon_anchor_w = painted->icons.selected_anchor;
}

} // namespace marvane
