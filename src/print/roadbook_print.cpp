/*
 * Writes the print to a PDF through a QSaveFile, which replaces the file at path on commit and
 * leaves it alone after a failure or a cancel. The layout is made first, then its pages are
 * painted one after the other with a single painter, and the progress callback can stop the work
 * after a row. The outcome tells the caller which of the three ends was reached.
 */
#include "print/roadbook_print.h"

#include "print/print_layout.h"
#include "print/print_painter.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace marvane {

namespace {

QPageLayout page_layout(const PrintPage& page) {
    // ExactMatch keeps a roll's own size instead of snapping to a near standard paper. Margins are
    // zero because the layout has them already and paint_page expects its origin at the page's
    // corner.
    return QPageLayout(QPageSize(page.size_mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrintOutcome failed(const QString& reason) {
    return {PrintOutcome::Kind::failed, reason, 0};
}

PrintOutcome draw_pages(QSaveFile& file, const PrintDocument& doc, const PrintOptions& options,
                        IconImageCache& cache, const PrintProgress& progress) {
    const PrintLayout layout = layout_print(options, static_cast<int>(doc.rows.size()));
    QPdfWriter writer(&file);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setTitle(doc.title);
    writer.setResolution(kPrintDpi);
    // Comes before begin, which opens the first page; later pages get their size before newPage.
    if (!writer.setPageLayout(page_layout(layout.pages.front())))
        return failed(QStringLiteral("page size"));
    QPainter painter;
    if (!painter.begin(&writer))
        return failed(file.errorString());
    const PrintPainter pages(doc, options, layout, cache);
    const int total = static_cast<int>(doc.rows.size());
    bool going = !progress || progress(0, total);
    for (size_t i = 0; going && i < layout.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(page_layout(layout.pages[i]));
            if (!writer.newPage())
                break;
        }
        going = pages.paint_page(painter, static_cast<int>(i),
                                 [&](int done) { return !progress || progress(done, total); });
    }
    // Ending the painter writes the rest of the PDF, so the file's error is read after it.
    const bool ended = painter.end();
    if (!going)
        return {PrintOutcome::Kind::cancelled, QString(), 0};
    if (!ended || file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    return {PrintOutcome::Kind::written, QString(), static_cast<int>(layout.pages.size())};
}

} // namespace

PrintOutcome write_roadbook_print(const QString& path, const PrintDocument& doc, const PrintOptions& options,
                                  IconImageCache& cache, const PrintProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // Writer and painter are gone when draw_pages returns, before the commit closes the file.
    PrintOutcome outcome = draw_pages(file, doc, options, cache, progress);
    if (outcome.kind != PrintOutcome::Kind::written) {
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit())
        return failed(file.errorString());
    return outcome;
}

} // namespace marvane
