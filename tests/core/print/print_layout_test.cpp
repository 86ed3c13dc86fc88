// The print's arithmetic: pages, rows per page, row and box rectangles, roll pages and the PDF's
// page limit.
#include "print/print_layout.h"

#include <gtest/gtest.h>

#include <functional>

namespace marvane {
namespace {

// The row count depends on the paper, so both are set together. The tweak runs last and can
// override either; whatever it leaves alone keeps the default of PrintOptions.
PrintOptions paper(Paper p, const std::function<void(PrintOptions&)>& tweak = {}) {
    PrintOptions o;
    o.paper = p;
    o.rows_per_page = default_rows_per_page(p);
    if (tweak)
        tweak(o);
    return o;
}

TEST(PrintLayout, PagesRowsAndSizesFollowThePaperAndTheRowChoice) {
    const struct {
        const char* what;
        PrintOptions options;
        int rows;
        // The length of this list is also the expected number of pages. With no rows it is one
        // page holding 0.
        std::vector<int> rows_on_pages;
        // Sheets keep their size, but a roll page is cut to its rows, so a short last page is
        // checked apart from the first.
        QSizeF first_page_mm, last_page_mm;
        double row_height_mm;
    } cases[] = {
        // 210 less two 5 mm margins, the 10 mm header and its 2 mm gap leaves 188 mm.
        {"A5, 5 rows a page", paper(Paper::a5), 20, {5, 5, 5, 5}, {148, 210}, {148, 210}, 37.6},
        {"A5, a last page of one row", paper(Paper::a5), 21, {5, 5, 5, 5, 1}, {148, 210}, {148, 210}, 37.6},
        {"A4, 8 rows a page", paper(Paper::a4), 20, {8, 8, 4}, {210, 297}, {210, 297}, 275.0 / 8},
        {"A5, 35 mm rows: as many as fit",
         paper(Paper::a5, [](auto& o) { o.sizing = RowSizing::row_height; }),
         12,
         {5, 5, 2},
         {148, 210},
         {148, 210},
         35.0},
        {"A4, 30 mm rows and no margins",
         paper(Paper::a4,
               [](auto& o) {
                   o.sizing = RowSizing::row_height;
                   // 297 less the 12 mm for header and gap leaves 285 mm, or 9.5 rows of 30 mm;
                   // the half row is dropped and the tenth goes to a new page.
                   o.row_height_mm = 30;
                   o.margin_mm = 0;
               }),
         10,
         {9, 1},
         {210, 297},
         {210, 297},
         30.0},
        {"A5, a row taller than the room left shrinks to it",
         paper(Paper::a5,
               [](auto& o) {
                   o.sizing = RowSizing::row_height;
                   // The room is 210 - 60 - 12 = 138 mm, less than the 150 asked for. The row
                   // shrinks to 138, so a page always takes at least one.
                   o.row_height_mm = 150;
                   o.margin_mm = 30;
               }),
         2,
         {1, 1},
         {148, 210},
         {148, 210},
         210.0 - 60 - 12},
        {"roll 148, pages of 5 rows as tall as their rows",
         paper(Paper::roll),
         12,
         {5, 5, 2},
         {148, 197},
         {148, 92},
         35.0},
        {"roll 145, pages of 3 rows of 40 mm",
         paper(Paper::roll,
               [](auto& o) {
                   o.roll_width_mm = 145;
                   // The page height follows from the rows: 22 mm for margins, header and gap plus
                   // 3 x 40 gives 142, and the last page with one row is 62.
                   o.rows_per_page = 3;
                   o.row_height_mm = 40;
               }),
         7,
         {3, 3, 1},
         {145, 142},
         {145, 62},
         40.0},
        {"roll, one continuous page",
         paper(Paper::roll, [](auto& o) { o.roll_output = RollOutput::continuous; }),
         20,
         {20},
         {148, 722},
         {148, 722},
         35.0},
        // (5080 mm - 22 mm) / 35 mm holds 144 rows: the 200-inch limit of a PDF page.
        {"roll, continuous past the PDF page limit",
         paper(Paper::roll, [](auto& o) { o.roll_output = RollOutput::continuous; }),
         200,
         {144, 56},
         {148, 22 + 144 * 35.0},
         {148, 22 + 56 * 35.0},
         35.0},
        {"no notes: the header alone", paper(Paper::a5), 0, {0}, {148, 210}, {148, 210}, 37.6},
        {"no notes on a roll: room for one row", paper(Paper::roll), 0, {0}, {148, 57}, {148, 57}, 35.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintLayout layout = layout_print(c.options, c.rows);
        // Fatal, because the loop below reads both lists by the same index.
        ASSERT_EQ(layout.pages.size(), c.rows_on_pages.size());
        // The sum of the rows so far has to be the start of each page, so no row is skipped or
        // printed twice.
        int first = 0;
        for (size_t i = 0; i < layout.pages.size(); ++i) {
            EXPECT_EQ(layout.pages[i].first_row, first) << i;
            EXPECT_EQ(layout.pages[i].row_count, c.rows_on_pages[i]) << i;
            first += c.rows_on_pages[i];
        }
        EXPECT_NEAR(layout.pages.front().size_mm.width(), c.first_page_mm.width(), 1e-9);
        EXPECT_NEAR(layout.pages.front().size_mm.height(), c.first_page_mm.height(), 1e-9);
        EXPECT_NEAR(layout.pages.back().size_mm.width(), c.last_page_mm.width(), 1e-9);
        EXPECT_NEAR(layout.pages.back().size_mm.height(), c.last_page_mm.height(), 1e-9);
        EXPECT_NEAR(layout.row_height_mm, c.row_height_mm, 1e-9);
        // Rows never leave their page: the last row ends above the bottom margin.
        for (const PrintPage& page : layout.pages) {
            // A page without rows has no last row to measure; its index would be -1.
            if (page.row_count > 0) {
                EXPECT_LE(layout.row_rect(page, page.row_count - 1).bottom(),
                          page.size_mm.height() - layout.margin_mm + 1e-9);
            }
        }
        EXPECT_LE(layout.pages.front().size_mm.height(), kMaxPdfPageMm);
    }
}

TEST(PrintLayout, RowsStackUnderTheHeaderInsideTheMargins) {
    // With 4 mm margins the content is 148 - 8 = 140 mm wide and the first row starts at 4 + 10 +
    // 2 = 16 mm. Nine rows at five a page put rows 0 to 4 on the first page and 5 to 8 on the
    // second, so row 9 belongs to none.
    const PrintLayout layout = layout_print(paper(Paper::a5, [](auto& o) { o.margin_mm = 4; }), 9);
    const PrintPage& second = layout.pages[1];
    EXPECT_EQ(layout.page_of_row(4), 0);
    EXPECT_EQ(layout.page_of_row(5), 1);
    EXPECT_EQ(layout.page_of_row(9), -1);
    EXPECT_EQ(layout.header_rect(second), QRectF(4, 4, 140, 10));
    // The index counts within the page: 0 here is row 5 of the roadbook.
    const QRectF first_row = layout.row_rect(second, 0);
    EXPECT_EQ(first_row.topLeft(), QPointF(4, 16));
    EXPECT_NEAR(first_row.width(), 140, 1e-9);
    // Rows are 190 / 5 = 38 mm high even though this page holds only four, so the fourth starts at
    // 16 + 114 = 130 mm.
    EXPECT_NEAR(layout.row_rect(second, 3).top(), 16 + 3 * (210 - 8 - 12) / 5.0, 1e-9);
    EXPECT_EQ(layout.content_rect(second), QRectF(4, 4, 140, 202));
}

TEST(PrintLayout, TheRowsThreeBoxesTakeTheirShares) {
    const struct {
        // Only two shares are set; the notes take what is left. A share of 0.05 is raised to 0.10,
        // 14 mm, leaving 0.525 for the notes. With 0.50 and 0.45 the notes would get 0.05, so the
        // tulip gives way, down to 0.40, while the distance keeps its 70 mm.
        double distance, tulip;
        double a, b, c; // widths of a 140 mm row
    } cases[] = {
        {0.25, 0.375, 35, 52.5, 52.5}, // the field's proportions
        {0.30, 0.40, 42, 56, 42},      // adjusted
        {0.05, 0.375, 14, 52.5, 73.5}, // a box is never below 10 %
        {0.50, 0.45, 70, 56, 14},      // nor squeezed out by the others
    };
    for (const auto& c : cases) {
        PrintOptions o;
        o.distance_share = c.distance;
        o.tulip_share = c.tulip;
        const RowBoxes boxes = row_boxes(QRectF(4, 16, 140, 37.6), o);
        EXPECT_NEAR(boxes.distance.width(), c.a, 1e-9) << c.distance;
        EXPECT_NEAR(boxes.tulip.width(), c.b, 1e-9) << c.distance;
        EXPECT_NEAR(boxes.notes.width(), c.c, 1e-9) << c.distance;
        // Each box starts where the one before ends and the last ends at 4 + 140 = 144, so the
        // three fill the row with no gap or overlap.
        EXPECT_NEAR(boxes.tulip.left(), boxes.distance.right(), 1e-9);
        EXPECT_NEAR(boxes.notes.left(), boxes.tulip.right(), 1e-9);
        EXPECT_NEAR(boxes.notes.right(), 144, 1e-9);
        EXPECT_EQ(boxes.notes.height(), 37.6);
    }
}

} // namespace
} // namespace marvane
