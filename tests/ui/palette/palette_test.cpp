/*
 * Tests the icon palette of the main window with real image files in three folders: the user's,
 * the shipped one and the internal one. Files are written first, then make_window opens a window
 * that reads them, a tab being filled when it is first shown. Tiles lead to records that hold
 * file, label and number; a click places the icon on a note, and keys paste, rename or delete.
 * Tests then compare tiles, records, files on disk and the track's icon lists, which must stay in
 * step.
 */
#include "app/mainwindow.h"
#include "canvas/vector_canvas.h"
#include "notes/note_row.h"
#include "palette/flow_layout.h"
#include "palette/icon_folders.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace marvane {
namespace {

using test::TestWindow;

// The suffix of the path decides the file format, so the same helper writes PNG and JPEG icons.
void write_image(const QString& path, QSize size, QColor color) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The file is flushed and closed when f goes out of scope, so callers can read it right away.
void write_text(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder with icons in Icons and _internal/Icons, an emptied user icon folder, and a
// shown window on a track with notes 1..3 at positions 0, 2 and 4.
class Palette : public ::testing::Test {
protected:
    // Declared before the window so that it is destroyed after it: the icon files outlast the
    // tiles that use them.
    QTemporaryDir program;
    std::unique_ptr<TestWindow> w;

    // Unlike the other two folders this one is not inside the test's temporary folder; tests share
    // it, which is why SetUp empties it.
    QString user(const QString& name) const { return QDir(USER_ICONS()).filePath(name); }
    QString shipped(const QString& name) const { return QDir(program.path()).filePath("Icons/" + name); }
    QString internal(const QString& name) const {
        return QDir(program.path()).filePath("_internal/Icons/" + name);
    }

    void SetUp() override {
        // A plain file can stand in the folder's place if the test that puts one there stopped
        // early; removeRecursively alone is for folders.
        QFile::remove(USER_ICONS());
        QDir(USER_ICONS()).removeRecursively();
        // The names overlap on purpose: t01 is in the user's and the shipped folder, in different
        // case, t02 in the shipped and the internal one, and t03 in the internal one alone.
        // Different sizes tell which copy was taken.
        write_image(user("t01_dune.png"), {70, 35}, Qt::blue);
        write_image(shipped("T01_DUNE.png"), {35, 35}, Qt::red);
        write_image(shipped("t02_sassi.png"), {53, 70}, Qt::black);
        write_image(shipped("a01_pericolo_1.png"), {35, 35}, Qt::red);
        write_image(internal("t02_sassi.png"), {35, 35}, Qt::green);
        write_image(internal("t03_guado.png"), {35, 35}, Qt::cyan);
        write_text(internal("t04_rotto.png"), "not an image");
        write_text(shipped("t05_note.txt"), "not an icon name");
    }

    // Call it after the test's own icon files are written, since a tab that is already loaded is
    // not filled again.
    void make_window() {
        w = std::make_unique<TestWindow>(program.path());
        (*w)->_sel_watch->stop();
        (*w)->show();
        // Key shortcuts answer in the active window, and showing a window does not guarantee that
        // it is active.
        QApplication::setActiveWindow(w->window.get());
        TestWindow::settle();
    }

    // Needs make_window first. The rows are rebuilt from the track, so tests can look up a note's
    // row by its number; neither a current nor a recent note is set.
    void load_notes() {
        TrackDb db = test::make_track(5);
        db[2].set_waypoint_nota(2);
        db[4].set_waypoint_nota(3);
        (*w)->database_traccia = std::move(db);
        (*w)->rebuild_notes_from_db();
        TestWindow::settle();
    }

    FlowLayout* flow(const QString& prefix) const { return (*w)->_tab_map.at(prefix).flow; }
    // Gives null for a place past the last tile, so tests that rely on a tile check it or know the
    // count.
    QToolButton* tile(const QString& prefix, int i) const {
        QLayoutItem* item = flow(prefix)->itemAt(i);
        return item ? qobject_cast<QToolButton*>(item->widget()) : nullptr;
    }
    // Throws for a button without a record, so a tile missing from the map fails the test at once.
    const MainWindow::TileRecord& record(const QString& prefix, QToolButton* t) const {
        return (*w)->_tab_btn_info.at(prefix).at(t);
    }
    // Making the tab current is what loads it the first time.
    void show_tab(const QString& prefix) {
        (*w)->tabs->setCurrentIndex((*w)->_tabs_idx.at(prefix));
        TestWindow::settle();
    }
    // The keys go to the tab's page and not to a tile, so the tile they act on is the selected
    // one.
    void press(const QString& prefix, QKeySequence keys) {
        QWidget* page = (*w)->_tab_map.at(prefix).page;
        QTest::keySequence(page, keys);
        TestWindow::settle();
    }
};

TEST_F(Palette, TabsLoadFromTheThreeFoldersInOrder) {
    make_window();
    EXPECT_TRUE((*w)->_tabs_loaded.count("t"));
    EXPECT_FALSE((*w)->_tabs_loaded.count("a")); // loaded when first shown
    EXPECT_EQ(flow("a")->count(), 0);
    ASSERT_EQ(flow("t")->count(), 3); // the unreadable t04 and the text file stay out
    // One file for each name, the user's folder before the shipped one and that before the
    // internal one. T01_DUNE.png loses to t01_dune.png, so case does not matter.
    const QStringList expected{user("t01_dune.png"), shipped("t02_sassi.png"), internal("t03_guado.png")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QFileInfo(record("t", tile("t", i)).file), QFileInfo(expected[i])) << i;
    EXPECT_EQ(tile("t", 0)->toolTip(), QString::fromUtf8("T01 · dune"));
    // The picture is brought to 35 px high and the tile is 4 px larger each way: 70 + 4 and 35 +
    // 4.
    EXPECT_EQ(tile("t", 0)->size(), QSize(74, 39)); // the user's 70 x 35 image, not the shipped square
    EXPECT_EQ(tile("t", 1)->size(), QSize(30, 39)); // 53 x 70 gives 26
    EXPECT_EQ(tile("t", 1)->iconSize(), QSize(26, 35));
    // The label is the file name without its letter, number and suffix.
    EXPECT_EQ(record("t", tile("t", 2)).label, QStringLiteral("guado"));
    EXPECT_EQ(record("t", tile("t", 2)).num, 3);
    EXPECT_EQ(tile("t", 2)->styleSheet(), QStringLiteral("QToolButton { border: 0; padding: 0 2px; }"));

    show_tab("a");
    EXPECT_TRUE((*w)->_tabs_loaded.count("a"));
    ASSERT_EQ(flow("a")->count(), 1);
    show_tab("t");
    show_tab("a"); // a second showing loads nothing again
    EXPECT_EQ(flow("a")->count(), 1);
}

TEST_F(Palette, AFullTabScrollsToItsLastTile) {
    // Zero padding keeps p01 to p80 in order, so the tile at index 79 is p80.
    for (int i = 1; i <= 80; ++i)
        write_image(shipped(QStringLiteral("p%1_x.png").arg(i, 2, 10, QChar('0'))), {35, 35}, Qt::darkYellow);
    make_window();
    (*w)->resize(1400, 900);
    show_tab("p");
    auto* scroll = qobject_cast<QScrollArea*>((*w)->tabs->currentWidget());
    ASSERT_TRUE(scroll);
    QWidget* last = tile("p", 79);
    ASSERT_TRUE(last);
    // The page takes its height from the tiles' layout once the layout requests have run.
    TestWindow::wait_until([&] { return last->geometry().bottom() <= scroll->widget()->height(); });
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(last->geometry().bottom(), scroll->widget()->height()); // the page holds every line
    scroll->ensureWidgetVisible(last);
    TestWindow::settle();
    // The visible part of the page in the page's own coordinates: scrolled down by 100 px, its top
    // is at y = 100. The tile's geometry uses the same coordinates.
    const QRect seen(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
    EXPECT_TRUE(seen.contains(last->geometry()));
}

TEST_F(Palette, TileClickPlacesTheIconOnTheCurrentNote) {
    make_window();
    load_notes();
    (*w)->_current_note_num = 2;
    QTest::mouseClick(tile("t", 1), Qt::LeftButton);
    // Held by reference to the end of the test, so that the later click on another note can be
    // shown to leave it with one icon.
    TrackPoint& point = (*(*w)->database_traccia)[2];
    ASSERT_TRUE(point.icone());
    ASSERT_EQ(point.icone()->size(), 1u);
    const Json& icon = *(*point.icone())[0];
    EXPECT_EQ(QString::fromStdString(icon["file"].get<std::string>()), record("t", tile("t", 1)).file);
    EXPECT_EQ(icon["angle"], 0.0);
    EXPECT_EQ(icon["size"], 28);
    EXPECT_EQ(icon["flipX"], false);
    const QSize canvas = (*w)->_note_widgets_by_num.at(2)->canvasB->size();
    // Positions are relative to the centre of the canvas: on one 200 px wide the left corner is at
    // -100, and 8 px of margin give -92.
    EXPECT_EQ(icon["pos"], Json::array({-canvas.width() / 2.0 + 8.0, -canvas.height() / 2.0 + 8.0}))
        << "the first free cell, in the top-left corner";
    EXPECT_TRUE((*w)->file_modificato_flag);
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("Aggiunta icona: sassi"));
    EXPECT_EQ((*w)->_tab_selected["t"], tile("t", 1));
    EXPECT_NE(tile("t", 1)->styleSheet(), tile("t", 0)->styleSheet());

    NoteRow* row = (*w)->_note_widgets_by_num.at(2);
    ASSERT_TRUE(row && row->canvasB);
    EXPECT_EQ(row->canvasB->icons, point.icone()); // the same list: diagram edits are record edits
    row->canvasB->grab();                          // paints, and records where the icon is
    // One box for each icon, filled in by painting; without the grab above there would be none to
    // check.
    ASSERT_EQ(row->canvasB->_icon_rects_widget.size(), 1u);
    EXPECT_FALSE(row->canvasB->_icon_rects_widget[0].isEmpty());

    // Without a current note the recent one takes the icon; the selection moves to the new tile.
    (*w)->_current_note_num.reset();
    (*w)->_recent_note_num = 3;
    QTest::mouseClick(tile("t", 0), Qt::LeftButton);
    ASSERT_TRUE((*(*w)->database_traccia)[4].icone());
    EXPECT_EQ((*(*w)->database_traccia)[4].icone()->size(), 1u);
    EXPECT_EQ(point.icone()->size(), 1u);
    EXPECT_EQ(tile("t", 1)->styleSheet(), QStringLiteral("QToolButton { border: 0; padding: 0 2px; }"));
    // The 2 px border takes the place of the 2 px side padding, so selecting a tile leaves its
    // picture the same width.
    EXPECT_EQ(
        tile("t", 0)->styleSheet(),
        QStringLiteral("QToolButton { border: 2px solid #f2c94c; border-radius: 4px; padding: 0 0px; }"));
}

// Icons placed one after the other on a note each take a free place: none covers another.
TEST_F(Palette, IconsPlacedOnOneNoteDoNotPileUp) {
    make_window();
    load_notes();
    (*w)->_current_note_num = 2;
    NoteRow* row = (*w)->_note_widgets_by_num.at(2);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(tile("t", i), Qt::LeftButton);
        row->canvasB->grab(); // paints: the boxes of what is placed so far
    }
    const std::vector<QRect>& boxes = row->canvasB->_icon_rects_widget;
    ASSERT_EQ(boxes.size(), 3u);
    // Compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
    for (size_t a = 0; a < boxes.size(); ++a)
        for (size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].intersects(boxes[b])) << a << " and " << b;
}

TEST_F(Palette, TileClickWithoutANoteChangesNothing) {
    make_window();
    load_notes();
    (*w)->file_modificato_flag = false;
    // Neither a current nor a recent note exists yet, so there is nowhere to put the icon.
    QTest::mouseClick(tile("t", 0), Qt::LeftButton);
    EXPECT_EQ((*w)->statusBar()->currentMessage(),
              QStringLiteral("Seleziona una nota (colonna A) prima di aggiungere un'icona."));
    (*w)->_current_note_num = 2;
    // It has no record in the tab, so the click finds no icon even though note 2 is now current.
    QToolButton stranger; // a button that is no tile of the tab
    (*w)->_on_tab_icon_click("t", &stranger);
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("Icona non trovata."));
    (*w)->_current_note_num = 9; // not a note of this track
    QTest::mouseClick(tile("t", 0), Qt::LeftButton);
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("Nota non trovata."));
    // Checks the whole track, since an icon could also have landed on a point other than the one
    // named.
    for (const TrackPoint& p : *(*w)->database_traccia)
        EXPECT_FALSE(p.icone());
    EXPECT_FALSE((*w)->file_modificato_flag);
    EXPECT_EQ((*w)->_tab_selected["t"], tile("t", 0)); // selected all the same
}

// An address on the clipboard is read only when it names a regular file: a pipe is never waited on.
TEST_F(Palette, APastedAddressOfAPipeIsNoImage) {
    make_window();
    show_tab("s");
    const int before = flow("s")->count();
    QTemporaryDir dir;
    // The name looks like an icon's, so the suffix alone cannot rule it out; the kind of file has
    // to be checked.
    const QString pipe = dir.filePath(QStringLiteral("s09_pipe.png"));
    // Nobody writes to the pipe, so opening it for reading would block and the test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(pipe)});
    // The clipboard takes ownership of the data, so it is not deleted here and a new object is
    // made for the second paste.
    QGuiApplication::clipboard()->setMimeData(data);
    press("s", QKeySequence::Paste);
    EXPECT_EQ(flow("s")->count(), before);
    EXPECT_EQ(w->dialogs->count("tell"), 1);

    write_image(dir.filePath(QStringLiteral("verde.png")), {35, 35}, Qt::darkGreen);
    auto* both = new QMimeData;
    both->setUrls(
        {QUrl::fromLocalFile(pipe), QUrl::fromLocalFile(dir.filePath(QStringLiteral("verde.png")))});
    QGuiApplication::clipboard()->setMimeData(both);
    press("s", QKeySequence::Paste);
    EXPECT_EQ(flow("s")->count(), before + 1) << "the image file after the pipe is pasted";
}

TEST_F(Palette, PasteAClipboardImageAsTheNextIconOfTheTab) {
    // The next number is 4, one past this file: the 7 of the JPEG below does not count.
    write_image(user("s03_x.png"), {35, 35}, Qt::red);
    write_image(user("s07_y.jpg"), {35, 35}, Qt::red);
    make_window();
    show_tab("s");
    // Taken as a base so that the checks do not depend on how many icons the tab had loaded.
    const int before = flow("s")->count();
    QImage image(140, 35, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QGuiApplication::clipboard()->setImage(image);
    press("s", QKeySequence::Paste);

    ASSERT_EQ(flow("s")->count(), before + 1);
    QToolButton* pasted = tile("s", before); // at the end, not sorted in
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->objectName(), QStringLiteral("icon_s04_icona"));
    EXPECT_EQ(pasted->toolTip(), QString::fromUtf8("S04 · icona"));
    EXPECT_EQ((*w)->_tab_selected["s"], pasted);
    const MainWindow::TileRecord& r = record("s", pasted);
    EXPECT_EQ(r.file, user("s04_icona.png"));
    EXPECT_EQ(r.label, QStringLiteral("icona"));
    EXPECT_EQ(r.num, 4);
    const QImage saved(user("s04_icona.png"));
    EXPECT_EQ(saved.size(), QSize(120, 35)); // width limited to 120, stretched to it
    EXPECT_EQ(saved.pixelColor(60, 17), QColor(Qt::darkGreen));

    // The clipboard still holds the image; the file just written raises the largest number to 4,
    // so this one becomes 5.
    press("s", QKeySequence::Paste);
    EXPECT_TRUE(QFile::exists(user("s05_icona.png")));
    EXPECT_EQ(flow("s")->count(), before + 2);
    EXPECT_EQ((*w)->_tab_selected["s"], tile("s", before + 1));
    EXPECT_EQ(w->dialogs->count("tell"), 0);
}

TEST_F(Palette, PasteTakesTheFirstLocalImageFileOfTheClipboard) {
    QTemporaryDir files;
    write_text(files.filePath("notes.txt"), "text");
    write_image(files.filePath("segnale.png"), {35, 70}, Qt::magenta);
    make_window();
    auto* data = new QMimeData;
    // The order is the point: a web address and a text file come first and must both be passed
    // over.
    data->setUrls({QUrl(QStringLiteral("https://example.org/x.png")),
                   QUrl::fromLocalFile(files.filePath("notes.txt")),
                   QUrl::fromLocalFile(files.filePath("segnale.png"))});
    QGuiApplication::clipboard()->setMimeData(data);
    press("t", QKeySequence::Paste);
    // The shipped t02_sassi.png does not push the number up to 3.
    const QImage saved(user("t02_icona.png")); // t01_dune.png is the largest user number of the tab
    ASSERT_FALSE(saved.isNull());
    // 35 x 70 brought to 35 px high is 17.5 wide.
    EXPECT_EQ(saved.size(), QSize(24, 35)); // 17.5 gives 18, at least 24
    EXPECT_EQ(saved.pixelColor(12, 17), QColor(Qt::magenta));
    EXPECT_EQ(flow("t")->count(), 4);
}

TEST_F(Palette, PasteWithoutAnImageSaysSo) {
    make_window();
    QGuiApplication::clipboard()->setText(QStringLiteral("solo testo"));
    press("t", QKeySequence::Paste);
    const auto* told = w->dialogs->last("tell");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->title, QStringLiteral("Incolla icona"));
    EXPECT_EQ(told->text, QString::fromUtf8("Il clipboard non contiene un’immagine valida."));
    EXPECT_EQ(flow("t")->count(), 3);
}

TEST_F(Palette, PasteThatCannotWriteItsFileAddsNoTile) {
    make_window();
    // The user icon folder's place is taken by a file: nothing can be written there.
    QDir(USER_ICONS()).removeRecursively();
    // A file under the folder's name makes every path below it impossible to create.
    write_text(USER_ICONS(), "in the way");
    QImage image(35, 35, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    press("t", QKeySequence::Paste);
    const auto* told = w->dialogs->last("tell");
    ASSERT_TRUE(told);
    EXPECT_EQ(told->title, QStringLiteral("Incolla icona"));
    // With the user's icons gone the numbering starts again at 1.
    EXPECT_TRUE(told->text.contains(user("t01_icona.png"))) << told->text.toStdString();
    // Longer than the fixed words and the path together, so a reason for the failure must be in
    // the message as well.
    EXPECT_GT(told->text.size(),
              QString("Impossibile salvare l'icona : ").size() + user("t01_icona.png").size());
    EXPECT_EQ(flow("t")->count(), 3);
    // The record map must not keep an entry for a tile that was never added.
    EXPECT_EQ((*w)->_tab_btn_info["t"].size(), 3u);
    QFile::remove(USER_ICONS());
}

TEST_F(Palette, RenameMovesTheFileInItsFolder) {
    write_image(shipped("t05_x.png"), {35, 35}, Qt::gray);
    // Sorts before t05_x.png, which puts it at index 3 and the tile to be renamed at index 4.
    write_image(shipped("t05_curva_stretta.png"), {10, 10},
                Qt::gray); // a file of another tile takes the name
    make_window();
    QToolButton* five = tile("t", 3);
    ASSERT_EQ(record("t", five).name, QStringLiteral("t05_curva_stretta.png"));
    five = tile("t", 4);
    ASSERT_EQ(record("t", five).name, QStringLiteral("t05_x.png"));
    QTest::mouseClick(five, Qt::LeftButton); // selects it (no note is current)
    // Two spaces become one underscore and the exclamation mark goes, giving curva_stretta. That
    // file exists, so _1 is added.
    w->dialogs->texts.push_back(QStringLiteral("Curva  Stretta!"));
    press("t", Qt::Key_F2);
    const auto* asked = w->dialogs->last("text");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, QStringLiteral("Rinomina icona"));
    EXPECT_EQ(asked->text, QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(shipped("t05_x.png")));
    EXPECT_TRUE(QFile::exists(shipped("t05_curva_stretta_1.png")));
    EXPECT_TRUE(QFile::exists(shipped("t05_curva_stretta.png")));
    EXPECT_EQ(record("t", five).file, shipped("t05_curva_stretta_1.png"));
    // The added _1 is in the file name only; the label keeps the cleaned text that was typed.
    EXPECT_EQ(record("t", five).label, QStringLiteral("curva_stretta"));
    EXPECT_EQ(five->toolTip(), QString::fromUtf8("T05 · curva_stretta"));
    EXPECT_EQ(tile("t", 4), five); // keeps its place

    w->dialogs->texts.push_back(std::nullopt); // cancelled
    press("t", Qt::Key_F2);
    EXPECT_EQ(record("t", five).file, shipped("t05_curva_stretta_1.png"));
    // Renaming to its own name keeps the file.
    w->dialogs->texts.push_back(QStringLiteral("curva stretta 1"));
    press("t", Qt::Key_F2);
    EXPECT_TRUE(QFile::exists(shipped("t05_curva_stretta_1.png")));
    // Here the 1 was typed, so it is part of the label this time.
    EXPECT_EQ(record("t", five).label, QStringLiteral("curva_stretta_1"));
}

TEST_F(Palette, DeleteRemovesTheFileAndTheTile) {
    make_window();
    QToolButton* sassi = tile("t", 1);
    // Without a selection nothing happens.
    press("t", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The tab opens with no tile selected, so the key has nothing to act on.
    EXPECT_EQ(flow("t")->count(), 3);
    QTest::mouseClick(sassi, Qt::LeftButton);
    press("t", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_FALSE(QFile::exists(shipped("t02_sassi.png")));
    EXPECT_TRUE(QFile::exists(internal("t02_sassi.png"))); // only the tile's own file goes
    // The internal file of the same name does not step in for the deleted one while the window is
    // open.
    EXPECT_EQ(flow("t")->count(), 2);
    // From here on the pointer serves only as a key to look up; the button itself must not be used
    // any more.
    EXPECT_FALSE((*w)->_tab_btn_info["t"].count(sassi));
    EXPECT_FALSE((*w)->_tab_selected["t"]);
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("t: icona eliminata"));
}

TEST_F(Palette, OnlyTheCurrentTabAnswersItsKeys) {
    make_window();
    // Both tabs get a selected tile, so a key answered by the wrong one would delete
    // t02_sassi.png.
    QTest::mouseClick(tile("t", 1), Qt::LeftButton);
    show_tab("a");
    QTest::mouseClick(tile("a", 0), Qt::LeftButton);
    press("a", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_FALSE(QFile::exists(shipped("a01_pericolo_1.png")));
    EXPECT_TRUE(QFile::exists(shipped("t02_sassi.png"))); // the hidden tab's selection stays
    EXPECT_EQ(flow("t")->count(), 3);
}

TEST_F(Palette, RoadbookWithIconsSavesReopensAndShowsThem) {
    make_window();
    load_notes();
    (*w)->_current_note_num = 2;
    // The internal icon goes first and the user's second; the reopened note must list them in this
    // order.
    QTest::mouseClick(tile("t", 2), Qt::LeftButton);
    QTest::mouseClick(tile("t", 0), Qt::LeftButton);
    QTemporaryDir out;
    w->dialogs->files.push_back(out.filePath("giro.json"));
    ASSERT_TRUE((*w)->salva_roadbook());

    // A fresh window opens it: the icons are found again by name in the icon folders.
    auto again = std::make_unique<TestWindow>(program.path());
    (*again)->_sel_watch->stop();
    (*again)->show();
    again->dialogs->files.push_back(out.filePath("giro.json"));
    (*again)->apri_roadbook();
    TestWindow::settle();
    const TrackPoint& point = (*(*again)->database_traccia)[2];
    ASSERT_TRUE(point.icone());
    ASSERT_EQ(point.icone()->size(), 2u);
    // Compared as files and not as text, so two spellings of the same path count as equal.
    EXPECT_EQ(QFileInfo(QString::fromStdString((*(*point.icone())[0])["file"].get<std::string>())),
              QFileInfo(internal("t03_guado.png")));
    EXPECT_EQ(QFileInfo(QString::fromStdString((*(*point.icone())[1])["file"].get<std::string>())),
              QFileInfo(user("t01_dune.png")));
    NoteRow* row = (*again)->_note_widgets_by_num.at(2);
    ASSERT_TRUE(row && row->canvasB);
    // After reopening, the canvas again shares the list with the track point instead of holding a
    // copy.
    EXPECT_EQ(row->canvasB->icons, point.icone());
    row->canvasB->grab();
    ASSERT_EQ(row->canvasB->_icon_rects_widget.size(), 2u);
    EXPECT_FALSE(row->canvasB->_icon_rects_widget[0].isEmpty());
    EXPECT_FALSE(row->canvasB->_icon_rects_widget[1].isEmpty());
}

} // namespace
} // namespace marvane
