/*
 * Runs the OpenRally commands as a chain, where each step reads what the one before it wrote: a
 * GPX fixture becomes a roadbook file with a folder of drawings, that roadbook becomes a GPX, and
 * that GPX is imported once more. The order matters, since the later runs have no input without
 * the earlier ones. A second test gives the commands too few arguments or input files that do not
 * exist and looks for the reason on standard error. Output goes to a temporary folder that is
 * removed when the test ends.
 */
#include "roadbook/roadbook_file.h"
#include "support/command_run.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using Outcome = test::CommandOutcome;

using test::run;

TEST(OpenRallyCommands, ImportWritesTheRoadbookAndItsDrawingsThenExportReadsIt) {
    QTemporaryDir dir;
    const QString in = QDir(test::fixtures_dir()).filePath(QStringLiteral("openrally/trk_png_tulips.gpx"));
    const QString json = dir.filePath(QStringLiteral("tappa.json"));
    Outcome r = run({QStringLiteral("import-openrally"), in, json});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Notes read: 3"))) << r.err.toStdString();
    // The folder is named after the roadbook file, tappa.json giving tappa_images, and holds two
    // files for the three notes.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("tappa_images"))).entryList(QDir::Files).size(), 2);
    const RoadbookRead read = read_roadbook_file(json, {});
    ASSERT_EQ(read.outcome, RoadbookRead::Outcome::opened);
    EXPECT_EQ(read.content.title, QStringLiteral("Tappa 3 Sardegna"));
    EXPECT_EQ(count_opened_notes(read.content.track), 3);

    const QString gpx = dir.filePath(QStringLiteral("tappa.gpx"));
    r = run({QStringLiteral("export-openrally"), json, gpx});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(gpx).size(), 0);
    // The notes of the exported file must come back as editable Marvane notes, all three of them.
    r = run({QStringLiteral("import-openrally"), gpx, dir.filePath(QStringLiteral("again.json"))});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Marvane notes rebuilt editable: 3"))) << r.err.toStdString();
}

TEST(OpenRallyCommands, FailuresExitOneWithTheReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.gpx"));
    // The text in says may stand anywhere in the error output: the usage line when an argument is
    // lacking, the name of the file when it cannot be read.
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{QStringLiteral("import-openrally"), missing}, "Usage: marvane import-openrally"},
        {{QStringLiteral("import-openrally"), missing, dir.filePath(QStringLiteral("out.json"))},
         "missing.gpx"},
        {{QStringLiteral("export-openrally"), dir.filePath(QStringLiteral("none.json"))},
         "Usage: marvane export-openrally"},
        {{QStringLiteral("export-openrally"), dir.filePath(QStringLiteral("none.json")),
          dir.filePath(QStringLiteral("o.gpx"))},
         "none.json"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.json"))));
}

} // namespace
} // namespace marvane
