/*
 * Tests the button strip twice over: how it is built from an optional config file and button
 * images, and what its commands do to a loaded roadbook. The strip tests start windows on
 * temporary program folders or on the built one. The command tests call the click handler with a
 * button key, then compare the status text, the diagrams, the track records and the modified flag.
 * What a command acts on depends on the current note and on the selections in the diagrams, so
 * each test sets these up before clicking.
 */
#include "canvas/junction_geometry.h"
#include "canvas/toolbar_config.h"
#include "canvas/vector_canvas.h"
#include "support/test_paths.h"
#include "ui/notes/notes_fixture.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <sys/stat.h>

namespace marvane {
namespace {

// Reads the keys in layout order, which is the order on screen. Layout items without a widget,
// such as spacers, are skipped.
QStringList strip_keys(const MainWindow& w) {
    QStringList keys;
    for (int i = 0; i < w.buttons_layout->count(); ++i)
        if (QWidget* b = w.buttons_layout->itemAt(i)->widget())
            keys << b->objectName();
    return keys;
}

// Returns null both for an unknown key and for a widget that is not a tool button, so callers
// assert the result before using it.
QToolButton* button(const MainWindow& w, const QString& key) {
    const auto it = w.bar_buttons.find(key);
    return it == w.bar_buttons.end() ? nullptr : qobject_cast<QToolButton*>(it->second);
}

TEST(ToolbarStrip, ConfigVariantsInTheProgramFolder) {
    struct Case {
        const char* what;
        const char* config; // nullptr: no file
        QStringList keys;
    };
    const QStringList all = toolbar_default_keys();
    // A file that cannot be parsed counts as no file. With at least one order given, unknown keys
    // stay and unordered ones follow: my_button 0, cap 1, then text. With no order at all, the
    // unknown zz is dropped. An entry that is not an object is dropped too, while a wrongly typed
    // order or image leaves its button in place.
    const Case cases[] = {
        {"no file", nullptr, all},
        {"not JSON", "{oops", all},
        {"partial order and an unknown key",
         R"({"cap_push_button": {"order": 1}, "my_button": {"order": 0}, "text_push_button": {}})",
         {"my_button", "cap_push_button", "text_push_button"}},
        {"no order",
         R"({"text_push_button": {}, "delete_push_button": {"position": "x"}, "zz": {}})",
         {"delete_push_button", "text_push_button"}},
        {"bad types",
         R"({"cap_push_button": 1, "text_push_button": {"order": "2", "off": 3}, "x": [{}]})",
         {"text_push_button"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        if (c.config) {
            // The file object lives in this inner block, so it is flushed and closed before the
            // window below reads the config.
            QFile f(dir.filePath(QStringLiteral("toolbar_buttons.json")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.config);
        }
        test::TestWindow w(dir.path());
        EXPECT_EQ(strip_keys(*w), c.keys) << c.what;
        // The strip and the lookup map must agree: no button may be missing from one of them or be
        // left over.
        EXPECT_EQ(w->bar_buttons.size(), static_cast<size_t>(c.keys.size())) << c.what;
        for (const QString& key : c.keys) {
            QToolButton* b = button(*w, key);
            ASSERT_TRUE(b) << c.what;
            EXPECT_EQ(b->iconSize(), QSize(88, 34));
            EXPECT_EQ(b->height(), MainWindow::H_BAR);
            EXPECT_TRUE(b->icon().isNull()) << "no images in this folder";
        }
    }
}

// Pipes in the program folder, as config or as button image, never hold up the window's start.
TEST(ToolbarStrip, PipesAreNeverWaitedOn) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading normally blocks until a writer opens it, and none does here. A
    // plain read would therefore hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QImage red(88, 34, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("red.png"))));
    QFile f(dir.filePath(QStringLiteral("toolbar_buttons.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"cap_push_button": {"order": 1, "off": "pipe.png", "on": "red.png"}})");
    // This object stays in scope, so it is closed by hand to get the text onto disk before the
    // window starts.
    f.close();
    {
        // The inner block ends this window before the config file is replaced.
        test::TestWindow w(dir.path());
        QToolButton* cap = button(*w, QStringLiteral("cap_push_button"));
        ASSERT_TRUE(cap);
        EXPECT_TRUE(cap->icon().isNull()) << "the pipe gives no image";
        // Pressing switches to the second image, which shows that one unreadable image does not
        // spoil the other.
        QTest::mousePress(cap, Qt::LeftButton);
        EXPECT_FALSE(cap->icon().isNull()) << "the regular file beside it is read";
        QTest::mouseRelease(cap, Qt::LeftButton);
    }
    // mkfifo fails if the path exists, so the regular config has to go before a pipe can take its
    // name.
    ASSERT_TRUE(QFile::remove(f.fileName()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.fileName()).constData(), 0600), 0);
    test::TestWindow w(dir.path());
    EXPECT_EQ(strip_keys(*w), toolbar_default_keys()) << "a config that is a pipe is no config";
}

TEST(ToolbarStrip, DefaultStripShowsTheImagesAndTranslatedTooltips) {
    test::TestWindow w; // the built program folder, which holds no config file
    // The other checks rely on the default strip, so the test stops here if the folder yields
    // something else.
    ASSERT_EQ(strip_keys(*w), toolbar_default_keys());
    w->set_language(QStringLiteral("en"));
    EXPECT_EQ(button(*w, QStringLiteral("bivio_push_button"))->toolTip(), QStringLiteral("Add junction"));
    w->set_language(QStringLiteral("it"));
    EXPECT_EQ(button(*w, QStringLiteral("bivio_push_button"))->toolTip(), QStringLiteral("Aggiungi bivio"));
    // Each default key needs a pair of files, key_off.png and key_on.png, in the strip's icon
    // size. They must differ, or a press would not be visible.
    for (const QString& key : toolbar_default_keys()) {
        const QString folder = test::program_dir() + QStringLiteral("/Icons/BOTTONI/");
        const QImage up(folder + key + QStringLiteral("_off.png"));
        const QImage down(folder + key + QStringLiteral("_on.png"));
        ASSERT_EQ(up.size(), QSize(88, 34)) << key.toStdString();
        ASSERT_EQ(down.size(), QSize(88, 34)) << key.toStdString();
        EXPECT_NE(up, down) << key.toStdString();
    }
}

TEST(ToolbarStrip, HeldButtonShowsItsDownImageAndTheReleaseRunsTheCommand) {
    test::NotesWindow w;
    QToolButton* b = button(*w, QStringLiteral("delete_push_button"));
    ASSERT_TRUE(b);
    const QString folder = test::program_dir() + QStringLiteral("/Icons/BOTTONI/");
    // Both sides are converted to ARGB32, because comparing two QImages also compares their
    // formats.
    const auto shown = [b] {
        return b->icon().pixmap(QSize(88, 34)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage up =
        QImage(folder + QStringLiteral("delete_push_button_off.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage down =
        QImage(folder + QStringLiteral("delete_push_button_on.png")).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown(), up);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(shown(), down);
    // After the press alone the status must not name the key yet: the command waits for the
    // release.
    EXPECT_FALSE(w->statusBar()->currentMessage().contains(QStringLiteral("delete_push_button")));
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(shown(), up);
    // Nothing selected to delete: the generic ending names the key.
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(QStringLiteral("delete_push_button")));
}

// Notes 1..4 at positions 0, 2, 4 and 7 of an eight-point track going north-east.
class ToolbarCommands : public ::testing::Test {
protected:
    // Two inner points become waypoints, while the first and last points are notes by themselves.
    // Notes 1, 2, 3 and 4 thus lie at positions 0, 2, 4 and 7.
    void SetUp() override {
        TrackDb db = test::make_track(8, 0.002);
        for (int i : {2, 4})
            set_placeholder_waypoint(db[static_cast<size_t>(i)]);
        // The numbering has to follow the new waypoints before the track is loaded, as the window
        // looks notes up by number.
        renumber_waypoints(db);
        w.load(std::move(db));
        ASSERT_EQ(w->_note_idx_by_num.size(), 4u);
        // Cleared after the setup, so that a flag seen later comes from the command under test.
        w->file_modificato_flag = false;
    }
    // Takes a note number, whereas w.record() takes a track position. The two agree for note 2,
    // but note 3 is canvas(3) and record(4).
    VectorCanvas& canvas(int num) { return *w.row(num)->canvasB; }
    QString status() const { return w->statusBar()->currentMessage(); }
    // Calls the handler directly, so keys without a button can be tried as well.
    void click(const char* key) { w->_on_toolbar_click(QString::fromLatin1(key)); }
    JsonRef give_icon(int num) {
        const JsonRef icon =
            make_ref(Json{{"file", "x.png"}, {"angle", 0.0}, {"flipX", false}, {"size", 28}});
        // Adds the icon straight to the diagram's list, without a command. The returned pointer is
        // the same record, so a test can watch it change.
        canvas(num).icons->push_back(icon);
        return icon;
    }
    // Three branches on note 2, the last one current and shown selected.
    SharedList three_branches() {
        // Adding a branch needs a current note, and no OUT may be selected at this point.
        w->_current_note_num = 2;
        for (int i = 0; i < 3; ++i) {
            click("bivio_push_button");
            const JsonRef last = canvas(2).bivi_lista->back();
            (*last)["punta"] = Json::array({10.0 * i, -40.0});
        }
        // The list is shared with the record, so it shows what later commands do to the note's
        // branches.
        return w.record(2).bivio()->list;
    }

    test::NotesWindow w;
};

TEST_F(ToolbarCommands, MirrorActsOnTheFirstNoteWithASelectedIcon) {
    click("porta_sotto_push_button");
    EXPECT_EQ(status(), w->t(QStringLiteral("status.select_icon_first")));
    EXPECT_FALSE(w->file_modificato_flag);
    const JsonRef on_2 = give_icon(2);
    const JsonRef on_3 = give_icon(3);
    // Icons are selected on two notes at once to show that the command stops at the first one.
    canvas(2).icon_selected_idx = 0;
    canvas(3).icon_selected_idx = 0;
    click("porta_sotto_push_button");
    EXPECT_EQ((*on_2)["flipX"], true);
    EXPECT_EQ((*on_3)["flipX"], false);
    EXPECT_EQ(status(), w->t(QStringLiteral("status.icon_flipped")));
    EXPECT_TRUE(w->file_modificato_flag);
    ASSERT_TRUE(w.record(2).icone());
    EXPECT_EQ(*w.record(2).icone(), JsonRefList{on_2});
    EXPECT_EQ(canvas(2).icons, w.record(2).icone()); // the diagram holds the note's list again
}

TEST_F(ToolbarCommands, DeleteTakesTheIconFirstThenTheBranch) {
    const SharedList branches = three_branches();
    const JsonRef icon = give_icon(3);
    // An icon on note 3 and a branch on note 2 are now both selected. The icon goes first, even
    // though note 2 is the current note.
    canvas(3).icon_selected_idx = 0;
    w->file_modificato_flag = false;
    click("delete_push_button");
    EXPECT_TRUE(canvas(3).icons->empty());
    EXPECT_TRUE(w.record(4).icone()->empty());
    EXPECT_FALSE(canvas(3).icon_selected_idx);
    EXPECT_EQ(status(), w->t(QStringLiteral("status.icon_deleted")));
    EXPECT_EQ(w.record(2).bivio()->list->size(), 3u);

    // Fetched before the deletion: of the indexes 0, 1 and 2 the last one goes, so index 1 becomes
    // the new last branch and takes over the selection.
    const JsonRef second = (*branches)[1];
    click("delete_push_button"); // the last of three: the new last one is selected
    ASSERT_EQ(w.record(2).bivio()->list->size(), 2u);
    EXPECT_EQ(canvas(2).bivio, second);
    EXPECT_EQ(canvas(2).bivio_selected_idx, 1);
    EXPECT_TRUE(canvas(2).bivio_selected);
    EXPECT_EQ(status(), QStringLiteral("Bivio eliminato."));
    // Two more deletions remove the remaining two branches. The second works because the first
    // leaves a branch selected again.
    click("delete_push_button");
    click("delete_push_button");
    EXPECT_FALSE(w.record(2).bivio()) << "the only branch gone: no bivio field";
    EXPECT_FALSE(canvas(2).bivio_selected);
    EXPECT_TRUE(canvas(2).bivi_lista->empty());
    // With neither an icon nor a branch left, the command falls through to the generic status that
    // names the key.
    click("delete_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("delete_push_button")));
}

TEST_F(ToolbarCommands, DeleteRefusesACurrentJunctionThatIsNotInTheList) {
    three_branches();
    // This record is in no list, and the index is reset as well, so neither of them leads to a
    // stored branch. The command must refuse instead of removing some other one.
    canvas(2).bivio = make_ref(Json{{"pivot", {1, 1}}, {"punta", {2, 2}}});
    canvas(2).bivio_selected_idx.reset();
    click("delete_push_button");
    EXPECT_EQ(status(), QStringLiteral("Nessun bivio valido selezionato."));
    EXPECT_EQ(w.record(2).bivio()->list->size(), 3u);
}

TEST_F(ToolbarCommands, RoadTypeGoesToTheSelectedBranchEvenWithAnOutSelected) {
    const SharedList branches = three_branches();
    w->on_click_vector_out(3);
    // The centre press just before cleared the junction highlights, so it has to be set again to
    // have both selections at once.
    canvas(2).set_bivio_selected(true); // as the add-branch command leaves it
    w->file_modificato_flag = false;
    click("highway_road_type");
    // The type and its width are stored together on the selected branch, while the first branch
    // keeps type 3.
    EXPECT_EQ((*branches->back())["rt"], 1);
    EXPECT_EQ((*branches->back())["th"], 12.0);
    EXPECT_EQ((*(*branches)[0])["rt"], 3);
    EXPECT_EQ(w.record(4).road_type_out(), 0) << "the OUT vector keeps its type";
    // The type went to a branch, so the pen style must stay unset.
    EXPECT_FALSE(w->current_pen_style);
    EXPECT_EQ(status(), QStringLiteral("Spessore bivio: Autostrada"));
    EXPECT_TRUE(w->file_modificato_flag);
}

TEST_F(ToolbarCommands, RoadTypeOfTheOutIsHandedToTheNextNote) {
    click("off_road_type"); // nothing selected: only the pen style and the status line
    EXPECT_EQ(w->current_pen_style, &road_types()[4]);
    EXPECT_TRUE(status().endsWith(QStringLiteral("Tipo strada: Off-road")));
    EXPECT_FALSE(w->file_modificato_flag);

    // The same command now has a target, so it changes the records and sets the modified flag as
    // well.
    w->on_click_vector_out(2);
    click("asphalt_road_type");
    EXPECT_EQ(w.record(2).road_type_out(), 2);
    // Position 3 is a plain track point between notes 2 and 3. The type passes through it to
    // position 4, which is note 3.
    EXPECT_EQ(w.record(3).road_type_in(), 2); // the next track point
    EXPECT_EQ(w.record(4).road_type_in(), 2); // the next note, through the continuity rule
    EXPECT_EQ(canvas(2).style_out, &road_types()[2]);
    EXPECT_EQ(canvas(3).style_in, &road_types()[2]);
    // Note 4 keeps the default on its IN: the change ends at the next note.
    EXPECT_EQ(canvas(4).style_in, &road_types()[0]);
    EXPECT_TRUE(status().endsWith(QStringLiteral("Tipo strada: Asfalto")));
    EXPECT_TRUE(w->file_modificato_flag);
}

TEST_F(ToolbarCommands, AddBranchChecksItsPreconditionsThenAddsATurnableBranch) {
    click("bivio_push_button");
    EXPECT_TRUE(
        status().endsWith(QStringLiteral("Seleziona una nota (colonna A) prima di aggiungere il bivio.")));
    // Each step meets one more precondition and runs into the next refusal: no current note, then
    // a selected OUT, then a position outside the track.
    w->on_click_vector_out(2);
    w->_current_note_num = 2;
    click("bivio_push_button");
    EXPECT_TRUE(status().endsWith(
        QStringLiteral("Deseleziona il vettore OUT (clic vuoto nel canvas) prima di aggiungere un bivio.")));
    EXPECT_FALSE(w.record(2).bivio());
    w->clear_vector_selection();
    // The track has eight points, so position 99 does not exist. The correct position is put back
    // before the successful attempt.
    w->_note_idx_by_num[2] = 99;
    click("bivio_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("Nota non trovata.")));
    w->_note_idx_by_num[2] = 2;
    // The three refused attempts must leave the roadbook unmodified.
    EXPECT_FALSE(w->file_modificato_flag);

    click("bivio_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("Bivio aggiunto")));
    ASSERT_TRUE(w.record(2).bivio() && w.record(2).bivio()->list);
    const JsonRef added = w.record(2).bivio()->list->back();
    EXPECT_EQ(canvas(2).bivio, added);
    // The diagram and the record must share one list, or later changes in the diagram would not
    // reach the roadbook.
    EXPECT_EQ(canvas(2).bivi_lista, w.record(2).bivio()->list);
    EXPECT_TRUE(canvas(2).bivio_selected);
    // The factor is 0.9 * 0.36 = 0.324, so on a canvas 159 px high the branch is about 51.5 px
    // long.
    EXPECT_NEAR(branch_ends(*added)->length(), 0.9 * 0.36 * canvas(2).height(), 1e-9);
    EXPECT_TRUE(w->file_modificato_flag);

    // Turned by its tip with the mouse; the drag's end stores it.
    w->file_modificato_flag = false;
    // Branch coordinates start at the middle of the canvas, so the centre is added to get widget
    // positions for the mouse.
    const QPointF centre(canvas(2).width() / 2.0, canvas(2).height() / 2.0);
    const QPoint tip = (centre + branch_ends(*added)->tip).toPoint();
    QTest::mousePress(&canvas(2), Qt::LeftButton, {}, tip);
    QTest::mouseMove(&canvas(2), (centre + QPointF(-40, 0)).toPoint());
    QTest::mouseRelease(&canvas(2), Qt::LeftButton, {}, (centre + QPointF(-40, 0)).toPoint());
    // The mouse stops 40 px left of the centre, but the tip must end further out: it is not simply
    // placed under the mouse.
    EXPECT_LT((*added)["punta"][0].get<double>(), -40.0);
    // The drag changes the existing record and does not swap in a new one, so pointers to it stay
    // valid.
    EXPECT_EQ(w.record(2).bivio()->list->back(), added);
    EXPECT_TRUE(w->file_modificato_flag);
}

TEST_F(ToolbarCommands, DraggingASingleStoredBranchStoresAListOfOne) {
    const JsonRef single =
        make_ref(Json{{"pivot", {0.0, 0.0}}, {"punta", {0.0, -40.0}}, {"th", 2.0}, {"rt", 3}});
    // Note 3 lies at position 4. Its branch is stored as a single record, not as a list.
    w.record(4).note().bivio = Bivio::of(single);
    canvas(3).set_bivio(w.record(4).bivio());
    w->on_bivio_changed(3, single);
    ASSERT_TRUE(w.record(4).bivio()->list);
    // The list holds the same record, not a copy, so the diagram and the roadbook go on sharing
    // it.
    EXPECT_EQ(*w.record(4).bivio()->list, JsonRefList{single});
    EXPECT_EQ(canvas(3).bivio, single);
    EXPECT_EQ(canvas(3).bivio_selected_idx, 0);
    EXPECT_TRUE(canvas(3).bivio_selected);
    EXPECT_TRUE(w->file_modificato_flag);
    // A note without branches keeps a copy of the dragged record.
    const JsonRef other = make_ref(Json{{"pivot", {1.0, 1.0}}, {"punta", {5.0, 5.0}}});
    w->on_bivio_changed(2, other);
    ASSERT_TRUE(w.record(2).bivio() && w.record(2).bivio()->single);
    // The stored record must be another object with equal content, so changing the passed record
    // later does not alter the note.
    EXPECT_NE(w.record(2).bivio()->single, other);
    EXPECT_EQ(*w.record(2).bivio()->single, *other);
}

TEST_F(ToolbarCommands, CapSwitchesOnAndOffAndNeedsALaterWaypoint) {
    w->_current_note_num = 2;
    NoteRow* row = w.row(2);
    click("cap_push_button");
    ASSERT_TRUE(cap_hdr_value(w.record(2)));
    // isHidden() reports the label's own state, whereas isVisible() would also depend on the
    // window being shown. The large and the small CAP label swap places with each click.
    EXPECT_FALSE(row->cap_hdr()->isHidden());
    EXPECT_TRUE(row->cap_hdr()->text().startsWith(QStringLiteral("CAP ")));
    EXPECT_TRUE(row->cap_small()->isHidden());
    EXPECT_TRUE(w->file_modificato_flag);
    click("cap_push_button");
    EXPECT_FALSE(cap_hdr_value(w.record(2)));
    EXPECT_EQ(w.record(2).hide_cap_btm, false);
    EXPECT_TRUE(row->cap_hdr()->isHidden());
    EXPECT_FALSE(row->cap_small()->isHidden());
    // Note 4 is the last point of the track, so there is no later waypoint to take a bearing to.
    w->_current_note_num = 4;
    click("cap_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("Nessun waypoint successivo.")));
    w->_current_note_num.reset();
    click("cap_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("Seleziona una nota (colonna A).")));
}

TEST_F(ToolbarCommands, TextStartsEditingTheCurrentNote) {
    click("text_push_button");
    EXPECT_TRUE(status().endsWith(QStringLiteral("Seleziona una nota (colonna A).")));
    w->_recent_note_num = 3; // the current note falls back to the most recent one
    click("text_push_button");
    // Editing starts by making the text field of the note's row writable.
    EXPECT_FALSE(w.row(3)->desc_edit()->isReadOnly());
    click("unknown_key");
    EXPECT_TRUE(status().endsWith(QStringLiteral("unknown_key")));
}

TEST_F(ToolbarCommands, AnIconDragMarksTheRoadbookModifiedAndClosingAsks) {
    QTemporaryDir dir;
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("t01_blue.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    w.record(2).note().icone = std::make_shared<JsonRefList>(JsonRefList{
        make_ref(Json{{"file", path.toStdString()}, {"angle", 0.0}, {"flipX", false}, {"size", 28}})});
    w->last_roadbook_path = dir.filePath(QStringLiteral("giro.json")); // icons beside the roadbook are read
    // The icon was written directly into the record, so the rows are rebuilt to bring it into the
    // diagram.
    w->rebuild_notes_from_db();
    test::TestWindow::settle();
    // The rebuild comes before this reset, so just the drag can set the flag.
    w->file_modificato_flag = false;
    // Fetched after the rebuild, so that it refers to the canvas of the present row.
    VectorCanvas& c = canvas(2);
    // The hit boxes are filled by painting. Without this repaint there might be no box to grab.
    c.repaint();
    ASSERT_FALSE(c._icon_rects_widget.empty());
    const QPoint grab = c._icon_rects_widget[0].center();
    QTest::mousePress(&c, Qt::LeftButton, {}, grab);
    QTest::mouseMove(&c, grab + QPoint(30, 20));
    QTest::mouseRelease(&c, Qt::LeftButton, {}, grab + QPoint(30, 20));
    EXPECT_TRUE(w->file_modificato_flag);
    // The record started without a pos, so finding a valid point here shows that the drag stored
    // one.
    const auto pos = json_point((*(*w.record(2).icone())[0])["pos"]);
    ASSERT_TRUE(pos);
    // The answer is queued before closing, because close() asks its question and returns within
    // the same call. Cancel must keep the window open.
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1);
}

} // namespace
} // namespace marvane
