/*
 * Draws a diagram's icons in list order and returns where each one landed. For each record,
 * paint_icons takes the image from the cache, derives the box in diagram pixels, places it with
 * the functions of icon_geometry and records its hit rectangles under the record's own index. The
 * painter must already have its origin at the canvas centre.
 */
#include "canvas/icon_painter.h"

#include "canvas/icon_geometry.h"
#include "canvas/icon_image_cache.h"
#include "canvas/icon_scale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {
constexpr double kHandleRadius = 5.0;
constexpr double kResizeHalf = 4.0;

// Runs under the icon's own transform, so the frame and both handles turn with the icon.
void draw_selection(QPainter& painter, const IconPlacement& icon, const DiagramInk& ink) {
    painter.setPen(ink.pen(QPen(QColor(0xFF, 0x98, 0x00), 2.0, Qt::DashLine)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(icon.local_box());
    const QColor handle = ink.colour(QColor(0xB7, 0x1C, 0x1C));
    painter.setPen(ink.pen(QPen(handle, 2.0)));
    painter.setBrush(handle);
    painter.drawEllipse(icon.local_handle(), kHandleRadius, kHandleRadius);
    // The resize handle: a square on the corner across from the anchor, white inside.
    painter.setBrush(ink.colour(Qt::white));
    const QPointF corner = icon.local_resize_handle();
    painter.drawRect(
        QRectF(corner - QPointF(kResizeHalf, kResizeHalf), QSizeF(2 * kResizeHalf, 2 * kResizeHalf)));
}

// The three lists grow together and share the icon's index in the record list. A skipped icon
// leaves empty rectangles, or no entry when no later icon is drawn.
void record_hit(IconHits& hits, size_t index, QRect box, QRect handle, QRect resize) {
    if (hits.boxes.size() <= index) {
        hits.boxes.resize(index + 1);
        hits.handles.resize(index + 1);
        hits.resize_handles.resize(index + 1);
    }
    hits.boxes[index] = box;
    hits.handles[index] = handle;
    hits.resize_handles[index] = resize;
}

// An icon box of diagram pixels at scale device pixels each, never below one device pixel.
QSize device_image_size(QSize box, double scale) {
    // Rounded up, so that the image has at least as many pixels as the box covers: 28 at scale 1.1
    // is 30.8 and becomes 31.
    return QSize(std::max(1, static_cast<int>(std::ceil(box.width() * scale))),
                 std::max(1, static_cast<int>(std::ceil(box.height() * scale))));
}
} // namespace

IconHits paint_icons(QPainter& painter, const JsonRefList& icons, std::optional<int> selected, QSizeF canvas,
                     IconImageCache& cache, const DiagramInk& ink) {
    IconHits hits;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i])
            continue;
        const QString path = icon_file(*icons[i]);
        const QImage natural = path.isEmpty() ? QImage() : cache.image(path);
        if (natural.isNull())
            continue;
        const int usual = icon_target_size(icon_file_name(path), natural.size(), canvas);
        // The record's own scale multiplies the usual size: 28 at 1.5 gives 42. At least 1 keeps a
        // tiny scale from giving an empty box.
        const int target = std::max(1, static_cast<int>(std::lround(usual * icon_scale(*icons[i]))));
        const QSize box = scaled_icon_size(natural.size(), target);
        // Only the image's resolution follows the device. The box stays in diagram pixels and
        // drawImage fits the image into it, so placement and hit rectangles are the same for
        // screen and print.
        const QImage image = ink.image_scale == 1.0 && !ink.greyscale
                                 ? cache.scaled(path, box)
                                 : cache.scaled(path, device_image_size(box, ink.image_scale), ink.greyscale);
        if (image.isNull())
            continue;
        const IconPlacement icon = icon_placement(*icons[i], box, canvas);
        if (!icon.drawable)
            continue;
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        const bool is_selected = selected && *selected >= 0 && static_cast<size_t>(*selected) == i;
        painter.save();
        // Combined with the painter's current transform rather than replacing it, which keeps the
        // origin at the canvas centre and any print scaling. The save and restore around it keep
        // one icon's transform from reaching the next.
        painter.setTransform(icon_transform(icon), true);
        painter.drawImage(icon.local_box(), image);
        if (is_selected)
            draw_selection(painter, icon, ink);
        painter.restore();
        // Computed from the placement and the canvas, not from the painter, so a print transform
        // does not enter. Icons that are not selected get empty handle rectangles, which the
        // hit-test treats as a miss.
        record_hit(hits, i, icon_bounding_rect(icon, canvas),
                   is_selected ? icon_handle_rect(icon, canvas) : QRect(),
                   is_selected ? icon_resize_rect(icon, canvas) : QRect());
        if (is_selected)
            hits.selected_anchor = icon_anchor_in_widget(icon, canvas);
    }
    return hits;
}

} // namespace marvane
