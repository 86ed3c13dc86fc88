/*
 * Works out in millimetres how printed rows fall onto pages and where the parts of a page lie.
 * layout_print() clamps the options and goes to layout_sheet() for fixed paper or layout_roll()
 * for a roll; both settle the row height and the rows per page, then let paginate() cut the pages.
 * The rectangle methods derive their places from the margin and row height kept in that layout.
 */
#include "print/print_layout.h"

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

double rows_top(double margin) {
    return margin + kHeaderMm + kHeaderGapMm;
}

// The height above and below the rows: margins, header and its gap.
double frame_height(double margin) {
    return rows_top(margin) + margin;
}

// Splits rows into pages of at most per_page rows, each page of the given size; or, with
// sized_by_rows, as tall as its own rows.
std::vector<PrintPage> paginate(int rows, int per_page, QSizeF sheet, bool sized_by_rows, double margin,
                                double row_h) {
    std::vector<PrintPage> pages;
    int first = 0;
    // Runs at least once, so that no rows still give one page. With 10 rows at 4 a page, the pages
    // hold 4, 4 and 2. per_page must be 1 or more, or first would not advance.
    do {
        const int count = std::min(per_page, rows - first);
        QSizeF size = sheet;
        // An empty page is still made one row tall.
        if (sized_by_rows)
            size.setHeight(frame_height(margin) + std::max(count, 1) * row_h);
        pages.push_back({size, first, count});
        first += count;
    } while (first < rows);
    return pages;
}

PrintLayout layout_sheet(const PrintOptions& o, int rows) {
    PrintLayout layout;
    layout.margin_mm = o.margin_mm;
    const QSizeF sheet = sheet_size_mm(o.paper);
    // At least 1 mm, so that the row height stays above zero when margins and header fill the
    // sheet.
    const double room = std::max(1.0, sheet.height() - frame_height(o.margin_mm));
    if (o.sizing == RowSizing::rows_per_page) {
        layout.rows_per_page = o.rows_per_page;
        layout.row_height_mm = room / o.rows_per_page;
    } else {
        layout.row_height_mm = std::min(o.row_height_mm, room);
        // The 1e-9 keeps a quotient that rounding left just under a whole number: 180 mm at 20 a
        // row is 9, not 8.
        layout.rows_per_page = std::max(1, static_cast<int>(std::floor(room / layout.row_height_mm + 1e-9)));
    }
    layout.pages = paginate(rows, layout.rows_per_page, sheet, false, o.margin_mm, layout.row_height_mm);
    return layout;
}

PrintLayout layout_roll(const PrintOptions& o, int rows) {
    PrintLayout layout;
    layout.margin_mm = o.margin_mm;
    layout.row_height_mm = o.row_height_mm;
    // The most rows that fit the tallest page allowed; even a continuous roll starts a new page
    // after that many.
    const int longest = std::max(
        1,
        static_cast<int>(std::floor((kMaxPdfPageMm - frame_height(o.margin_mm)) / o.row_height_mm + 1e-9)));
    layout.rows_per_page =
        o.roll_output == RollOutput::continuous ? longest : std::min(o.rows_per_page, longest);
    layout.pages = paginate(rows, layout.rows_per_page, QSizeF(o.roll_width_mm, 0.0), true, o.margin_mm,
                            layout.row_height_mm);
    return layout;
}

} // namespace

QSizeF sheet_size_mm(Paper paper) {
    switch (paper) {
    case Paper::a5:
        return {148.0, 210.0};
    case Paper::a4:
        return {210.0, 297.0};
    case Paper::roll:
        break;
    }
    // Height 0, because a roll's page is as tall as its rows make it.
    return {148.0, 0.0};
}

PrintLayout layout_print(const PrintOptions& options, int rows) {
    const PrintOptions o = clamped(options);
    rows = std::max(rows, 0);
    return o.paper == Paper::roll ? layout_roll(o, rows) : layout_sheet(o, rows);
}

QRectF PrintLayout::content_rect(const PrintPage& page) const {
    return {margin_mm, margin_mm, page.size_mm.width() - 2 * margin_mm,
            page.size_mm.height() - 2 * margin_mm};
}

QRectF PrintLayout::header_rect(const PrintPage& page) const {
    return {margin_mm, margin_mm, page.size_mm.width() - 2 * margin_mm, kHeaderMm};
}

// k counts from 0 within the page, not through the document.
QRectF PrintLayout::row_rect(const PrintPage& page, int k) const {
    return {margin_mm, rows_top(margin_mm) + k * row_height_mm, page.size_mm.width() - 2 * margin_mm,
            row_height_mm};
}

int PrintLayout::page_of_row(int row) const {
    for (size_t i = 0; i < pages.size(); ++i)
        if (row >= pages[i].first_row && row < pages[i].first_row + pages[i].row_count)
            return static_cast<int>(i);
    // Reached for a negative row or one past the last.
    return -1;
}

RowBoxes row_boxes(const QRectF& row, const PrintOptions& options) {
    const PrintOptions o = clamped(options);
    const double a = row.width() * o.distance_share;
    const double b = row.width() * o.tulip_share;
    RowBoxes boxes;
    boxes.distance = QRectF(row.left(), row.top(), a, row.height());
    boxes.tulip = QRectF(row.left() + a, row.top(), b, row.height());
    // Takes what is left, so the three boxes fill the width: 140 mm at shares of 0.3 and 0.4 gives
    // 42, 56 and 42.
    boxes.notes = QRectF(row.left() + a + b, row.top(), row.width() - a - b, row.height());
    return boxes;
}

} // namespace marvane
