// How many note rows a window shows: on a short window the header takes one line in the menu bar
// and the palette starts low, so the rows get the room; a tall window keeps the whole header.
#include "app/header_line.h"
#include "notes/note_row.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace marvane {
namespace {

using test::TestWindow;

void forget_layout() {
    QSettings s(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    s.remove(QStringLiteral("layout"));
}

// A shown window of the given size holding a stage of 22 notes, scrolled to the first.
struct SizedWindow : TestWindow {
    SizedWindow(int width, int height) {
        forget_layout();
        window->_sel_watch->stop();
        TrackDb db = test::make_track(66);
        for (int k = 0; k < 22; ++k)
            db[3 * k].set_waypoint_nota(k + 1);
        db.back().set_waypoint_nota(Json());
        window->database_traccia = std::move(db);
        window->title_edit->setText(QStringLiteral("Tappa 3: Erfoud – Merzouga"));
        window->aggiorna_km_totali();
        window->_recount_notes();
        window->rebuild_notes_from_db();
        window->resize(width, height);
        window->show();
        settle(50);
    }
    ~SizedWindow() { forget_layout(); }

    // The rows wholly inside the notes column's view.
    int whole_rows() const {
        const QWidget* view = window->note_scroll->viewport();
        int n = 0;
        for (const auto& [num, row] : window->_note_widgets_by_num) {
            if (!row)
                continue;
            const QRect on_view(row->mapTo(view, QPoint(0, 0)), row->size());
            n += view->rect().contains(on_view) ? 1 : 0;
        }
        return n;
    }
    void fold_palette(bool folded) {
        if (window->_palette_folded != folded)
            QTest::mouseClick(window->palette_fold_button, Qt::LeftButton);
        settle(50);
    }
};

struct RowsCase {
    int width;
    int height;
    int open_at_least;
    int folded_at_least;
    std::optional<bool> whole_header; // unset: either form, as the menu and status bars' heights decide
};

// The rows a user sees with the palette open and folded, at the common screen sizes.
TEST(RoomForRows, WholeRowsAtCommonWindowSizes) {
    const RowsCase cases[] = {
        {1366, 768, 3, 4, false},
        {1600, 1000, 3, 4, std::nullopt},
        {1920, 1080, 3, 4, true},
    };
    for (const RowsCase& c : cases) {
        SizedWindow w(c.width, c.height);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (c.whole_header) {
            EXPECT_EQ(w->top_rb->isVisible(), *c.whole_header) << size;
        }
        EXPECT_NE(w->header_line->isVisible(), w->top_rb->isVisible()) << size << ": one form at a time";
        const int open = w.whole_rows();
        w.fold_palette(true);
        const int folded = w.whole_rows();
        const int folded_px = w->note_scroll->viewport()->height();
        w.fold_palette(false);
        std::printf("[ rows ] %s, %s header: %d whole rows with the palette open, %d folded (%d px)\n",
                    size.c_str(), w->top_rb->isVisible() ? "whole" : "one-line", open, folded, folded_px);
        EXPECT_GE(open, c.open_at_least) << size;
        EXPECT_GE(folded, c.folded_at_least) << size;
        EXPECT_EQ(w.whole_rows(), open) << size << ": opened again, as before";
    }
}

// A tall window is as it always was: the whole header, 234 px, and the palette's full first height.
TEST(RoomForRows, ATallWindowKeepsTheWholeHeaderAndThePalette) {
    SizedWindow w(1920, 1080);
    EXPECT_TRUE(w->top_rb->isVisible());
    EXPECT_EQ(w->top_rb->height(), 234);
    EXPECT_FALSE(w->header_line->isVisible());
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("HeaderFold"))->isVisible())
        << "nothing to fold on a tall window";
    EXPECT_EQ(w->notes_splitter->sizes().value(1), MainWindow::H_BAR + MainWindow::H_TABS);
}

// The line says what the whole header says, and follows it; a click on it opens the whole header,
// whose fold button brings the line back. Growing and shrinking the window switches the forms.
TEST(RoomForRows, TheLineFollowsTheHeaderAndOpensIt) {
    SizedWindow w(1366, 768);
    HeaderLine* line = w->header_line;
    ASSERT_TRUE(line->isVisible());
    EXPECT_FALSE(w->top_rb->isVisible());
    EXPECT_EQ(line->parentWidget(), w->menuBar()) << "in the menu bar's free corner";
    EXPECT_EQ(line->km(), w->lbl_km->text());
    EXPECT_EQ(line->notes(), QStringLiteral("22"));
    EXPECT_EQ(line->title(), QStringLiteral("Tappa 3: Erfoud – Merzouga"));
    EXPECT_LE(line->width(), w->right->width());
    EXPECT_EQ(line->mapTo(w.window.get(), QPoint(line->width(), 0)).x(), w->width())
        << "to the window's edge";
    EXPECT_GE(line->mapTo(w.window.get(), QPoint(0, 0)).x(),
              w->right->mapTo(w.window.get(), QPoint(0, 0)).x())
        << "over the roadbook column";
    w->title_edit->setText(QStringLiteral("Tappa 4"));
    EXPECT_EQ(line->title(), QStringLiteral("Tappa 4"));

    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(5, line->height() / 2));
    TestWindow::settle(50);
    EXPECT_TRUE(w->top_rb->isVisible());
    EXPECT_FALSE(line->isVisible());
    auto* fold = w->findChild<QToolButton*>(QStringLiteral("HeaderFold"));
    ASSERT_TRUE(fold->isVisible());
    QTest::mouseClick(fold, Qt::LeftButton);
    TestWindow::settle(50);
    EXPECT_FALSE(w->top_rb->isVisible());
    EXPECT_TRUE(line->isVisible());

    w->resize(1920, 1080);
    TestWindow::settle(50);
    EXPECT_TRUE(w->top_rb->isVisible());
    EXPECT_FALSE(line->isVisible());
    w->resize(1366, 768);
    TestWindow::settle(50);
    EXPECT_FALSE(w->top_rb->isVisible());
    EXPECT_TRUE(line->isVisible());
}

// The printed header is the whole header on a short window too: the same captures as on a tall
// one, and the line comes back after them.
TEST(RoomForRows, CapturesForPrintShowTheWholeHeader) {
    SizedWindow tall(1366, 1080);
    ASSERT_TRUE(tall->top_rb->isVisible());
    tall->_deselect_all_for_print(); // as the print command does: no text cursor in the title
    const QImage header = tall->_grab_header_image();
    const QImage title = tall->_grab_title_image();
    ASSERT_FALSE(header.isNull());
    SizedWindow w(1366, 768);
    ASSERT_TRUE(w->header_line->isVisible());
    w->_deselect_all_for_print();
    const QImage short_header = w->_grab_header_image();
    const QImage short_title = w->_grab_title_image();
    EXPECT_EQ(short_title, title);
    EXPECT_EQ(short_header, header);
    EXPECT_TRUE(w->header_line->isVisible());
    EXPECT_FALSE(w->top_rb->isVisible());
    // The fold button is never in the capture: the header of the opened form is captured as is.
    QTest::mouseClick(w->header_line, Qt::LeftButton, {}, QPoint(5, 5));
    TestWindow::settle(50);
    const QImage opened_header = w->_grab_header_image();
    EXPECT_EQ(opened_header, short_header);
    EXPECT_TRUE(w->findChild<QToolButton*>(QStringLiteral("HeaderFold"))->isVisible());
}

} // namespace
} // namespace marvane
