// Files that must be regular ones: pipes and devices are refused at once, never waited on.
#include "files/regular_file.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace marvane {
namespace {

using Failure = RegularFileRead::Failure;

TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("small.txt"));
    QFile f(small);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789");
    f.close();
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A reader that simply opened the path would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(small, link));
    const QString fifo_link = dir.filePath(QStringLiteral("pipe_link.png"));
    ASSERT_TRUE(QFile::link(fifo, fifo_link));
    // The limit is inclusive: the ten bytes of the small file pass with max_bytes 10 and are too
    // large with 9.
    const struct {
        const char* what;
        QString path;
        qint64 max_bytes;
        SymbolicLinks links;
        Failure failure;
    } cases[] = {
        {"a small file", small, 10, SymbolicLinks::follow, Failure::none},
        {"one byte over the limit", small, 9, SymbolicLinks::follow, Failure::too_large},
        {"a named pipe", fifo, 100, SymbolicLinks::follow, Failure::not_regular},
        {"a link to a named pipe", fifo_link, 100, SymbolicLinks::follow, Failure::not_regular},
        {"a device", QStringLiteral("/dev/zero"), 100, SymbolicLinks::follow, Failure::not_regular},
        {"a folder", dir.path(), 100, SymbolicLinks::follow, Failure::not_regular},
        {"a link followed", link, 100, SymbolicLinks::follow, Failure::none},
        {"a link refused", link, 100, SymbolicLinks::refuse, Failure::not_regular},
        {"a missing file", dir.filePath(QStringLiteral("missing")), 100, SymbolicLinks::follow,
         Failure::cannot_open},
    };
    for (const auto& c : cases) {
        const RegularFileRead read = read_regular_file(c.path, c.max_bytes, c.links);
        EXPECT_EQ(read.failure, c.failure) << c.what;
        // A refused file gives no bytes at all, not even the nine that would have fitted under the
        // limit.
        EXPECT_EQ(read.bytes, c.failure == Failure::none ? QByteArray("0123456789") : QByteArray()) << c.what;
        // The system's reason comes with cannot_open alone. The other refusals are decisions of
        // the reader, so they leave it empty.
        EXPECT_EQ(read.system_reason.isEmpty(), c.failure != Failure::cannot_open) << c.what;
    }
    // The image reader has no failure value to look at, so a null image is how a refusal shows.
    EXPECT_TRUE(read_regular_image(fifo).isNull());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("red.png"))));
    // PNG keeps colours exactly, so a pixel from the middle of the 8 by 8 square can be compared
    // without a tolerance.
    EXPECT_EQ(read_regular_image(dir.filePath(QStringLiteral("red.png"))).pixelColor(4, 4), QColor(Qt::red));
}

} // namespace
} // namespace marvane
