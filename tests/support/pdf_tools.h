#pragma once

#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace marvane::test {

// What poppler's pdfinfo reads from a PDF file; nullopt when it cannot read it.
struct PdfInfo {
    int pages = 0;
    double page_width_pt = 0; // of the first page
    double page_height_pt = 0;
};
std::optional<PdfInfo> pdf_info(const QString& path);

// One line of `pdfimages -list`: an image drawn on a page.
struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
    QString enc; // "jpeg" for DCT, "image" for Flate...
};
std::vector<PdfImage> pdf_images(const QString& path);

// Page `page` (1-based) rendered by pdftoppm at dpi; a null image when it fails.
QImage render_pdf_page(const QString& path, int page, int dpi);

// True when pdfinfo, pdfimages and pdftoppm (poppler-utils) can be run.
bool poppler_available();

} // namespace marvane::test
