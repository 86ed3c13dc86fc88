// The create PDF command end to end, on the page double with scripted dialogs.
#include "app/i18n.h"
#include "canvas/vector_canvas.h"
#include "map/page_scripts.h"
#include "notes/note_row.h"
#include "pdf/page_geometry.h"
#include "pdf/widget_captures.h"
#include "support/pdf_tools.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// QPageLayout takes margins in points unless told otherwise, so these are 12 pt on each side.
QPageLayout a4(QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(12, 12, 12, 12));
}

// A track of 3 x notes points with a note on every third point, each with a text.
TrackDb roadbook_of(int notes) {
    // Meant for notes > 0, since back() needs a point to return. Two notes give points 0 to 5,
    // with note 1 on point 0 and note 2 on point 3.
    TrackDb db = test::make_track(3 * notes);
    for (int k = 0; k < notes; ++k) {
        db[3 * k].set_waypoint_nota(k + 1);
        db[3 * k].note().testo = QStringLiteral("nota %1: a destra dopo il ponte").arg(k + 1);
    }
    // The last index is 3 x notes - 1, never a multiple of 3, so this cannot take away a note set
    // by the loop.
    db.back().set_waypoint_nota(Json()); // make_track ends on a waypoint
    return db;
}

// A shown window with its selection watch stopped, holding a roadbook of `notes` notes.
struct PrintWindow : TestWindow {
    explicit PrintWindow(int notes) {
        window->_sel_watch->stop();
        window->show();
        // With 0 notes the window keeps the state it opened with.
        if (notes > 0) {
            window->database_traccia = roadbook_of(notes);
            window->_reset_history(); // the roadbook as opened: nothing to save
            window->rebuild_notes_from_db();
        }
        settle();
    }
    // Looks the text up in the window's current language, with the same function arguments a
    // message needs, so an expectation follows the translation table instead of repeating its
    // wording.
    QString tr(const char* key, const NamedValues& values = {}) const {
        return translate(window->current_lang, QString::fromLatin1(key), values);
    }
    // Numbers of the notes whose rows have their widgets built. Taken before and after a print,
    // the two lists show whether the command left rows built that were not built before.
    std::vector<int> whole_rows() const {
        std::vector<int> nums;
        for (const auto& [num, row] : window->_note_widgets_by_num)
            if (row && row->widgets_built())
                nums.push_back(num);
        return nums;
    }
};

// The cursor, status bar and command as they are when the command is not running: the status
// bar shows the window's standing line again.
void expect_idle(const MainWindow& w) {
    // A null override cursor means Qt's cursor stack is empty, so each wait cursor that was set
    // has also been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Pronto"));
    EXPECT_TRUE(w.act_crea_pdf->isEnabled());
}

// Puts one selection of each kind in place, cancels at the first dialog, and expects them all
// gone. Clearing must therefore happen before the command knows whether the user will go on.
TEST(CreaPdf, EverySelectionIsClearedWhetherTheDialogsAreAcceptedOrNot) {
    PrintWindow w(6);
    MainWindow& win = *w;
    // Each selection sits on a different note (2, 3 and 4), so clearing one row alone would not
    // satisfy the checks on all rows below.
    win._current_note_num = 2;
    win._ensure_note_visible(2, true);
    win.on_click_vector_out(3);
    win.on_click_bivio(4);
    auto* tile = new QToolButton(win.tabs);
    // The tile starts with the selected look, so the later check proves that its style was reset
    // and not merely that the pointer was dropped.
    tile->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid #f2c94c; }"));
    win._tab_selected[QStringLiteral("t")] = tile;
    win.title_edit->setFocus();
    // A widget gets the keyboard focus only in the active window. Without this the title would
    // have no focus to lose, and the hasFocus check below would prove nothing.
    QApplication::setActiveWindow(&win);
    // Scripts sent while the selections were made are dropped, so the count of 1 below covers the
    // command alone.
    w.page->scripts.clear();
    win.statusBar()->clearMessage();

    win.crea_pdf(); // the print dialog is cancelled
    EXPECT_EQ(w.dialogs->count(QStringLiteral("print")), 1);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 0);
    EXPECT_FALSE(win._current_note_num);
    EXPECT_FALSE(win._selected_vector_num);
    EXPECT_FALSE(win._selected_bivio);
    for (const auto& [num, row] : win._note_widgets_by_num) {
        EXPECT_FALSE(row->canvasB->is_selected) << num;
        EXPECT_FALSE(row->canvasB->bivio_selected) << num;
    }
    EXPECT_EQ(win._note_widgets_by_num.at(2)->styleSheet(),
              QStringLiteral("#note-row { border-bottom:1px solid #bdbdbd; }"));
    // The entry stays in the map with a null pointer; at() would throw if the key had been erased.
    EXPECT_EQ(win._tab_selected.at(QStringLiteral("t")), nullptr);
    EXPECT_EQ(tile->styleSheet(), QStringLiteral("QToolButton { border: 0; padding: 0 2px; }"));
    EXPECT_FALSE(win.title_edit->hasFocus());
    EXPECT_EQ(w.page->count(page::clear_selection()), 1);
    EXPECT_FALSE(win.file_modificato_flag);
    expect_idle(win);
}

// The layout queued here accepts the print dialog, while no file is queued, so the command ends at
// the save dialog. The busy state is examined from inside that dialog and the idle state after it.
TEST(CreaPdf, CancellingTheFileDialogLeavesCursorStatusAndCommandAsTheyWere) {
    PrintWindow w(3);
    MainWindow& win = *w;
    win.statusBar()->clearMessage();
    w.dialogs->page_layouts.push_back(a4());
    // Shows that the callback ran. If the save dialog never opened, the expectations inside it
    // would be skipped without a failure.
    bool checked = false;
    w.dialogs->during_save = [&] {
        checked = true;
        EXPECT_FALSE(win.act_crea_pdf->isEnabled());
        // Guards the pointer used on the next line. A failed ASSERT leaves only the lambda, not
        // the test, which then goes on.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(win.statusBar()->currentMessage(), w.tr("status.pdf_working"));
    };
    win.crea_pdf();
    EXPECT_TRUE(checked);
    const auto* save = w.dialogs->last(QStringLiteral("save"));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->title, QStringLiteral("Salva come PDF"));
    EXPECT_EQ(save->filter, QStringLiteral("PDF (*.pdf)"));
    expect_idle(win);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
}

// The name comes from the title, then from the GPX name, then from a fixed word. The folder is
// that of the last roadbook, or the current directory if there is none. The first case sets both
// title and GPX name to show that the title wins.
TEST(CreaPdf, TheProposedFileFollowsTitleGpxNameAndLastRoadbook) {
    const struct {
        QString title, gpx, last_roadbook, proposed;
    } cases[] = {
        {QStringLiteral("Giro Sardegna"), QStringLiteral("day1"), QStringLiteral("/data/rally/giro.json"),
         QStringLiteral("/data/rally/Giro Sardegna.pdf")},
        {QString(), QStringLiteral("day1"), QStringLiteral("/data/rally/giro.json"),
         QStringLiteral("/data/rally/day1.pdf")},
        {QString(), QString(), QString(), QDir(QDir::currentPath()).filePath(QStringLiteral("roadbook.pdf"))},
    };
    PrintWindow w(2);
    // One window serves all cases: each round queues a layout but no file, so it stops at the save
    // dialog and writes nothing.
    for (const auto& c : cases) {
        w->title_edit->setText(c.title);
        w->nome_file_gpx = c.gpx;
        w->last_roadbook_path = c.last_roadbook;
        w.dialogs->page_layouts.push_back(a4());
        w->crea_pdf();
        ASSERT_TRUE(w.dialogs->last(QStringLiteral("save")));
        EXPECT_EQ(w.dialogs->last(QStringLiteral("save"))->text, c.proposed);
    }
}

// The title is the prompt text itself, not a name. The note is only advice, and the save dialog
// must still follow it.
TEST(CreaPdf, ATitleStillAskingForANameBringsTheSaveFirstNote) {
    PrintWindow w(2);
    w->title_edit->setText(QStringLiteral("Inserire un nome per il RoadBook"));
    w.dialogs->page_layouts.push_back(a4());
    w->crea_pdf();
    const auto* info = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, w.tr("msg.title.info"));
    EXPECT_EQ(info->text, w.tr("info.save_before_print"));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 1) << "the command goes on";
}

// 30 notes on A4: every row is printed as a JPEG image on as many pages as the layout needs, the
// rows not near the view are made whole for their capture only, and the user is told the file.
TEST(CreaPdf, ThirtyNotesGiveEveryRowOnTheRightPages) {
    // Fails instead of skipping, so a machine without the tools cannot pass this test without
    // having looked into the PDF.
    if (!test::poppler_available())
        FAIL() << "poppler-utils is needed (scripts/setup)";
    PrintWindow w(30);
    MainWindow& win = *w;
    win.title_edit->setText(QStringLiteral("Giro Sardegna"));
    win._reset_history(); // opened with this title: printing leaves nothing to save
    const std::vector<int> whole_before = w.whole_rows();
    ASSERT_LT(whole_before.size(), 30u) << "the column has rows not made whole yet";
    QTemporaryDir dir;
    // Chosen without a suffix: the command has to add .pdf itself.
    const QString chosen = dir.filePath(QStringLiteral("giro"));
    w.dialogs->page_layouts.push_back(a4());
    w.dialogs->files.push_back(chosen);
    std::size_t most_whole = 0;
    // Sampled at each progress step, because the rows built for a capture are released again and
    // would not show once the command is over.
    w.dialogs->during_progress = [&](int) { most_whole = std::max(most_whole, w.whole_rows().size()); };

    win.crea_pdf();
    const QString file = chosen + QStringLiteral(".pdf");
    ASSERT_TRUE(QFile::exists(file));
    // The rows are captured again after the command, only to get the sizes from which the layout
    // is worked out a second time.
    std::vector<QSize> rows;
    for (QWidget* row : win._iter_note_widgets())
        rows.push_back(capture_note_row(row).size());
    // A4 is 595 x 842 pt, and at 300 dots per inch 595 / 72 x 300 gives 2479 and 842 / 72 x 300
    // gives 3508 pixels.
    const PdfLayout layout =
        layout_pdf(2479, 3508, 300, win._grab_header_image().size(), win._grab_title_image().size(), rows);
    ASSERT_EQ(rows.size(), 30u);
    const std::optional<test::PdfInfo> info = test::pdf_info(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, layout.pages);
    // A floor that does not depend on layout_pdf, which the line above takes as its yardstick.
    EXPECT_GE(info->pages, 5);
    EXPECT_NEAR(info->page_width_pt, 595, 0.5);
    EXPECT_NEAR(info->page_height_pt, 842, 0.5);
    // The file also holds the header and title images, so rows are told apart by size: the exact
    // height of the first row's rectangle, and its width within 3 pixels.
    int row_images = 0;
    for (const test::PdfImage& image : test::pdf_images(file))
        if (image.height == layout.rows[0]->rect.height() &&
            std::abs(image.width - layout.rows[0]->rect.width()) <= 3) {
            ++row_images;
            EXPECT_EQ(image.enc, QStringLiteral("jpeg"));
        }
    EXPECT_EQ(row_images, 30);

    EXPECT_EQ(w.whole_rows(), whole_before) << "rows made whole to be captured let their widgets go";
    // One row at a time may be built on top of those that were whole before. Building all 30 at
    // once would break this limit.
    EXPECT_LE(most_whole, whole_before.size() + 1);
    EXPECT_EQ(
        w.dialogs->progress_shown.back(),
        std::make_pair(30, w.tr("progress.pdf_rows", {{QStringLiteral("done"), QStringLiteral("30")},
                                                      {QStringLiteral("total"), QStringLiteral("30")}})));
    ASSERT_TRUE(w.dialogs->last(QStringLiteral("progress")));
    EXPECT_EQ(w.dialogs->last(QStringLiteral("progress"))->title, w.tr("pdf.progress_title"));
    const QString saved = w.tr("status.pdf_saved", {{QStringLiteral("path"), file}});
    EXPECT_EQ(win.statusBar()->currentMessage(), saved);
    const auto* info_box = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(info_box);
    EXPECT_EQ(info_box->title, QStringLiteral("Info"));
    EXPECT_EQ(info_box->text, saved);
    // expect_idle does not fit here, since the status bar shows the saved path and not its
    // standing line.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(win.act_crea_pdf->isEnabled());
    EXPECT_FALSE(win.file_modificato_flag);
}

// Covers a roadbook without notes, which still gives one page, and a landscape page, whose width
// and height change places.
TEST(CreaPdf, LandscapeAndEmptyRoadbooks) {
    if (!test::poppler_available())
        FAIL() << "poppler-utils is needed (scripts/setup)";
    const struct {
        int notes;
        QPageLayout::Orientation orientation;
        double width_pt, height_pt;
        bool one_page;
    } cases[] = {
        {0, QPageLayout::Portrait, 595, 842, true},
        {4, QPageLayout::Landscape, 842, 595, false},
    };
    for (const auto& c : cases) {
        PrintWindow w(c.notes);
        QTemporaryDir dir;
        // The suffix is in capitals and the file is read back under this very name, so the command
        // must accept .PDF as it is.
        const QString file = dir.filePath(QStringLiteral("giro.PDF"));
        w.dialogs->page_layouts.push_back(a4(c.orientation));
        w.dialogs->files.push_back(file);
        w->crea_pdf();
        const std::optional<test::PdfInfo> info = test::pdf_info(file);
        ASSERT_TRUE(info) << c.notes;
        EXPECT_NEAR(info->page_width_pt, c.width_pt, 0.5) << c.notes;
        EXPECT_NEAR(info->page_height_pt, c.height_pt, 0.5) << c.notes;
        if (c.one_page) {
            EXPECT_EQ(info->pages, 1);
        }
        // Two images are there without any note, so 0 notes give 2 images and 4 notes give 6.
        EXPECT_EQ(test::pdf_images(file).size(), static_cast<std::size_t>(2 + c.notes))
            << "header, title and the rows";
    }
}

TEST(CreaPdf, CancellingTheProgressLeavesNoFileAndTheOldOneIntact) {
    PrintWindow w(12);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("giro.pdf"));
    {
        // An earlier roadbook lies at the chosen path. The inner block closes it, so its bytes are
        // on disk before the command runs.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old roadbook");
    }
    w.dialogs->page_layouts.push_back(a4());
    w.dialogs->files.push_back(file);
    // Cancels at step 4 of 12, when some rows are already done and a partly written file could
    // exist.
    w.dialogs->cancel_progress_at = 4;
    w->crea_pdf();
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old roadbook"));
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("giro.pdf")});
    // The last step reported is the one that was cancelled, so no further row was started.
    EXPECT_EQ(w.dialogs->progress_shown.back().first, 4);
    EXPECT_EQ(w->statusBar()->currentMessage(), w.tr("status.pdf_cancelled"));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->act_crea_pdf->isEnabled());
}

TEST(CreaPdf, AFolderThatCannotBeWrittenBringsAWarningNamingTheFile) {
    PrintWindow w(3);
    QTemporaryDir dir;
    // A plain file takes the place of the folder, so nothing can be created below it, whatever
    // rights the user running the test has.
    const QString not_a_folder = dir.filePath(QStringLiteral("roadbooks"));
    {
        QFile f(not_a_folder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a file, not a folder");
    }
    const QString file = not_a_folder + QStringLiteral("/giro.pdf");
    w.dialogs->page_layouts.push_back(a4());
    w.dialogs->files.push_back(file);
    w->crea_pdf();
    const auto* warning = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->icon, QMessageBox::Warning);
    EXPECT_TRUE(warning->text.contains(file)) << warning->text.toStdString();
    // The same message with an empty reason is the measure: a longer text means that a reason was
    // filled in.
    EXPECT_GT(warning->text.size(),
              w.tr("error.pdf_write", {{QStringLiteral("path"), file}, {QStringLiteral("err"), {}}}).size())
        << "and the reason";
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 1) << "no success box";
    expect_idle(*w);
}

// The header's captures show the header only: the title's editor reaches below its frame, over
// the first row, whose column A is light blue (a first note is always short).
TEST(CreaPdf, TheTitleCaptureShowsNothingOfTheNotesColumn) {
    PrintWindow w(3);
    const QImage title = w->_grab_title_image();
    const QImage header = w->_grab_header_image();
    ASSERT_FALSE(title.isNull());
    ASSERT_FALSE(header.isNull());
    const QColor short_column(QStringLiteral("#e3f2fd"));
    // ASSERT stops at the first wrong pixel, where EXPECT could report thousands of them.
    for (const QImage* image : {&title, &header})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x)
                ASSERT_NE(image->pixelColor(x, y), short_column) << x << "," << y;
    // Keeps the colour check from passing just because the capture was cut narrower than the
    // editor.
    EXPECT_GE(title.width(), w->title_edit->width());
}

// A row far from the view is captured as fully drawn as a row on screen, and lets its widgets go.
TEST(CreaPdf, ARowNotYetWholeIsCapturedWhole) {
    PrintWindow w(30);
    // Note 30 is the last row, so it starts without its widgets, as the next line makes sure.
    NoteRow* far = w->_note_widgets_by_num.at(30);
    ASSERT_FALSE(far->widgets_built());
    const QImage transient = capture_note_row(far);
    EXPECT_FALSE(far->widgets_built());
    EXPECT_EQ(transient.size(), far->size());
    // The same row is now built for good and captured again. Equal images mean that the
    // short-lived build had finished its layout and painting before it was captured.
    far->build_widgets();
    w.settle();
    EXPECT_EQ(capture_note_row(far), transient);
    EXPECT_EQ(transient.pixelColor(0, 0), QColor(Qt::black)) << "framed";
    // Also looks at the middle of a separator, 80 pixels down, since two equally blank captures
    // would compare equal.
    EXPECT_EQ(transient.pixelColor(far->sep1()->geometry().center().x(), 80), QColor(Qt::black));
}

} // namespace
} // namespace marvane
