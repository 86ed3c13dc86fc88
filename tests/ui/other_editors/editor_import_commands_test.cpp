// "Importa roadbook di altri programmi…" in the window: the question, the file dialog, the new
// roadbook and its report, and a file that cannot be read leaving the window as it was.
#include "support/test_paths.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::TestWindow;

QString fixture(const char* name) {
    return QDir(test::fixtures_dir()).filePath(QStringLiteral("other_editors/") + name);
}

TEST(EditorImportCommand, OpensTheFileAsAnUnsavedRoadbookAndReports) {
    TestWindow w(test::program_dir());
    w->last_roadbook_path = QStringLiteral("/tmp/somewhere/earlier.json");
    w.dialogs->files.push_back(fixture("stage.rn2"));
    w->act_importa_altri->trigger();

    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->database_traccia->size(), 4u);
    EXPECT_EQ(w->note_totali, 3);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Tappa 3 Merzouga"));
    EXPECT_TRUE(w->file_modificato_flag);
    // The earlier roadbook's file is never the imported one's: a save must ask.
    EXPECT_TRUE(w->last_roadbook_path.isEmpty());
    const auto* opened = w.dialogs->last("open");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->filter.contains(QStringLiteral("*.rn2")));
    EXPECT_TRUE(opened->filter.contains(QStringLiteral("*.tlp")));
    const auto* report = w.dialogs->last("tell");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->icon, QMessageBox::Information);
    EXPECT_TRUE(report->text.contains(QStringLiteral("Rally Navigator")));
    EXPECT_TRUE(report->text.contains(QStringLiteral("00000000-0000-0000-0000-00000000abcd")));
}

TEST(EditorImportCommand, UnsavedWorkIsAskedAboutFirst) {
    TestWindow w(test::program_dir());
    w->database_traccia = test::make_track(5);
    w->file_modificato_flag = true;
    w.dialogs->answers.push_back(QMessageBox::Cancel);
    w->act_importa_altri->trigger();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("open")), 0);
    EXPECT_EQ(w->database_traccia->size(), 5u);
}

TEST(EditorImportCommand, AFileThatCannotBeReadLeavesTheWindowAsItWas) {
    TestWindow w(test::program_dir());
    w->database_traccia = test::make_track(5);
    w->title_edit->setText(QStringLiteral("Mio giro"));
    w.dialogs->files.push_back(fixture("missing.tlp"));
    w->act_importa_altri->trigger();
    EXPECT_EQ(w->database_traccia->size(), 5u);
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Mio giro"));
    const auto* box = w.dialogs->last("tell");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->icon, QMessageBox::Warning);
}

} // namespace
} // namespace marvane
