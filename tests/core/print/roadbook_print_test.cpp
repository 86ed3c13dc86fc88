// The printed PDF as poppler reads it: page sizes and counts, embedded fonts, searchable text, each
// icon stored once, the near-note marks on the rendered page, and the file left alone on failure.
#include "canvas/icon_image_cache.h"
#include "print/print_document.h"
#include "print/print_layout.h"
#include "print/roadbook_print.h"
#include "print_fixture.h"
#include "support/pdf_tools.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace marvane {
namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so 148 mm come to about 419.5 pt.
constexpr double kPtPerMm = 72.0 / 25.4;

// It has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would end the helper and let the test run on. The do-while makes it one statement
// that takes a semicolon.
#define MARVANE_REQUIRE_POPPLER()                                                                            \
    do {                                                                                                     \
        if (!test::poppler_available())                                                                      \
            GTEST_SKIP() << "poppler-utils not available";                                                   \
    } while (0)

// Assigning the paper doesn't touch the row count, so the paper's default is set here by hand; 0
// or less asks for that default.
PrintOptions with(Paper paper, int rows_per_page = 0) {
    PrintOptions o;
    o.paper = paper;
    o.rows_per_page = rows_per_page > 0 ? rows_per_page : default_rows_per_page(paper);
    return o;
}

// Prints the twenty-note roadbook once into a folder of its own. The PDF lives as long as this
// object, because QTemporaryDir deletes the folder when it is destroyed.
struct Printed {
    QTemporaryDir dir;
    // Its initializer calls dir, so dir has to stay declared before it: members are initialized in
    // the order of declaration.
    QString path = dir.filePath(QStringLiteral("roadbook.pdf"));
    PrintDocument doc;
    PrintOutcome outcome;

    // A constructor can't hold the ASSERT macros, so the outcome is stored and each test checks it
    // before it opens the file.
    explicit Printed(const PrintOptions& options) {
        const TrackDb db = test::print_roadbook(test::twenty_note_points());
        doc = print_document(db, QStringLiteral("Giro di prova"),
                             QImage(test::program_dir() + QStringLiteral("/logo_default.png")), options);
        IconImageCache cache;
        outcome = write_roadbook_print(path, doc, options, cache);
    }
};

// Twenty notes give the page counts: 6 rows a page need 4 pages, 8 rows on A4 need 3. Sheets keep
// their size when the last one is only partly filled. A roll page is as long as its rows, 22 mm
// plus 35 mm each: with 3 rows a page, six pages take 18 notes and the seventh holds 2, so it is
// 22 + 70 = 92 mm long against 127 mm for the first.
TEST(PrintPdf, EachLayoutHasItsPageSizesAndCount) {
    MARVANE_REQUIRE_POPPLER();
    PrintOptions continuous = with(Paper::roll);
    continuous.roll_output = RollOutput::continuous;
    PrintOptions roll145 = with(Paper::roll, 3);
    roll145.roll_width_mm = 145;
    const struct {
        const char* what;
        PrintOptions options;
        int pages;
        QSizeF first_mm, last_mm;
    } cases[] = {
        {"A5", with(Paper::a5), 4, {148, 210}, {148, 210}},
        {"A5, 4 rows a page", with(Paper::a5, 4), 5, {148, 210}, {148, 210}},
        {"A5, 6 rows a page", with(Paper::a5, 6), 4, {148, 210}, {148, 210}},
        {"A4", with(Paper::a4), 3, {210, 297}, {210, 297}},
        {"roll 148, 5 rows a page", with(Paper::roll), 4, {148, 22 + 5 * 35}, {148, 22 + 5 * 35}},
        {"roll 145, 3 rows a page", roll145, 7, {145, 22 + 3 * 35}, {145, 22 + 2 * 35}},
        {"roll, continuous", continuous, 1, {148, 22 + 20 * 35}, {148, 22 + 20 * 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Printed printed(c.options);
        ASSERT_EQ(printed.outcome.kind, PrintOutcome::Kind::written) << printed.outcome.reason.toStdString();
        EXPECT_EQ(printed.outcome.pages, c.pages);
        const std::vector<QSizeF> sizes = test::pdf_page_sizes(printed.path);
        // This has to stop the test on a mismatch, since front() and back() below need at least
        // one page.
        ASSERT_EQ(static_cast<int>(sizes.size()), c.pages);
        // Qt's PDF engine keeps page sizes in whole points: 148 mm (419.5 pt) is written as 420.
        EXPECT_NEAR(sizes.front().width(), c.first_mm.width() * kPtPerMm, 0.51);
        EXPECT_NEAR(sizes.front().height(), c.first_mm.height() * kPtPerMm, 0.51);
        EXPECT_NEAR(sizes.back().width(), c.last_mm.width() * kPtPerMm, 0.51);
        EXPECT_NEAR(sizes.back().height(), c.last_mm.height() * kPtPerMm, 0.51);
    }
}

// The distances, the texts and the header are text in an embedded font: a reader finds and copies
// them, in the order of the roadbook.
TEST(PrintPdf, TheTextIsSearchableInAnEmbeddedFont) {
    MARVANE_REQUIRE_POPPLER();
    Printed printed(with(Paper::a5));
    ASSERT_EQ(printed.outcome.kind, PrintOutcome::Kind::written);
    const std::vector<test::PdfFont> fonts = test::pdf_fonts(printed.path);
    ASSERT_FALSE(fonts.empty());
    // Each font has to be embedded, but only one of them has to be the expected family.
    bool liberation = false;
    for (const test::PdfFont& f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
        liberation = liberation || f.name.contains(QStringLiteral("LiberationSans"));
    }
    EXPECT_TRUE(liberation);

    const QString text = test::pdf_text(printed.path);
    // Search position in the extracted text; it only moves forward, which is what proves the order
    // of the notes.
    qsizetype at = 0;
    for (const PrintRow& row : printed.doc.rows) {
        // Two decimals, as the distance is printed; a different format here would find nothing.
        const QString prog = QString::number(row.km_prog, 'f', 2);
        const qsizetype found = text.indexOf(prog, at);
        ASSERT_GE(found, 0) << "note " << row.num << " " << prog.toStdString();
        const qsizetype words = text.indexOf(QStringLiteral("nota %1 a destra").arg(row.num), found);
        ASSERT_GE(words, 0) << "note " << row.num;
        // Moves just past the start of this distance, not past the note's words. Two rows can't
        // share one match, yet the extracted text may place the next distance before the end of
        // this note's words.
        at = found + 1;
    }
    // The word boundaries keep page 1 from being found inside "11 / 4" or "1 / 40"; spaces around
    // the slash are optional.
    for (int page = 1; page <= 4; ++page)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*4\\b").arg(page))))
            << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Giro di prova")));
    EXPECT_TRUE(text.contains(QStringLiteral("CAP ")));
    EXPECT_EQ(text.count(QStringLiteral("Giro di prova")), 4); // the header is on every page
    EXPECT_TRUE(text.contains(QStringLiteral("20 note")));     // page 1: the note count
}

TEST(PrintPdf, EachIconImageIsStoredOnceAtPrintResolution) {
    MARVANE_REQUIRE_POPPLER();
    Printed printed(with(Paper::a5));
    ASSERT_EQ(printed.outcome.kind, PrintOutcome::Kind::written);
    const std::vector<test::PdfImage> images = test::pdf_images(printed.path);
    // The image list has an entry for each placement on a page, while the object number names the
    // stored image. The set therefore counts stored images, and its size falls below the list's
    // when an image is reused.
    std::set<int> objects;
    for (const test::PdfImage& image : images) {
        objects.insert(image.object);
        // The resolution is measured at the size the image is drawn, so a small image stretched
        // over its box fails here.
        EXPECT_GE(image.x_ppi, 299) << image.width << "x" << image.height;
    }
    // Seven notes carry an icon of three files; the logo is the fourth image.
    EXPECT_EQ(images.size(), 8u);
    EXPECT_EQ(objects.size(), 4u);
}

// Pixels of a page rendered at kDpi, found from the layout's millimetres.
constexpr int kDpi = 100;
// 25.4 mm make 100 pixels, so 148 mm land at 582.7 and toPoint rounds to 583. One pixel is about a
// quarter of a millimetre.
QPoint px(QPointF mm) {
    return (mm * kDpi / 25.4).toPoint();
}
// Green must lead both other channels by more than 30. A grey has equal channels and can't pass,
// however dark it is.
bool greenish(QRgb c) {
    return qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 30;
}
// The share of dark pixels along the rule at height y (mm) from x0 to x1.
double dark_share(const QImage& page, double y, double x0, double x1) {
    int dark = 0, all = 0;
    // The lines above and below this one are read too, so y must lie at least one pixel inside the
    // image.
    const int row = px(QPointF(0, y)).y();
    for (int x = px(QPointF(x0, 0)).x(); x <= px(QPointF(x1, 0)).x(); ++x, ++all) {
        bool hit = false;
        // The layout's height and the drawn line may round to neighbouring pixels, so a dark pixel
        // one line above or below counts as well.
        for (int dy = -1; dy <= 1; ++dy)
            hit = hit || qGray(page.pixel(x, row + dy)) < 120;
        dark += hit ? 1 : 0;
    }
    // An empty range gives 0 rather than a division by zero.
    return all ? double(dark) / all : 0.0;
}

// Note 4 is 170 m before note 5 (green, no rule between them); note 3 is far from note 4.
TEST(PrintPdf, TheRenderedPagesShowGreenBoxesAndJoinNearNotes) {
    MARVANE_REQUIRE_POPPLER();
    PrintOptions roll = with(Paper::roll, 6);
    PrintOptions grey = with(Paper::a5);
    grey.colour = false;
    const struct {
        const char* what;
        PrintOptions options;
    } cases[] = {
        {"A5", with(Paper::a5)}, {"A4", with(Paper::a4)}, {"roll 148", roll}, {"A5 black and white", grey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Printed printed(c.options);
        ASSERT_EQ(printed.outcome.kind, PrintOutcome::Kind::written);
        // Rows count from 0, so rows[3] is note 4. This checks that the document carries the marks
        // at all; without them the pixel checks below would say nothing about the drawing.
        ASSERT_TRUE(printed.doc.rows[3].green && printed.doc.rows[3].joined_to_next);
        ASSERT_FALSE(printed.doc.rows[2].green || printed.doc.rows[2].joined_to_next);
        // The places to look at come from the layout functions with the same options and row
        // count, not from fixed coordinates, so the test follows a change of the layout.
        const PrintLayout layout = layout_print(c.options, static_cast<int>(printed.doc.rows.size()));
        // The layout counts pages from 0 and the renderer from 1: both mean the first page.
        const PrintPage& page = layout.pages[0];
        const QImage image = test::render_pdf_page(printed.path, 1, kDpi);
        ASSERT_FALSE(image.isNull());
        // Reads the background of the distance box of row k at a point 1.0 mm in and 1.2 mm down
        // from its corner. That is about 4 to 5 pixels, enough to miss the border line.
        auto corner = [&](int k) {
            const QRectF box = row_boxes(layout.row_rect(page, k), c.options).distance;
            return image.pixel(px(box.topLeft() + QPointF(1.0, 1.2)));
        };
        if (c.options.colour) {
            EXPECT_TRUE(greenish(corner(3)));
        } else {
            // Without colour the near note still has to stand out, as a tint darker than 235 with
            // no green in it.
            EXPECT_LT(qGray(corner(3)), 235);
            EXPECT_FALSE(greenish(corner(3)));
        }
        // Note 3 isn't near, so its box must be pure white; this shows that the tint belongs to
        // the marked row and not to the column.
        EXPECT_EQ(corner(2), qRgb(255, 255, 255));
        const RowBoxes boxes = row_boxes(layout.row_rect(page, 0), c.options);
        // Two millimetres are left out at each end so that the box's side edges don't add dark
        // pixels. The range from row 0 serves for the other rows too.
        const double x0 = boxes.notes.left() + 2, x1 = boxes.notes.right() - 2;
        EXPECT_GT(dark_share(image, layout.row_rect(page, 2).bottom(), x0, x1), 0.9); // between notes 3 and 4
        EXPECT_LT(dark_share(image, layout.row_rect(page, 3).bottom(), x0, x1), 0.1); // between notes 4 and 5
    }
}

// Not a readable PDF, which doesn't matter: the tests only compare these bytes with what is on
// disk afterwards.
QByteArray old_bytes() {
    return QByteArrayLiteral("%PDF-1.4 the roadbook printed yesterday");
}

// The file is closed when f goes out of scope, so the bytes are on disk on return. A failed ASSERT
// leaves only this helper, not the test that called it.
void write_old(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old_bytes());
}

// Cancels the same print twice, once to a new path and once over an existing file. Neither path
// may show a trace of the unfinished print.
TEST(PrintPdf, CancellingLeavesNoFileAndAnOldFileAsItWas) {
    const TrackDb db = test::print_roadbook(test::twenty_note_points());
    const PrintDocument doc = print_document(db, QStringLiteral("Giro"), QImage(), PrintOptions());
    IconImageCache cache;
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.pdf"));
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    write_old(old);
    for (const QString& path : {fresh, old}) {
        // The callback is told 0 before the first note and then the count after each one. It
        // returns false at 7, as 7 < 7 fails, so exactly the eight values 0 to 7 are recorded and
        // nothing is told after the refusal.
        std::vector<int> told;
        const PrintOutcome outcome =
            write_roadbook_print(path, doc, PrintOptions(), cache, [&](int done, int total) {
                told.push_back(done);
                EXPECT_EQ(total, 20);
                return done < 7;
            });
        EXPECT_EQ(outcome.kind, PrintOutcome::Kind::cancelled);
        EXPECT_EQ(told, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(test::file_bytes(old), old_bytes());
    // The listing must hold old.pdf alone, so a visible temporary file left under some other name
    // fails as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
}

// A folder the program cannot write to. Root writes anywhere, so there the folder is made
// immutable; where neither works the test is skipped.
class LockedFolder {
public:
    // Takes the write permission away first and tries the immutable flag only if a file can still
    // be created. The constructor can't promise a lock, so the caller has to ask writable()
    // afterwards.
    explicit LockedFolder(const QString& path) : _path(path) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!writable())
            return;
        _immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // Undoes the steps in reverse: an immutable folder refuses a change of permissions, so the
    // flag has to go first. Without this the temporary folder around it couldn't be deleted.
    ~LockedFolder() {
        if (_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), _path});
        QFile::setPermissions(_path,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A copy would unlock the folder in its own destructor while the first object still counts on
    // the lock.
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    // Creates a real file and removes it again, because the permission bits don't tell what root
    // may do.
    bool writable() const {
        QFile probe(QDir(_path).filePath(QStringLiteral(".probe")));
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok)
            probe.remove();
        return ok;
    }

private:
    QString _path;
    // Set only when chattr reported success, so the destructor clears no flag that was never set.
    bool _immutable = false;
};

TEST(PrintPdf, AnUnwritableFolderGivesTheReasonAndKeepsTheOldFile) {
    const TrackDb db = test::print_roadbook(test::twenty_note_points());
    const PrintDocument doc = print_document(db, QStringLiteral("Giro"), QImage(), PrintOptions());
    IconImageCache cache;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("roadbook.pdf"));
    // The old file has to be there before the folder is locked, since no file can be created in it
    // afterwards.
    write_old(path);
    // Declared after dir and so destroyed before it: the folder is unlocked by the time
    // QTemporaryDir deletes it.
    const LockedFolder locked(folder);
    if (locked.writable())
        GTEST_SKIP() << "no way to lock a folder here";
    // The lock stops files from being created or renamed in the folder, but not an existing file
    // from being overwritten in place. The unchanged bytes below therefore show that the old PDF
    // isn't opened for writing directly.
    const PrintOutcome outcome = write_roadbook_print(path, doc, PrintOptions(), cache);
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::failed);
    EXPECT_FALSE(outcome.reason.isEmpty());
    EXPECT_EQ(test::file_bytes(path), old_bytes());
}

} // namespace
} // namespace marvane
