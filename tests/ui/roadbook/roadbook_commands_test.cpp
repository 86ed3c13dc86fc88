/*
 * Checks the window's commands for saving and opening a roadbook, both when they succeed and when
 * they are cancelled or fail. A test sets up a window, queues file names and answers in w.dialogs,
 * runs a command, and compares the recorded dialog calls, the window's state, the status line and
 * the file on disk. A file dialog with nothing queued counts as cancelled. The rule behind most of
 * the tests is that path, track, title and modified flag change together on success and stay as
 * they were otherwise.
 */
#include "canvas/icon_image_cache.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

QString filter() {
    // The save and the open dialog are both held to this one filter.
    return QStringLiteral("Roadbook JSON (*.json)");
}

// A window holding a modified five-point track titled "  Rally Città Nord ".
void load_track(TestWindow& w) {
    // The fields are filled directly instead of through a command, so the point count and the
    // modified flag have to be set by hand to agree with the track.
    w->database_traccia = make_track(5);
    w->num_punti_traccia = 5;
    // The outer blanks and the accent serve the checks: the title is saved and shown without the
    // blanks but with its à, while the proposed file name loses both.
    w->title_edit->setText(QStringLiteral("  Rally Città Nord "));
    w->file_modificato_flag = true;
}

using test::read_json;

// A roadbook file of four points with notes on 0, 1 and 3.
QString write_sample(const QString& path, const Json& meta_extra = Json::object()) {
    TrackDb db = make_track(4);
    // Point 0 already carries a note from make_track(), so these two are numbered 2 and 3 and the
    // file holds three notes.
    db[1].set_waypoint_nota(2);
    db[3].set_waypoint_nota(3);
    db[1].note().testo = QStringLiteral("Bivio");
    Json doc =
        roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("Giro dei laghi"), 1.0, {}});
    // Applied after the document is built, so an extra key replaces the value roadbook_document()
    // wrote, as the logo tests need for logo_path.
    for (auto it = meta_extra.begin(); it != meta_extra.end(); ++it)
        doc["meta"][it.key()] = it.value();
    // The result is the failure, if there was one; a false value means the file was written.
    EXPECT_FALSE(write_roadbook_file(path, doc));
    return path;
}

// The test framework builds a new fixture for each test, so every test has an empty folder of its
// own that is removed with the fixture.
class RoadbookCommands : public ::testing::Test {
protected:
    QTemporaryDir tmp;
};

TEST_F(RoadbookCommands, CancelledSaveChangesNothing) {
    TestWindow w;
    load_track(w);
    // No file is queued, so the dialog is cancelled and the command reports that nothing was
    // saved.
    EXPECT_FALSE(w->salva_roadbook());
    const auto* asked = w.dialogs->last(QStringLiteral("save"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, QStringLiteral("Salva Roadbook"));
    EXPECT_EQ(asked->filter, filter());
    // The proposed name comes from the title: "  Rally Città Nord " is trimmed and put in lower
    // case, the à is dropped and the inner blanks become hyphens. As the roadbook has no path yet,
    // the current folder is proposed.
    EXPECT_EQ(asked->text, QDir::current().filePath(QStringLiteral("rally-citt-nord.json")));
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_TRUE(w->last_roadbook_path.isEmpty());
}

TEST_F(RoadbookCommands, SaveWritesTheFileAndClearsTheFlag) {
    TestWindow w;
    load_track(w);
    // Given without an extension: the command has to add .json, and the path it remembers has to
    // include it.
    w.dialogs->files.push_back(tmp.filePath(QStringLiteral("giro")));
    EXPECT_TRUE(w->salva_roadbook());
    const QString path = tmp.filePath(QStringLiteral("giro.json"));
    EXPECT_EQ(w->last_roadbook_path, path);
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_EQ(w->statusBar()->currentMessage(),
              QString::fromUtf8("giro.json — 5 punti — ") + w->t(QStringLiteral("status.roadbook_saved")));
    // The [*] is Qt's placeholder for the modified mark. windowTitle() returns it as written,
    // whether or not the mark is showing.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Rally Città Nord[*]"));
    const Json doc = read_json(path);
    EXPECT_EQ(doc["meta"]["titolo"], "Rally Città Nord");
    EXPECT_EQ(doc["track"].size(), 5u);
    EXPECT_EQ(doc["meta"]["logo_path"], w->logo_path.toStdString());

    // Saving under another name proposes this roadbook's own file.
    w->salva_roadbook_con_nome();
    // The queued file was used up by the first save, so this dialog is cancelled. Only the path it
    // proposes matters here.
    EXPECT_EQ(w.dialogs->last(QStringLiteral("save"))->text, path);
}

TEST_F(RoadbookCommands, FailedSaveReportsAndKeepsTheState) {
    TestWindow w;
    load_track(w);
    w->last_roadbook_path = tmp.filePath(QStringLiteral("previous.json"));
    // The folder doesn't exist, so the write fails after the dialog was accepted. Neither the old
    // path nor the modified flag may change on the strength of the chosen name alone.
    w.dialogs->files.push_back(tmp.filePath(QStringLiteral("no-such-folder/giro.json")));
    EXPECT_FALSE(w->salva_roadbook());
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->last_roadbook_path, tmp.filePath(QStringLiteral("previous.json")));
    const QString message = w->statusBar()->currentMessage();
    // Filling the message with an empty err gives its fixed words, which have to appear. The
    // length check then asks for text beyond them.
    EXPECT_TRUE(message.contains(w->t(QStringLiteral("error.save"), {{QStringLiteral("err"), QString()}})))
        << message.toStdString();
    EXPECT_GT(message.size(),
              w->t(QStringLiteral("error.save"), {{QStringLiteral("err"), QString()}}).size());
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("no-such-folder/giro.json"))));
}

TEST_F(RoadbookCommands, OpenReplacesTrackTitleAndState) {
    const QString logo = tmp.filePath(QStringLiteral("logo.png"));
    // The logo has to be a real file, because a path that leads nowhere is replaced by the default
    // logo.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(logo));
    const QString path =
        write_sample(tmp.filePath(QStringLiteral("giro.json")), {{"logo_path", logo.toStdString()}});
    TestWindow w;
    // The open dialog has to start from this path, and a successful open then has to replace it
    // with the new one.
    w->last_roadbook_path = tmp.filePath(QStringLiteral("earlier.json"));
    w.dialogs->files.push_back(path);
    w->apri_roadbook();
    const auto* asked = w.dialogs->last(QStringLiteral("open"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, QStringLiteral("Apri Roadbook"));
    EXPECT_EQ(asked->text, tmp.filePath(QStringLiteral("earlier.json")));
    EXPECT_EQ(asked->filter, filter());
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->database_traccia->size(), 4u);
    EXPECT_EQ(w->num_punti_traccia, 4);
    EXPECT_EQ((*w->database_traccia)[1].testo(), QStringLiteral("Bivio"));
    EXPECT_TRUE(w->roadbook_caricato);
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_EQ(w->last_roadbook_path, path);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro dei laghi"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Marvane — Giro dei laghi[*]"));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->logo_path, logo);
    // Counts the notes on points 0, 1 and 3 of the sample; the label has to show the same number.
    EXPECT_EQ(w->note_totali, 3);
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("3"));
    // The line is built from file name, point count, the opened message and the note count, in
    // that order.
    EXPECT_EQ(
        w->statusBar()->currentMessage(),
        QString::fromUtf8("giro.json — 4 punti — ") +
            w->t(QStringLiteral("status.opened"), {{QStringLiteral("name"), QStringLiteral("giro.json")}}) +
            QStringLiteral("  |  ") +
            w->t(QStringLiteral("status.notes"), {{QStringLiteral("n"), QStringLiteral("3")}}));
}

TEST_F(RoadbookCommands, OpenWithMissingLogoFallsBackToTheDefault) {
    const QString path =
        write_sample(tmp.filePath(QStringLiteral("giro.json")),
                     {{"logo_path", tmp.filePath(QStringLiteral("gone.png")).toStdString()}});
    TestWindow w;
    // Neither the default nor the path in the file, so the check passes only if opening sets the
    // logo anew.
    w->logo_path = QStringLiteral("/some/other.png");
    w.dialogs->files.push_back(path);
    w->apri_roadbook();
    EXPECT_EQ(w->logo_path, w->default_logo_path);
}

TEST_F(RoadbookCommands, BadFilesLeaveTheWindowAsItWas) {
    // The two flags choose the message to expect: no track, nested too deeply or, with neither
    // set, the general open error followed by some reason.
    struct Case {
        const char* name;
        QByteArray text;
        bool no_track;
        bool too_deep = false;
    };
    // A valid track, so that the nesting alone is the reason for refusing the two deep files.
    const QByteArray track = R"("track": [{"lat": 45.0, "lon": 9.0}])";
    // In turn: text cut off in the middle, a list where an object belongs, a track without points,
    // and brackets nested 50000 and 20000 levels deep against a limit of 64. The last case puts
    // them under an unused key after the track, so the limit has to hold for the whole document
    // and not just for the parts that are read.
    const Case cases[] = {
        {"bad.json", "{\"track\": [", false},
        {"list.json", "[]", false},
        {"empty.json", "{\"meta\": {\"titolo\": \"x\"}, \"track\": []}", true},
        {"deep.json",
         R"({"notes": [{"idx": 0, "testo": )" + QByteArray(50000, '[') + QByteArray(50000, ']') + "}], " +
             track + "}",
         false, true},
        {"deep_last.json", "{" + track + R"(, "x": )" + QByteArray(20000, '[') + QByteArray(20000, ']') + "}",
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.filePath(QString::fromUtf8(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        TestWindow w;
        load_track(w);
        // The window holds unsaved changes, so the command asks about them first. Without this
        // answer the question would be cancelled and the bad file never reached.
        w.dialogs->answers.push_back(QMessageBox::No); // go on without saving
        w.dialogs->files.push_back(path);
        w->apri_roadbook();
        EXPECT_EQ(w->database_traccia->size(), 5u);
        // Choosing not to save doesn't give up the changes yet: the old track and its modified
        // flag stay until a new roadbook has been read successfully.
        EXPECT_TRUE(w->file_modificato_flag);
        EXPECT_FALSE(w->roadbook_caricato);
        EXPECT_TRUE(w->last_roadbook_path.isEmpty());
        EXPECT_EQ(w->title_edit->text(), QStringLiteral("  Rally Città Nord "));
        const QString message = w->statusBar()->currentMessage();
        if (c.no_track)
            EXPECT_TRUE(message.endsWith(QStringLiteral("Roadbook senza traccia."))) << message.toStdString();
        else if (c.too_deep)
            EXPECT_TRUE(message.endsWith(
                w->t(QStringLiteral("error.open"),
                     {{QStringLiteral("err"), w->t(QStringLiteral("error.too_deep"),
                                                   {{QStringLiteral("n"), QStringLiteral("64")}})}})))
                << message.toStdString();
        else
            EXPECT_TRUE(
                message.contains(w->t(QStringLiteral("error.open"), {{QStringLiteral("err"), QString()}})))
                << message.toStdString();
    }
}

// Values a hostile file can hold open as invalid ones: the window shows the roadbook, paints its
// diagrams without waiting on a named pipe or reading files outside the icon folders, and says that
// a text was shortened.
TEST_F(RoadbookCommands, HostileValuesOpenAsInvalid) {
    // Opening a named pipe for reading waits until something opens it for writing. Nothing here
    // does, so a single attempt to load this icon would hang the test.
    const QString fifo = tmp.filePath(QStringLiteral("t98_pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Each icon gives both a file and a name, so the count of file reads at the end covers both
    // ways of finding an image.
    const auto icon = [](const QString& file, Json pos) {
        return Json{{"file", file.toStdString()}, {"name", "x99_missing.png"}, {"pos", pos}};
    };
    // The first note is too large in several ways at once: its text, its road type, the numbers of
    // its bivio and the position of an icon. The second has the number 3e9, above the 2147483647 a
    // 32-bit int can hold. The third is ordinary.
    Json doc = {
        {"notes",
         {{{"num", 1},
           {"idx", 0},
           {"testo", std::string(50000, 'x')},
           {"road_type_in", 1e300},
           {"bivio", {{"pivot", {0, 0}}, {"punta", {0, 1e15}}, {"th", 1e300}}},
           {"icons",
            {icon(fifo, {0, 0}), icon(QStringLiteral("/etc/passwd"), {0, 0}), icon(fifo, {0, -1.5e20})}}},
          {{"num", 3e9}, {"idx", 1}, {"testo", "numero enorme"}},
          {{"num", 2}, {"idx", 2}, {"testo", "ultima"}}}},
        {"track",
         {{{"lat", 45.0}, {"lon", 9.0}}, {{"lat", 45.01}, {"lon", 9.01}}, {{"lat", 45.02}, {"lon", 9.0}}}}};
    const QString path = tmp.filePath(QStringLiteral("ostile.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(doc.dump()));
    f.close();

    TestWindow w;
    w.dialogs->files.push_back(path);
    w->apri_roadbook();
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->last_roadbook_path, path);
    const TrackDb& db = *w->database_traccia;
    // The text of 50000 characters is cut to the limit and not dropped, and the status line
    // reports one shortened text.
    EXPECT_EQ(db[0].testo().value_or(QString()).size(), kMaxNoteTextLength);
    // 1e300 fits no integer type, so it has to be caught before any conversion; the road type then
    // reads as 0.
    EXPECT_EQ(road_type_code(db[0].road_type_in()), 0);
    // The note loses its number, while its point stays in the track.
    EXPECT_EQ(note_number(db[1]), std::nullopt);
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(
        w->t(QStringLiteral("status.texts_shortened"),
             {{QStringLiteral("n"), QStringLiteral("1")}, {QStringLiteral("max"), QStringLiteral("10000")}})))
        << w->statusBar()->currentMessage().toStdString();
    // Icons are looked up when the diagrams are painted, so the window has to be shown and
    // painted. Without that, a count of no file reads would prove nothing.
    w->show();
    TestWindow::settle();
    // repaint() paints at once instead of queueing an update, so the painting is done before the
    // count is read.
    w->note_scroll->viewport()->repaint();
    ASSERT_TRUE(w->_note_icon_cache);
    EXPECT_EQ(w->_note_icon_cache->file_reads(), 0) << "neither the pipe nor /etc/passwd is read";
}

TEST_F(RoadbookCommands, ALoneSurrogateIsRepairedAndToldOnTheStatusLine) {
    const QString path = tmp.filePath(QStringLiteral("rotto.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"notes": [{"num": 1, "idx": 0, "testo": "curva \ud800"}],)"
            R"( "track": [{"lat": 45.0, "lon": 9.0}, {"lat": 45.01, "lon": 9.01}]})");
    f.close();

    TestWindow w;
    w.dialogs->files.push_back(path);
    w->apri_roadbook();
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->last_roadbook_path, path);
    // Only the broken half is replaced, by U+FFFD; the words before it are kept and the file still
    // opens.
    EXPECT_EQ((*w->database_traccia)[0].testo(), QStringLiteral("curva ") + QChar(0xFFFD));
    EXPECT_TRUE(w->statusBar()->currentMessage().endsWith(
        w->t(QStringLiteral("status.texts_repaired"), {{QStringLiteral("n"), QStringLiteral("1")}})))
        << w->statusBar()->currentMessage().toStdString();
}

TEST_F(RoadbookCommands, OpenAsksAboutUnsavedChangesFirst) {
    const QString path = write_sample(tmp.filePath(QStringLiteral("giro.json")));
    TestWindow w;
    load_track(w);
    // A file is ready to be chosen, so only the cancelled question can keep the track from being
    // replaced.
    w.dialogs->files.push_back(path);
    w->apri_roadbook(); // no scripted answer: the question is cancelled
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1);
    // The question comes before the file dialog, so cancelling it means that no file is asked for
    // at all.
    EXPECT_EQ(w.dialogs->count(QStringLiteral("open")), 0);
    EXPECT_EQ(w->database_traccia->size(), 5u);
    EXPECT_TRUE(w->file_modificato_flag);
}

} // namespace
} // namespace marvane
