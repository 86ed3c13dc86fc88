#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace marvane {

// Side of the square cell a new icon is given on a diagram.
inline constexpr double ICON_SLOT = 44.0;

// Where a new icon goes on a diagram of the given size, as its pos (top-left corner, from the
// canvas centre): the first cell of a grid down the left and then the right edge (clear of the
// vectors in the middle) that no placed icon's box overlaps. When every cell is taken the icon goes
// on top of the first one, offset a little more for each icon already there.
QPointF free_icon_slot(QSizeF canvas, const std::vector<QRectF>& placed);

} // namespace marvane
