#include "canvas/icon_painter.h"

#include "canvas/icon_geometry.h"
#include "canvas/icon_image_cache.h"

#include <QPainter>

namespace marvane {

namespace {
constexpr double kHandleRadius = 5.0;

void draw_selection(QPainter& painter, const IconPlacement& icon) {
    painter.setPen(QPen(QColor(0xFF, 0x98, 0x00), 2.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(icon.local_box());
    const QColor handle(0xB7, 0x1C, 0x1C);
    painter.setPen(QPen(handle, 2.0));
    painter.setBrush(handle);
    painter.drawEllipse(icon.local_handle(), kHandleRadius, kHandleRadius);
}

void record_hit(IconHits& hits, size_t index, QRect box, QRect handle) {
    if (hits.boxes.size() <= index)
        hits.boxes.resize(index + 1);
    if (hits.handles.size() <= index)
        hits.handles.resize(index + 1);
    hits.boxes[index] = box;
    hits.handles[index] = handle;
}
} // namespace

IconHits paint_icons(QPainter& painter, const JsonRefList& icons, std::optional<int> selected, QSizeF canvas,
                     IconImageCache& cache) {
    IconHits hits;
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i])
            continue;
        const QString path = icon_file(*icons[i]);
        const QImage natural = path.isEmpty() ? QImage() : cache.image(path);
        if (natural.isNull())
            continue;
        const int target = icon_target_size(icon_file_name(path), natural.size(), canvas);
        const QImage image = cache.scaled(path, scaled_icon_size(natural.size(), target));
        if (image.isNull())
            continue;
        const IconPlacement icon = icon_placement(*icons[i], image.size(), canvas);
        if (!icon.drawable)
            continue;
        const bool is_selected = selected && *selected >= 0 && static_cast<size_t>(*selected) == i;
        painter.save();
        painter.setTransform(icon_transform(icon), true);
        painter.drawImage(icon.local_box().topLeft(), image);
        if (is_selected)
            draw_selection(painter, icon);
        painter.restore();
        record_hit(hits, i, icon_bounding_rect(icon, canvas),
                   is_selected ? icon_handle_rect(icon, canvas) : QRect());
    }
    return hits;
}

} // namespace marvane
