#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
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

// The lasting line and the title describe what is shown now, not what was loaded before it.
TEST(StatusLine, LineAndTitleNameTheRoadbookShownNow) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("tappa.json"));
    TrackDb db = test::make_track(6);
    db[2].set_waypoint_nota(2);
    ASSERT_FALSE(write_roadbook_file(
        path, roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("Tappa 3"), 1.0, {}})));
    TestWindow w;
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.window.get());
    const auto keys = [&](Qt::Key key) {
        QTest::keyClick(w.window.get(), key, Qt::ControlModifier);
        TestWindow::settle();
    };

    // Opened first, on an empty window: no blank GPX name in front.
    w.dialogs->files.push_back(path);
    keys(Qt::Key_O);
    EXPECT_TRUE(w->statusBar()->currentMessage().startsWith(QString::fromUtf8("tappa.json — 6 punti — ")))
        << w->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Tappa 3[*]"));

    // A GPX loaded next: its name and count, and the title follows.
    w.dialogs->files.push_back(test::fixtures_dir() + QStringLiteral("/route_only.gpx"));
    w.dialogs->answers.push_back(QMessageBox::No);
    keys(Qt::Key_X);
    const QString gpx_line = w->nome_file_gpx + QString::fromUtf8(" — %1 punti — ").arg(w->num_punti_traccia);
    EXPECT_TRUE(w->statusBar()->currentMessage().startsWith(gpx_line))
        << w->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — %1[*]").arg(w->nome_file_gpx));

    // The roadbook opened again: the GPX and its point count are gone from the line.
    w.dialogs->files.push_back(path);
    keys(Qt::Key_O);
    w->statusBar()->clearMessage(); // the lasting line, not a timed message over it
    EXPECT_TRUE(w->statusBar()->currentMessage().startsWith(QString::fromUtf8("tappa.json — 6 punti — ")))
        << w->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Tappa 3[*]"));
}

} // namespace
} // namespace marvane
