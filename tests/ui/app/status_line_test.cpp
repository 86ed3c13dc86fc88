#include "support/window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The "file — N punti — last action" line survives the menus and the timed messages shown over it.
TEST(StatusLine, StaysThroughMenusAndComesBackAfterTimedMessages) {
    TestWindow w;
    w->database_traccia = test::make_track(3);
    w->nome_file_gpx = QStringLiteral("giro");
    w->show();
    w->aggiorna_status(QStringLiteral("Salvata traccia GPX"));
    const QString line = QString::fromUtf8("giro — 3 punti — Salvata traccia GPX");
    ASSERT_EQ(w->statusBar()->currentMessage(), line);

    // Opening a menu of the menu bar and passing over its entries shows each entry's status tip,
    // empty for every entry here.
    for (QMenu* menu : {w->menu_file, w->menu_track, w->menu_help}) {
        w->menuBar()->setActiveAction(menu->menuAction());
        ASSERT_TRUE(TestWindow::wait_until([&] { return menu->isVisible(); }));
        for (QAction* entry : menu->actions()) {
            menu->setActiveAction(entry);
            EXPECT_EQ(w->statusBar()->currentMessage(), line) << entry->text().toStdString();
        }
        menu->hide();
        EXPECT_EQ(w->statusBar()->currentMessage(), line) << menu->title().toStdString();
    }

    w->statusBar()->showMessage(QStringLiteral("Coordinate copiate: 45.500000,9.250000"), 100);
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Coordinate copiate: 45.500000,9.250000"));
    EXPECT_TRUE(TestWindow::wait_until([&] { return w->statusBar()->currentMessage() == line; }));

    // A new line replaces the old one as the lasting text.
    w->aggiorna_status(QStringLiteral("Invertita la traccia"));
    w->statusBar()->clearMessage();
    EXPECT_EQ(w->statusBar()->currentMessage(), QString::fromUtf8("giro — 3 punti — Invertita la traccia"));
}

} // namespace
} // namespace marvane
