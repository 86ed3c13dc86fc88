/*
 * Loads a GPX file with the Ctrl+X key and checks what happens to its waypoints after Yes or No to
 * the notes question. GpxWindow writes the file and scripts the dialogs; the tests then read the
 * track, the note count and the modified mark.
 */
#include "support/window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

// Five track points going north, 222 m apart, and three waypoints: one on a point, one beside a
// segment, one far away.
QByteArray gpx_with_waypoints() {
    QByteArray trk;
    for (int i = 0; i < 5; ++i)
        trk += QStringLiteral("<trkpt lat=\"%1\" lon=\"9\"/>").arg(45.0 + 0.002 * i, 0, 'f', 3).toUtf8();
    return "<?xml version=\"1.0\"?><gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">"
           "<wpt lat=\"45.0020\" lon=\"9.0003\"><name>Bivio</name><desc>a destra</desc></wpt>"
           "<wpt lat=\"45.0030\" lon=\"9.0010\"><name>CP1</name></wpt>"
           "<wpt lat=\"45.0040\" lon=\"9.0100\"><name>Lontano</name></wpt>"
           "<trk><trkseg>" +
           trk + "</trkseg></trk></gpx>";
}

struct GpxWindow : TestWindow {
    QTemporaryDir tmp;
    GpxWindow() {
        window->_sel_watch->stop();
        window->set_language(QStringLiteral("it"));
        // Shown and made active so that the simulated shortcuts reach the window's commands.
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // f closes when the constructor ends, before load() has the window read the file.
        QFile f(tmp.filePath(QStringLiteral("tappa.gpx")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gpx_with_waypoints());
    }
    ~GpxWindow() { window->set_language(QStringLiteral("en")); }
    // Answers are used in the order asked, so the reduction's No must be queued before the
    // waypoint answer.
    void load(QMessageBox::StandardButton waypoints_answer) {
        dialogs->files.push_back(tmp.filePath(QStringLiteral("tappa.gpx")));
        dialogs->answers.push_back(QMessageBox::No); // no reduction
        dialogs->answers.push_back(waypoints_answer);
        QTest::keyClick(window.get(), Qt::Key_X, Qt::ControlModifier);
        settle();
    }
};

TEST(GpxWaypointCommands, YesMakesTheWaypointsNotesAsOneUndoStep) {
    GpxWindow w;
    w.load(QMessageBox::Yes);
    ASSERT_EQ(w.dialogs->count(QStringLiteral("ask")), 2);
    EXPECT_EQ(w.dialogs->asked.back().text,
              QStringLiteral("Il file contiene 3 waypoint: vuoi trasformarli in note?"));
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->database_traccia->size(), 6u) << "one point inserted beside its segment";
    // The two ends plus Bivio and CP1. Bivio, about 24 m from point 1, becomes its note; CP1,
    // about 79 m beside the middle of the next segment, gets a new point at index 2; Lontano,
    // almost 800 m away, is left out.
    EXPECT_EQ(w->note_totali, 4);
    EXPECT_EQ((*w->database_traccia)[1].testo(), QStringLiteral("Bivio a destra"));
    EXPECT_EQ((*w->database_traccia)[2].testo(), QStringLiteral("CP1"));
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(QStringLiteral(
        "Waypoint in note: 1 su punti della traccia, 1 su punti aggiunti, 1 troppo lontani (oltre 200 m)")))
        << w->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(w->file_modificato_flag);

    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->database_traccia->size() == 5u; }));
    EXPECT_EQ(w->note_totali, 2) << "one undo takes back every waypoint";
}

TEST(GpxWaypointCommands, NoKeepsTheLoadAsItIs) {
    GpxWindow w;
    w.load(QMessageBox::No);
    ASSERT_EQ(w.dialogs->count(QStringLiteral("ask")), 2);
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->database_traccia->size(), 5u);
    // Just the two ends; declining also leaves the roadbook unmodified.
    EXPECT_EQ(w->note_totali, 2);
    EXPECT_FALSE(w->file_modificato_flag);
}

} // namespace
} // namespace marvane
