/*
 * Checks the window's GPX import command and what becomes of the drawings it brings in. The
 * command asks about unsaved changes, lets the user choose a file, replaces track and title, and
 * then shows a report; a cancelled question or an unreadable file must leave the window as it was.
 * The longer tests follow the drawings through saving, reopening, packing and a round trip through
 * the export. Dialog answers and file names are queued before each command that needs them.
 */
#include "canvas/icon_geometry.h"
#include "roadbook/roadbook_document.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

QString fixture(const char* name) {
    return QDir(test::fixtures_dir()).filePath(QStringLiteral("openrally/") + QLatin1String(name));
}

// The files of the drawings the notes place.
QStringList drawing_files(const TrackDb& db) {
    // Gives one entry for each placed drawing, not for each file, so a drawing used by two notes
    // is listed twice. Icons that are not drawings are left out.
    QStringList files;
    for (const TrackPoint& p : db)
        if (p.icone())
            for (const JsonRef& icon : *p.icone())
                if (is_drawing_image(icon_file_name(icon_file(*icon))))
                    files << icon_file(*icon);
    return files;
}

void edited_roadbook(TestWindow& w) {
    w->database_traccia = make_track(6);
    w->num_punti_traccia = 6;
    w->title_edit->setText(QStringLiteral("Prima"));
    // Without this flag there would be nothing unsaved and the import would not need to ask.
    w->file_modificato_flag = true;
    w->update_menu_traccia();
}

TEST(OpenRallyImportCommand, UnsavedChangesAreAskedAboutFirst) {
    TestWindow w;
    edited_roadbook(w);
    w.dialogs->answers = {QMessageBox::Cancel};
    // A readable file is queued all the same. If the command went on after Cancel, it would import
    // that file, and the size and title checks would fail.
    w.dialogs->files = {fixture("trk_png_tulips.gpx")};
    w->act_importa_openrally->trigger();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("ask")), 1);
    EXPECT_EQ(w.dialogs->count(QStringLiteral("open")), 0);
    EXPECT_EQ(w->database_traccia->size(), 6u);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Prima"));
}

TEST(OpenRallyImportCommand, UnreadableFileIsExplainedAndTheWindowStays) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("rotto.gpx"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The wpt element is still open when the closing gpx tag comes on the third line, so the
    // parser stops there, and the message must name that line.
    file.write("<gpx>\n<wpt lat=\"45\" lon=\"9\">\n</gpx>");
    file.close();
    TestWindow w;
    w->set_language(QStringLiteral("it"));
    edited_roadbook(w);
    // Answering No goes on without saving, so the import gets as far as reading the file.
    w.dialogs->answers = {QMessageBox::No};
    w.dialogs->files = {bad};
    w->importa_openrally();
    const auto* told = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->icon, QMessageBox::Warning);
    EXPECT_TRUE(told->text.contains(QStringLiteral("rotto.gpx"))) << told->text.toStdString();
    EXPECT_TRUE(told->text.contains(QStringLiteral("(riga 3)"))) << told->text.toStdString();
    EXPECT_EQ(w->database_traccia->size(), 6u);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Prima"));
    // A failed import must not clear the flag, or the edits could be lost later without a
    // question.
    EXPECT_TRUE(w->file_modificato_flag);
}

TEST(OpenRallyImportCommand, ReportThenDrawingsSurviveSaveReopenAndPack) {
    QTemporaryDir dir;
    TestWindow w;
    w->set_language(QStringLiteral("it"));
    // This window has no edits yet, so only a file is queued and no answer.
    w.dialogs->files = {fixture("trk_png_tulips.gpx")};
    w->act_importa_openrally->trigger();
    const auto* report = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->icon, QMessageBox::Information);
    EXPECT_TRUE(report->text.contains(QStringLiteral("Note lette: 3"))) << report->text.toStdString();
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Tappa 3 Sardegna"));
    EXPECT_EQ(w->note_totali, 3);
    EXPECT_TRUE(w->file_modificato_flag); // the new roadbook is not saved anywhere yet
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("trk_png_tulips.gpx")));
    // The drawings must exist as files as soon as the import ends, before the roadbook has been
    // saved.
    const QStringList before = drawing_files(*w->database_traccia);
    ASSERT_EQ(before.size(), 3);
    for (const QString& f : before)
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();

    const QString saved = dir.filePath(QStringLiteral("tappa.json"));
    w.dialogs->files = {saved};
    ASSERT_TRUE(w->salva_roadbook());
    // Saving puts the images beside the roadbook, in a folder named after it: tappa.json gets
    // tappa_images.
    const QString images = dir.filePath(QStringLiteral("tappa_images"));
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 2); // notes 1 and 3 share one drawing

    // A second window shares no state with the first, so whatever it shows was read from the saved
    // files.
    TestWindow reopened;
    reopened.dialogs->files = {saved};
    reopened->apri_roadbook();
    ASSERT_TRUE(reopened->database_traccia);
    const QStringList after = drawing_files(*reopened->database_traccia);
    ASSERT_EQ(after.size(), 3);
    // The reopened notes must point into the saved image folder, and no longer to where the import
    // had put the drawings.
    for (const QString& f : after)
        EXPECT_EQ(QFileInfo(f).absolutePath(), QDir(images).absolutePath()) << f.toStdString();

    const QString zip = dir.filePath(QStringLiteral("pack.zip"));
    reopened.dialogs->files = {zip};
    reopened->esporta_digitale();
    const QString pack_icons = dir.filePath(QStringLiteral("Pellivo_pack/icons"));
    // The pack holds the drawings under their bare file names, so each one is looked up by name in
    // its icons folder.
    for (const QString& f : after)
        EXPECT_TRUE(QFileInfo(QDir(pack_icons).filePath(icon_file_name(f))).isFile()) << f.toStdString();
}

TEST(OpenRallyImportCommand, OwnExportComesBackEditableWithItsDrawings) {
    QTemporaryDir dir;
    TestWindow w;
    w->set_language(QStringLiteral("it"));
    w.dialogs->files = {fixture("trk_png_tulips.gpx")};
    w->importa_openrally();
    // The roadbook as a document, taken before the export, to compare with the one built after the
    // return trip.
    const Json before =
        roadbook_document(*w->database_traccia, compute_waypoint_metrics(*w->database_traccia), {});
    const QString exported = dir.filePath(QStringLiteral("ritorno.gpx"));
    w.dialogs->files = {exported};
    w->esporta_openrally();
    ASSERT_TRUE(QFileInfo(exported).isFile());

    w.dialogs->answers = {QMessageBox::No}; // the imported roadbook was never saved
    w.dialogs->files = {exported};
    w->importa_openrally();
    const auto* report = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_NE(report, nullptr);
    // All three notes must come back as editable ones, not merely as notes that were read.
    EXPECT_TRUE(report->text.contains(QStringLiteral("Note di Marvane ricostruite modificabili: 3")))
        << report->text.toStdString();
    const Json after =
        roadbook_document(*w->database_traccia, compute_waypoint_metrics(*w->database_traccia), {});
    // Only notes and track are compared, so a difference elsewhere in the document does not fail
    // the test.
    EXPECT_EQ(after["notes"], before["notes"]);
    EXPECT_EQ(after["track"], before["track"]);
    // Equal documents only prove equal references, so the image files are looked for on disk as
    // well.
    for (const QString& f : drawing_files(*w->database_traccia))
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
}

} // namespace
} // namespace marvane
