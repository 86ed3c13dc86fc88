/*
 * Checks the window's GPX export command: when it is enabled, which file name it offers, what it
 * writes, and how it reports success or failure. The fixture's dialogs object hands out the queued
 * file names and records each dialog shown, so a test queues its answer first, triggers the
 * command, then reads the record, the status line and the file on disk.
 */
#include "openrally/openrally_document.h"
#include "support/window_fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

// A window holding a 12-point track with three notes and a title, as after a few edits.
void load_roadbook(TestWindow& w, const QString& last_roadbook) {
    TrackDb db = make_track(12);
    // Positions 0, 5 and 11 are first marked as waypoints; renumber_waypoints then gives them
    // their numbers, so it has to come after the loop.
    for (const int i : {0, 5, 11})
        set_placeholder_waypoint(db[static_cast<size_t>(i)]);
    renumber_waypoints(db);
    db[5].note().testo = QStringLiteral("Bivio a destra");
    w->database_traccia = std::move(db);
    // The track is assigned directly, so the point count has to be set by hand to match it.
    w->num_punti_traccia = 12;
    w->title_edit->setText(QStringLiteral("Tappa Due"));
    w->last_roadbook_path = last_roadbook;
    // Comes last, so that the actions are enabled from the state set above.
    w->update_menu_traccia();
}

// Counts the wpt start tags by local name, or returns -1 if the XML is not well formed. Comparing
// the result with 3 therefore also proves that the whole file parses.
int count_wpts(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    int wpts = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"wpt")
            ++wpts;
    return xml.hasError() ? -1 : wpts;
}

TEST(OpenRallyCommand, EnabledOnlyWithATrack) {
    TestWindow w;
    EXPECT_FALSE(w->act_esporta_openrally->isEnabled());
    EXPECT_EQ(w->act_esporta_openrally->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    load_roadbook(w, {});
    EXPECT_TRUE(w->act_esporta_openrally->isEnabled());
    // The action already exists, so changing the language must replace its text in place.
    w->set_language(QStringLiteral("es"));
    EXPECT_EQ(w->act_esporta_openrally->text(), QStringLiteral("Exportar OpenRally GPX"));
}

TEST(OpenRallyCommand, WritesTheChosenFileWithGpxAdded) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w, dir.filePath(QStringLiteral("giro.json")));
    // The chosen name has no extension; the file must appear as lettore.gpx.
    w.dialogs->files = {dir.filePath(QStringLiteral("lettore"))};
    w->act_esporta_openrally->trigger();

    const auto* save = w.dialogs->last(QStringLiteral("save"));
    ASSERT_NE(save, nullptr);
    // The offered name is made from the title, Tappa Due becoming tappa-due.gpx, in the folder of
    // the last roadbook.
    EXPECT_EQ(save->text, dir.filePath(QStringLiteral("tappa-due.gpx")));
    QFile written(dir.filePath(QStringLiteral("lettore.gpx")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(count_wpts(bytes), 3);
    EXPECT_TRUE(bytes.contains(OPENRALLY_NAMESPACE));
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("lettore.gpx")));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
}

TEST(OpenRallyCommand, TheStatusLineCountsTheCharactersLeftOut) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w, dir.filePath(QStringLiteral("giro.json")));
    (*w->database_traccia)[5].note().testo = QStringLiteral("Bivio\x01\x02 a destra");
    // XML 1.0 does not allow the two control characters now in the text. They must be left out and
    // counted, hence the 2 below; written as they are, they would make count_wpts return -1.
    w.dialogs->files = {dir.filePath(QStringLiteral("lettore.gpx"))};
    w->act_esporta_openrally->trigger();
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(
        w->t(QStringLiteral("openrally.dropped_characters"), {{QStringLiteral("n"), QStringLiteral("2")}})))
        << w->statusBar()->currentMessage().toStdString();
    QFile f(dir.filePath(QStringLiteral("lettore.gpx")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(count_wpts(f.readAll()), 3);
}

TEST(OpenRallyCommand, CancelledDialogWritesNothing) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w, dir.filePath(QStringLiteral("giro.json")));
    // Taken first, because a cancelled export must leave the message as it was.
    const QString before = w->statusBar()->currentMessage();
    w->esporta_openrally(); // no file queued: the dialog is cancelled
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w->statusBar()->currentMessage(), before);
}

TEST(OpenRallyCommand, WriteFailureWarnsNamingTheFile) {
    QTemporaryDir dir;
    TestWindow w;
    load_roadbook(w, {});
    // The target's folder does not exist: nothing can be written there.
    const QString missing = dir.filePath(QStringLiteral("manca/rally.gpx"));
    w.dialogs->files = {missing};
    w->esporta_openrally();
    const auto* warned = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(warned, nullptr);
    EXPECT_EQ(warned->icon, QMessageBox::Warning);
    // The warning shows the path with the platform's own separators, so the expected text is
    // converted in the same way.
    EXPECT_TRUE(warned->text.contains(QDir::toNativeSeparators(missing))) << warned->text.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace marvane
