#pragma once

#include "print/print_options.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace marvane {

// PDF readers refuse pages longer than 14,400 points (200 inches): a continuous roll goes on to a
// second page there.
inline constexpr double kMaxPdfPageMm = 14400.0 / 72.0 * 25.4;
inline constexpr double kHeaderMm = 10.0;
inline constexpr double kHeaderGapMm = 2.0;

// One page of the print: its size and the rows on it (whole rows only).
struct PrintPage {
    QSizeF size_mm;
    int first_row = 0;
    int row_count = 0;

    friend bool operator==(const PrintPage&, const PrintPage&) = default;
};

// Where everything goes, in millimetres from each page's top-left corner.
struct PrintLayout {
    std::vector<PrintPage> pages;
    double margin_mm = 0.0;
    double row_height_mm = 0.0;
    int rows_per_page = 1; // the most rows a page holds

    // The header band at the top of the page's content.
    QRectF header_rect(const PrintPage& page) const;
    // The k-th row of the page (0-based on the page).
    QRectF row_rect(const PrintPage& page, int k) const;
    // The content area the cut marks frame: the page less its margins.
    QRectF content_rect(const PrintPage& page) const;
    // The page that holds a row.
    int page_of_row(int row) const;
};

// The three boxes of a row: distances, tulip, notes.
struct RowBoxes {
    QRectF distance;
    QRectF tulip;
    QRectF notes;
};
RowBoxes row_boxes(const QRectF& row, const PrintOptions& options);

// The page size of a paper before the rows are known: A5 148 x 210, A4 210 x 297; a roll is its
// width wide and as tall as its rows.
QSizeF sheet_size_mm(Paper paper);

// Lays out rows notes on pages of the chosen paper. A roadbook without notes still gets one page
// (the header only).
PrintLayout layout_print(const PrintOptions& options, int rows);

} // namespace marvane
