/*
 * Checks how a road branch stored as JSON becomes geometry to draw and grab. branch_ends() turns
 * the pivot and punta points into BranchEnds or refuses the record, and the end bars and the
 * translate handle are worked out from those ends, with no result for a branch of zero length.
 * Road type and width are read from the record by separate functions with fallbacks of their own.
 */
#include "canvas/junction_geometry.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

// The members of extra replace or join the default ones, so a case states only what differs from a
// branch of length 50 along negative y.
Json branch(Json extra = Json::object()) {
    Json b = {{"pivot", {0.0, 0.0}}, {"punta", {0.0, -50.0}}};
    b.update(extra);
    return b;
}

TEST(BranchRecord, ValidOnlyWithTwoPairsOfNumbers) {
    EXPECT_TRUE(branch_ends(branch()));
    EXPECT_TRUE(branch_ends(Json{{"pivot", {1, 2}}, {"punta", {3.5, -4}}}));
    const Json invalid[] = {
        Json{{"pivot", {0, 0}}},
        Json{{"pivot", {0, 0}}, {"punta", {1, 2, 3}}},
        Json{{"pivot", {"1", 2}}, {"punta", {1, 2}}},
        Json{{"pivot", {true, 2}}, {"punta", {1, 2}}},
        Json{{"pivot", nullptr}, {"punta", {1, 2}}},
        Json::array({{0, 0}, {1, 2}}),
        Json(nullptr),
        Json{{"pivot", {0, 0}}, {"punta", {0, 1e15}}}, // far off any canvas
        Json{{"pivot", {-1e300, 0}}, {"punta", {1, 2}}},
    };
    for (const auto& record : invalid)
        EXPECT_FALSE(branch_ends(record)) << record.dump();
}

TEST(BranchRecord, RoadTypeForTheCentreLineAndForTheEndBars) {
    struct Case {
        Json extra;
        int effective;
        int stored;
    };
    // Width decides the centre line only when rt is missing or null: 10 or more gives 1, from 6 up
    // to 10 gives 2, and less gives 0. An rt of the wrong type gives 0 without a look at th, as
    // "1" with 12.0 shows. A whole number such as 7 becomes 0 for the centre line but stays 7 as
    // stored.
    const Case cases[] = {
        {{{"rt", 3}, {"th", 2.0}}, 3, 3},
        {{{"th", 12.0}}, 1, 0}, // inferred from the width, but the end bars stay short
        {{{"th", 10.0}}, 1, 0},
        {{{"th", 9.9}}, 2, 0},
        {{{"th", 6}}, 2, 0},
        {{{"th", 5.9}}, 0, 0},
        {{{"rt", nullptr}, {"th", 12.0}}, 1, 0},
        {{{"rt", 0}, {"th", 12.0}}, 0, 0},
        {{{"rt", 2.0}}, 2, 2},
        {{{"rt", 2.5}, {"th", 12.0}}, 0, 0},
        {{{"rt", "1"}, {"th", 12.0}}, 0, 0},
        {{{"rt", 7}}, 0, 7},
        {{{"rt", -1}}, 0, -1},
        {Json::object(), 0, 0},
    };
    for (const auto& c : cases) {
        const Json record = branch(c.extra);
        EXPECT_EQ(effective_branch_road_type(record), c.effective) << record.dump();
        EXPECT_EQ(stored_branch_road_type(record), c.stored) << record.dump();
    }
    EXPECT_DOUBLE_EQ(branch_thickness(branch()), 2.0);
    EXPECT_DOUBLE_EQ(branch_thickness(branch({{"th", "8"}})), 2.0);
    EXPECT_DOUBLE_EQ(branch_thickness(branch({{"th", 8}})), 8.0);
}

TEST(BranchRecord, SameRecordIgnoresKeyOrder) {
    const Json a = {{"pivot", {0, 0}}, {"punta", {1.0, 2}}, {"th", 2.0}, {"rt", 3}};
    // Numbers compare by value, so 2 equals 2.0, but the order inside a coordinate pair still
    // counts.
    const Json b = {{"rt", 3}, {"th", 2}, {"punta", {1, 2.0}}, {"pivot", {0.0, 0}}};
    EXPECT_TRUE(same_record(a, b));
    EXPECT_FALSE(same_record(a, Json{{"pivot", {0, 0}}, {"punta", {1, 2}}, {"th", 2.0}}));
    EXPECT_FALSE(same_record(a, Json{{"rt", 3}, {"th", 2}, {"punta", {2, 1}}, {"pivot", {0, 0}}}));
}

TEST(BranchRecord, EndBarsAcrossTheTip) {
    EXPECT_EQ(end_bar_half_lengths(1), (std::array<double, 2>{9.0, 11.0}));
    EXPECT_EQ(end_bar_half_lengths(2), (std::array<double, 2>{9.0, 11.0}));
    EXPECT_EQ(end_bar_half_lengths(3), (std::array<double, 2>{6.0, 8.0}));
    EXPECT_EQ(end_bar_half_lengths(0), (std::array<double, 2>{6.0, 8.0}));

    // The tip is at y -50 and the bars cross 2 and 8 back from it, at -48 and -42, with the half
    // lengths 6 and 8 of type 0.
    const auto bars = end_bars(*branch_ends(branch()), 0);
    ASSERT_TRUE(bars);
    EXPECT_EQ((*bars)[0], QLineF(QPointF(-6, -48), QPointF(6, -48)));
    EXPECT_EQ((*bars)[1], QLineF(QPointF(-8, -42), QPointF(8, -42)));
    EXPECT_FALSE(end_bars(BranchEnds{{3, 4}, {3, 4}}, 1));
}

TEST(BranchRecord, TranslateHandleSitsBackFromTheTip) {
    const auto back_from_tip = [](double length) {
        const BranchEnds ends{{0, 0}, {length, 0}};
        return length - translate_handle(ends)->x();
    };
    // The expected distances fit 0.35 of the length plus 7, at least 25, and stop 6 short of the
    // pivot: 100 gives 35 + 7 = 42, and 30 gives 24 because 25 would leave only 5.
    EXPECT_NEAR(back_from_tip(0.9 * 57.24), 25.0306, 1e-9); // a new branch on a row's canvas
    EXPECT_NEAR(back_from_tip(30.0), 24.0, 1e-9);           // short: 6 px from the pivot
    EXPECT_NEAR(back_from_tip(100.0), 42.0, 1e-9);
    const auto diagonal = translate_handle(BranchEnds{{10, 10}, {40, 50}}); // length 50
    ASSERT_TRUE(diagonal);
    EXPECT_NEAR(diagonal->x(), 40 - 25.0 * 0.6, 1e-9);
    EXPECT_NEAR(diagonal->y(), 50 - 25.0 * 0.8, 1e-9);
    EXPECT_FALSE(translate_handle(BranchEnds{{1, 1}, {1, 1}}));
}

} // namespace
} // namespace marvane

namespace marvane {
namespace {

TEST(BranchRecord, UnusableWidthsDrawAtTheDefault) {
    // Zero and 1000 are kept as they are; a negative or huge number, text and null all give 2.
    for (const auto& [th, width] : std::vector<std::pair<Json, double>>{
             {5.5, 5.5}, {0, 0.0}, {1000, 1000.0}, {1e300, 2.0}, {-1, 2.0}, {"7", 2.0}, {nullptr, 2.0}})
        EXPECT_EQ(branch_thickness(branch({{"th", th}})), width) << th.dump();
}

} // namespace
} // namespace marvane
