#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

namespace marvane {

// What the printed roadbook shows, handed over one capture at a time, so that only one row's
// images are held at once. A null image is left out.
class RoadbookCaptures {
public:
    virtual ~RoadbookCaptures() = default;
    virtual QImage header() = 0;
    virtual QImage title() = 0;
    virtual int row_count() const = 0;
    // Row i, framed (row_image.h).
    virtual QImage row(int i) = 0;
    // Called once before the first row and after each row, with the rows done; false stops.
    virtual bool keep_going(int rows_done) = 0;
};

struct PdfOutcome {
    enum class Kind { Written, Cancelled, Failed };
    // Why it failed, when the file system gave no reason of its own.
    enum class Failure { None, BadPageLayout, NotStarted, NotDrawn };
    Kind kind = Kind::Failed;
    Failure failure = Failure::None;
    QString system_reason; // the file system's words, when it gave any
    int pages = 0;
};

// Writes the roadbook to path as a PDF of pages of the given layout (paper size and orientation;
// printed to the page's edge) at resolution dots per inch. The file is replaced only once it is
// complete: cancelled or failed, nothing is left at path and a file already there stays as it was.
PdfOutcome write_roadbook_pdf(const QString& path, const QPageLayout& layout, int resolution,
                              RoadbookCaptures& captures);

} // namespace marvane
