/*
 * Drives the plain save and the save-as with simulated key presses on a shown window, then checks
 * the files written, the number of save dialogs and the window title. The fixture first writes a
 * small roadbook into a temporary directory, and the tests open it or start a new document. File
 * dialogs are scripted: a path must be queued in dialogs->files before the command that asks for
 * it, and an empty queue counts as a cancelled dialog. The path of the last opened or saved
 * roadbook decides whether Ctrl+S asks, so the tests follow it through opening, saving under a new
 * name and loading a GPX.
 */
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

using test::read_json;

// The text of the note at track position idx in a roadbook file; null when there is none.
Json note_text(const QString& path, int idx) {
    const Json doc = read_json(path);
    // A note without an idx counts as -1 and so matches no track position. A note that is found
    // but has no testo gives null too, so null alone does not tell which of the two was absent.
    for (const Json& note : doc["notes"])
        if (note.value("idx", -1) == idx)
            return note.value("testo", Json());
    return Json();
}

// A shown window whose keys reach its menu shortcuts.
struct KeyWindow : TestWindow {
    KeyWindow() {
        window->_sel_watch->stop();
        window->show();
        window->activateWindow();
        // Window shortcuts fire only in the active window, and this makes Qt treat it as active
        // without waiting for the window system.
        QApplication::setActiveWindow(window.get());
        settle();
    }
    // The focus goes to the note area first, so that a text field such as the title cannot hold it
    // and take the key for its own editing.
    void keys(Qt::KeyboardModifiers mods, Qt::Key key) {
        window->note_scroll->setFocus();
        QTest::keyClick(window.get(), key, mods);
        settle();
    }
    void save() { keys(Qt::ControlModifier, Qt::Key_S); }
    void save_as() { keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S); }
    // A change of the document, as a command makes it.
    void edit(const QString& text) {
        (*window->database_traccia)[1].note().testo = text;
        // Writing through note() changes only the data. This call tells the window, which then
        // shows itself modified and has a step that Ctrl+Z can undo.
        window->_document_changed();
    }
    // A running total for the window, cancelled dialogs included, so a save that must not ask is
    // proved by an unchanged number.
    int save_dialogs() const { return dialogs->count(QStringLiteral("save")); }
};

// The temporary directory is removed with everything in it when the fixture goes, so nothing a
// test saves reaches the next one.
class SaveInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        path = tmp.filePath(QStringLiteral("giro.json"));
        TrackDb db = test::make_track(4);
        // Point 1 becomes an inner waypoint with number 2, so the last point moves on to 3 and the
        // numbers keep rising along the track. Point 1 is also the one that edit() changes.
        db[1].set_waypoint_nota(2);
        db[3].set_waypoint_nota(3);
        const Json doc =
            roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("Giro"), 1.0, {}});
        // The result converts to true on failure, hence the ASSERT_FALSE.
        ASSERT_FALSE(write_roadbook_file(path, doc));
    }
    void open(KeyWindow& w) {
        w.dialogs->files.push_back(path);
        w->apri_roadbook();
        ASSERT_EQ(w->last_roadbook_path, path);
    }
    QTemporaryDir tmp;
    QString path;
};

TEST_F(SaveInPlace, CtrlSOnAnOpenedRoadbookWritesItsOwnFileWithoutAsking) {
    KeyWindow w;
    open(w);
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it unexpanded, so
    // this text is the same before and after an edit and the modified state needs its own check.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Giro[*]"));
    EXPECT_FALSE(w->isWindowModified());
    w.edit(QStringLiteral("Uscita paese"));
    EXPECT_TRUE(w->isWindowModified());
    w.save();
    EXPECT_EQ(w.save_dialogs(), 0);
    EXPECT_EQ(note_text(path, 1), "Uscita paese");
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_FALSE(w->isWindowModified());
    // Undoing back past the saved state shows the roadbook modified again.
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Polled, because the effect of the undo need not have arrived when keyClick returns.
    ASSERT_TRUE(TestWindow::wait_until([&] { return w->isWindowModified(); }));
}

TEST_F(SaveInPlace, TheFirstSaveOfANewRoadbookAsksThenSavesInPlace) {
    KeyWindow w;
    w->database_traccia = test::make_track(5);
    w->title_edit->setText(QStringLiteral("Nuovo giro"));
    w->_document_changed();
    EXPECT_TRUE(w->isWindowModified());
    const QString chosen = tmp.filePath(QStringLiteral("nuovo.json"));
    w.dialogs->files.push_back(chosen);
    w.save();
    ASSERT_EQ(w.save_dialogs(), 1);
    // The proposal comes from the title: "Nuovo giro" becomes nuovo-giro.json in the current
    // directory. The queued choice has another name, so the test also shows that the choice
    // decides where the file goes.
    EXPECT_EQ(w.dialogs->last(QStringLiteral("save"))->text,
              QDir::current().filePath(QStringLiteral("nuovo-giro.json")));
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Nuovo giro[*]"));
    EXPECT_FALSE(w->isWindowModified());
    // The last of five points is position 4, the index read back from the file below.
    w->database_traccia->back().note().testo = QStringLiteral("Arrivo");
    w->_document_changed();
    w.save();
    EXPECT_EQ(w.save_dialogs(), 1) << "the second save writes the same file";
    EXPECT_EQ(note_text(chosen, 4), "Arrivo");
}

TEST_F(SaveInPlace, SaveAsAlwaysAsksProposingTheCurrentFile) {
    KeyWindow w;
    open(w);
    w.save_as(); // cancelled: nothing written, nothing changes
    ASSERT_EQ(w.save_dialogs(), 1);
    EXPECT_EQ(w.dialogs->last(QStringLiteral("save"))->text, path);
    const QString copy = tmp.filePath(QStringLiteral("giro-2.json"));
    w.edit(QStringLiteral("Versione due"));
    w.dialogs->files.push_back(copy);
    w.save_as();
    ASSERT_EQ(w.save_dialogs(), 2);
    EXPECT_EQ(note_text(copy, 1), "Versione due");
    // The pending edit goes into the copy alone; the roadbook it was opened from keeps its old
    // text.
    EXPECT_NE(note_text(path, 1), "Versione due");
    EXPECT_EQ(w->last_roadbook_path, copy);
    // From now on the plain save writes the new file.
    w.edit(QStringLiteral("Versione tre"));
    w.save();
    EXPECT_EQ(w.save_dialogs(), 2);
    EXPECT_EQ(note_text(copy, 1), "Versione tre");
}

TEST_F(SaveInPlace, AfterLoadingAGpxTheSaveAsksAgainAndTheTitleNamesTheTrack) {
    KeyWindow w;
    open(w);
    const QByteArray before = test::file_bytes(path);
    const QString gpx = test::fixtures_dir() + QStringLiteral("/route_only.gpx");
    w.dialogs->files.push_back(gpx);
    // Both answers have to be queued before the key press, which runs the whole load including the
    // question about reducing the points.
    w.dialogs->answers.push_back(QMessageBox::No); // no reduction
    QTest::keyClick(w.window.get(), Qt::Key_X, Qt::ControlModifier);
    TestWindow::settle();
    ASSERT_FALSE(w->roadbook_caricato);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — %1[*]").arg(w->nome_file_gpx));
    // The dialog count of 1 shows that the path of the opened roadbook no longer applies. Without
    // that, this save would put the GPX track over giro.json, which the byte comparison would
    // reveal.
    w.save(); // cancelled
    EXPECT_EQ(w.save_dialogs(), 1);
    EXPECT_EQ(test::file_bytes(path), before);
}

} // namespace
} // namespace marvane
