#include "canvas/vector_canvas.h"
#include "support/test_paths.h"
#include "ui/notes/notes_fixture.h"

#include <QStatusBar>

namespace marvane {
namespace {

using test::NotesWindow;

// Note 2 of the fixture with two real icons; its diagram painted, so the icons have their boxes.
struct DiagramWindow : NotesWindow {
    DiagramWindow() {
        TrackDb db = test::roadbook_fixture();
        db[2].icone()->clear();
        for (const char* file : {"a01_pericolo_1.png", "a04_buca.png"})
            db[2].icone()->push_back(make_ref(
                Json{{"file",
                      (test::program_dir() + QStringLiteral("/Icons/") + QLatin1String(file)).toStdString()},
                     {"angle", 0.0},
                     {"pos", Json::array({-100.0 + 60.0 * db[2].icone()->size(), -70.0})}}));
        load(std::move(db));
        canvas().grab();
    }
    VectorCanvas& canvas() const { return *row(2)->canvasB; }
    void click_icon(int i) {
        ASSERT_GT(canvas()._icon_rects_widget.size(), static_cast<size_t>(i));
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, canvas()._icon_rects_widget[i].center());
        ASSERT_EQ(canvas().icon_selected_idx, i);
    }
    void select_new_branch() {
        canvas().setFocus(); // the toolbar's buttons take no focus: it stays where the user was
        w_current(2);
        window->_on_toolbar_click(QStringLiteral("bivio_push_button"));
        ASSERT_TRUE(canvas().bivio_selected);
    }
    void w_current(int num) { window->_current_note_num = num; }
};

// Delete and Backspace on a selected icon or junction remove only that; the note stays, and no
// question about deleting the point is asked.
TEST(DiagramDeleteKeys, TheKeysDeleteTheDiagramSelectionNotTheNote) {
    struct Case {
        const char* what;
        Qt::Key key;
        bool branch; // select a new junction instead of the second icon
    };
    const Case cases[] = {
        {"Delete on an icon", Qt::Key_Delete, false},
        {"Backspace on an icon", Qt::Key_Backspace, false},
        {"Delete on a junction", Qt::Key_Delete, true},
        {"Backspace on a junction", Qt::Key_Backspace, true},
    };
    for (const Case& c : cases) {
        DiagramWindow w;
        w.page->selected = 2; // the note's point is selected on the map too
        const size_t points = w->database_traccia->size();
        if (c.branch)
            w.select_new_branch();
        else
            w.click_icon(1);
        QTest::keyClick(&w.canvas(), c.key);
        test::TestWindow::settle(100);

        EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0) << c.what;
        EXPECT_EQ(w->database_traccia->size(), points) << c.what;
        EXPECT_EQ(w.record(2).testo(), QStringLiteral("bivio a destra")) << c.what;
        EXPECT_EQ(w.record(2).icone()->size(), c.branch ? 2u : 1u) << c.what;
        EXPECT_FALSE(w.record(2).bivio()) << c.what;
        EXPECT_TRUE(w->file_modificato_flag) << c.what;
    }
}

// Without a diagram selection Delete stays the point deletion, which asks first.
TEST(DiagramDeleteKeys, WithoutADiagramSelectionDeleteAsksToDeleteThePoint) {
    DiagramWindow w;
    w->update_menu_traccia();
    w.page->selected = 3;
    w.click_icon(0);
    QTest::mouseClick(&w.canvas(), Qt::LeftButton, {}, QPoint(2, w.canvas().height() - 2)); // blank
    ASSERT_FALSE(w.canvas().icon_selected_idx);
    QTest::keyClick(&w.canvas(), Qt::Key_Delete);
    ASSERT_TRUE(test::TestWindow::wait_until([&] { return w.dialogs->count(QStringLiteral("ask")) == 1; }));
    EXPECT_EQ(w.dialogs->last(QStringLiteral("ask"))->text,
              QStringLiteral("Vuoi davvero cancellare il punto selezionato?"));
    EXPECT_EQ(w.record(2).icone()->size(), 2u);
}

} // namespace
} // namespace marvane
