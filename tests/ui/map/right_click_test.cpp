/*
 * Sends real mouse events to the map view and checks when a right click opens the context menu. A
 * press is remembered in _map_rc_press, and the release near it opens the menu and sets
 * _last_ctx_pos. A probe widget laid over the view shows which events still get through to the
 * page: the press does in each case, the release only when no menu opens.
 */
#include "popup_menu.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// A widget inside the map view that counts the right-button events reaching it.
class Probe final : public QWidget {
public:
    // Covers only the top left 200 by 200 pixels of its parent, so positions used on the probe
    // have to stay inside that square.
    explicit Probe(QWidget* parent) : QWidget(parent) { setGeometry(0, 0, 200, 200); }
    int presses = 0;
    int releases = 0;

protected:
    // The comparison adds 1 for the right button and 0 for others. The base handler, which would
    // ignore the event and pass it on to the parent, is not called.
    void mousePressEvent(QMouseEvent* e) override { presses += e->button() == Qt::RightButton; }
    void mouseReleaseEvent(QMouseEvent* e) override { releases += e->button() == Qt::RightButton; }
};

using test::open_menu;

void close_menu() {
    if (QMenu* m = open_menu())
        m->close();
    TestWindow::settle(10);
}

struct ClickWindow : TestWindow {
    Probe* probe = nullptr;
    ClickWindow() {
        window->_sel_watch->stop();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The view is the parent and therefore owns the probe; nothing here deletes it.
        probe = new Probe(window->web);
        probe->show();
    }
    // Runs before the base destructor, so the menu is closed while its window still exists.
    ~ClickWindow() { close_menu(); }
    void right_click(QWidget* target, QPoint press, QPoint release) {
        QTest::mousePress(target, Qt::RightButton, {}, press);
        QTest::mouseRelease(target, Qt::RightButton, {}, release);
    }
};

TEST(MapRightClick, OpensTheMenuWithinFourPixels) {
    struct Case {
        QPoint move;
        bool opens;
    };
    // The limit applies to the whole distance and not to each axis: (3, 3) stays under 4 both ways
    // and still opens nothing, while exactly 4 along one axis does open.
    const Case cases[] = {{{0, 0}, true},  {{4, 0}, true},  {{0, -4}, true},
                          {{3, 3}, false}, {{5, 0}, false}, {{-2, 4}, false}};
    ClickWindow w;
    for (const Case& c : cases) {
        const QPoint press(50, 60);
        const QPoint release = press + c.move;
        w.probe->presses = w.probe->releases = 0;
        // Cleared in each round, otherwise a position left by an earlier case could pass for this
        // one.
        w->_last_ctx_pos.reset();
        w.right_click(w.probe, press, release);
        TestWindow::settle(10);
        EXPECT_EQ(open_menu() != nullptr, c.opens) << c.move.x() << "," << c.move.y();
        EXPECT_EQ(w.probe->presses, 1) << "the press always reaches the page";
        EXPECT_EQ(w.probe->releases, c.opens ? 0 : 1) << "an opening release is consumed";
        if (c.opens) {
            // The stored position is that of the release, not the press, in the view's
            // coordinates.
            EXPECT_EQ(w->_last_ctx_pos, w.probe->mapTo(w->web, release));
        }
        // The press is forgotten whether or not a menu opened, so it cannot pair with a later
        // release.
        EXPECT_FALSE(w->_map_rc_press.has_value());
        close_menu();
    }
}

TEST(MapRightClick, OnTheViewItselfAndNotElsewhere) {
    ClickWindow w;
    // With the probe hidden the view gets the events itself. The move of (2, 1) is within the
    // limit.
    w.probe->hide();
    w.right_click(w->web, QPoint(250, 250), QPoint(252, 251));
    TestWindow::settle(10);
    EXPECT_NE(open_menu(), nullptr);
    EXPECT_EQ(w->_last_ctx_pos, QPoint(252, 251));
    close_menu();
    w->_last_ctx_pos.reset();
    w.right_click(w->right, QPoint(20, 20), QPoint(20, 20));
    TestWindow::settle(10);
    EXPECT_EQ(open_menu(), nullptr);
    EXPECT_FALSE(w->_last_ctx_pos.has_value());
}

TEST(MapRightClick, AReleaseWithoutItsPressOpensNothing) {
    ClickWindow w;
    QTest::mouseRelease(w.probe, Qt::RightButton, {}, QPoint(40, 40));
    TestWindow::settle(10);
    EXPECT_EQ(open_menu(), nullptr);
    EXPECT_EQ(w.probe->releases, 1);
}

} // namespace
} // namespace marvane
