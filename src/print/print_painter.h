#pragma once

#include "print/print_document.h"
#include "print/print_layout.h"

#include <QImage>

#include <functional>

class QPainter;

namespace marvane {

class IconImageCache;

// Paints the pages of a print on any paint device: the PDF writer, or an image for the preview.
// The device's resolution gives the millimetre; text stays text and lines stay lines, the icons
// are images made at the device's resolution.
class PrintPainter {
public:
    PrintPainter(const PrintDocument& doc, const PrintOptions& options, const PrintLayout& layout,
                 IconImageCache& cache);

    // Page `page` (0-based), on a painter whose origin is the page's top-left corner. after_row is
    // told after each row with the rows of the print done; when it answers false the page stops.
    bool paint_page(QPainter& painter, int page,
                    const std::function<bool(int rows_done)>& after_row = {}) const;

private:
    void _paint_header(QPainter& p, double mm, int page) const;
    void _paint_row(QPainter& p, double mm, const PrintRow& row, const QRectF& rect) const;
    void _paint_distances(QPainter& p, double mm, const PrintRow& row, const QRectF& box,
                          double row_mm) const;
    void _paint_marks(QPainter& p, double mm, const PrintRow& row, const QRectF& band) const;
    void _paint_tulip(QPainter& p, const PrintRow& row, const QRectF& box) const;
    void _paint_notes(QPainter& p, double mm, const PrintRow& row, const QRectF& box, double row_mm) const;
    void _paint_rules(QPainter& p, double mm, const PrintPage& page) const;
    void _paint_cut_marks(QPainter& p, double mm, const PrintPage& page) const;

    const PrintDocument& _doc;
    PrintOptions _options;
    const PrintLayout& _layout;
    IconImageCache& _cache;
    QImage _logo;
};

// The family the print's text is set in (Liberation Sans, which Debian ships; embedded in the PDF).
QString print_font_family();

// Page `page` of the print drawn on an image no larger than max_size, for the layout preview.
QImage print_preview(const PrintDocument& doc, const PrintOptions& options, IconImageCache& cache,
                     QSize max_size, int page = 0);

} // namespace marvane
