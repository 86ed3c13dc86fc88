#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <vector>

namespace marvane {

// Where a wrapping row layout puts items of the given sizes inside rect: left to right, a new
// line when an item would reach the usable area's last pixel column (the first item of a line
// stays, however wide), lines spaced by the tallest item of each plus v_spacing.
struct FlowPlacement {
    std::vector<QRect> rects; // one per item, in order
    int height = 0;           // from rect's top to the bottom margin below the last line
};

FlowPlacement flow_walk(const QRect& rect, const QMargins& margins, int h_spacing, int v_spacing,
                        const std::vector<QSize>& sizes);

} // namespace marvane
