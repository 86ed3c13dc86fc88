/*
 * Measures the height of the notes area to check that folding the palette or dragging the splitter
 * moves room between the two, and that the next window starts the same way. In each test the first
 * window ends with its block before a second one reads the stored layout. The stored layout is
 * cleared before and after, as it outlives the test.
 */
#include "support/window_fixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

struct ShortWindow : TestWindow {
    // The fixed size makes heights comparable between two windows; they are read only after
    // showing and settling.
    ShortWindow() {
        window->resize(1366, 768);
        window->show();
        settle(50);
    }
    int notes_height() const { return window->note_scroll->viewport()->height(); }
};

// Removing the group drops the keys under it and leaves other settings alone.
void forget_layout() {
    QSettings s(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    s.remove(QStringLiteral("layout"));
}

TEST(PaletteFold, OneClickFoldsThePaletteToItsTabsAndTheNextStartRemembers) {
    forget_layout();
    int open_height = 0;
    int folded_height = 0;
    {
        ShortWindow w;
        ASSERT_FALSE(w->_palette_folded);
        open_height = w.notes_height();
        // Entry 1 is the palette's pane. value() gives 0 if it is missing, so the ASSERT fails
        // instead of reading past the list.
        const int icons_room =
            w->notes_splitter->sizes().value(1) - MainWindow::H_BAR - w->tabs->tabBar()->height();
        ASSERT_GT(icons_room, 0);
        const int handle = w->notes_splitter->handleWidth();
        QTest::mouseClick(w->palette_fold_button, Qt::LeftButton);
        TestWindow::settle(50);
        folded_height = w.notes_height();
        EXPECT_GE(folded_height - open_height, icons_room + handle - 2)
            << "the notes column takes the room of the folded icons and of the splitter's handle";
        EXPECT_FALSE(w->tabs->currentWidget()->isVisible());
    }
    {
        ShortWindow w; // the next start
        EXPECT_TRUE(w->_palette_folded);
        EXPECT_EQ(w.notes_height(), folded_height);
        // Picking a tab opens the palette again.
        QTabBar* bar = w->tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        TestWindow::settle(50);
        EXPECT_FALSE(w->_palette_folded);
        EXPECT_TRUE(w->tabs->currentWidget()->isVisible());
        EXPECT_EQ(w.notes_height(), open_height);
    }
    forget_layout();
}

TEST(PaletteFold, TheSplitterIsDraggedAndRemembered) {
    forget_layout();
    int dragged = 0;
    {
        ShortWindow w;
        const int before = w.notes_height();
        QWidget* handle = w->notes_splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Built by hand because the splitter's handle follows a move only while the event reports
        // the left button as held.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(0, -60)),
                         handle->mapToGlobal(QPointF(grip + QPoint(0, -60))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, -60));
        TestWindow::settle(50);
        dragged = w.notes_height();
        EXPECT_LT(dragged, before) << "the palette grew upwards";
    }
    {
        ShortWindow w;
        EXPECT_EQ(w.notes_height(), dragged);
    }
    forget_layout();
}

} // namespace
} // namespace marvane
