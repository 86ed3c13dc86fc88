#include "build_settings.h"
#include "map/cursor_kml.h"
#include "map/page_scripts.h"
#include "popup_menu.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// The page's answer as JSON text, longitude first. Whatever shows latitude first has to swap the
// two: the copy test expects 45.500000,9.250000 from it.
const QString kMilan = QStringLiteral("[9.25, 45.5]");

using test::open_menu;

// Stops the selection watch so that its periodic queries do not mix with the scripts a test looks
// for.
struct MenuWindow : TestWindow {
    MenuWindow() {
        window->_sel_watch->stop();
        window->show();
    }
    // An open popup would still be the application's active one in the next test, so it is closed
    // here, before the base destructor runs.
    ~MenuWindow() {
        if (QMenu* m = open_menu())
            m->close();
    }
};

TEST(MapMenu, FourEntriesInOrderAtTheClickedSpot) {
    MenuWindow w;
    w->_menu_mappa(QPoint(10, 20));
    EXPECT_EQ(w->_last_ctx_pos, QPoint(10, 20));
    QMenu* menu = open_menu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{w->t("map.open_earth"), w->t("map.open_wayback"), w->t("map.open_gmaps"),
                                  w->t("map.copy_coords")}));
}

TEST(MapMenu, CopyReadsTheClickedSpotAndPutsLatLonOnTheClipboard) {
    MenuWindow w;
    // Emptied first, so that any text found by the wait below was put there by this test.
    QApplication::clipboard()->clear();
    w.page->lnglat_at = kMilan;
    w->_menu_mappa(QPoint(10, 20));
    QMenu* menu = open_menu();
    ASSERT_NE(menu, nullptr);
    // Position 3 is the copy entry, by the order the previous test checks.
    menu->actions().at(3)->trigger();
    menu->close();
    ASSERT_TRUE(TestWindow::wait_until([] { return !QApplication::clipboard()->text().isEmpty(); }));
    EXPECT_TRUE(w.page->scripts.contains(page::read_lnglat_at(10, 20)));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("45.500000,9.250000"));
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("Coordinate copiate: 45.500000,9.250000"));
    QElapsedTimer clock;
    clock.start();
    // a short-lived message of three seconds, then the status line it covered
    ASSERT_TRUE(TestWindow::wait_until(
        [&] { return w->statusBar()->currentMessage() == QStringLiteral("Pronto"); }, 6000));
    // The clock starts only after the message was seen, so a little of its three seconds has
    // already passed; 2500 ms leaves room for that.
    EXPECT_GE(clock.elapsed(), 2500);
}

TEST(MapMenu, WithoutAClickedSpotTheCursorPositionIsRead) {
    MenuWindow w;
    w.page->cursor = kMilan;
    // No menu was opened in this window, so there is no clicked position and the page is asked for
    // its cursor instead.
    w->_open_external(QStringLiteral("gmaps"));
    ASSERT_TRUE(TestWindow::wait_until([&] { return !w.dialogs->opened.empty(); }));
    EXPECT_TRUE(w.page->scripts.contains(page::read_cursor()));
}

TEST(ExternalViewers, AddressesForTheMapPosition) {
    MenuWindow w;
    w->_on_ext_coords(kMilan, QStringLiteral("wayback"));
    w->_on_ext_coords(kMilan, QStringLiteral("gmaps"));
    ASSERT_EQ(w.dialogs->opened.size(), 2u);
    const QUrl wayback = w.dialogs->opened[0];
    // FullyEncoded keeps the commas as %2C, so the comparison covers the exact address. This
    // viewer takes longitude before latitude, the one below latitude before longitude.
    EXPECT_EQ(wayback.toString(QUrl::FullyEncoded),
              QString::fromUtf8(build::kWaybackHost) +
                  QStringLiteral("/wayback/#mapCenter=9.25%2C45.5%2C17"));
    const QUrl gmaps = w.dialogs->opened[1];
    EXPECT_EQ(gmaps.toString(QUrl::FullyEncoded),
              QString::fromUtf8(build::kGmapsHost) + QStringLiteral("/maps/search/?api=1&query=45.5,9.25"));
}

TEST(ExternalViewers, EarthOpensAKmlFileThatStaysBehind) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray old_tmpdir = qgetenv("TMPDIR");
    // The temporary directory is redirected only around the call, so the KML file lands where the
    // test can find it and QTemporaryDir removes it at the end.
    qputenv("TMPDIR", tmp.path().toUtf8());
    MenuWindow w;
    // Even when opening the URL fails, the file has to remain, since the checks below read it back
    // from disk.
    w.dialogs->open_url_result = false; // no KML viewer installed
    w->_on_ext_coords(kMilan, QStringLiteral("earth"));
    qputenv("TMPDIR", old_tmpdir);
    ASSERT_EQ(w.dialogs->opened.size(), 1u);
    const QUrl url = w.dialogs->opened[0];
    ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
    const QFileInfo info(url.toLocalFile());
    EXPECT_EQ(info.absolutePath(), QDir(tmp.path()).absolutePath());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("rb_cursor_"))) << info.fileName().toStdString();
    EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".kml"))) << info.fileName().toStdString();
    QFile file(info.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), cursor_kml({9.25, 45.5}));
}

TEST(ExternalViewers, AnswersThatAreNoPositionDoNothing) {
    MenuWindow w;
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const QString status = w->statusBar()->currentMessage();
    // No answer at all, empty text, JSON null, one number, three numbers and text that does not
    // parse: only a pair of numbers counts as a position. Each is tried with all four actions,
    // copy included, because copy would change the clipboard and the status bar rather than open a
    // URL.
    const QVariant answers[] = {QVariant(),
                                QString(),
                                QStringLiteral("null"),
                                QStringLiteral("[9.25]"),
                                QStringLiteral("[1, 2, 3]"),
                                QStringLiteral("not json")};
    for (const QVariant& answer : answers)
        for (const char* what : {"earth", "wayback", "gmaps", "copy"})
            w->_on_ext_coords(answer, QString::fromLatin1(what));
    EXPECT_TRUE(w.dialogs->opened.empty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(w->statusBar()->currentMessage(), status);
}

} // namespace
} // namespace marvane
