/*
 * Draws a print's pages with QPainter, in millimetres converted to device units, so the PDF and
 * the preview share one path. paint_page paints the white ground and the header, then the rows box
 * by box, and the lines last. Positions come from PrintLayout and row_boxes, and the row's flags
 * decide the fills and the rules left out. The painter's pen, brush and font carry over from one
 * step to the next, so a step sets what it needs before it draws. print_preview makes its own
 * layout and an image sized to it, then runs the same painting.
 */
#include "print/print_painter.h"

#include "app/i18n.h"
#include "canvas/icon_image_cache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace marvane {

namespace {

constexpr QSizeF kDiagramCanvas(220.0, 159.0); // the size every note's diagram is drawn for
const QColor kInk(0x11, 0x11, 0x11);
const QColor kGreen(0x9b, 0xe0, 0x9b);
const QColor kGreenGrey(0xd0, 0xd0, 0xd0);
const QColor kCapRed(0xd0, 0x00, 0x00);
constexpr double kPadMm = 1.5; // inside each box

// Here and in the drawing methods mm is the number of device units in a millimetre, not a length:
// at 254 dpi it is 10, and 5 mm become 50 units.
QRectF in_device(const QRectF& r, double mm) {
    return {r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm};
}

QFont print_font(double pt, bool bold) {
    QFont font(print_font_family());
    font.setPointSizeF(pt);
    font.setBold(bold);
    // Hinting would fit glyphs to the pixel grid and change their widths with the resolution;
    // without it a line takes nearly the same share of the page in the preview and in the PDF.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The font at pt, smaller when the text would not fit width (device units) on one line.
QFont fitted_font(QPaintDevice* device, double pt, bool bold, const QString& text, double width) {
    QFont font = print_font(pt, bold);
    const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
    // The advance grows about in step with the size: 11 pt text 200 units wide goes to 8.25 pt for
    // a width of 150. Below 4 pt it shrinks no further, so a very long text can still be too wide;
    // a negative width also ends at 4 pt.
    if (advance > width && advance > 0)
        font.setPointSizeF(std::max(4.0, pt * width / advance));
    return font;
}

void draw_text(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font,
               const QColor& colour = kInk) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, flags, text);
}

QPen rule_pen(double mm, double width_mm) {
    QPen pen(kInk, width_mm * mm);
    // Square caps run half the pen's width past each end, so rules close the corners where they
    // meet the frame.
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

QString km(double v) {
    // QString::number ignores the user's locale, so the decimal sign is a point whatever the
    // print's language: 3.5 becomes 3.50.
    return QString::number(v, 'f', 2);
}

} // namespace

QString print_font_family() {
    return QStringLiteral("Liberation Sans");
}

// Keeps references to doc, layout and cache, which must outlive the painter; the options are
// copied with their limits applied.
PrintPainter::PrintPainter(const PrintDocument& doc, const PrintOptions& options, const PrintLayout& layout,
                           IconImageCache& cache)
    : _doc(doc), _options(clamped(options)), _layout(layout), _cache(cache) {
    _logo = _options.colour || doc.logo.isNull() ? doc.logo : greyed(doc.logo);
}

bool PrintPainter::paint_page(QPainter& p, int page,
                              const std::function<bool(int rows_done)>& after_row) const {
    // True, not false: false means that after_row stopped the print, and here nothing was stopped.
    if (page < 0 || page >= static_cast<int>(_layout.pages.size()))
        return true;
    const double mm = p.device()->logicalDpiX() / 25.4;
    const PrintPage& at = _layout.pages[static_cast<size_t>(page)];
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), at.size_mm * mm), Qt::white);
    _paint_header(p, mm, page);
    bool going = true;
    for (int k = 0; going && k < at.row_count; ++k) {
        _paint_row(p, mm, _doc.rows[static_cast<size_t>(at.first_row + k)], _layout.row_rect(at, k));
        // after_row gets the count over the whole print: with first_row 5 and k 0 it is told 6.
        // Its answer counts after the last row too, so paint_page can return false for a page with
        // all its rows painted.
        going = !after_row || after_row(at.first_row + k + 1);
    }
    // After the rows, so that the green fill of a distance box does not cover half of the lines
    // around it. A stopped page also gets its lines, and restore still pairs with save.
    _paint_rules(p, mm, at);
    if (_options.cut_marks)
        _paint_cut_marks(p, mm, at);
    p.restore();
    return going;
}

// Title and the page's distance range (from the track's start, so that it grows page after page
// across resets) on the left, "n / N" on the right; the first page also shows
// the logo and the roadbook's total distance and note count.
void PrintPainter::_paint_header(QPainter& p, double mm, int page) const {
    const PrintPage& at = _layout.pages[static_cast<size_t>(page)];
    QRectF band = in_device(_layout.header_rect(at), mm);
    const double line = band.height() / 2.0;
    if (page == 0 && !_logo.isNull()) {
        const QSizeF logo =
            QSizeF(_logo.size()).scaled(QSizeF(band.width() / 4.0, band.height()), Qt::KeepAspectRatio);
        p.drawImage(QRectF(band.topLeft(), logo), _logo);
        band.setLeft(band.left() + logo.width() + 2.0 * mm);
    }
    const QString pages = QStringLiteral("%1 / %2").arg(page + 1).arg(_layout.pages.size());
    const QFont page_font = print_font(11.0, true);
    const double page_w = QFontMetricsF(page_font, p.device()).horizontalAdvance(pages) + 1.0 * mm;
    const QRectF top(band.left(), band.top(), band.width(), line);
    draw_text(p, top, Qt::AlignRight | Qt::AlignVCenter, pages, page_font);
    const QString title = _doc.title.simplified();
    draw_text(p, top.adjusted(0, 0, -page_w - 2.0 * mm, 0), Qt::AlignLeft | Qt::AlignVCenter, title,
              fitted_font(p.device(), 11.0, true, title, top.width() - page_w - 2.0 * mm));
    const QRectF bottom(band.left(), band.top() + line, band.width(), line);
    if (at.row_count > 0) {
        const PrintRow& first = _doc.rows[static_cast<size_t>(at.first_row)];
        const PrintRow& last = _doc.rows[static_cast<size_t>(at.first_row + at.row_count - 1)];
        draw_text(p, bottom, Qt::AlignLeft | Qt::AlignVCenter,
                  translate(_doc.lang, QStringLiteral("print.header_range"),
                            {{QStringLiteral("from"), km(first.km_track)},
                             {QStringLiteral("to"), km(last.km_track)}}),
                  print_font(8.5, false));
    }
    if (page == 0)
        draw_text(p, bottom, Qt::AlignRight | Qt::AlignVCenter,
                  translate(_doc.lang, QStringLiteral("print.header_total"),
                            {{QStringLiteral("km"), km(_doc.km_total)},
                             {QStringLiteral("notes"), QString::number(_doc.rows.size())}}),
                  print_font(8.5, false));
}

void PrintPainter::_paint_row(QPainter& p, double mm, const PrintRow& row, const QRectF& rect_mm) const {
    const RowBoxes boxes = row_boxes(rect_mm, _options);
    _paint_distances(p, mm, row, in_device(boxes.distance, mm), rect_mm.height());
    _paint_tulip(p, row, in_device(boxes.tulip, mm));
    _paint_notes(p, mm, row, in_device(boxes.notes, mm), rect_mm.height());
}

// The distance box: the rally marks in a band at the top, the progressive distance large below
// them, the partial small and the note number in its box at the bottom.
void PrintPainter::_paint_distances(QPainter& p, double mm, const PrintRow& row, const QRectF& box,
                                    double row_mm) const {
    QPaintDevice* device = p.device();
    if (row.green)
        p.fillRect(box, _options.colour ? kGreen : kGreenGrey);
    const QRectF inner = box.adjusted(kPadMm * mm, kPadMm * mm, -kPadMm * mm, -kPadMm * mm);
    // The inner height is split from the top: 20% marks, 42% progressive distance, 2% gap, and 36%
    // for the partial and the number.
    const double band = inner.height() * 0.2;
    _paint_marks(p, mm, row, QRectF(inner.left(), inner.top(), inner.width(), band));
    const QString prog = km(row.km_prog);
    // A 35 mm row gives 19.25 pt; the 24 pt limit takes over from about 44 mm. The two smaller
    // fonts below derive from this value: before fitting, 9.625 pt for the number and 11.55 pt for
    // the partial in that row.
    const double prog_pt = std::min(24.0, row_mm * 0.55);
    draw_text(p, QRectF(inner.left(), inner.top() + band, inner.width(), inner.height() * 0.42),
              Qt::AlignHCenter | Qt::AlignVCenter, prog,
              fitted_font(device, prog_pt, true, prog, inner.width()));
    const QRectF low(inner.left(), inner.top() + inner.height() * 0.64, inner.width(), inner.height() * 0.36);
    const QString num = QString::number(row.num);
    const QFont num_font = fitted_font(device, std::min(11.0, prog_pt * 0.5), true, num, low.width() * 0.35);
    const QFontMetricsF num_metrics(num_font, device);
    const double num_w = num_metrics.horizontalAdvance(num) + 2.0 * mm;
    const double num_h = std::min(low.height(), num_metrics.height() + 1.0 * mm);
    const QRectF num_box(low.right() - num_w, low.bottom() - num_h, num_w, num_h);
    p.setPen(rule_pen(mm, 0.25));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(num_box, 0.8 * mm, 0.8 * mm);
    draw_text(p, num_box, Qt::AlignCenter, num, num_font);
    const QString parz = km(row.km_parz);
    const QRectF parz_box(low.left(), low.top(), low.width() - num_w - 1.0 * mm, low.height());
    draw_text(p, parz_box, Qt::AlignLeft | Qt::AlignBottom, parz,
              fitted_font(device, std::min(13.0, prog_pt * 0.6), false, parz, parz_box.width()));
}

// The waypoint kind's mark as a badge (red for a speed zone's limits), and the reset's.
void PrintPainter::_paint_marks(QPainter& p, double mm, const PrintRow& row, const QRectF& band) const {
    double x = band.left();
    // Draws one badge at x and moves x past it, so the order of the calls is the order on the
    // page, and the reset stands at the left edge when there is no mark.
    auto badge = [&](const QString& text, const QColor& fill) {
        const QFont font = fitted_font(p.device(), 8.0, true, text, band.width() / 2.0);
        const double w = QFontMetricsF(font, p.device()).horizontalAdvance(text) + 1.6 * mm;
        const QRectF r(x, band.top(), w, band.height());
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 0.6 * mm, 0.6 * mm);
        draw_text(p, r, Qt::AlignCenter, text, font, Qt::white);
        x = r.right() + 1.0 * mm;
    };
    if (!row.mark.isEmpty())
        badge(row.mark, row.zone && _options.colour ? kCapRed : kInk);
    if (row.reset)
        badge(translate(_doc.lang, QStringLiteral("print.reset")), kInk);
}

// The tulip: the screen's diagram, scaled to the box, as lines; icons at the device's resolution.
void PrintPainter::_paint_tulip(QPainter& p, const PrintRow& row, const QRectF& box) const {
    // The smaller ratio keeps the diagram whole and undistorted: a box of 440 x 477 units gives
    // min(2, 3) = 2, so 440 x 318, centred in the height.
    const double scale =
        std::min(box.width() / kDiagramCanvas.width(), box.height() / kDiagramCanvas.height());
    p.save();
    // Clip and translation are given in device units, so both come before scale. The clip keeps
    // the diagram out of the neighbouring boxes, and save and restore keep clip and scale from the
    // notes drawn next.
    p.setClipRect(box);
    p.translate(box.center().x() - kDiagramCanvas.width() * scale / 2.0,
                box.center().y() - kDiagramCanvas.height() * scale / 2.0);
    p.scale(scale, scale);
    DiagramInk ink;
    ink.scaled_widths = true;
    ink.image_scale = scale; // one image pixel per device pixel
    ink.greyscale = !_options.colour;
    paint_diagram(p, row.scene, kDiagramCanvas, _cache, ink);
    p.restore();
}

// The notes box: the CAP in its box at the top, the text centred below, as large as it fits.
void PrintPainter::_paint_notes(QPainter& p, double mm, const PrintRow& row, const QRectF& box,
                                double row_mm) const {
    QPaintDevice* device = p.device();
    const QRectF inner = box.adjusted(kPadMm * mm, kPadMm * mm, -kPadMm * mm, -kPadMm * mm);
    double text_top = inner.top();
    if (row.cap) {
        const QFont cap_font = fitted_font(device, 10.0, true, *row.cap, inner.width() - 2.0 * mm);
        const QFontMetricsF fm(cap_font, device);
        const QRectF cap_box(inner.left(), inner.top(), fm.horizontalAdvance(*row.cap) + 2.0 * mm,
                             fm.height() + 1.0 * mm);
        const QColor red = _options.colour ? kCapRed : kInk;
        p.setPen(QPen(red, 0.35 * mm));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cap_box);
        draw_text(p, cap_box, Qt::AlignCenter, *row.cap, cap_font, red);
        text_top = cap_box.bottom() + 1.0 * mm;
    }
    if (row.text.isEmpty())
        return;
    const QRectF text_box(inner.left(), text_top, inner.width(), inner.bottom() - text_top);
    QFont font = print_font(std::min(14.0, row_mm * 0.36), true);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Up to 12 steps of 12% bring 14 pt down to about 3 pt; if the text is still too large then,
    // it is drawn at that size. Width is checked too, because a word longer than the line cannot
    // be wrapped at a space; half a unit is allowed for rounding.
    for (int i = 0; i < 12; ++i) {
        const QRectF need = QFontMetricsF(font, device).boundingRect(text_box, flags, row.text);
        if (need.height() <= text_box.height() && need.width() <= text_box.width() + 0.5)
            break;
        font.setPointSizeF(font.pointSizeF() * 0.88);
    }
    draw_text(p, text_box, flags, row.text, font);
}

// The frame of the rows: outer sides, the column lines, and a rule between two rows unless the
// second note is so near that the two read as one.
void PrintPainter::_paint_rules(QPainter& p, double mm, const PrintPage& page) const {
    if (page.row_count == 0)
        return;
    const QRectF first = _layout.row_rect(page, 0);
    const QRectF block = in_device(first.united(_layout.row_rect(page, page.row_count - 1)), mm);
    const RowBoxes boxes = row_boxes(first, _options);
    p.setBrush(Qt::NoBrush);
    p.setPen(rule_pen(mm, 0.5));
    p.drawRect(block);
    p.setPen(rule_pen(mm, 0.3));
    for (const double x : {boxes.tulip.left(), boxes.notes.left()})
        p.drawLine(QPointF(x * mm, block.top()), QPointF(x * mm, block.bottom()));
    p.setPen(rule_pen(mm, 0.5));
    // Stops before the last row, whose lower edge is the frame: five rows have at most four rules.
    // joined_to_next of that row is not read, so a page break shows a line even between joined
    // notes.
    for (int k = 0; k + 1 < page.row_count; ++k) {
        if (_doc.rows[static_cast<size_t>(page.first_row + k)].joined_to_next)
            continue;
        const double y = _layout.row_rect(page, k).bottom() * mm;
        p.drawLine(QPointF(block.left(), y), QPointF(block.right(), y));
    }
}

// Corner marks in the margin, pointing at the content's corners, for a clean cut.
void PrintPainter::_paint_cut_marks(QPainter& p, double mm, const PrintPage& page) const {
    const double margin = _layout.margin_mm;
    if (margin < 2.0)
        return;
    // A mark starts 1 mm off the corner and ends at the page edge at most: a 5 mm margin gives 4
    // mm marks, 6 mm and more give 5 mm. With a margin under 2 mm less than 1 mm would be left, so
    // none are drawn.
    const double gap = 1.0, len = std::min(5.0, margin - gap);
    const QRectF c = _layout.content_rect(page);
    p.setPen(QPen(Qt::black, 0.15 * mm));
    for (const QPointF corner : {c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight()}) {
        const double sx = corner.x() < c.center().x() ? -1.0 : 1.0;
        const double sy = corner.y() < c.center().y() ? -1.0 : 1.0;
        p.drawLine(QPointF(corner.x() + sx * gap, corner.y()) * mm,
                   QPointF(corner.x() + sx * (gap + len), corner.y()) * mm);
        p.drawLine(QPointF(corner.x(), corner.y() + sy * gap) * mm,
                   QPointF(corner.x(), corner.y() + sy * (gap + len)) * mm);
    }
}

QImage print_preview(const PrintDocument& doc, const PrintOptions& options, IconImageCache& cache,
                     QSize max_size, int page) {
    const PrintLayout layout = layout_print(options, static_cast<int>(doc.rows.size()));
    if (layout.pages.empty() || max_size.isEmpty())
        return {};
    page = std::clamp(page, 0, static_cast<int>(layout.pages.size()) - 1);
    const QSizeF size_mm = layout.pages[static_cast<size_t>(page)].size_mm;
    // A whole number of dots per inch, as an image's resolution is kept.
    const int dpi = std::max(
        1, static_cast<int>(std::floor(
               std::min(max_size.width() / size_mm.width(), max_size.height() / size_mm.height()) * 25.4)));
    const QSize px(std::max(1, static_cast<int>(size_mm.width() * dpi / 25.4)),
                   std::max(1, static_cast<int>(size_mm.height() * dpi / 25.4)));
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    // paint_page takes its millimetre from this resolution, so it must be set before the painter
    // is used; 96 dpi becomes 3780 dots per metre, which reads back as 96.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    PrintPainter(doc, options, layout, cache).paint_page(painter, page);
    return image;
}

} // namespace marvane
