#include "canvas/icon_geometry.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

const QSizeF kRowCanvas(220, 159);

TEST(IconSize, TargetSizeByNameAndShape) {
    struct Case {
        const char* name;
        QSize natural;
        QSizeF canvas;
        int size;
    };
    const Case cases[] = {
        {"t01_x.png", {40, 40}, kRowCanvas, 28},
        {"P06_ferrovia.png", {40, 40}, kRowCanvas, 17}, // round(16.8)
        {"p06_ferrovia.png", {40, 40}, kRowCanvas, 28}, // the railway name is matched as written
        {"s12_sign.png", {40, 42}, kRowCanvas, 34},     // round(33.6); nearly square
        {"S3.png", {40, 40}, kRowCanvas, 34},           // the sign prefix ignores case
        {"s12_sign.png", {40, 43}, kRowCanvas, 28},     // not square enough
        {"sx1.png", {40, 40}, kRowCanvas, 28},          // no digit after the s
        {"t01_x.png", {40, 40}, QSizeF(400, 500), 48},  // round(0.12 * 400)
        {"s1.png", {40, 40}, QSizeF(400, 500), 58},     // round(57.6)
    };
    for (const auto& c : cases)
        EXPECT_EQ(icon_target_size(QString::fromLatin1(c.name), c.natural, c.canvas), c.size) << c.name;
}

TEST(IconSize, ShorterSideBecomesTheTargetHalvesToEven) {
    EXPECT_EQ(scaled_icon_size({40, 20}, 28), QSize(56, 28));
    EXPECT_EQ(scaled_icon_size({20, 50}, 28), QSize(28, 70));
    EXPECT_EQ(scaled_icon_size({3, 2}, 3), QSize(4, 3)); // 4.5 -> 4
    EXPECT_EQ(scaled_icon_size({5, 2}, 3), QSize(8, 3)); // 7.5 -> 8
    EXPECT_EQ(icon_file_name(QStringLiteral("C:\\Icons\\P06_ferrovia.png")),
              QStringLiteral("P06_ferrovia.png"));
    EXPECT_EQ(icon_file_name(QStringLiteral("/x/Icons/s12.png")), QStringLiteral("s12.png"));
}

TEST(IconPlacement, RecordFieldsWithFallbacks) {
    EXPECT_EQ(default_icon_anchor(kRowCanvas), QPointF(-102, -71.5));
    const IconPlacement plain = icon_placement(Json{{"file", "a.png"}}, {28, 28}, kRowCanvas);
    EXPECT_EQ(plain.anchor, QPointF(-102, -71.5));
    EXPECT_EQ(plain.angle, 0.0);
    EXPECT_FALSE(plain.mirrored);
    const IconPlacement bad_pos =
        icon_placement(Json{{"pos", {10, "a"}}, {"angle", nullptr}}, {28, 28}, kRowCanvas);
    EXPECT_EQ(bad_pos.anchor, QPointF(-102, -71.5));
    const IconPlacement set =
        icon_placement(Json{{"pos", {3.5, -4}}, {"angle", 400.0}, {"flipX", true}}, {28, 20}, kRowCanvas);
    EXPECT_EQ(set.anchor, QPointF(3.5, -4));
    EXPECT_EQ(set.angle, 400.0); // kept as stored
    EXPECT_TRUE(set.mirrored);
    EXPECT_EQ(icon_file(Json{{"file", 3}}), QString());
    EXPECT_TRUE(set.drawable);
    EXPECT_TRUE(plain.drawable);
    EXPECT_TRUE(bad_pos.drawable); // a pos that is no pair of numbers falls back to the corner
    for (const Json& far : {Json{0, -1.5e20}, Json{1e6, 0}, Json{-100001.0, 5}})
        EXPECT_FALSE(icon_placement(Json{{"pos", far}}, {28, 28}, kRowCanvas).drawable) << far.dump();
}

TEST(IconPlacement, HitRectanglesInWidgetCoordinates) {
    IconPlacement icon{default_icon_anchor(kRowCanvas), 0.0, false, {28, 28}};
    EXPECT_EQ(icon_bounding_rect(icon, kRowCanvas), QRect(8, 8, 28, 28));
    EXPECT_EQ(icon_handle_rect(icon, kRowCanvas), QRect(31, 3, 10, 10)); // around the top-right corner

    icon.mirrored = true; // same box on screen, the image's top-right corner lands on the anchor
    EXPECT_EQ(icon_bounding_rect(icon, kRowCanvas), QRect(8, 8, 28, 28));
    EXPECT_EQ(icon_handle_rect(icon, kRowCanvas), QRect(3, 3, 10, 10));

    // A quarter turn clockwise about the anchor at the canvas centre (110, 80).
    IconPlacement turned{{0.0, 0.5}, 90.0, false, {28, 20}};
    EXPECT_EQ(icon_bounding_rect(turned, kRowCanvas), QRect(90, 80, 20, 28));
    EXPECT_EQ(icon_handle_rect(turned, kRowCanvas), QRect(105, 103, 10, 10));
    turned.mirrored = true; // the box stays, the handle moves to the pivot
    EXPECT_EQ(icon_bounding_rect(turned, kRowCanvas), QRect(90, 80, 20, 28));
    EXPECT_EQ(icon_handle_rect(turned, kRowCanvas), QRect(105, 75, 10, 10));
}

} // namespace
} // namespace marvane
