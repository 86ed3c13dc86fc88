/*
 * Runs the export of the saved roadbook as a reader pack, with dialogs answered from a script, and
 * checks the messages, the pack folder and the ZIP on disk. A test saves a roadbook through the
 * fixture, queues the answers and the file names the dialogs will give back, calls
 * esporta_digitale and then reads the recorded dialog calls. The queues have to be filled before
 * the call, in the order in which the command asks. The export reads the roadbook file, not the
 * window, so the fixture keeps the file, the path and the modified flag in step.
 */
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

// Shared by the export's messages, questions and progress box; the dialog that picks the ZIP has a
// longer title of its own.
const QString kTitle = QStringLiteral("Esporta digitale");

using test::read_json;

// The ASSERT ends this helper and not the test that called it, so a failed write is reported here
// while the caller goes on.
void write_png(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(path, "PNG"));
}

// A program folder with icons, and a window holding a saved roadbook whose first note uses them.
class ReaderPackCommand : public ::testing::Test {
protected:
    // Declaration order matters: the two paths are built from tmp, and w, declared last, is
    // destroyed before the folder is removed.
    QTemporaryDir tmp;
    QString program = tmp.filePath("program");
    QString saved = tmp.filePath("giro.json");
    std::unique_ptr<TestWindow> w;

    void SetUp() override {
        // The mixed-case name lets the tests see that the pack's copy and its references are
        // turned to lower case.
        write_png(program + "/Icons/T07-Curva.PNG");
        w = std::make_unique<TestWindow>(program);
    }

    // Writes the roadbook the window holds, with the given icon names on its first note.
    void save_roadbook(const QStringList& icon_names,
                       const QString& title = QStringLiteral("Giro dei laghi")) {
        TrackDb db = make_track(4);
        auto icons = std::make_shared<JsonRefList>();
        // The stored path points to a folder the test never makes, so an icon that reaches the
        // pack must have been found by its name in the program folder.
        for (const QString& name : icon_names)
            icons->push_back(
                make_ref({{"file", ("C:/x/" + name).toStdString()}, {"name", name.toStdString()}}));
        db[0].note().icone = icons;
        (*w)->database_traccia = db;
        (*w)->num_punti_traccia = 4;
        // The write gives back something that tests true on failure, hence ASSERT_FALSE. The path
        // and the cleared flag are set after it, so the window counts as saved only once the file
        // exists.
        ASSERT_FALSE(write_roadbook_file(
            saved, roadbook_document(db, compute_waypoint_metrics(db), {title, 1.0, {}})));
        (*w)->last_roadbook_path = saved;
        (*w)->file_modificato_flag = false;
    }

    test::DialogScript& script() { return *w->dialogs; }
    // Gives an empty string when no message was shown, so a startsWith check fails normally
    // instead of following a null pointer.
    QString last_tell() const {
        const auto* t = w->dialogs->last(QStringLiteral("tell"));
        return t ? t->text : QString();
    }
};

TEST_F(ReaderPackCommand, NeverSavedRoadbookAsksForASaveFirst) {
    struct Case {
        bool modified;
        std::vector<QMessageBox::StandardButton> answers;
    };
    // An unmodified window gets no question, while a modified one needs an answer. All three end
    // with the same warning because none of them gets a roadbook file.
    for (const Case& c : {Case{false, {}}, Case{true, {QMessageBox::Yes}}, Case{true, {QMessageBox::No}}}) {
        TestWindow fresh(program);
        fresh->database_traccia = make_track(3);
        fresh->file_modificato_flag = c.modified;
        fresh.dialogs->answers.assign(c.answers.begin(), c.answers.end());
        fresh->esporta_digitale(); // a Yes opens the save dialog, which is cancelled
        const auto* told = fresh.dialogs->last(QStringLiteral("tell"));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->title, kTitle);
        EXPECT_EQ(told->icon, QMessageBox::Warning);
        EXPECT_EQ(told->text, QStringLiteral("Prima salva il roadbook (CTRL+S)."));
        // The save dialog opens for the Yes case alone: the counts over the three cases are 0, 1,
        // 0.
        EXPECT_EQ(fresh.dialogs->count(QStringLiteral("save")),
                  c.answers == std::vector{QMessageBox::Yes} ? 1 : 0);
    }
}

// The four exports share one window and one folder, so their order matters: the flag stays set
// until the last save works, and the pack folder made by the No run is what the last run has to
// ask about.
TEST_F(ReaderPackCommand, ModifiedRoadbookQuestionAndItsAnswers) {
    save_roadbook({"T07-Curva.PNG"});
    (*w)->title_edit->setText(QStringLiteral("Titolo nuovo"));
    (*w)->file_modificato_flag = true;

    script().answers = {QMessageBox::Cancel};
    (*w)->esporta_digitale();
    const auto* asked = script().last(QStringLiteral("ask"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, kTitle);
    EXPECT_EQ(asked->text,
              QStringLiteral("Il roadbook è stato modificato.\nVuoi salvare prima di esportare?"));
    // Cancel stops the command before the ZIP dialog is reached.
    EXPECT_EQ(script().count(QStringLiteral("save")), 0);

    // No: the pack is made from the file as it was saved, not from the window.
    script().answers = {QMessageBox::No};
    // Given without a suffix; the check for tour.zip below shows that the export adds it.
    script().files = {tmp.filePath("tour")};
    (*w)->esporta_digitale();
    ASSERT_EQ(script().count(QStringLiteral("save")), 1);
    EXPECT_EQ(script().last(QStringLiteral("save"))->title,
              QStringLiteral("Esporta digitale (ZIP per Pellivo)"));
    // The proposed name comes from the title in the file: "Giro dei laghi" becomes giro-dei-laghi,
    // although the window already shows "Titolo nuovo".
    EXPECT_EQ(script().last(QStringLiteral("save"))->text, tmp.filePath("giro-dei-laghi_Pellivo_pack.zip"));
    EXPECT_EQ(script().last(QStringLiteral("save"))->filter, QStringLiteral("ZIP (*.zip)"));
    EXPECT_TRUE(QFileInfo(tmp.filePath("tour.zip")).isFile());
    EXPECT_EQ(read_json(tmp.filePath("Pellivo_pack/rb.json"))["meta"]["titolo"], "Giro dei laghi");
    // Exporting the older file saves nothing, so the window's changes still count as unsaved.
    EXPECT_TRUE((*w)->file_modificato_flag);

    // Yes with a save that fails: the export stops rather than pack the older file.
    script().answers = {QMessageBox::Yes};
    // The parent folder does not exist, so the roadbook cannot be written there.
    script().files = {tmp.filePath("no-such-folder/giro.json")};
    const int tells = script().count(QStringLiteral("tell"));
    (*w)->esporta_digitale();
    // One dialog from the No run and one from this save make 2; a third would mean that the export
    // went on to ask for the ZIP.
    EXPECT_EQ(script().count(QStringLiteral("save")), 2); // only the roadbook's save dialog
    EXPECT_EQ(script().count(QStringLiteral("tell")), tells);
    EXPECT_TRUE((*w)->file_modificato_flag);

    // Yes with a save that works: the pack holds what was just saved.
    script().answers = {QMessageBox::Yes, QMessageBox::Yes}; // save first, then regenerate the folder
    // Taken in order: the first name goes to the roadbook's save dialog, the second to the ZIP
    // dialog.
    script().files = {tmp.filePath("giro2.json"), tmp.filePath("tour2.zip")};
    (*w)->esporta_digitale();
    EXPECT_FALSE((*w)->file_modificato_flag);
    EXPECT_EQ(script().last(QStringLiteral("save"))->text, tmp.filePath("titolo-nuovo_Pellivo_pack.zip"));
    EXPECT_EQ(read_json(tmp.filePath("Pellivo_pack/rb.json"))["meta"]["titolo"], "Titolo nuovo");
    EXPECT_TRUE(QFileInfo(tmp.filePath("tour2.zip")).isFile());
}

TEST_F(ReaderPackCommand, ReportCountsTheIconsAndTheStatusSaysDone) {
    // Two references but one icon: readme.txt is in none of the report's counts and is not copied,
    // yet its reference in rb.json still gets the icons/ form.
    save_roadbook({"T07-Curva.PNG", "readme.txt"});
    script().files = {tmp.filePath("tour")};
    (*w)->esporta_digitale();
    const QString folder = tmp.filePath("Pellivo_pack");
    const auto* told = script().last(QStringLiteral("tell"));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->icon, QMessageBox::Information);
    EXPECT_EQ(told->title, kTitle);
    EXPECT_EQ(told->text,
              QStringLiteral("OK!\n\nCartella: %1\nZIP: %2\n\nIcone richieste: 1\nIcone copiate: 1\n"
                             "Icone mancanti: 0\nRiferimenti riscritti (lower): 1")
                  .arg(folder, tmp.filePath("tour.zip")));
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("Esportazione digitale completata."));
    // Equal bytes show that the picture is copied as it is under its new name, not encoded again.
    EXPECT_EQ(test::file_bytes(folder + "/icons/t07-curva.png"),
              test::file_bytes(program + "/Icons/T07-Curva.PNG"));
    const Json icons = read_json(folder + "/rb.json")["notes"][0]["icons"];
    EXPECT_EQ(icons[0]["file"], "icons/t07-curva.png");
    EXPECT_EQ(icons[1]["file"], "icons/readme.txt");
    EXPECT_FALSE(QFile::exists(folder + "/icons/readme.txt"));
}

// The pack is made while the window keeps painting, under a progress box that shows itself past
// half a second; it has no Cancel.
TEST_F(ReaderPackCommand, APackIsMadeUnderAProgressBox) {
    save_roadbook({"T07-Curva.PNG"});
    script().files = {tmp.filePath("tour")};
    (*w)->esporta_digitale();
    ASSERT_EQ(script().count(QStringLiteral("progress")), 1);
    const auto* box = script().last(QStringLiteral("progress"));
    EXPECT_EQ(box->title, kTitle);
    EXPECT_TRUE(box->text.isEmpty()) << "no Cancel button";
    // Has to be an ASSERT, since front() on an empty list is undefined.
    ASSERT_FALSE(script().progress_shown.empty());
    EXPECT_EQ(script().progress_shown.front().second, (*w)->t(QStringLiteral("pack.progress")));
    EXPECT_TRUE(QFile::exists(tmp.filePath("tour.zip")));
    EXPECT_EQ((*w)->statusBar()->currentMessage(), QStringLiteral("Esportazione digitale completata."));
}

TEST_F(ReaderPackCommand, TwentyMissingIconsListTheFirstFifteen) {
    QStringList names;
    // Names run down from m20 to m01, so the rising list expected below can only come from
    // sorting. The zero padding makes text order and number order agree.
    for (int i = 20; i >= 1; --i)
        names << QStringLiteral("m%1.png").arg(i, 2, 10, QLatin1Char('0'));
    save_roadbook(names);
    script().files = {tmp.filePath("Pellivo_pack.zip")};
    (*w)->esporta_digitale();
    const QStringList lines = last_tell().split(u'\n');
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[3], QStringLiteral("ZIP: ") + tmp.filePath("Pellivo_pack.zip"));
    EXPECT_EQ(lines[7], QStringLiteral("Icone mancanti: 20"));
    QStringList expected_tail{QString(), QStringLiteral("Mancanti (prime 15):")};
    for (int i = 1; i <= 15; ++i)
        expected_tail << QStringLiteral(" - m%1.png").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(lines.mid(9), expected_tail);
}

TEST_F(ReaderPackCommand, ExistingPackFolderIsRegeneratedOnlyOnYes) {
    save_roadbook({"T07-Curva.PNG"});
    const QString folder = tmp.filePath("Pellivo_pack");
    // A leftover from an earlier pack: it must survive a No and be gone after a Yes.
    QDir().mkpath(folder + "/old");
    QFile stale(folder + "/old/stale.txt");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    script().files = {tmp.filePath("tour.zip")};
    script().answers = {QMessageBox::No};
    (*w)->esporta_digitale();
    const auto* asked = script().last(QStringLiteral("ask"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->text, QStringLiteral("La cartella '%1' esiste già.\nVuoi rigenerarla?").arg(folder));
    EXPECT_TRUE(QFile::exists(folder + "/old/stale.txt"));
    EXPECT_FALSE(QFile::exists(tmp.filePath("tour.zip")));

    // Both queues are set anew, so nothing left from the refused run can answer the second one.
    script().files = {tmp.filePath("tour.zip")};
    script().answers = {QMessageBox::Yes};
    (*w)->esporta_digitale();
    // The folder is emptied and built again, not written over, or old icons would stay in the new
    // pack.
    EXPECT_FALSE(QFile::exists(folder + "/old"));
    EXPECT_TRUE(QFile::exists(folder + "/rb.json"));
    EXPECT_TRUE(QFile::exists(tmp.filePath("tour.zip")));
}

TEST_F(ReaderPackCommand, FailuresAreReportedAndStop) {
    save_roadbook({});
    QFile broken(saved);
    // Opening with WriteOnly cuts the saved roadbook to nothing before the broken text goes in; it
    // must be closed before the export reads it.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    (*w)->esporta_digitale();
    EXPECT_TRUE(last_tell().startsWith(QStringLiteral("Errore esportazione:\n") + saved))
        << last_tell().toStdString();
    // The file is read before the ZIP dialog, so the user is not asked for a name in vain.
    EXPECT_EQ(script().count(QStringLiteral("save")), 0);

    // The archive cannot be made where something else stands: the old ZIP stays.
    save_roadbook({});
    // The inner folder keeps the one named like the archive from being empty, so a plain remove
    // cannot clear the way. The name chosen in the dialog is another one, tour.zip, and its old
    // content must outlive the failure.
    QDir().mkpath(tmp.filePath("Pellivo_pack.zip/blocking"));
    QFile old(tmp.filePath("tour.zip"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older pack");
    old.close();
    script().files = {tmp.filePath("tour.zip")};
    (*w)->esporta_digitale();
    EXPECT_TRUE(last_tell().startsWith(QStringLiteral("Errore esportazione:\n")))
        << last_tell().toStdString();
    EXPECT_EQ(test::file_bytes(tmp.filePath("tour.zip")), QByteArray("older pack"));
    EXPECT_NE((*w)->statusBar()->currentMessage(), QStringLiteral("Esportazione digitale completata."));
}

} // namespace
} // namespace marvane
