/*
 * Builds a grid of two edge columns for a canvas centred on the origin, then tests its cells in
 * order against the placed boxes. The first free cell wins, and a full grid falls back to a
 * shifted copy of the first cell.
 */
#include "palette/icon_slots.h"

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {
constexpr double kInset = 8.0;
constexpr double kOverflowStep = 8.0;

std::vector<QPointF> cells_of(QSizeF canvas) {
    const double w = std::max(canvas.width(), 2 * ICON_SLOT);
    const double h = std::max(canvas.height(), ICON_SLOT + 2 * kInset);
    // A height of 200 leaves 184 between the insets, so 4 rows of 44 fit.
    const int rows = std::max(1, static_cast<int>(std::floor((h - 2 * kInset) / ICON_SLOT)));
    std::vector<QPointF> out;
    for (const double x : {-w / 2 + kInset, w / 2 - kInset - ICON_SLOT})
        for (int r = 0; r < rows; ++r)
            out.emplace_back(x, -h / 2 + kInset + r * ICON_SLOT);
    return out;
}
} // namespace

QPointF free_icon_slot(QSizeF canvas, const std::vector<QRectF>& placed) {
    const std::vector<QPointF> cells = cells_of(canvas);
    for (const QPointF& slot : cells) {
        // A hair inside the cell: icons that only touch its edge leave it free.
        const QRectF cell = QRectF(slot, QSizeF(ICON_SLOT, ICON_SLOT)).adjusted(1, 1, -1, -1);
        if (std::none_of(placed.begin(), placed.end(),
                         [&](const QRectF& box) { return box.intersects(cell); }))
            return slot;
    }
    // Signed, because a few large boxes can cover every cell and make the difference negative.
    // With 8 cells, 8 icons shift by 8 and 10 icons by 24.
    const auto beyond = static_cast<long>(placed.size()) - static_cast<long>(cells.size()) + 1;
    const double extra = kOverflowStep * static_cast<double>(std::max(1L, beyond));
    return cells.front() + QPointF(extra, extra);
}

} // namespace marvane
