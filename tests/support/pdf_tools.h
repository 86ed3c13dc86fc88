#pragma once

#include <QImage>
#include <QSizeF>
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
    QString enc;    // "jpeg" for DCT, "image" for Flate...
    int object = 0; // the PDF object holding it: an image drawn twice lists the same object
    int x_ppi = 0;  // its pixels per inch as drawn
};
std::vector<PdfImage> pdf_images(const QString& path);

// Page `page` (1-based) rendered by pdftoppm at dpi; a null image when it fails.
QImage render_pdf_page(const QString& path, int page, int dpi);

// The size in points of every page, in order (pdfinfo -f 1 -l N).
std::vector<QSizeF> pdf_page_sizes(const QString& path);
// The text poppler's pdftotext reads from the file, in reading order; empty when it fails.
QString pdf_text(const QString& path);
// One line of `pdffonts`: a font's name and whether it is embedded.
struct PdfFont {
    QString name;
    bool embedded = false;
};
std::vector<PdfFont> pdf_fonts(const QString& path);

// True when pdfinfo, pdfimages and pdftoppm (poppler-utils) can be run.
bool poppler_available();

} // namespace marvane::test
