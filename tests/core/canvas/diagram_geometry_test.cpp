#include "canvas/diagram_geometry.h"
#include "canvas/road_line.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

struct DeltaCase {
    double b_in;
    double b_out;
    double delta;
};

TEST(OutDelta, NormalisesIntoHalfOpenRangeWithStraightFirstAndLast) {
    const DeltaCase cases[] = {
        {180.0, 0.0, 0.0},         // first and last note: straight, not back over the IN
        {180.0 + 5e-7, 5e-7, 0.0}, // within the tolerance
        {180.0, 0.01, -179.99},    // outside it: a real turn
        {90.0, 270.0, 180.0},      // exactly +180 stays
        {270.0, 90.0, 180.0},      // -180 becomes +180
        {10.0, 350.0, -20.0},      // the short way round
        {350.0, 10.0, 20.0},       // across north
        {0.0, 180.0, 180.0},       {45.0, 45.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(out_delta(c.b_in, c.b_out), c.delta, 1e-9) << c.b_in << " -> " << c.b_out;
    EXPECT_DOUBLE_EQ(normalize_delta(7290.0), 90.0);
    EXPECT_DOUBLE_EQ(normalize_delta(-180.0), 180.0);
    EXPECT_DOUBLE_EQ(normalize_delta(-540.0), 180.0);
}

TEST(OutVector, LengthTipAndTruncatedArrowhead) {
    EXPECT_DOUBLE_EQ(vector_length(QSizeF(220, 159)), 57.24);
    EXPECT_DOUBLE_EQ(vector_length(QSizeF(40, 300)), 22.0);

    const OutVector up = out_vector(0.0, 57.24);
    EXPECT_NEAR(up.tip.x(), 0.0, 1e-12);
    EXPECT_NEAR(up.tip.y(), -57.24, 1e-12);
    EXPECT_EQ(up.arrowhead, (std::array<QPoint, 3>{QPoint(0, -57), QPoint(4, -49), QPoint(-4, -49)}));

    // Pointing left, truncation goes toward zero (-57.24 -> -57, not -58); cos(-90) is not quite 0,
    // so one corner lands at 3.999... and truncates to 3.
    const OutVector left = out_vector(-90.0, 57.24);
    EXPECT_EQ(left.arrowhead, (std::array<QPoint, 3>{QPoint(-57, 0), QPoint(-49, -4), QPoint(-49, 3)}));

    const OutVector down = out_vector(180.0, 57.24);
    EXPECT_EQ(down.arrowhead[0], QPoint(0, 57));

    const auto mark = out_selection_mark(up);
    EXPECT_NEAR(mark[0].x(), -6.0, 1e-12);
    EXPECT_NEAR(mark[1].x(), 6.0, 1e-12);
    EXPECT_NEAR(mark[0].y(), -28.62, 1e-12);
}

TEST(RoadLine, CentreWidthOfDoubleLinesIsClamped) {
    EXPECT_DOUBLE_EQ(centre_line_width(road_types()[1]), 5.0);
    EXPECT_DOUBLE_EQ(centre_line_width(road_types()[2]), 2.5);
    LineStyle style;
    style.lines = 2;
    style.thickness = 10.0;
    EXPECT_DOUBLE_EQ(centre_line_width(style), 5.0); // half the width
    style.center_thickness = 20.0;
    EXPECT_DOUBLE_EQ(centre_line_width(style), 9.0); // at most width - 1
    style.center_thickness = 0.2;
    EXPECT_DOUBLE_EQ(centre_line_width(style), 1.0); // at least 1
    style.thickness = 0.0;                           // counts as 2
    style.center_thickness.reset();
    EXPECT_DOUBLE_EQ(centre_line_width(style), 1.0);
    style.thickness = 1.5;
    style.center_thickness = 3.0;
    EXPECT_DOUBLE_EQ(centre_line_width(style), 1.0); // the upper bound never drops below 1
}

TEST(RoadLine, PenFollowsTheStyle) {
    const QPen offroad = line_style_pen(road_types()[4]);
    EXPECT_EQ(offroad.style(), Qt::DashLine);
    EXPECT_EQ(offroad.color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(offroad.widthF(), 3.5);
    EXPECT_EQ(offroad.capStyle(), Qt::RoundCap);
    EXPECT_EQ(offroad.joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(line_style_pen(default_line_style()).color(), QColor(0xdc, 0xdc, 0xdc));
    EXPECT_EQ(line_style_pen(road_types()[1]).style(), Qt::SolidLine);
}

} // namespace
} // namespace marvane
