// The installed program's self-test: it opens a roadbook in a real window (with the web view of
// the map), saves it elsewhere and reads it back.
#include "app/self_test.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

TEST(SelfTest, PassesAndLeavesTheRoadbookItOpenedAsItWas) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("giro.json"));
    ASSERT_TRUE(
        QFile::copy(QDir(test::fixtures_dir()).filePath(QStringLiteral("roadbook_tricky.json")), copy));
    const QByteArray before = test::file_bytes(copy);
    EXPECT_EQ(run_self_test(test::program_dir(), copy), 0);
    EXPECT_EQ(test::file_bytes(copy), before);
}

} // namespace
} // namespace marvane
