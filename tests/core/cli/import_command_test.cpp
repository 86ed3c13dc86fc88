// `marvane import`: another editor's roadbook written as a roadbook file, the report on stderr.
#include "roadbook/roadbook_file.h"
#include "support/command_run.h"
#include "support/test_paths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using Outcome = test::CommandOutcome;

using test::run;

// Builds the path of a fixture in the other_editors folder, so the tests name just the file.
QString fixture(const char* name) {
    return QDir(test::fixtures_dir()).filePath(QStringLiteral("other_editors/") + name);
}

TEST(ImportCommand, WritesTheRoadbookAndReportsOnStandardError) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("tappa.json"));
    const Outcome o = run({QStringLiteral("import"), fixture("stage.tlp"), out});
    EXPECT_EQ(o.status, 0) << o.err.toStdString();
    EXPECT_TRUE(o.err.startsWith(QStringLiteral("Tulip — notes: 3,")));
    // The result is read back from disk, so the title, the notes and the rally mark must have
    // passed through the written file. The content means something only once the outcome is
    // opened, hence the fatal check.
    const RoadbookRead read = read_roadbook_file(out, {});
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(read.content.title, QStringLiteral("Baja Tulip"));
    EXPECT_EQ(count_opened_notes(read.content.track), 3);
    // The rally meaning survives the roadbook file.
    int marked = 0;
    for (const TrackPoint& p : read.content.track)
        marked += p.rally() ? 1 : 0;
    EXPECT_EQ(marked, 1);
}

TEST(ImportCommand, RefusesWhatItCannotRead) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("x.json"));
    // With no output path the command line itself is wrong and the status is 2; a well-formed
    // command whose input file does not exist gives 1 instead.
    EXPECT_EQ(run({QStringLiteral("import"), fixture("stage.rn2")}).status, 2);
    const Outcome missing = run({QStringLiteral("import"), dir.filePath(QStringLiteral("none.rn2")), out});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Import failed")));
    // A failed import leaves no output file behind.
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
} // namespace marvane
