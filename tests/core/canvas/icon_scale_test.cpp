// The size factor of a placed icon: what a record holds, and the wheel's steps.
#include "canvas/icon_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

TEST(IconScale, WhatARecordHolds) {
    // Numbers are held between 0.5 and 3, so 10 reads as 3 and 0.1 as 0.5. A scale that is
    // missing, text or null counts as 1, and so does a record that is not an object.
    const struct {
        Json record;
        double scale;
    } cases[] = {
        {Json{{"file", "a.png"}}, 1.0}, {Json{{"scale", 2.0}}, 2.0}, {Json{{"scale", 10}}, 3.0},
        {Json{{"scale", 0.1}}, 0.5},    {Json{{"scale", "2"}}, 1.0}, {Json{{"scale", nullptr}}, 1.0},
        {Json::array({1, 2}), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(icon_scale(c.record), c.scale) << c.record.dump();
}

TEST(IconScale, StepsStayWithinTheBoundsAndBackAtOneTheMemberGoes) {
    Json icon{{"file", "a.png"}};
    EXPECT_TRUE(step_icon_scale(icon, 3));
    // A step is 0.1 and a record without the member starts at 1, so three steps give 1.3.
    EXPECT_DOUBLE_EQ(icon["scale"].get<double>(), 1.3);
    EXPECT_TRUE(step_icon_scale(icon, 100));
    EXPECT_DOUBLE_EQ(icon["scale"].get<double>(), 3.0);
    EXPECT_FALSE(step_icon_scale(icon, 1)); // at the top already
    EXPECT_TRUE(step_icon_scale(icon, -20));
    EXPECT_EQ(icon, (Json{{"file", "a.png"}})); // 1 again: as a new icon's record
    // Nine steps down from 1 would reach 0.1, but the lower bound stops them at 0.5.
    EXPECT_TRUE(step_icon_scale(icon, -9));
    EXPECT_DOUBLE_EQ(icon["scale"].get<double>(), 0.5);
    EXPECT_FALSE(step_icon_scale(icon, 0));
}

TEST(IconScale, ASetScaleIsBoundedAndRounded) {
    // Rounding to two decimals comes before the comparison: 1.004 becomes 1 and the member goes,
    // while 2.001 becomes the 2 already held and reports no change. NaN leaves the record alone.
    const struct {
        double set;
        bool changed;
        Json record; // after the set, from {"file": "a.png", "scale": 2}
    } cases[] = {
        {1.234, true, Json{{"file", "a.png"}, {"scale", 1.23}}},
        {7.0, true, Json{{"file", "a.png"}, {"scale", 3.0}}},
        {0.2, true, Json{{"file", "a.png"}, {"scale", 0.5}}},
        {1.004, true, Json{{"file", "a.png"}}},
        {2.001, false, Json{{"file", "a.png"}, {"scale", 2}}},
        {std::nan(""), false, Json{{"file", "a.png"}, {"scale", 2}}},
    };
    for (const auto& c : cases) {
        Json icon{{"file", "a.png"}, {"scale", 2}};
        EXPECT_EQ(set_icon_scale(icon, c.set), c.changed) << c.set;
        EXPECT_EQ(icon, c.record) << c.set;
    }
}

} // namespace
} // namespace marvane
