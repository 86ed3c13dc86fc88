/*
 * Checks an image cache that loads icon files, keeps scaled copies and counts its reads from disk.
 * The tests work on real files in a temporary folder, and file_reads() is how they tell a stored
 * answer from a new read, since both would show the same pixels. They go from plain reuse, through
 * replaced and removed files, to the limits on which paths may be opened at all.
 */
#include "canvas/icon_image_cache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace marvane {
namespace {

class IconCacheTest : public ::testing::Test {
protected:
    // Saving under a name used before overwrites that file, which the replacement test relies on.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    QString write_png(const QString& name, QSize size, QColor color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QTemporaryDir dir;
    IconImageCache cache;
};

TEST_F(IconCacheTest, ReadsAFileOnceAndScalesOncePerSize) {
    const QString path = write_png(QStringLiteral("t01_x.png"), {40, 20}, Qt::red);
    EXPECT_EQ(cache.image(path).size(), QSize(40, 20));
    const QImage first = cache.scaled(path, {56, 28});
    EXPECT_EQ(first.size(), QSize(56, 28));
    // An equal cacheKey() means both images share the same pixel data, so the second call returned
    // the stored copy and did not scale again.
    EXPECT_EQ(cache.scaled(path, {56, 28}).cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.scaled(path, {28, 14}).size(), QSize(28, 14));
    EXPECT_EQ(cache.file_reads(), 1);
}

TEST_F(IconCacheTest, AReplacedFileIsReadAgainEvenWithTheSameSize) {
    const QString path = write_png(QStringLiteral("a.png"), {20, 20}, Qt::red);
    EXPECT_EQ(cache.scaled(path, {28, 28}).pixelColor(10, 10), QColor(Qt::red));
    const qint64 bytes = QFile(path).size();
    // Without the pause both writes could get the same file time, and nothing would tell the red
    // file from the blue one.
    QThread::msleep(5);
    write_png(QStringLiteral("a.png"), {20, 20}, Qt::blue);
    ASSERT_EQ(QFile(path).size(), bytes); // same byte count: only the file times tell
    EXPECT_EQ(cache.scaled(path, {28, 28}).pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(cache.file_reads(), 2);
}

TEST_F(IconCacheTest, MissingAndUnreadableFilesGiveNullImages) {
    const QString path = write_png(QStringLiteral("b.png"), {20, 20}, Qt::green);
    EXPECT_FALSE(cache.image(path).isNull());
    // The image is already cached here, so the null results below show that a deleted file also
    // ends its stored copies.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(cache.image(path).isNull());
    EXPECT_TRUE(cache.scaled(path, {28, 28}).isNull());
    write_png(QStringLiteral("b.png"), {30, 30}, Qt::green);
    EXPECT_EQ(cache.image(path).size(), QSize(30, 30));

    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    const int reads = cache.file_reads();
    EXPECT_TRUE(cache.image(junk.fileName()).isNull());
    EXPECT_TRUE(cache.image(junk.fileName()).isNull());
    EXPECT_EQ(cache.file_reads(), reads + 1); // an unreadable file is not read at every repaint
    EXPECT_TRUE(cache.image(QString()).isNull());
}

// A roadbook can name any path as an icon: only regular files inside the readable folders are read,
// and nothing that could block (a named pipe would wait forever for a writer).
TEST_F(IconCacheTest, OnlyRegularFilesInsideTheReadableFoldersAreRead) {
    // A sibling of the fixture's folder: the ../ case starts with the readable folder's own text
    // and then climbs into this one, so comparing path prefixes would not be enough.
    QTemporaryDir outside;
    const QString inside_icon = write_png(QStringLiteral("t02_in.png"), {20, 20}, Qt::red);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString outside_icon = outside.filePath(QStringLiteral("t03_out.png"));
    ASSERT_TRUE(image.save(outside_icon, "PNG"));
    const QString fifo = dir.filePath(QStringLiteral("t04_pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("t05_link.png"));
    ASSERT_TRUE(QFile::link(outside_icon, link));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("t06_folder.png")));

    cache.set_readable_folders({dir.path(), outside.filePath(QStringLiteral("missing"))});
    struct Case {
        QString path;
        bool read;
    };
    const Case cases[] = {
        {inside_icon, true},
        {outside_icon, false}, // outside every readable folder
        {dir.filePath(QStringLiteral("../") + QFileInfo(outside.path()).fileName() + "/t03_out.png"), false},
        {fifo, false},                                           // never opened: it would block
        {link, false},                                           // inside by name, outside in truth
        {dir.filePath(QStringLiteral("t06_folder.png")), false}, // not a file
        {QStringLiteral("/etc/passwd"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cache.may_read(c.path), c.read) << c.path.toStdString();
        EXPECT_EQ(!cache.image(c.path).isNull(), c.read) << c.path.toStdString();
    }
    // The one read is inside_icon; the six refused paths and the may_read() calls add none.
    EXPECT_EQ(cache.file_reads(), 1);

    cache.set_readable_folders({}); // no folders given: any regular file, still never a pipe
    // This path was refused above, so a change of folders must also apply to paths already asked
    // about.
    EXPECT_FALSE(cache.image(outside_icon).isNull());
    EXPECT_TRUE(cache.image(fifo).isNull());
}

} // namespace
} // namespace marvane
