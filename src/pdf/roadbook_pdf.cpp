/*
 * Draws a roadbook's captures onto PDF pages and keeps the file only when everything succeeded.
 * write_roadbook_pdf() opens the checked file, draw_roadbook() sets a PDF writer and a PageDrawer
 * on it and pulls in header, title and rows one at a time, and the outcome decides between commit
 * and cancel. PageDrawer asks its PageFlow where each image goes. Only row() begins further pages,
 * so header and title are drawn first.
 */
#include "pdf/roadbook_pdf.h"

#include "files/checked_save_file.h"
#include "pdf/page_geometry.h"
#include "pdf/row_image.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

namespace marvane {
namespace {

QPageLayout full_page(QPageLayout layout) {
    // The mode comes first: in standard mode QPageLayout refuses margins below the page's minimum,
    // while full-page mode accepts zero.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    return layout;
}

void fill_white(QPainter& p, const PageGeometry& page) {
    p.fillRect(QRect(0, 0, page.width, page.height), Qt::white);
}

// Draws the captures page after page; the painter stays open until finish().
class PageDrawer {
public:
    // Members are initialised in the order they are declared, so _painter exists before begin() is
    // called on it and the answer kept in _active.
    PageDrawer(QPdfWriter& writer, int resolution)
        : _writer(writer), _active(_painter.begin(&writer)),
          _flow(page_geometry(writer.width(), writer.height(), resolution)) {
        if (!_active)
            return;
        fill_white(_painter, _flow.page());
    }

    bool active() const { return _active; }
    int pages() const { return _flow.pages(); }

    void header(const QImage& capture) { _block(capture, _flow.place_header(capture.size())); }
    void title(const QImage& capture) { _block(capture, _flow.place_title(capture.size())); }

    bool row(const QImage& framed) {
        // No place means the row is skipped, which counts as success; false is kept for a page
        // that could not be begun.
        const std::optional<Placement> at = _flow.place_row(framed.size());
        if (!at)
            return true;
        // Placing a row can raise the flow's page count: at 2 with one page begun, one newPage()
        // catches up before the row is drawn.
        while (_pages_begun < _flow.pages()) {
            if (!_writer.newPage())
                return false;
            ++_pages_begun;
            fill_white(_painter, _flow.page());
        }
        const QImage printed = printable_row(framed, at->rect.size());
        const PageGeometry& page = _flow.page();
        // The printed row keeps its proportions and may be narrower than the content: 900 dots in
        // 1000 start 50 past the margin.
        _painter.drawImage(QPoint(page.margin + (page.content_width - printed.width()) / 2, at->rect.y()),
                           printed);
        return true;
    }

    bool finish() { return !_active || _painter.end(); }

private:
    // Scaled here, smoothly: the file then holds the image at the size it is printed, as the rows.
    void _block(const QImage& capture, const std::optional<Placement>& at) {
        if (at)
            _painter.drawImage(at->rect.topLeft(), scaled_on_white(capture, at->rect.size()));
    }

    QPdfWriter& _writer;
    QPainter _painter;
    bool _active;
    PageFlow _flow;
    // Starts at 1 because begin() already opens the first page.
    int _pages_begun = 1;
};

PdfOutcome failed(PdfOutcome::Failure failure, const QString& system_reason = {}) {
    return {PdfOutcome::Kind::Failed, failure, system_reason, 0};
}

PdfOutcome draw_roadbook(CheckedSaveFile& file, const QPageLayout& layout, int resolution,
                         RoadbookCaptures& captures) {
    QPdfWriter writer(&file);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(resolution);
    if (!writer.setPageLayout(full_page(layout)))
        return failed(PdfOutcome::Failure::BadPageLayout);
    PageDrawer drawer(writer, resolution);
    if (!drawer.active())
        return failed(PdfOutcome::Failure::NotStarted);
    drawer.header(captures.header());
    drawer.title(captures.title());
    bool going = captures.keep_going(0);
    bool drawn = true;
    for (int i = 0; going && drawn && i < captures.row_count(); ++i) {
        drawn = drawer.row(captures.row(i));
        going = captures.keep_going(i + 1);
    }
    // Ended on a cancel too, and before file.failure() is read, because ending the painter writes
    // the rest of the PDF.
    const bool ended = drawer.finish();
    // A stop outranks a drawing failure, and one asked for after the last row still cancels.
    if (!going)
        return {PdfOutcome::Kind::Cancelled, PdfOutcome::Failure::None, QString(), 0};
    if (!drawn || !ended)
        return failed(PdfOutcome::Failure::NotDrawn, file.failure().value_or(QString()));
    return {PdfOutcome::Kind::Written, PdfOutcome::Failure::None, QString(), drawer.pages()};
}

} // namespace

PdfOutcome write_roadbook_pdf(const QString& path, const QPageLayout& layout, int resolution,
                              RoadbookCaptures& captures) {
    CheckedSaveFile file(path);
    if (const std::optional<QString> reason = file.open_for_writing())
        return failed(PdfOutcome::Failure::NotStarted, *reason);
    PdfOutcome outcome = draw_roadbook(file, layout, resolution, captures);
    if (outcome.kind != PdfOutcome::Kind::Written) {
        file.cancel();
        return outcome;
    }
    // Every write was checked as it went; commit() also compares the file's size with them.
    if (const std::optional<QString> reason = file.commit())
        return failed(PdfOutcome::Failure::NotDrawn, *reason);
    return outcome;
}

} // namespace marvane
