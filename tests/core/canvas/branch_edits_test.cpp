/*
 * Exercises the edits made to a note's junction branches: finding the current branch in a list,
 * adding one, building one from the IN and OUT directions, and changing a record's fields. Records
 * are shared pointers, so identity and equality differ: comparing JsonRef values or lists of them
 * compares pointers, while comparing the Json behind them compares contents. Field edits change
 * the record passed in, and the tests then look at that same object.
 */
#include "canvas/branch_edits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

JsonRef branch(double x, double y) {
    return make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {x, y}}, {"th", 2.0}, {"rt", 3}});
}

// Three branches, and a record equal in value to the middle one but not in the list.
struct Branches {
    // Members are initialised in the order they are declared, so a, b and c must stay ahead of
    // copy_of_b and list, which are made from them.
    JsonRef a = branch(10, 0), b = branch(0, 10), c = branch(-10, 0);
    JsonRef copy_of_b = make_ref(*b);
    JsonRefList list{a, b, c};
};

// The rows fix three orders of search. Deletion goes by the record, then by equal points, and
// finds nothing otherwise, even with a kept index. The road type goes by the record, then by the
// kept index, so a copy with index 2 gives 2. Dragging tries the record, its points, the kept
// index and at last falls back to 0.
TEST(BranchIndex, EachCommandFindsTheCurrentJunctionItsOwnWay) {
    const Branches s;
    struct Case {
        const char* what;
        JsonRef current;
        std::optional<int> kept;
        std::optional<int> to_delete, for_road_type;
        int dragged;
    };
    const Case cases[] = {
        {"kept index matches", s.b, 1, 1, 1, 1},
        {"kept index stale", s.c, 0, 2, 2, 2},
        {"kept index out of range", s.a, 7, 0, 0, 0},
        {"no kept index", s.c, std::nullopt, 2, 2, 2},
        {"an equal copy: found by its points", s.copy_of_b, std::nullopt, 1, std::nullopt, 1},
        {"an equal copy with a kept index", s.copy_of_b, 2, 1, 2, 1},
        {"no current junction", nullptr, 2, std::nullopt, 2, 2},
        {"no current junction nor index", nullptr, std::nullopt, std::nullopt, std::nullopt, 0},
        {"a record found nowhere", branch(5, 5), std::nullopt, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(branch_to_delete(s.list, c.current, c.kept), c.to_delete) << c.what;
        EXPECT_EQ(branch_for_road_type(s.list, c.current, c.kept), c.for_road_type) << c.what;
        EXPECT_EQ(dragged_branch(s.list, c.current, c.kept), c.dragged) << c.what;
    }
}

TEST(BranchList, AddingKeepsAListGrowsASingleRecordAndStartsOtherwise) {
    const JsonRef added = branch(1, 1);
    std::optional<Bivio> none;
    SharedList list = with_branch_added(none, added);
    EXPECT_EQ(*list, JsonRefList{added});
    // The returned list is the very one stored in the field, so a change through either is seen by
    // both.
    EXPECT_EQ(none->list, list);

    const Branches s;
    auto shared = std::make_shared<JsonRefList>(s.list);
    std::optional<Bivio> stored = Bivio::of(shared);
    EXPECT_EQ(with_branch_added(stored, added), shared); // grown in place
    EXPECT_EQ(shared->back(), added);

    std::optional<Bivio> single = Bivio::of(s.a);
    list = with_branch_added(single, added);
    EXPECT_EQ(*list, (JsonRefList{s.a, added}));
    // The old record has moved into the list, so the single form must be emptied or the value
    // would hold both.
    EXPECT_FALSE(single->single);

    std::optional<Bivio> odd = Bivio::from_json(Json("text"));
    // Text holds no branch, so it is replaced by a list of one; read through branches_of, such a
    // value gives an empty list, not null.
    EXPECT_EQ(*with_branch_added(odd, added), JsonRefList{added});
    EXPECT_TRUE(branches_of(Bivio::from_json(Json(3)))->empty());
    EXPECT_EQ(*branches_of(Bivio::of(s.a)), JsonRefList{s.a});
}

TEST(NewBranch, FortyFiveDegreesClockwiseOfTheOutVectorAtNineTenthsOfItsLength) {
    const Json straight = new_branch(10.0, 10.0, QSizeF(220, 159));
    // 57.24 is the vector length for a 220 by 159 canvas, so the branch is 51.516 long and each
    // coordinate about 36.43. IN equals OUT, so the way out points straight up, and y is negative
    // because it grows downward.
    const double l = 0.9 * 57.24;
    EXPECT_NEAR(straight["punta"][0].get<double>(), l * std::sin(M_PI / 4), 1e-9);
    EXPECT_NEAR(straight["punta"][1].get<double>(), -l * std::cos(M_PI / 4), 1e-9);
    EXPECT_EQ(straight["pivot"], Json::array({0.0, 0.0}));
    EXPECT_EQ(straight["th"], 2.0);
    EXPECT_EQ(straight["rt"], 3);
    // The first and last notes (IN 180, OUT 0) are not straightened here: lower left.
    const Json end = new_branch(180.0, 0.0, QSizeF(220, 159));
    // The turn counts as 180 here; 45 more makes 225 degrees clockwise from up, which is left of
    // and below the centre.
    EXPECT_LT(end["punta"][0].get<double>(), 0.0);
    EXPECT_GT(end["punta"][1].get<double>(), 0.0);
    // A canvas with no size yet still gives the shortest vector.
    const Json tiny = new_branch(0.0, 0.0, QSizeF(0, 0));
    // Only the length is checked: 0.9 times 22 is 19.8.
    EXPECT_NEAR(std::hypot(tiny["punta"][0].get<double>(), tiny["punta"][1].get<double>()), 0.9 * 22, 1e-9);
}

TEST(BranchFields, RoadTypeCopyAndMirror) {
    Json record = *branch(3, 4);
    set_branch_road_type(record, 1);
    // The type sets both fields together: th goes from 2 to 12 and rt from 3 to 1.
    EXPECT_EQ(record["th"], 12.0);
    EXPECT_EQ(record["rt"], 1);
    set_branch_road_type(record, 9); // not a road type: unchanged
    EXPECT_EQ(record["rt"], 1);
    Json not_a_record = Json::array({1, 2});
    set_branch_road_type(not_a_record, 2);
    EXPECT_EQ(not_a_record, Json::array({1, 2}));

    Json target = {{"pivot", {0, 0}}, {"keep", true}};
    copy_branch_fields(target, Json{{"pivot", {5, 5}}, {"punta", {6, 6}}});
    // pivot is overwritten, punta is added, and keep, which the source lacks, survives.
    EXPECT_EQ(target, (Json{{"pivot", {5, 5}}, {"keep", true}, {"punta", {6, 6}}}));

    Json icon = {{"file", "a.png"}};
    toggle_icon_flip(icon);
    // A missing flipX counts as false, so the first toggle gives true.
    EXPECT_EQ(icon["flipX"], true);
    toggle_icon_flip(icon);
    EXPECT_EQ(icon["flipX"], false);
    icon["flipX"] = 1; // a number counts by its truth
    toggle_icon_flip(icon);
    EXPECT_EQ(icon["flipX"], false);
}

// The texts in Italian as they always read, and in English; a type out of range names nothing.
TEST(RoadTypeTexts, OutAndBranch) {
    // A UiText is tied to no language until translated, so one value serves both checks. The two
    // functions word the same type differently: 2 is Asfalto for the way out and Strada asfaltata
    // for a junction.
    const struct {
        UiText text;
        const char* it;
        const char* en;
    } cases[] = {
        {out_road_type_status(1), "Tipo strada: Autostrada", "Road type: Highway"},
        {out_road_type_status(2), "Tipo strada: Asfalto", "Road type: Asphalt"},
        {out_road_type_status(3), "Tipo strada: Pista", "Road type: Dirt track"},
        {out_road_type_status(4), "Tipo strada: Off-road", "Road type: Off-road"},
        {out_road_type_status(7), "Tipo strada: ", "Road type: "},
        {branch_road_type_status(0), "Spessore bivio: Default", "Junction width: Default"},
        {branch_road_type_status(2), "Spessore bivio: Strada asfaltata", "Junction width: Paved road"},
        {branch_road_type_status(4), "Spessore bivio: Fuoripista", "Junction width: Off-road"},
        {branch_road_type_status(9), "Spessore bivio: ", "Junction width: "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(QStringLiteral("it"), c.text), QString::fromUtf8(c.it));
        EXPECT_EQ(translate(QStringLiteral("en"), c.text), QString::fromUtf8(c.en));
    }
}

} // namespace
} // namespace marvane
