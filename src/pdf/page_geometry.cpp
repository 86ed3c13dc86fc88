/*
 * Works out the size and place of every capture on the printed pages, in whole device pixels.
 * layout_pdf derives the page geometry once and sends the header, the title and the rows through
 * one PageFlow. Each placement moves that flow's _y down, so the order of the calls is the order
 * on paper.
 */
#include "pdf/page_geometry.h"

#include <algorithm>
#include <cmath>

namespace marvane {
namespace {

// a * b / c rounded down, in exact integer arithmetic: sizes scaled by a ratio of two sizes
// would otherwise lose a pixel to floating-point rounding (688 * (2282 / 688.0) < 2282).
int scale_down(long long a, long long b, long long c) {
    // The product is formed in 64 bits before dividing; a divisor of zero or less gives 0.
    return c <= 0 ? 0 : static_cast<int>(a * b / c);
}

bool empty_capture(QSize s) {
    return s.width() <= 0 || s.height() <= 0;
}

} // namespace

int print_dpi(int printer_resolution) {
    return std::max(150, printer_resolution);
}

int mm_to_px(double mm, int dpi) {
    return static_cast<int>(std::nearbyint(mm * dpi / 25.4)); // to-nearest-even is the default mode
}

PageGeometry page_geometry(int page_width, int page_height, int printer_resolution) {
    PageGeometry g;
    g.width = std::max(1, page_width);
    g.height = std::max(1, page_height);
    g.dpi = print_dpi(printer_resolution);
    // A page of 2480 x 3508 gets a margin of 99, a content area of 2282 x 3310, a header limit of
    // 595, a title limit of 231 and a block gap of 24.
    g.margin = std::min(g.width, g.height) * 4 / 100;
    g.content_width = std::max(1, g.width - 2 * g.margin);
    g.content_height = std::max(1, g.height - 2 * g.margin);
    g.header_limit = g.content_height * 18 / 100;
    g.title_limit = g.content_height * 7 / 100;
    g.block_gap = g.margin / 4;
    // At 300 dpi the 40 mm are 472 pixels and the 3 mm gap is 35.
    g.row_limit = mm_to_px(40, g.dpi);
    g.row_gap = mm_to_px(3, g.dpi);
    return g;
}

QSize fit_block(QSize capture, int content_width, int limit) {
    if (empty_capture(capture))
        return {};
    const long long w = capture.width(), h = capture.height();
    // The smaller of content_width / w and limit / h, compared without division.
    if (content_width * h <= limit * w)
        return {content_width, scale_down(h, content_width, w)};
    return {scale_down(w, limit, h), limit};
}

QSize fit_row(QSize capture, int content_width, int row_limit) {
    if (empty_capture(capture))
        return {};
    QSize drawn(content_width, scale_down(capture.height(), content_width, capture.width()));
    // A row of 1000 x 300 first becomes 2282 x 684; with a limit of 472 it shrinks to 1574 x 472.
    if (drawn.height() > row_limit)
        drawn = QSize(scale_down(drawn.width(), row_limit, drawn.height()), row_limit);
    return drawn;
}

int PageFlow::_centred_x(int drawn_width) const {
    return _page.margin + (_page.content_width - drawn_width) / 2;
}

std::optional<Placement> PageFlow::_place_block(QSize capture, int limit) {
    const QSize drawn = fit_block(capture, _page.content_width, limit);
    // Also catches a side that was rounded down to 0; _y then stays where it was.
    if (drawn.isEmpty())
        return std::nullopt;
    const Placement p{_pages - 1, QRect(QPoint(_centred_x(drawn.width()), _y), drawn)};
    _y += drawn.height() + _page.block_gap;
    return p;
}

std::optional<Placement> PageFlow::place_row(QSize capture) {
    const QSize drawn = fit_row(capture, _page.content_width, _page.row_limit);
    if (drawn.isEmpty())
        return std::nullopt;
    // A page that holds nothing yet takes the row even when it is too tall: no page stays empty.
    if (_y + drawn.height() > _page.content_bottom() && _y > _page.margin) {
        ++_pages;
        _y = _page.margin;
    }
    const Placement p{_pages - 1, QRect(QPoint(_centred_x(drawn.width()), _y), drawn)};
    // This gap may pass the content's bottom: only the next row's test looks at it.
    _y += drawn.height() + _page.row_gap;
    return p;
}

PdfLayout layout_pdf(int page_width, int page_height, int printer_resolution, QSize header, QSize title,
                     const std::vector<QSize>& rows) {
    PageFlow flow(page_geometry(page_width, page_height, printer_resolution));
    PdfLayout layout;
    layout.header = flow.place_header(header);
    layout.title = flow.place_title(title);
    // An empty row still adds an entry without a placement, so the indexes match those of the
    // input.
    for (QSize row : rows)
        layout.rows.push_back(flow.place_row(row));
    layout.page = flow.page();
    layout.pages = flow.pages();
    return layout;
}

} // namespace marvane
