#include "palette/flow_walk.h"

#include <algorithm>

namespace marvane {

FlowPlacement flow_walk(const QRect& rect, const QMargins& margins, int h_spacing, int v_spacing,
                        const std::vector<QSize>& sizes) {
    const QRect area = rect.marginsRemoved(margins);
    // right() is left + width - 1: an item ending there would fill the area's last pixel column,
    // which stays free.
    const int right_edge = area.right();
    FlowPlacement placement;
    placement.rects.reserve(sizes.size());
    int x = area.x();
    int y = area.y();
    int line_height = 0;
    for (const QSize& size : sizes) {
        if (x + size.width() > right_edge && line_height > 0) {
            x = area.x();
            y += line_height + v_spacing;
            line_height = 0;
        }
        placement.rects.emplace_back(QPoint(x, y), size);
        x += size.width() + h_spacing;
        line_height = std::max(line_height, size.height());
    }
    placement.height = y + line_height - rect.y() + margins.bottom();
    return placement;
}

} // namespace marvane
