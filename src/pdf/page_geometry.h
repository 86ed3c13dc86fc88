#pragma once

#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace marvane {

// The printed roadbook's page, in device pixels of the page (full page, no printer margins).
struct PageGeometry {
    int width = 1;
    int height = 1;
    int dpi = 300;
    int margin = 0;        // 4 % of the smaller side
    int content_width = 1; // the page less a margin on each side
    int content_height = 1;
    int header_limit = 0; // the header's greatest height: 18 % of the content height
    int title_limit = 0;  // the title's: 7 %
    int block_gap = 0;    // after the header and after the title: a quarter of the margin
    int row_limit = 0;    // a row's greatest height: 40 mm
    int row_gap = 0;      // after each row: 3 mm

    int content_bottom() const { return margin + content_height; }
};

// The dots per inch the roadbook is laid out at: the printer's, but never below 150.
int print_dpi(int printer_resolution);
// Millimetres in pixels at dpi, to the nearest pixel (halves to even).
int mm_to_px(double mm, int dpi);
// The geometry of a page of page_width x page_height pixels (each at least 1) at printer_resolution.
PageGeometry page_geometry(int page_width, int page_height, int printer_resolution);

// The drawn size of a header or title capture: as large as fits the content width and limit.
QSize fit_block(QSize capture, int content_width, int limit);
// The drawn size of a row capture: scaled to the content width, then down to the row limit.
QSize fit_row(QSize capture, int content_width, int row_limit);

// Where one capture goes: its page (0-based) and its rectangle on that page.
struct Placement {
    int page = 0;
    QRect rect;

    friend bool operator==(const Placement&, const Placement&) = default;
};

// Lays the captures out one after the other, as they come: the header and the title on the first
// page, then the rows, which go on to a new page when they would pass the content's bottom.
// An empty capture takes no room and gets no placement.
class PageFlow {
public:
    explicit PageFlow(const PageGeometry& page) : _page(page), _y(page.margin) {}

    std::optional<Placement> place_header(QSize capture) { return _place_block(capture, _page.header_limit); }
    std::optional<Placement> place_title(QSize capture) { return _place_block(capture, _page.title_limit); }
    std::optional<Placement> place_row(QSize capture);

    int pages() const { return _pages; }
    const PageGeometry& page() const { return _page; }

private:
    std::optional<Placement> _place_block(QSize capture, int limit);
    int _centred_x(int drawn_width) const;

    PageGeometry _page;
    int _y;
    int _pages = 1;
};

// The whole layout of a roadbook, from the page size, the printer's resolution and the sizes of
// the captures (an empty size for a capture that is missing).
struct PdfLayout {
    PageGeometry page;
    std::optional<Placement> header;
    std::optional<Placement> title;
    std::vector<std::optional<Placement>> rows;
    int pages = 1;
};
PdfLayout layout_pdf(int page_width, int page_height, int printer_resolution, QSize header, QSize title,
                     const std::vector<QSize>& rows);

} // namespace marvane
