/*
 * Checks the placing of items from left to right in lines that wrap, as rectangles plus a total
 * height. Items start inside the margins, a line is as tall as its tallest item, and the height is
 * measured from the top of the given area, both margins included.
 */
#include "palette/flow_walk.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Left edges alone show the wrapping: a value that falls back to the left margin begins a new
// line.
std::vector<int> xs(const FlowPlacement& p) {
    std::vector<int> out;
    for (const QRect& r : p.rects)
        out.push_back(r.x());
    return out;
}

TEST(FlowWalk, ItemsFillALineAndTheNextWraps) {
    const QMargins m(6, 6, 6, 6);
    const std::vector<QSize> sizes(4, QSize(40, 39));
    const FlowPlacement p = flow_walk(QRect(0, 0, 150, 0), m, 6, 6, sizes);
    // Each step is 40 + 6, giving 6, 52 and 98. A fourth item at 144 would end at 184, past the
    // usable 143, so it returns to 6.
    EXPECT_EQ(xs(p), (std::vector<int>{6, 52, 98, 6}));
    EXPECT_EQ(p.rects[2].y(), 6);
    EXPECT_EQ(p.rects[3].y(), 6 + 39 + 6);
    EXPECT_EQ(p.rects[3].size(), QSize(40, 39));
    EXPECT_EQ(p.height, 51 + 39 + 6);
}

TEST(FlowWalk, AnItemMayNotReachTheLastPixelColumn) {
    // Usable area x 6..143 (R = 143) for a width of 150 and margins 6.
    struct Case {
        int second_width;
        bool wraps;
    };
    const Case cases[] = {
        {91, false}, // 52 + 91 = 143 = R: stays
        {92, true},  // 52 + 92 = 144 = R + 1: the last column would be covered
        {93, true},
    };
    for (const Case& c : cases) {
        const FlowPlacement p = flow_walk(QRect(0, 0, 150, 0), QMargins(6, 6, 6, 6), 6, 6,
                                          {QSize(40, 30), QSize(c.second_width, 20)});
        EXPECT_EQ(p.rects[1].x() == 6, c.wraps) << c.second_width;
        EXPECT_EQ(p.height, c.wraps ? 6 + 30 + 6 + 20 + 6 : 6 + 30 + 6) << c.second_width;
    }
}

TEST(FlowWalk, FirstItemOfALineNeverWraps) {
    const FlowPlacement p =
        flow_walk(QRect(10, 20, 50, 0), QMargins(2, 3, 4, 5), 2, 7, {QSize(80, 10), QSize(80, 12)});
    // Both items are wider than the area. The first stays where it is, since wrapping would gain
    // nothing, and the second opens its own line.
    EXPECT_EQ(p.rects[0], QRect(12, 23, 80, 10));
    EXPECT_EQ(p.rects[1], QRect(12, 23 + 10 + 7, 80, 12));
    // The bottom edge is 23 + 17 + 12 = 52; less the area's top of 20 and plus the bottom margin
    // of 5, the height is 37.
    EXPECT_EQ(p.height, 23 + 17 + 12 - 20 + 5);
}

TEST(FlowWalk, LineHeightIsTheTallestItemOfTheLine) {
    const FlowPlacement p = flow_walk(QRect(0, 0, 100, 0), QMargins(0, 0, 0, 0), 2, 2,
                                      {QSize(30, 10), QSize(30, 25), QSize(30, 5), QSize(30, 8)});
    EXPECT_EQ(xs(p), (std::vector<int>{0, 32, 64, 0}));
    // The second line starts below the 25 high item plus the spacing of 2, although the last item
    // of the first line is only 5 high.
    EXPECT_EQ(p.rects[3].y(), 27);
    EXPECT_EQ(p.height, 35);
    // With no items, just the top and bottom margins remain.
    EXPECT_EQ(flow_walk(QRect(0, 0, 100, 0), QMargins(6, 6, 6, 6), 6, 6, {}).height, 12);
}

} // namespace
} // namespace marvane
