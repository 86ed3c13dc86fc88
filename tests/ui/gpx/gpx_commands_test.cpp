/*
 * Drives the window's GPX commands, carica_gpx and salva_gpx, with scripted dialogs instead of a
 * user. Replies go into w.dialogs->files and w.dialogs->answers before the command is called,
 * because the dialogs draw on them while it runs. The results are then read in three places: the
 * window's own fields and status line, the dialogs recorded as ask, open, save or tell, and the
 * track and scripts that reached the map page. The helpers build GPX input, put unsaved work in a
 * window and turn a track into text for before-and-after comparison.
 */
#include "app/command_rules.h"
#include "gpx/gpx_export.h"
#include "map/page_scripts.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

QString gpx_filter() {
    return QStringLiteral("File GPX (*.gpx)");
}

// Returns the path so that a call can stand directly in a list of files. The check is an EXPECT
// because the ASSERT macros need a function returning void. Leaving the function closes the file,
// so its bytes are complete before a command opens it.
QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    return path;
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so a comparison with a real document fails
    // instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two tracks of 100 points on one straight line, each with elevation and time, and a waypoint.
QByteArray two_tracks() {
    QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"1\" lon=\"1\"><name>w</name></wpt>\n";
    for (int t = 0; t < 2; ++t) {
        doc += "<trk><trkseg>\n";
        for (int i = 0; i < 100; ++i) {
            // k runs on across both tracks, so the second continues the line of the first. The
            // last point has k = 1 * 100 + 99 = 199, hence latitude 45.0 + 199 * 0.0001 = 45.0199.
            const int k = t * 100 + i;
            doc += "<trkpt lat=\"" + QByteArray::number(45.0 + k * 0.0001, 'f', 6) + "\" lon=\"" +
                   QByteArray::number(9.0 + k * 0.0001, 'f', 6) +
                   "\"><ele>100</ele><time>2024-05-01T10:00:00Z</time></trkpt>\n";
        }
        doc += "</trkseg></trk>\n";
    }
    return doc + "</gpx>\n";
}

// One text record for each point, so whole tracks compare with a single EXPECT_EQ. No track and an
// empty track both give an empty list.
QStringList dump(const std::optional<TrackDb>& db) {
    QStringList out;
    if (db)
        for (const TrackPoint& p : *db)
            out << dump_record(p);
    return out;
}

// A window with unsaved work on an opened roadbook of five points.
void give_roadbook(TestWindow& w) {
    w->database_traccia = make_track(5);
    w->num_punti_traccia = 5;
    w->nome_file_gpx = QStringLiteral("vecchio");
    w->title_edit->setText(QStringLiteral("Vecchio titolo"));
    w->file_modificato_flag = true;
    w->roadbook_caricato = true;
    w->last_roadbook_path = QStringLiteral("/rb/vecchio.json");
    w->aggiorna_status(QStringLiteral("prima"));
}

// GoogleTest builds a new fixture for each test, so tmp starts empty every time and is removed
// with its files when the test ends.
class GpxCommands : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString path(const QString& name) const { return tmp.filePath(name); }
};

TEST_F(GpxCommands, LoadReplacesTheRoadbookAndOffersTheReduction) {
    TestWindow w;
    give_roadbook(w);
    // Replies follow the order of the questions: the unsaved work first, then the reduction. An
    // answer added in front would shift the meaning of the others.
    w.dialogs->answers = {QMessageBox::No, QMessageBox::No}; // do not save the old one; do not reduce
    w.dialogs->files = {write_file(path(QStringLiteral("giro.2024.gpx")), two_tracks())};
    w->carica_gpx();

    // The old roadbook's question, the reduction and, as the file has a waypoint, the notes question.
    ASSERT_EQ(w.dialogs->count(QStringLiteral("ask")), 3);
    EXPECT_EQ(w.dialogs->asked[0].title, QStringLiteral("Modifica in corso"));
    const auto* open = w.dialogs->last(QStringLiteral("open"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title, QStringLiteral("Seleziona un file GPX"));
    EXPECT_EQ(open->text, QString());
    EXPECT_EQ(open->filter, gpx_filter());
    EXPECT_EQ(w.dialogs->last(QStringLiteral("ask"))->title, w->t(QStringLiteral("wpt.title")));
    // The notes question comes last, so the reduction is the last but one: index 1 of the three
    // asked.
    const auto* reduce = &w.dialogs->asked[w.dialogs->asked.size() - 2];
    EXPECT_EQ(reduce->title, QStringLiteral("Riduzione punti"));
    EXPECT_EQ(reduce->text, QStringLiteral("Hai caricato 200 punti, vuoi provare a ridurli?"));
    EXPECT_EQ(reduce->icon, QMessageBox::Question);
    EXPECT_EQ(reduce->default_button, QMessageBox::No);

    ASSERT_TRUE(w->database_traccia);
    const TrackDb& db = *w->database_traccia;
    ASSERT_EQ(db.size(), 200u);
    // The file marks no track point, yet the first and last become waypoints. They are numbered 1
    // and 2 below and account for the two notes in the label.
    EXPECT_EQ(waypoint_indices(db), (std::vector<int>{0, 199}));
    EXPECT_EQ(db.front().waypoint_nota(), 1);
    EXPECT_EQ(db.back().waypoint_nota(), 2);
    EXPECT_DOUBLE_EQ(db.back().lat_trackpoint, 45.0199);
    EXPECT_EQ(w->num_punti_traccia, 200);
    // Just the last suffix is dropped from giro.2024.gpx, so the inner dot stays in both the name
    // and the title.
    EXPECT_EQ(w->nome_file_gpx, QStringLiteral("giro.2024"));
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("giro.2024"));
    EXPECT_FALSE(w->file_modificato_flag);
    // The window no longer holds a loaded roadbook, but the path of the old one is kept: saving
    // proposes its folder, as SaveProposesTheTitleInTheRoadbookFolder checks.
    EXPECT_FALSE(w->roadbook_caricato);
    EXPECT_EQ(w->last_roadbook_path, QStringLiteral("/rb/vecchio.json"));
    EXPECT_EQ(w->note_totali, 2);
    EXPECT_EQ(w->lbl_note->text(), QStringLiteral("2"));
    EXPECT_EQ(w->statusBar()->currentMessage(),
              status_line(QStringLiteral("giro.2024"), 200, QStringLiteral("Caricata traccia GPX")));
    // The fields above are already right when the command returns; the map's track is read after
    // settling.
    test::TestWindow::settle();
    EXPECT_EQ(w.page->track.size(), 200);
}

TEST_F(GpxCommands, YesRunsTheReductionInsteadOfTheSecondRefresh) {
    TestWindow w;
    // A new window has no unsaved work, so the first question is the reduction and this Yes
    // answers it.
    w.dialogs->answers = {QMessageBox::Yes};
    w.dialogs->files = {write_file(path(QStringLiteral("dritta.gpx")), two_tracks())};
    w->carica_gpx();
    ASSERT_TRUE(w->database_traccia);
    // All points lie on one line: the reduction keeps the two ends.
    EXPECT_EQ(w->database_traccia->size(), 2u);
    EXPECT_NE(w->statusBar()->currentMessage(),
              status_line(QStringLiteral("dritta"), 200, QStringLiteral("Caricata traccia GPX")));
}

// Nothing changes while the question is open: answering No writes the status line and leaves the
// map and the notes column as the load made them, without sending or recentring the track again.
TEST_F(GpxCommands, NoShowsTheLoadedTrackOnce) {
    TestWindow w;
    w.dialogs->answers = {QMessageBox::No};
    w.dialogs->files = {write_file(path(QStringLiteral("giro.gpx")), two_tracks())};
    // Scripts sent while the window was being set up would spoil the counts below, so the record
    // is emptied just before the load.
    w.page->scripts.clear();
    w->carica_gpx();
    test::TestWindow::settle();
    // Matches by prefix, because the text after the function name varies with the track sent.
    const auto sent = [&](const QString& start) {
        return std::count_if(w.page->scripts.begin(), w.page->scripts.end(),
                             [&](const QString& s) { return s.startsWith(start); });
    };
    EXPECT_EQ(sent(QStringLiteral("window.loadTrack")), 1);
    EXPECT_EQ(w.page->count(page::recenter_when_idle()), 1);
    EXPECT_EQ(w.page->track.size(), 200);
    EXPECT_EQ(w->statusBar()->currentMessage(),
              status_line(QStringLiteral("giro"), 200, QStringLiteral("Caricata traccia GPX")));
    // One row for each end of the track, the two points that became waypoints.
    EXPECT_EQ(w->_note_widgets_by_num.size(), 2u);
}

TEST_F(GpxCommands, CancellingTheQuestionOrTheDialogChangesNothing) {
    // Two ways to back out. Cancel at the unsaved-work question must stop before the file dialog,
    // so open is counted 0 times; No goes on to the dialog, counted once, which has no scripted
    // file and so acts as cancelled.
    for (const bool cancel_question : {true, false}) {
        TestWindow w;
        give_roadbook(w);
        if (cancel_question)
            w.dialogs->answers = {QMessageBox::Cancel};
        else
            w.dialogs->answers = {QMessageBox::No};
        const QStringList before = dump(w->database_traccia);
        w->carica_gpx();
        EXPECT_EQ(w.dialogs->count(QStringLiteral("open")), cancel_question ? 0 : 1);
        EXPECT_EQ(dump(w->database_traccia), before);
        EXPECT_EQ(w->title_edit->text(), QStringLiteral("Vecchio titolo"));
        EXPECT_TRUE(w->file_modificato_flag);
        EXPECT_TRUE(w->roadbook_caricato);
    }
}

TEST_F(GpxCommands, NoQuestionWithoutUnsavedChanges) {
    TestWindow w;
    w->carica_gpx();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("open")), 1);
}

TEST_F(GpxCommands, BothCommandsEndMoveMode) {
    for (const bool load : {true, false}) {
        TestWindow w;
        w->database_traccia = make_track(3);
        // No file is scripted for either command, so both end at a cancelled dialog: move mode
        // must be left even when nothing is loaded or saved.
        w->_move_mode_active = true;
        load ? w->carica_gpx() : w->salva_gpx();
        EXPECT_FALSE(w->_move_mode_active) << (load ? "carica_gpx" : "salva_gpx");
    }
}

// A file that cannot be used is reported once and the roadbook stays as it was.
TEST_F(GpxCommands, UnusableFileIsReportedAndKeepsTheRoadbook) {
    // One file for each kind of failure: missing, cut off inside the XML, a latitude that is not a
    // number after a good point, and no points at all. The good first point of lat.gpx must not
    // reach the roadbook.
    std::vector<QString> files = {
        path(QStringLiteral("manca.gpx")),
        write_file(path(QStringLiteral("rotto.gpx")), "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\">"),
        write_file(path(QStringLiteral("lat.gpx")),
                   "<gpx>\n<trkpt lat=\"1\" lon=\"2\"/>\n<trkpt lat=\"nord\" lon=\"2\"/></gpx>"),
        QStringLiteral(MARVANE_FIXTURES_DIR "/no_points.gpx"),
    };
    // The larger samples join in where a test data folder is configured; without it the four cases
    // above still run.
    if (!test::testdata_dir().isEmpty()) {
        files.push_back(test::testdata_dir() + QStringLiteral("/gpx/velometeo-malformed-truncated.gpx"));
        files.push_back(test::testdata_dir() + QStringLiteral("/gpx/togeojson-bad.gpx"));
    }
    for (const QString& file : files) {
        TestWindow w;
        give_roadbook(w);
        // Puts the five points on the map first, so that the check after the load can tell a kept
        // track from one that was never sent.
        w->invia_traccia_a_mappa();
        const QStringList before = dump(w->database_traccia);
        const QString status = w->statusBar()->currentMessage();
        // A single answer is enough: a refused file must lead to neither the reduction nor the
        // notes question, which would raise the count of asks above 1.
        w.dialogs->answers = {QMessageBox::No};
        w.dialogs->files = {file};
        w->carica_gpx();
        EXPECT_EQ(w.page->track.size(), 5) << "the map keeps the roadbook's track";
        ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1) << file.toStdString();
        const auto* box = w.dialogs->last(QStringLiteral("tell"));
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_TRUE(box->text.contains(QFileInfo(file).fileName())) << box->text.toStdString();
        EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1) << "only the unsaved-changes question";
        EXPECT_EQ(dump(w->database_traccia), before);
        EXPECT_EQ(w->num_punti_traccia, 5);
        EXPECT_EQ(w->nome_file_gpx, QStringLiteral("vecchio"));
        EXPECT_EQ(w->title_edit->text(), QStringLiteral("Vecchio titolo"));
        EXPECT_TRUE(w->file_modificato_flag);
        EXPECT_TRUE(w->roadbook_caricato);
        EXPECT_EQ(w->statusBar()->currentMessage(), status);
    }
}

TEST_F(GpxCommands, FileWithoutTrackOrRoutePointsSaysSo) {
    TestWindow w;
    w->set_language(QStringLiteral("en"));
    const QString file = QStringLiteral(MARVANE_FIXTURES_DIR "/no_points.gpx");
    w.dialogs->files = {file};
    w->carica_gpx();
    const auto* box = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, QStringLiteral("Load GPX")) << "the title speaks the language of the text";
    // The message shows the path with the platform's own separators, so the expected text converts
    // it in the same way.
    EXPECT_EQ(box->text,
              QStringLiteral("The GPX file \"%1\" holds no track or route points: there is nothing "
                             "to load.")
                  .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 0) << "no reduction question for 0 points";
    EXPECT_FALSE(w->database_traccia);
}

// Route planners write routes only: the first route becomes the track, and the status line says so.
TEST_F(GpxCommands, RouteOnlyFileLoadsItsFirstRoute) {
    TestWindow w;
    w->set_language(QStringLiteral("it"));
    w.dialogs->answers = {QMessageBox::No};
    w.dialogs->files = {QStringLiteral(MARVANE_FIXTURES_DIR "/route_only.gpx")};
    w->carica_gpx();
    ASSERT_TRUE(w->database_traccia);
    const TrackDb& db = *w->database_traccia;
    ASSERT_EQ(db.size(), 5u);
    EXPECT_DOUBLE_EQ(db.front().lat_trackpoint, 45.9012);
    EXPECT_DOUBLE_EQ(db.back().lon_trackpoint, 8.6183);
    EXPECT_EQ(waypoint_indices(db), (std::vector<int>{0, 4}));
    // Nothing was unsaved, so the two questions are the reduction, at index 0, and the notes
    // question after it.
    ASSERT_EQ(w.dialogs->count(QStringLiteral("ask")), 2);
    EXPECT_EQ(w.dialogs->asked[w.dialogs->asked.size() - 2].text,
              QStringLiteral("Hai caricato 5 punti, vuoi provare a ridurli?"));
    EXPECT_EQ(w.dialogs->last(QStringLiteral("ask"))->text,
              QStringLiteral("Il file contiene 1 waypoint: vuoi trasformarli in note?"));
    EXPECT_EQ(w->statusBar()->currentMessage(),
              status_line(QStringLiteral("route_only"), 5,
                          QStringLiteral("Caricato il percorso GPX: il file non ha una traccia")));
    EXPECT_EQ(w.page->track.size(), 5);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("route_only"));
}

TEST_F(GpxCommands, SaveWithoutATrackIsRefused) {
    // -1 leaves the window with no track at all, while 0 and 1 give it one that is too short to
    // save. All three get the same message, and the save dialog is never shown.
    for (const int points : {-1, 0, 1}) {
        TestWindow w;
        if (points >= 0)
            w->database_traccia = make_track(points);
        w->salva_gpx();
        ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1);
        const auto* box = w.dialogs->last(QStringLiteral("tell"));
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(box->title, QStringLiteral("Nessuna traccia"));
        EXPECT_EQ(box->text, QStringLiteral("Carica prima una traccia."));
        EXPECT_EQ(w.dialogs->count(QStringLiteral("save")), 0);
    }
}

TEST_F(GpxCommands, SaveProposesTheTitleInTheRoadbookFolder) {
    struct Case {
        QString last_roadbook;
        QString title;
        QString gpx_name;
        QString proposed;
    };
    // The title wins over the GPX name: "Giro d'Italia è bello" is lowercased, and each run of
    // other characters becomes one hyphen, so " è " gives a single one. A blank title falls back
    // to the GPX name, where giro.2024 turns into giro-2024, and with both empty the name is
    // traccia. The folder is the roadbook's, although rb is never created here, or the current one
    // when there is no roadbook path.
    const Case cases[] = {
        {path(QStringLiteral("rb/tappa.json")), QStringLiteral("Giro d'Italia è bello"), QStringLiteral("g"),
         path(QStringLiteral("rb/giro-d-italia-bello.gpx"))},
        {QString(), QString(), QString(), QDir::current().filePath(QStringLiteral("traccia.gpx"))},
        {QString(), QStringLiteral("  "), QStringLiteral("giro.2024"),
         QDir::current().filePath(QStringLiteral("giro-2024.gpx"))},
    };
    for (const Case& c : cases) {
        TestWindow w;
        w->database_traccia = make_track(3);
        w->last_roadbook_path = c.last_roadbook;
        w->title_edit->setText(c.title);
        w->nome_file_gpx = c.gpx_name;
        w->salva_gpx(); // cancelled
        const auto* save = w.dialogs->last(QStringLiteral("save"));
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->title, QStringLiteral("Salva traccia GPX"));
        EXPECT_EQ(save->filter, gpx_filter());
        EXPECT_EQ(save->text, c.proposed);
        EXPECT_EQ(w.dialogs->count(QStringLiteral("tell")), 0);
    }
}

TEST_F(GpxCommands, SaveWritesTheTrackAndAddsTheExtensionOnlyWhenMissing) {
    // The extension is recognised whatever its case, so giro.GPX keeps its name and does not
    // become giro.GPX.gpx.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("giro.GPX"), QStringLiteral("giro.GPX")},
        {QStringLiteral("giro"), QStringLiteral("giro.gpx")},
        {QStringLiteral("giro.gpx"), QStringLiteral("giro.gpx")},
    };
    for (const auto& [chosen, written] : cases) {
        // A new folder for each case, since two of them write giro.gpx and the listing below must
        // hold exactly one file.
        QTemporaryDir dir;
        TestWindow w;
        w->database_traccia = make_track(4);
        w->nome_file_gpx = QStringLiteral("giro & co");
        w->file_modificato_flag = true;
        w->last_roadbook_path = QStringLiteral("/rb/x.json");
        w.dialogs->files = {dir.filePath(chosen)};
        w->salva_gpx();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{written}) << chosen.toStdString();
        // The name inside the document comes from nome_file_gpx, not from the file chosen in the
        // dialog.
        EXPECT_EQ(read_file(dir.filePath(written)),
                  gpx_document(*w->database_traccia, QStringLiteral("giro & co")));
        EXPECT_EQ(w->statusBar()->currentMessage(),
                  status_line(QStringLiteral("giro & co"), 4, QStringLiteral("Salvata traccia GPX")));
        // Writing a GPX file does not save the roadbook: the modified mark, the roadbook's path
        // and the track's name all stay.
        EXPECT_TRUE(w->file_modificato_flag);
        EXPECT_EQ(w->last_roadbook_path, QStringLiteral("/rb/x.json"));
        EXPECT_EQ(w->nome_file_gpx, QStringLiteral("giro & co"));
    }
}

TEST_F(GpxCommands, FailedSaveIsReported) {
    TestWindow w;
    w->database_traccia = make_track(3);
    w->aggiorna_status(QStringLiteral("prima"));
    const QString status = w->statusBar()->currentMessage();
    // A regular file used as a folder makes the path below it impossible to open, whatever the
    // user's permissions.
    const QString blocker = write_file(path(QStringLiteral("file")), "x");
    w.dialogs->files = {blocker + QStringLiteral("/out.gpx")};
    w->salva_gpx();
    ASSERT_EQ(w.dialogs->count(QStringLiteral("tell")), 1);
    const auto* box = w.dialogs->last(QStringLiteral("tell"));
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_TRUE(box->text.contains(QStringLiteral("out.gpx"))) << box->text.toStdString();
    EXPECT_EQ(w->statusBar()->currentMessage(), status);
}

TEST_F(GpxCommands, SavedTrackLoadsBackWithOnlyItsEndsAsWaypoints) {
    TestWindow w;
    TrackDb db = make_track(6);
    db[2].set_waypoint_nota(2);
    db[5].set_waypoint_nota(3);
    // The window gets a copy, so db still holds the original points after the load has replaced
    // the window's track.
    w->database_traccia = db;
    // The first entry answers the save dialog, the second the open dialog, so the file just
    // written is the one read back.
    w.dialogs->files = {path(QStringLiteral("andata.gpx")), path(QStringLiteral("andata.gpx"))};
    w->salva_gpx();
    w->carica_gpx();
    ASSERT_TRUE(w->database_traccia);
    const TrackDb& back = *w->database_traccia;
    ASSERT_EQ(back.size(), db.size());
    for (size_t i = 0; i < db.size(); ++i) {
        // 5e-7 is half a unit of the sixth decimal, the largest shift that rounding to six
        // decimals can cause.
        EXPECT_NEAR(back[i].lat_trackpoint, db[i].lat_trackpoint, 5e-7);
        EXPECT_NEAR(back[i].lon_trackpoint, db[i].lon_trackpoint, 5e-7);
    }
    // Point 2 was a waypoint before saving and is a plain point now; 0 and 5 are marked because
    // they are the ends.
    EXPECT_EQ(waypoint_indices(back), (std::vector<int>{0, 5}));
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("andata"));
}

} // namespace
} // namespace marvane
