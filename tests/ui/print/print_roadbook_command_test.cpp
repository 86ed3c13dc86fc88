// "Stampa roadbook…" end to end on the page double with scripted dialogs, and its layout dialog.
#include "app/i18n.h"
#include "print/print_dialog.h"
#include "support/pdf_tools.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// A track of 3 x notes points with a note on every third point, each with a text.
TrackDb roadbook_of(int notes) {
    // The extra point keeps front() and back() valid for 0 notes, when the track is a single
    // point. One note gives 4 points, with the note on point 0.
    TrackDb db = test::make_track(3 * notes + 1);
    // Both ends are cleared before the loop, so a roadbook of 0 notes really has none. With notes,
    // the loop then sets the first point again as note 1.
    db.front().set_waypoint_nota(Json());
    db.back().set_waypoint_nota(Json());
    for (int k = 0; k < notes; ++k) {
        db[3 * k].set_waypoint_nota(k + 1);
        db[3 * k].note().testo = QStringLiteral("nota %1 dopo il ponte").arg(k + 1);
    }
    return db;
}

struct PrintWindow : TestWindow {
    // Each window brings its own folder, removed with it, so files of one test cannot be seen by
    // another.
    QTemporaryDir dir;
    explicit PrintWindow(int notes) {
        window->_sel_watch->stop();
        window->database_traccia = roadbook_of(notes);
        window->_reset_history();
        window->rebuild_notes_from_db();
        // The print command is enabled or disabled here, so this has to follow the change of
        // database_traccia.
        window->update_menu_traccia();
        window->title_edit->setText(QStringLiteral("Giro"));
        settle();
    }
    QString tr(const char* key, const NamedValues& values = {}) const {
        return translate(window->current_lang, QString::fromLatin1(key), values);
    }
};

// Reads the choices back from the settings store and not from the window, which shows that the
// command really saved them.
PrintOptions saved_options() {
    const QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    return read_print_options(settings);
}

TEST(StampaRoadbook, TheCommandSitsInTheFileMenuAndNeedsANote) {
    PrintWindow w(0);
    MainWindow& win = *w;
    ASSERT_TRUE(win.act_stampa_roadbook);
    EXPECT_TRUE(win.menu_file->actions().contains(win.act_stampa_roadbook));
    EXPECT_EQ(win.act_stampa_roadbook->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    EXPECT_EQ(win.act_stampa_roadbook->text(), w.tr("menu.print_roadbook"));
    EXPECT_FALSE(win.act_stampa_roadbook->isEnabled()); // points, no note
    // Calling the method directly passes by the disabled action, so the command itself must also
    // stop before its dialog when there is no note.
    win.stampa_roadbook();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("layout")), 0);
    win.database_traccia = roadbook_of(1);
    win.update_menu_traccia();
    EXPECT_TRUE(win.act_stampa_roadbook->isEnabled());
}

// What the dialog chose is what the file shows, and the next print starts from it.
TEST(StampaRoadbook, TheChoicesReachTheFileAndAreRemembered) {
    PrintWindow w(7);
    MainWindow& win = *w;
    const QString path = w.dir.filePath(QStringLiteral("giro"));
    // The scripted dialog changes the options it is given in place, and fields not named here keep
    // the value the command offered.
    w.dialogs->print_layouts.push_back([](PrintOptions& o) {
        o.paper = Paper::roll;
        o.roll_width_mm = 148;
        o.roll_output = RollOutput::pages;
        o.rows_per_page = 3;
        o.colour = false;
    });
    w.dialogs->files.push_back(path);
    win.stampa_roadbook();
    EXPECT_EQ(*w.dialogs->print_initial, PrintOptions()); // nothing saved yet: the defaults
    EXPECT_FALSE(w.dialogs->print_preview.isNull());
    const auto* save = w.dialogs->last(QStringLiteral("save"));
    ASSERT_TRUE(save);
    // The title gives the name, and with no roadbook opened or saved the folder is the current
    // directory.
    EXPECT_EQ(save->text, QDir(QDir::currentPath()).filePath(QStringLiteral("Giro.pdf")));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".pdf")));
    EXPECT_TRUE(win.statusBar()->currentMessage().contains(QStringLiteral("giro.pdf")));
    // Only the look inside the PDF needs these tools; without them the checks on file, status bar
    // and settings still run.
    if (test::poppler_available()) {
        const auto info = test::pdf_info(path + QStringLiteral(".pdf"));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->pages, 3); // 7 notes, 3 a page
        // 148 x 72 / 25.4 is 419.53 pt, and the tolerance leaves room for a page rounded to 420.
        EXPECT_NEAR(info->page_width_pt, 148 * 72 / 25.4, 0.51);
    }
    const PrintOptions saved = saved_options();
    EXPECT_EQ(saved.paper, Paper::roll);
    EXPECT_EQ(saved.rows_per_page, 3);
    EXPECT_FALSE(saved.colour);

    w.dialogs->print_layouts.push_back(std::nullopt); // cancelled: nothing more is asked
    win.stampa_roadbook();
    // The second dialog opens with the whole saved set, although this run was cancelled.
    EXPECT_EQ(*w.dialogs->print_initial, saved);
    // Still the one save dialog of the first run.
    EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 1);
}

TEST(StampaRoadbook, CancellingTheProgressLeavesNoFile) {
    PrintWindow w(12);
    MainWindow& win = *w;
    const QString path = w.dir.filePath(QStringLiteral("giro.pdf"));
    // An empty edit accepts the dialog with the options as offered.
    w.dialogs->print_layouts.push_back([](PrintOptions&) {});
    w.dialogs->files.push_back(path);
    // Stops at step 3 of 12, so the command has begun its work and has something to clean up.
    w.dialogs->cancel_progress_at = 3;
    win.stampa_roadbook();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("progress")), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(w.dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(win.statusBar()->currentMessage(), w.tr("print.cancelled"));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
}

TEST(StampaRoadbook, AFolderThatCannotBeWrittenIsReportedWithFileAndReason) {
    PrintWindow w(3);
    MainWindow& win = *w;
    // The folder "gone" is never created, so the file cannot be opened for writing.
    const QString path = w.dir.filePath(QStringLiteral("gone/giro.pdf"));
    w.dialogs->print_layouts.push_back([](PrintOptions&) {});
    w.dialogs->files.push_back(path);
    win.stampa_roadbook();
    const auto* told = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->icon, QMessageBox::Warning);
    // With an empty reason the message must be the beginning of the shown one, which ties the file
    // name to its place. The length check after it then proves that a reason follows.
    EXPECT_TRUE(told->text.startsWith(
        w.tr("print.write_failed",
             {{QStringLiteral("file"), QDir::toNativeSeparators(path)}, {QStringLiteral("err"), QString()}})))
        << told->text.toStdString();
    EXPECT_GT(told->text.size(),
              w.tr("print.write_failed", {{QStringLiteral("file"), QDir::toNativeSeparators(path)},
                                          {QStringLiteral("err"), QString()}})
                  .size());
    EXPECT_FALSE(QFile::exists(path));
}

// The dialog shows the choices it is given and gives back what its fields hold; a new paper
// starts with its own rows per page; the preview is drawn.
TEST(PrintLayoutDialog, FieldsHoldTheChoices) {
    // Together with the defaults, these two sets exercise both kinds of paper. Values such as
    // 146.5 and 7.5 must come through the dialog's fields without rounding, as the options are
    // compared for equality.
    PrintOptions roll;
    roll.paper = Paper::roll;
    roll.roll_width_mm = 146.5;
    roll.roll_output = RollOutput::continuous;
    roll.row_height_mm = 42;
    roll.cut_marks = true;
    PrintOptions a4;
    a4.paper = Paper::a4;
    a4.sizing = RowSizing::row_height;
    a4.rows_per_page = 8;
    a4.margin_mm = 7.5;
    a4.colour = false;
    a4.distance_share = 0.3;
    a4.tulip_share = 0.4;
    a4.green_when_near = false;
    a4.join_near_m = 150;
    int previews = 0;
    for (const PrintOptions& o : {PrintOptions(), roll, a4}) {
        PrintLayoutDialog dialog(nullptr, QStringLiteral("it"), o, [&](const PrintOptions&, QSize size) {
            ++previews;
            QImage page(size, QImage::Format_RGB32);
            page.fill(Qt::white);
            return page;
        });
        // Opening the dialog and reading it back at once must change nothing, even for fields that
        // do not apply to the chosen paper.
        EXPECT_EQ(dialog.options(), o);
        auto* preview = dialog.findChild<QLabel*>(QStringLiteral("PrintPreview"));
        ASSERT_TRUE(preview);
        // No events are processed in between, so the preview has to be there when the constructor
        // returns.
        EXPECT_FALSE(preview->pixmap().isNull());
    }
    // At least one drawing for each of the three dialogs; more are allowed, as filling the fields
    // may redraw it.
    EXPECT_GE(previews, 3);
    // An empty painter is passed here, so the dialog must also work without a preview.
    PrintLayoutDialog dialog(nullptr, QStringLiteral("it"), PrintOptions(), {});
    auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("PrintPaper"));
    ASSERT_TRUE(paper);
    // The index is the enum value, so the entries of the list must stand in the order of Paper.
    paper->setCurrentIndex(static_cast<int>(Paper::a4));
    EXPECT_EQ(dialog.options().rows_per_page, 8);
    EXPECT_EQ(dialog.options().paper, Paper::a4);
}

} // namespace
} // namespace marvane
