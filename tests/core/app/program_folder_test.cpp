/*
 * Builds small folder trees under a temporary root and checks which folder find_program_folder
 * returns for a given binary folder.
 */
#include "app/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Creates an empty file and its parent folders. ASSERT_TRUE returns only from this helper, so a
// failed open fails the test without stopping it.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The build tree keeps the page beside the binary; an installation keeps it in share/marvane.
TEST(ProgramFolder, BuildTreeInstalledAndNeither) {
    const struct {
        const char* name;
        std::vector<const char*> files; // made under the temporary root
        const char* exe_dir;
        const char* expected;
    } cases[] = {
        {"build tree", {"build/bin/mappa.html"}, "build/bin", "build/bin"},
        {"installed", {"usr/share/marvane/mappa.html"}, "usr/bin", "usr/share/marvane"},
        {"both: the folder of the binary wins",
         {"usr/bin/mappa.html", "usr/share/marvane/mappa.html"},
         "usr/bin",
         "usr/bin"},
        {"a share folder without the page", {"usr/share/marvane/Icons/x.png"}, "usr/bin", "usr/bin"},
        {"neither", {}, "opt/bin", "opt/bin"},
    };
    for (const auto& c : cases) {
        // A new root for each case, removed at the end of the turn, so files of one case cannot
        // decide the next.
        QTemporaryDir root;
        const QDir dir(root.path());
        for (const char* f : c.files)
            touch(dir.filePath(QString::fromLatin1(f)));
        // Cases such as "installed" place no file in the binary folder, so it is made here.
        dir.mkpath(QString::fromLatin1(c.exe_dir));
        EXPECT_EQ(find_program_folder(dir.filePath(QString::fromLatin1(c.exe_dir))),
                  dir.filePath(QString::fromLatin1(c.expected)))
            << c.name;
    }
}

} // namespace
} // namespace marvane
