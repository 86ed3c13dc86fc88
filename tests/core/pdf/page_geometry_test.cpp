#include "pdf/page_geometry.h"

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(PageGeometry, PageQuantitiesFollowThePageSizeAndResolution) {
    const struct {
        int w, h, res;
        int margin, content_w, content_h, header_limit, title_limit, gap, row_limit, row_gap, dpi;
    } cases[] = {
        {2480, 3508, 300, 99, 2282, 3310, 595, 231, 24, 472, 35, 300},  // A4 portrait, as documented
        {2479, 3508, 300, 99, 2281, 3310, 595, 231, 24, 472, 35, 300},  // A4 as Qt measures it
        {3508, 2479, 300, 99, 3310, 2281, 410, 159, 24, 472, 35, 300},  // A4 landscape
        {2550, 3300, 300, 102, 2346, 3096, 557, 216, 25, 472, 35, 300}, // US Letter
        {1240, 1754, 150, 49, 1142, 1656, 298, 115, 12, 236, 18, 150},  // A4 at 150 dpi
        {1240, 1754, 72, 49, 1142, 1656, 298, 115, 12, 236, 18, 150},   // never below 150 dpi
        {4960, 7016, 600, 198, 4564, 6620, 1191, 463, 49, 945, 71, 600},
    };
    for (const auto& c : cases) {
        const PageGeometry g = page_geometry(c.w, c.h, c.res);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.res);
        EXPECT_EQ(g.margin, c.margin) << at;
        EXPECT_EQ(g.content_width, c.content_w) << at;
        EXPECT_EQ(g.content_height, c.content_h) << at;
        EXPECT_EQ(g.header_limit, c.header_limit) << at;
        EXPECT_EQ(g.title_limit, c.title_limit) << at;
        EXPECT_EQ(g.block_gap, c.gap) << at;
        EXPECT_EQ(g.row_limit, c.row_limit) << at;
        EXPECT_EQ(g.row_gap, c.row_gap) << at;
        EXPECT_EQ(g.dpi, c.dpi) << at;
        EXPECT_EQ(g.content_bottom(), c.margin + c.content_h) << at;
    }
}

TEST(PageGeometry, MillimetresRoundToTheNearestPixel) {
    EXPECT_EQ(mm_to_px(40, 300), 472); // 472.44
    EXPECT_EQ(mm_to_px(3, 300), 35);   // 35.43
    EXPECT_EQ(mm_to_px(3, 150), 18);   // 17.72
    EXPECT_EQ(mm_to_px(40, 600), 945); // 944.88
    EXPECT_EQ(print_dpi(96), 150);
    EXPECT_EQ(print_dpi(1200), 1200);
}

TEST(PageGeometry, DegeneratePagesStillHaveRoom) {
    const PageGeometry g = page_geometry(0, -5, 300);
    EXPECT_EQ(g.width, 1);
    EXPECT_EQ(g.height, 1);
    EXPECT_GE(g.content_width, 1);
    EXPECT_GE(g.content_height, 1);
}

TEST(PageGeometry, CapturesAreScaledToTheContentWidthThenToTheirLimit) {
    const struct {
        QSize capture;
        bool row; // else a header or title block
        int limit;
        QSize drawn;
    } cases[] = {
        {{688, 160}, true, 472, {2032, 472}}, // 2282 x 530 first, then down to 472 high
        {{688, 100}, true, 472, {2282, 331}}, // fits the width
        {{688, 160}, true, 10000, {2282, 530}},
        {{1376, 320}, true, 472, {2032, 472}}, // a capture taken at twice the pixels
        {{600, 300}, false, 595, {1190, 595}}, // the header reaches its limit first
        {{600, 49}, false, 231, {2282, 186}},  // the title reaches the width first
        {{3000, 100}, false, 231, {2282, 76}}, // larger than the page: scaled down
        {{0, 160}, true, 472, {}},
        {{688, 0}, false, 231, {}},
    };
    for (const auto& c : cases) {
        const QSize drawn = c.row ? fit_row(c.capture, 2282, c.limit) : fit_block(c.capture, 2282, c.limit);
        EXPECT_EQ(drawn, c.drawn) << c.capture.width() << "x" << c.capture.height();
    }
}

// A4 at 300 dpi: six 688 x 160 rows fill a page without header and title, the seventh opens the next.
TEST(PageGeometry, SixRowsToAnA4PageAtTheDocumentedPlaces) {
    const std::vector<QSize> rows(13, QSize(688, 160));
    const PdfLayout layout = layout_pdf(2480, 3508, 300, QSize(), QSize(), rows);
    EXPECT_FALSE(layout.header);
    EXPECT_FALSE(layout.title);
    const int ys[] = {99, 606, 1113, 1620, 2127, 2634};
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(layout.rows[i]) << i;
        EXPECT_EQ(layout.rows[i]->page, i / 6) << i;
        EXPECT_EQ(layout.rows[i]->rect, QRect(99 + (2282 - 2032) / 2, ys[i % 6], 2032, 472)) << i;
    }
    EXPECT_EQ(layout.pages, 3);
}

TEST(PageGeometry, HeaderAndTitleComeFirstOnTheFirstPageOnly) {
    const std::vector<QSize> rows(11, QSize(688, 160));
    const PdfLayout layout = layout_pdf(2480, 3508, 300, QSize(600, 300), QSize(600, 49), rows);
    ASSERT_TRUE(layout.header && layout.title);
    EXPECT_EQ(*layout.header, (Placement{0, QRect(645, 99, 1190, 595)})); // 99 + (2282 - 1190) / 2
    EXPECT_EQ(*layout.title, (Placement{0, QRect(99, 718, 2282, 186)}));  // 99 + 595 + 24
    // Rows from 718 + 186 + 24 = 928: four fit the first page, six the next, then the last.
    const struct {
        int page, y;
    } expected[] = {{0, 928},  {0, 1435}, {0, 1942}, {0, 2449}, {1, 99}, {1, 606},
                    {1, 1113}, {1, 1620}, {1, 2127}, {1, 2634}, {2, 99}};
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(layout.rows[i]);
        EXPECT_EQ(layout.rows[i]->page, expected[i].page) << i;
        EXPECT_EQ(layout.rows[i]->rect.y(), expected[i].y) << i;
    }
    EXPECT_EQ(layout.pages, 3);
}

TEST(PageGeometry, MissingCapturesTakeNoRoom) {
    const PdfLayout layout =
        layout_pdf(2480, 3508, 300, QSize(), QSize(600, 49), {QSize(688, 160), QSize(), QSize(688, 160)});
    ASSERT_TRUE(layout.title);
    EXPECT_EQ(layout.title->rect.y(), 99); // no header: the title starts at the margin
    ASSERT_TRUE(layout.rows[0] && layout.rows[2]);
    EXPECT_FALSE(layout.rows[1]);
    EXPECT_EQ(layout.rows[0]->rect.y(), 99 + 186 + 24);
    EXPECT_EQ(layout.rows[2]->rect.y(), layout.rows[0]->rect.y() + 472 + 35);
}

TEST(PageGeometry, NoRowsGiveOnePage) {
    EXPECT_EQ(layout_pdf(2480, 3508, 300, QSize(600, 300), QSize(600, 49), {}).pages, 1);
    EXPECT_EQ(layout_pdf(2480, 3508, 300, QSize(), QSize(), {}).pages, 1);
}

TEST(PageGeometry, ARowTallerThanThePageStillGoesOnThePageItOpens) {
    // A 100 x 60 pixel page: margin 2, content 96 x 56, rows at most 472 high: every row is too tall.
    const PdfLayout layout = layout_pdf(100, 60, 300, QSize(), QSize(), {QSize(10, 10), QSize(10, 10)});
    ASSERT_TRUE(layout.rows[0] && layout.rows[1]);
    EXPECT_EQ(layout.rows[0]->page, 0);
    EXPECT_EQ(layout.rows[1]->page, 1);
    EXPECT_EQ(layout.rows[1]->rect.y(), 2);
    EXPECT_EQ(layout.pages, 2);
}

} // namespace
} // namespace marvane
