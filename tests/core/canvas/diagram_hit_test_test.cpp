/*
 * Checks which part of a note's diagram a mouse press lands on. Scenes are built from branches or
 * from icon rectangles, pressed just inside and just outside the limits, and the hit is compared
 * with the expected target. Two coordinate systems meet here: branches use diagram coordinates
 * around the centre, icon rectangles use widget pixels, and press_target takes the press in widget
 * pixels. The later tests cover the reported lengths, the choice between close branches and the
 * mouse angle.
 */
#include "canvas/diagram_hit_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace marvane {
namespace {

// A row's canvas: diagram (0, 0) is widget (110, 79.5).
const QSizeF kCanvas(220, 159);
// Half of kCanvas, written out by hand: change one without the other and presses given in diagram
// coordinates land in the wrong place.
const QPointF kCentre(110, 79.5);

JsonRef branch(QPointF pivot, QPointF tip) {
    return make_ref(
        Json{{"pivot", {pivot.x(), pivot.y()}}, {"punta", {tip.x(), tip.y()}}, {"th", 2.0}, {"rt", 3}});
}

// The current junction is the first of the list unless told otherwise.
PressScene with_branches(JsonRefList list, int current = 0) {
    PressScene s;
    s.canvas = kCanvas;
    s.branches = std::move(list);
    // A negative or too large current leaves the scene without a current junction. The pointer is
    // taken from s.branches because list has been moved from, and it stays valid because the
    // scene's list shares ownership of the record.
    if (current >= 0 && current < static_cast<int>(s.branches.size()))
        s.current_branch = s.branches[static_cast<size_t>(current)].get();
    return s;
}

// The rectangles are in widget pixels, so cases built with this helper also set widget to true.
PressScene with_icons(std::vector<QRect> rects, std::optional<int> selected = std::nullopt,
                      std::vector<QRect> handles = {}, std::vector<QRect> resizers = {}) {
    PressScene s;
    s.canvas = kCanvas;
    s.icon_rects = std::move(rects);
    s.selected_icon = selected;
    s.icon_handle_rects = std::move(handles);
    s.icon_resize_rects = std::move(resizers);
    return s;
}

struct Case {
    const char* what;
    PressScene scene;
    QPointF press; // diagram coordinates, unless widget is set
    PressTarget target;
    // Left at -1 for targets without an index, which the loop does not compare.
    int index = -1;
    bool widget = false;
};

// Many presses satisfy two targets at once, and the expected one tells which must be tested first.
// At (9, -32) the press is 9 px from the translate handle and also beside the outer half of the
// branch; the handle wins.
TEST(DiagramPress, TargetsInTheirOrderAtEveryBoundary) {
    // Upright branch from the centre, 60 px: its translate handle lies 28 px back from the tip.
    const JsonRef upright = branch({0, 0}, {0, -60});
    // Horizontal branch below the centre, 100 px, not the current junction.
    const JsonRef low = branch({-50, 40}, {50, 40});
    // A branch whose tip lies inside the centre circle; its handle is far from the centre.
    const JsonRef into_centre = branch({-30, 0}, {8, 0});
    // Pivot and tip coincide, so this branch has no direction and no outer half.
    const JsonRef point = branch({30, 0}, {30, 0});
    // Covers pixels 100 to 119 across and 70 to 89 down, so x = 120 is already outside while 119.9
    // still counts.
    const QRect box(100, 70, 20, 20);     // over the centre
    // Its corner (118, 66) lies above the icon's top edge and 15.7 px from the centre, so when the
    // icon is not selected a press there hits nothing.
    const QRect handle(118, 66, 10, 10);  // rotation handle of icon 0
    // (116, 86) lies in both this rectangle and the icon and so tests their order; (124, 94) is
    // the last pixel of this one and outside the icon.
    const QRect resizer(115, 85, 10, 10); // resize handle of icon 0, over its bottom-right corner
    // In the names, t is the place along a branch, 0 at the pivot and 1 at the tip. For low, x = 0
    // gives t = 50 / 100 = 0.5 and is picked from 12 px away, while x = -0.01 gives 0.4999 and is
    // not. x = 60 gives t = 1.1 and is still picked, being 10 px from the tip. The ends ring
    // reaches 16 px from the current junction's pivot or tip, but the centre takes the first 12 px
    // round a centred pivot and the tip its own first 14.
    const Case cases[] = {
        {"handle at 9 px", with_branches({upright}), {9, -32}, PressTarget::branch_handle},
        {"handle missed by a hair picks the branch's outer half",
         with_branches({upright}),
         {9.01, -32},
         PressTarget::branch,
         0},
        {"tip at 14 px", with_branches({upright}), {14, -60}, PressTarget::branch_tip},
        {"beyond 14 px of the tip, the ends ring still calls",
         with_branches({upright}),
         {14.01, -60},
         PressTarget::branch_ends},
        {"tip inside the centre circle wins over the centre",
         with_branches({into_centre}),
         {2, 0},
         PressTarget::branch_tip},
        {"centre at 12 px", with_branches({}), {12, 0}, PressTarget::centre},
        {"centre missed by a hair", with_branches({}), {0, 12.01}, PressTarget::nothing},
        {"ring 12-16 px round a centred pivot",
         with_branches({upright}),
         {0, 12.5},
         PressTarget::branch_ends},
        {"ring outer edge at 16 px", with_branches({upright}), {-16, 0}, PressTarget::branch_ends},
        {"outside the ring", with_branches({upright}), {-16.01, 0}, PressTarget::nothing},
        {"outer half at t = 0.5 and 12 px", with_branches({upright, low}), {0, 52}, PressTarget::branch, 1},
        {"just inside the inner half", with_branches({upright, low}), {-0.01, 52}, PressTarget::nothing},
        {"inner half on the line, far from the tip",
         with_branches({upright, low}),
         {-20, 40},
         PressTarget::nothing},
        {"beyond the tip on its line (t = 1.1)",
         with_branches({upright, low}),
         {60, 40},
         PressTarget::branch,
         1},
        {"tip of a branch within 14 px", with_branches({upright, low}), {50, 54}, PressTarget::branch, 1},
        {"tip of a branch beyond 14 px", with_branches({upright, low}), {50, 54.01}, PressTarget::nothing},
        {"zero-length current junction: the tip still turns",
         with_branches({point}),
         {30, 10},
         PressTarget::branch_tip},
        {"zero-length branch is never picked",
         with_branches({upright, point}),
         {30, 15},
         PressTarget::nothing},
        {"no current junction: no handle, tip or ring",
         with_branches({upright}, -1),
         {0, 12.5},
         PressTarget::nothing},
        {"an icon over the centre takes the press", with_icons({box}), kCentre, PressTarget::icon, 0, true},
        {"icon rectangles end before their right edge",
         with_icons({box}),
         {120, 79},
         PressTarget::centre,
         -1,
         true},
        {"icon test in whole pixels", with_icons({box}), {119.9, 89.9}, PressTarget::icon, 0, true},
        {"topmost icon first", with_icons({box, box}), kCentre, PressTarget::icon, 1, true},
        {"empty rectangle is never hit", with_icons({box, QRect()}), kCentre, PressTarget::icon, 0, true},
        {"rotation handle of the selected icon",
         with_icons({box}, 0, {handle}),
         {118, 66},
         PressTarget::icon_handle,
         0,
         true},
        {"handle of an icon not selected",
         with_icons({box}, std::nullopt, {handle}),
         {118, 66},
         PressTarget::nothing,
         -1,
         true},
        {"resize handle of the selected icon, even over the icon itself",
         with_icons({box}, 0, {handle}, {resizer}),
         {116, 86},
         PressTarget::icon_resize,
         0,
         true},
        {"resize handle past the icon's edge",
         with_icons({box}, 0, {handle}, {resizer}),
         {124, 94},
         PressTarget::icon_resize,
         0,
         true},
        {"resize handle of an icon not selected: the icon",
         with_icons({box}, std::nullopt, {handle}, {resizer}),
         {116, 86},
         PressTarget::icon,
         0,
         true},
        {"handle rectangles count only with icon rectangles",
         with_icons({}, 0, {handle}),
         {118, 66},
         PressTarget::nothing,
         -1,
         true},
    };
    for (const Case& c : cases) {
        // A diagram press of (9, -32) becomes (119, 47.5) in the widget.
        const QPointF widget = c.widget ? c.press : c.press + kCentre;
        const PressHit hit = press_target(c.scene, widget);
        EXPECT_EQ(hit.target, c.target) << c.what;
        // Decided by the expected target, not the reported one, so a wrong target cannot switch
        // the index check off.
        const bool indexed = c.target == PressTarget::branch || c.target == PressTarget::icon ||
                             c.target == PressTarget::icon_handle || c.target == PressTarget::icon_resize;
        if (indexed) {
            EXPECT_EQ(hit.index, c.index) << c.what;
        }
    }
}

TEST(DiagramPress, HandleAndTipReportTheBranchTheyMove) {
    const PressHit handle =
        press_target(with_branches({branch({0, 0}, {0, -60})}), kCentre + QPointF(0, -32));
    EXPECT_EQ(handle.target, PressTarget::branch_handle);
    // The handle lies 28 px back from the tip at (0, -60), which gives (0, -32). The hit carries
    // the handle's own position, not just the fact that it was pressed.
    EXPECT_EQ(handle.handle, QPointF(0, -32));
    EXPECT_DOUBLE_EQ(handle.length, 60.0);
    const PressHit tip = press_target(with_branches({branch({30, 0}, {30, 0})}), kCentre + QPointF(30, 0));
    EXPECT_EQ(tip.target, PressTarget::branch_tip);
    // A branch without length must report exactly 0, and its tip can still be grabbed.
    EXPECT_DOUBLE_EQ(tip.length, 0.0);
}

TEST(DiagramPress, NearestBranchWinsAndTheNewerOneOnEqualDistance) {
    // The two branches mirror each other about x = 0, so swapping the list changes which record
    // has index 1 but not the expected index. From (-1, 50) the tips are 9 and 11 px away, and
    // distance then outweighs the order in the list.
    const JsonRef left = branch({-40, 50}, {-10, 50});
    const JsonRef right = branch({40, 50}, {10, 50});
    // Both tips 10 px from (0, 50): the more recently added (later in the list) wins.
    EXPECT_EQ(pick_branch({left, right}, {0, 50}), 1);
    EXPECT_EQ(pick_branch({right, left}, {0, 50}), 1);
    // Nearer to the older one: the older one.
    EXPECT_EQ(pick_branch({left, right}, {-1, 50}), 0);
    // Records without two points are skipped, not fatal.
    const JsonRef broken = make_ref(Json{{"pivot", {0, 0}}, {"punta", "x"}});
    // The press is on the tip of left; the text in punta and the null entry must neither win nor
    // end the search.
    EXPECT_EQ(pick_branch({left, broken, nullptr}, {-10, 50}), 0);
    // When no record is usable the result is an empty optional, not index 0.
    EXPECT_FALSE(pick_branch({broken}, {0, 0}));
}

TEST(DiagramPress, MouseAngleIsClockwiseOnScreenAndJumpsStraightLeft) {
    const QPointF pivot(50, 50);
    EXPECT_DOUBLE_EQ(mouse_angle(pivot, {60, 50}), 0.0);
    EXPECT_DOUBLE_EQ(mouse_angle(pivot, {50, 60}), 90.0); // y grows downward
    EXPECT_DOUBLE_EQ(mouse_angle(pivot, {50, 40}), -90.0);
    // 0.001 px above straight left gives almost -180 and 0.001 px below it almost 180, so a drag
    // across that line sees the angle jump by nearly 360. The tolerance covers the 0.0057 degrees
    // by which each point is off the line.
    EXPECT_NEAR(mouse_angle(pivot, {40, 49.999}), -180.0, 0.01);
    EXPECT_NEAR(mouse_angle(pivot, {40, 50.001}), 180.0, 0.01);
    // Undoes the shift by the centre: 110 - 220 / 2 and 79.5 - 159 / 2 are both 0.
    EXPECT_EQ(to_diagram({110, 79.5}, kCanvas), QPointF(0, 0));
}

} // namespace
} // namespace marvane
