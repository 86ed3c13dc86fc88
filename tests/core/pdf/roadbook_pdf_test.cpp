// Roadbook PDFs written from painted captures, read back with poppler's tools.
#include "pdf/roadbook_pdf.h"
#include "pdf/row_image.h"
#include "support/pdf_tools.h"
#include "support/test_paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace marvane {
namespace {

// Any two of these colours, and each of them and white, differ by well over 40 in at least one
// channel, so the tolerance used when probing rendered pages cannot mistake one for another. Keep
// that distance when changing them.
const QColor kHeader(200, 30, 30);
const QColor kTitle(30, 30, 200);
const QColor kRowEven(30, 160, 30);
const QColor kRowOdd(230, 200, 20);

// A QImage of a given size starts with undefined pixels, so the fill is what makes the captures
// the same on every run.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A header of 600 x 300, a title of 600 x 49 and rows of 688 x 160 in two alternating colours.
class PaintedCaptures final : public RoadbookCaptures {
public:
    // Without stop_after the writing is never stopped; with it, keep_going refuses as soon as that
    // many rows are done, and 0 refuses at the first call.
    explicit PaintedCaptures(int rows, std::optional<int> stop_after = std::nullopt)
        : _rows(rows), _stop_after(stop_after) {}
    QImage header() override { return solid({600, 300}, kHeader); }
    QImage title() override { return solid({600, 49}, kTitle); }
    int row_count() const override { return _rows; }
    // The index counts from 0 over the whole roadbook, so the first row has the even colour and
    // the colours carry on across a page break.
    QImage row(int i) override {
        ++rows_asked;
        return solid({688, 160}, i % 2 ? kRowOdd : kRowEven);
    }
    // The count is recorded before the decision, so progress also holds the call that stopped the
    // writing.
    bool keep_going(int done) override {
        progress.push_back(done);
        return !(_stop_after && done >= *_stop_after);
    }
    int rows_asked = 0;
    std::vector<int> progress;

private:
    int _rows;
    std::optional<int> _stop_after;
};

QPageLayout page(QPageSize::PageSizeId size, QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(size), orientation, QMarginsF(10, 10, 10, 10));
}

// ASSERT_TRUE needs a function returning void, and a failure leaves this helper only. The file is
// closed when f goes out of scope, so its bytes are written out by the time the caller goes on.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hidden files are listed as well, so a leftover temporary file with a leading dot would show up
// in the comparisons.
QStringList folder_entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class RoadbookPdf : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so missing tools show as a failed
    // test and not as a skipped one.
    void SetUp() override {
        if (!test::poppler_available())
            FAIL() << "pdfinfo, pdfimages and pdftoppm are needed (poppler-utils, scripts/setup)";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Each test gets its own fixture and so its own folder, which is removed with everything in it
    // when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(RoadbookPdf, PagesAndPageSizeAsPdfinfoReadsThem) {
    const struct {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        // On A4 portrait 28 rows fill their pages exactly, 4 + 4 x 6, and must not open an empty
        // sixth page; 30 rows leave two for it. With 0 rows there is still one page.
        int rows, pages;
        double width_pt, height_pt;
    } cases[] = {
        // A4: four rows under the header and title, then six a page.
        {QPageSize::A4, QPageLayout::Portrait, 30, 6, 595, 842},
        {QPageSize::A4, QPageLayout::Portrait, 28, 5, 595, 842},
        {QPageSize::A4, QPageLayout::Portrait, 0, 1, 595, 842},
        // Landscape: three rows on the first page, then four a page.
        {QPageSize::A4, QPageLayout::Landscape, 30, 8, 842, 595},
        {QPageSize::Letter, QPageLayout::Portrait, 11, 3, 612, 792},
    };
    for (const auto& c : cases) {
        // The name is the same for every case, so from the second case on the PDF also has to
        // replace the one before.
        const QString file = path(QStringLiteral("rb.pdf"));
        PaintedCaptures captures(c.rows);
        const PdfOutcome outcome = write_roadbook_pdf(file, page(c.size, c.orientation), 300, captures);
        const std::string at = std::to_string(c.rows) + " rows, size " + std::to_string(c.size) +
                               (c.orientation == QPageLayout::Landscape ? " landscape" : "");
        ASSERT_EQ(outcome.kind, PdfOutcome::Kind::Written) << at;
        EXPECT_EQ(outcome.pages, c.pages) << at;
        const std::optional<test::PdfInfo> info = test::pdf_info(file);
        ASSERT_TRUE(info) << at;
        EXPECT_EQ(info->pages, c.pages) << at;
        // Half a point covers the rounding of the expected sizes: A4 is 210 mm, or 595.28 pt,
        // wide.
        EXPECT_NEAR(info->page_width_pt, c.width_pt, 0.5) << at;
        EXPECT_NEAR(info->page_height_pt, c.height_pt, 0.5) << at;
        // Each capture may be costly, so the number asked for has to equal the number of rows,
        // with none taken again for measuring or for a new page.
        EXPECT_EQ(captures.rows_asked, c.rows) << at;
    }
}

TEST_F(RoadbookPdf, RowsAreDrawnAsJpegImagesOfTheirPrintedSize) {
    const QString file = path(QStringLiteral("rb.pdf"));
    PaintedCaptures captures(8);
    ASSERT_EQ(write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, captures).kind,
              PdfOutcome::Kind::Written);
    // The images are told apart by pixel size alone, as the listing does not say which capture
    // each came from. The listing text is kept to show what was found if a count is wrong.
    int rows = 0, header = 0, title = 0;
    std::string listing;
    for (const test::PdfImage& image : test::pdf_images(file)) {
        listing += std::to_string(image.page) + ": " + std::to_string(image.width) + "x" +
                   std::to_string(image.height) + " " + image.enc.toStdString() + "\n";
        // Header and title are scaled to the size they are printed: 1190 x 595 and 2281 x 186.
        header += image.page == 1 && image.width == 1190 && image.height == 595 ? 1 : 0;
        title += image.page == 1 && image.width == 2281 && image.height == 186 ? 1 : 0;
        // Qt's A4 is 2479 px wide: rows are drawn 2031 x 472, the capture keeping its aspect ratio.
        if (std::abs(image.width - 2031) > 2 || image.height != 472)
            continue;
        // Counted before the page check, so rows is the number of the current row from 1: rows 1
        // to 4 belong on page 1 and 5 to 8 on page 2. This relies on the images being listed in
        // page order.
        ++rows;
        EXPECT_EQ(image.enc, QStringLiteral("jpeg")) << "page " << image.page;
        EXPECT_EQ(image.page, rows <= 4 ? 1 : 2);
    }
    EXPECT_EQ(rows, 8) << listing;
    EXPECT_EQ(header, 1) << listing;
    EXPECT_EQ(title, 1) << listing;
}

// The first page rendered at a tenth of the resolution: header, title and rows where the layout
// puts them (header 645,99 1190x595; title 99,718 2282x186; rows from y 928, 2032x472 at x 124).
TEST_F(RoadbookPdf, PagesShowTheCapturesInTheirPlaces) {
    const QString file = path(QStringLiteral("rb.pdf"));
    PaintedCaptures captures(6);
    ASSERT_EQ(write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, captures).kind,
              PdfOutcome::Kind::Written);
    // At 30 dpi a probe point is the 300 dpi position divided by ten: (124, 81) stands for (1240,
    // 810), inside the title, which spans y 718 to 904.
    const QImage first = test::render_pdf_page(file, 1, 30);
    const QImage second = test::render_pdf_page(file, 2, 30);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // JPEG compression and the reduced rendering shift colours slightly, so each channel may be
    // off by less than 40.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    // The white probes catch captures drawn too large or out of place. The gap at y 142 is 1420 at
    // full resolution, just below row 1, which ends at 928 + 472 = 1400. Page 2 has no header or
    // title, so row 5 is already found at y 33.
    const struct {
        const QImage* image;
        QPoint at;
        QColor colour;
        const char* what;
    } probes[] = {
        {&first, {124, 40}, kHeader, "header"},    {&first, {40, 40}, Qt::white, "beside the header"},
        {&first, {124, 81}, kTitle, "title"},      {&first, {124, 116}, kRowEven, "row 1"},
        {&first, {124, 167}, kRowOdd, "row 2"},    {&first, {124, 268}, kRowOdd, "row 4"},
        {&first, {124, 142}, Qt::white, "gap"},    {&first, {5, 5}, Qt::white, "margin"},
        {&first, {124, 340}, Qt::white, "bottom"}, {&second, {124, 33}, kRowEven, "row 5"},
        {&second, {124, 84}, kRowOdd, "row 6"},    {&second, {124, 200}, Qt::white, "after the last row"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(p.image->pixelColor(p.at), p.colour))
            << p.what << " at " << p.at.x() << "," << p.at.y() << " is "
            << p.image->pixelColor(p.at).name().toStdString();
}

TEST_F(RoadbookPdf, ProgressIsToldEveryRowAndStoppingLeavesNoFile) {
    const QString file = path(QStringLiteral("giro.pdf"));
    PaintedCaptures whole(5);
    ASSERT_EQ(write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, whole).kind,
              PdfOutcome::Kind::Written);
    // Five rows give six calls: one with 0 before the first row, then one after each row.
    EXPECT_EQ(whole.progress, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const QByteArray before = test::file_bytes(file);

    // The call with 3 is refused, so a fourth row must never be asked for even though 40 are on
    // offer.
    PaintedCaptures stopped(40, 3);
    EXPECT_EQ(write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, stopped).kind,
              PdfOutcome::Kind::Cancelled);
    EXPECT_EQ(stopped.rows_asked, 3) << "no row is taken after stopping";
    EXPECT_EQ(test::file_bytes(file), before) << "the PDF already there stays as it was";
    EXPECT_EQ(folder_entries(dir.path()), QStringList{QStringLiteral("giro.pdf")}) << "nothing left behind";

    const QString fresh = path(QStringLiteral("nuovo.pdf"));
    // Refused at the call with 0, before any row. No file had this name, so none may appear, not
    // even an empty one.
    PaintedCaptures at_once(40, 0);
    EXPECT_EQ(write_roadbook_pdf(fresh, page(QPageSize::A4, QPageLayout::Portrait), 300, at_once).kind,
              PdfOutcome::Kind::Cancelled);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(RoadbookPdf, AFolderThatCannotTakeTheFileFailsWithTheReason) {
    write_file(path(QStringLiteral("plain-file")), "not a folder");
    // One folder does not exist and the other is a plain file used as a folder. The wording of the
    // reason is left open here; it only has to be there.
    for (const QString& target :
         {path(QStringLiteral("missing/giro.pdf")), path(QStringLiteral("plain-file/giro.pdf"))}) {
        PaintedCaptures captures(3);
        const PdfOutcome outcome =
            write_roadbook_pdf(target, page(QPageSize::A4, QPageLayout::Portrait), 300, captures);
        EXPECT_EQ(outcome.kind, PdfOutcome::Kind::Failed) << target.toStdString();
        EXPECT_FALSE(outcome.system_reason.isEmpty()) << target.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }
}

// A file size limit stands in for a full disk: the writing fails part way.
TEST_F(RoadbookPdf, AWriteFailingPartWayKeepsTheOldFile) {
    const QString file = path(QStringLiteral("giro.pdf"));
    write_file(file, "the old roadbook");
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error code that the PDF writer can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // Only the soft limit is lowered, since a process without privileges can raise it again up to
    // the hard limit. The few bytes of the old file are far below it.
    small.rlim_cur = 200 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PaintedCaptures captures(40);
    const PdfOutcome outcome =
        write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, captures);
    // The limit holds for the whole process, so it is lifted before anything else is checked or
    // written. No fatal assertion may stand between lowering and lifting it, as its early return
    // would leave the limit on for later tests.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(outcome.kind, PdfOutcome::Kind::Failed);
    EXPECT_FALSE(outcome.system_reason.isEmpty());
    EXPECT_EQ(test::file_bytes(file), QByteArray("the old roadbook"));
    EXPECT_EQ(folder_entries(dir.path()), QStringList{QStringLiteral("giro.pdf")});
}

// Limits just under the finished size: the last bytes go out at the final flush, where a short
// write by itself gives no error.
TEST_F(RoadbookPdf, AFileSystemFillingAtTheEndKeepsTheOldFileAndSaysWhy) {
    const QString file = path(QStringLiteral("giro.pdf"));
    PaintedCaptures whole(12);
    ASSERT_EQ(write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, whole).kind,
              PdfOutcome::Kind::Written);
    // Measured on a complete run with the same captures, so that the limits below fall just short
    // of what the next runs need. The type is unsigned: the PDF has to be larger than 5000 bytes
    // for size - 5000 to make sense.
    const auto size = static_cast<rlim_t>(QFileInfo(file).size());
    // Replaces the measured PDF with bytes that no PDF could match, so a partly written file
    // cannot pass for the old one.
    write_file(file, "the old roadbook");
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // The near limits let almost everything through and fail only at the end; half the size fails
    // midway. All four must look the same to the caller.
    for (const rlim_t limit : {size - 1, size - 100, size - 5000, size / 2}) {
        rlimit small = old_limit;
        small.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        PaintedCaptures captures(12);
        const PdfOutcome outcome =
            write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, captures);
        // Lifted on every turn before the checks, while the signal stays ignored until the loop is
        // done.
        setrlimit(RLIMIT_FSIZE, &old_limit);
        EXPECT_EQ(outcome.kind, PdfOutcome::Kind::Failed) << "limit " << limit << " of " << size;
        // This is the system's text for EFBIG, so the reason has to come from the failed write and
        // not from a later step.
        EXPECT_EQ(outcome.system_reason, QStringLiteral("File too large")) << "limit " << limit;
        EXPECT_EQ(test::file_bytes(file), QByteArray("the old roadbook")) << "limit " << limit;
        EXPECT_EQ(folder_entries(dir.path()), QStringList{QStringLiteral("giro.pdf")}) << "limit " << limit;
    }
    std::signal(SIGXFSZ, old_handler);
}

// A small file system that fills up; only where the tests may mount one (as root).
TEST_F(RoadbookPdf, AFullDiskKeepsTheOldFileAndGivesTheSystemsReason) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    QTemporaryDir mount_point;
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=1m"), QStringLiteral("tmpfs"), mount_point.path()}) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const QString file = mount_point.filePath(QStringLiteral("giro.pdf"));
    PaintedCaptures first(12);
    // The result is only kept here and checked after unmounting: a fatal assertion at this point
    // would return with the file system still mounted.
    const PdfOutcome written =
        write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, first);
    const QByteArray old = test::file_bytes(file);
    // Fill the disk up to a little less than the size of a second copy of the file.
    const qint64 room = QStorageInfo(mount_point.path()).bytesAvailable();
    // Leaves 3000 bytes less than a second copy needs. With 900000 bytes free and a PDF of 200000,
    // the filler takes 703000 and 197000 remain. The old PDF has to survive a failure, so both
    // copies need room at once.
    const qint64 filler = room - old.size() + 3000;
    // If the PDF were too large for this sum, no filler would be written and the check of filler
    // after unmounting would fail the test.
    if (filler > 0)
        write_file(mount_point.filePath(QStringLiteral("filler")), QByteArray(filler, 'x'));
    PaintedCaptures second(12);
    const PdfOutcome outcome =
        write_roadbook_pdf(file, page(QPageSize::A4, QPageLayout::Portrait), 300, second);
    // Read before unmounting, because the files of a tmpfs vanish with it.
    const QByteArray after = test::file_bytes(file);
    QProcess::execute(QStringLiteral("umount"), {mount_point.path()});
    ASSERT_EQ(written.kind, PdfOutcome::Kind::Written);
    ASSERT_GT(filler, 0);
    EXPECT_EQ(outcome.kind, PdfOutcome::Kind::Failed);
    EXPECT_EQ(outcome.system_reason, QStringLiteral("No space left on device"));
    EXPECT_EQ(after, old) << "the PDF already there stays byte for byte";
}

TEST(RowImage, TheFrameAndSeparatorsAreSixPixelsOfBlack) {
    // The list gives the x positions of the separators. A six pixel line centred on the image's
    // edge shows only its inner half, so x 0 and 2 are black and 5 is not; a separator at 30 is
    // black on both sides, at 29 and 31.
    const QImage framed = frame_row_capture(solid({100, 40}, Qt::white), {30, 70});
    const struct {
        int x, y;
        bool black;
    } probes[] = {{0, 20, true},  {2, 20, true},   {5, 20, false},  {15, 20, false}, {29, 20, true},
                  {31, 20, true}, {35, 20, false}, {50, 20, false}, {70, 20, true},  {99, 20, true},
                  {97, 20, true}, {50, 0, true},   {50, 2, true},   {50, 39, true},  {50, 37, true},
                  {50, 6, false}, {30, 0, true},   {70, 39, true}};
    for (const auto& p : probes)
        EXPECT_EQ(framed.pixelColor(p.x, p.y) == QColor(Qt::black), p.black) << p.x << "," << p.y;
}

TEST(RowImage, AHighDensityCaptureIsFramedInItsWidgetsPixels) {
    QImage capture = solid({200, 80}, Qt::white);
    capture.setDevicePixelRatio(2.0); // a 100 x 40 widget
    // The separator position is in widget pixels, so 50 lands on image pixel 100. The frame's
    // visible half grows from three to six pixels, which is why x 196 is black; unscaled, it would
    // begin at 197.
    const QImage framed = frame_row_capture(capture, {50});
    for (const QPoint p : {QPoint(199, 40), QPoint(196, 40), QPoint(100, 79), QPoint(100, 40)})
        EXPECT_EQ(framed.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(framed.pixelColor(140, 40), QColor(Qt::white));
}

TEST(RowImage, PrintedRowsAreScaledOnWhiteAndPassedThroughJpegOfQuality80) {
    QImage capture(64, 32, QImage::Format_ARGB32);
    // The left half gets abrupt colour changes that JPEG cannot keep exactly, the right half stays
    // transparent around one red square. Each part serves a different check below.
    capture.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            capture.setPixelColor(x, y, QColor::fromHsv((x * 37 + y * 11) % 360, 255, (x * y) % 256));
    for (int y = 8; y < 24; ++y)
        for (int x = 40; x < 56; ++x)
            capture.setPixelColor(x, y, QColor(200, 0, 0));

    // Twice the size, so the red square from 40,8 to 55,23 covers 80,16 to 111,47 and is probed in
    // its middle; 124,60 comes from 62,30, which is transparent.
    const QImage scaled = scaled_on_white(capture, {128, 64});
    EXPECT_EQ(scaled.size(), QSize(128, 64));
    EXPECT_FALSE(scaled.hasAlphaChannel());
    EXPECT_EQ(scaled.pixelColor(124, 60), QColor(Qt::white)) << "transparent parts print white";
    EXPECT_EQ(scaled.pixelColor(96, 32), QColor(200, 0, 0)) << "the red square, twice as large";

    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The reference is made with Qt's own encoder at the same quality, so the results can be
    // compared pixel for pixel.
    ASSERT_TRUE(scaled.save(&buffer, "JPG", 80));
    const QImage by_hand = QImage::fromData(jpeg, "JPG");
    EXPECT_EQ(through_jpeg(scaled, 80), by_hand);
    EXPECT_NE(through_jpeg(scaled, 95), by_hand) << "the quality is the one asked for";
    // Images of different formats never compare equal, so both are brought to one format first;
    // otherwise this could pass without any pixel having changed.
    EXPECT_NE(by_hand.convertToFormat(scaled.format()), scaled) << "the JPEG pass changes the pixels";

    // A row drawn 130 x 64 keeps the capture's 2:1 shape: 128 x 64.
    EXPECT_EQ(printable_row(capture, {130, 64}), by_hand);
    // A null capture gives a null image and is not an error.
    EXPECT_TRUE(printable_row(QImage(), {10, 10}).isNull());
}

} // namespace
} // namespace marvane
