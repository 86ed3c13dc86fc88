/*
 * Checks where a new icon lands on a diagram, given the rectangles of those already there. Cells
 * are tried down the left side, then down the right, and the first one that no icon overlaps is
 * taken.
 */
#include "palette/icon_slots.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(IconSlots, NewIconsTakeTheFirstFreeCellAlongTheEdges) {
    const QSizeF canvas(220, 159); // three cells down each side
    // Coordinates count from the canvas centre: -110 + 8 = -102 and -79.5 + 8 = -71.5, with cells
    // 44 apart downwards.
    const QPointF left0(-102, -71.5), left1(-102, -27.5), left2(-102, 16.5), right0(58, -71.5);
    const QSizeF icon(30, 30);
    // The straddling icon spans y from -40 to -10 and so crosses the border at -27.5, which blocks
    // both cells. An icon ending exactly at -71.5 only touches the first cell.
    const struct {
        const char* what;
        std::vector<QRectF> placed;
        QPointF expected;
    } cases[] = {
        {"an empty diagram", {}, left0},
        {"one icon in the first cell", {QRectF(left0, icon)}, left1},
        {"an icon moved away frees its cell", {QRectF(QPointF(-20, 40), icon)}, left0},
        {"an icon straddling two cells", {QRectF(QPointF(-100, -40), icon)}, left2},
        {"the left side full", {QRectF(left0, icon), QRectF(left1, icon), QRectF(left2, icon)}, right0},
        {"every cell taken: on the first, offset",
         {QRectF(left0, icon), QRectF(left1, icon), QRectF(left2, icon), QRectF(right0, icon),
          QRectF(QPointF(58, -27.5), icon), QRectF(QPointF(58, 16.5), icon)},
         left0 + QPointF(8, 8)},
        {"an icon touching a cell's edge leaves it free", {QRectF(QPointF(-102, -71.5 - 30), icon)}, left0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(free_icon_slot(canvas, c.placed), c.expected) << c.what;
}

} // namespace
} // namespace marvane
