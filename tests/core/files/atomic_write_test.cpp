#include "files/atomic_write.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace marvane {
namespace {

// A device that takes at most room bytes in all, a part of them on each write, and then fails the
// way a full disk does: a short write without an error, the reason only on the next write.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 room) : _room(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (_room == 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 n = std::min({len, _room, qint64(7)});
        written.append(data, n);
        _room -= n;
        return n;
    }

private:
    qint64 _room;
};

TEST(WriteAll, ShortWritesAreRepeatedUntilDoneOrTheReasonComes) {
    struct Case {
        qint64 room;
        std::string bytes;
        std::optional<QString> reason;
    };
    const Case cases[] = {
        {100, "roadbook of some length", std::nullopt},
        {23, "roadbook of some length", std::nullopt}, // exactly fits
        {10, "roadbook of some length", QStringLiteral("No space left on device")},
        {0, "x", QStringLiteral("No space left on device")},
        {0, "", std::nullopt},
    };
    for (const Case& c : cases) {
        FillingDevice device(c.room);
        EXPECT_EQ(write_all(device, c.bytes), c.reason) << c.room << " " << c.bytes;
        EXPECT_EQ(device.written.toStdString(), c.bytes.substr(0, static_cast<std::size_t>(c.room)));
    }
}

TEST(WriteAll, TheSystemsReasonOfAFullDevice) {
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(write_all(full, std::string(100000, 'x')), QStringLiteral("No space left on device"));
}

// A small file system that fills up; only where the tests may mount one (as root).
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), dir.path()}) != 0)
            GTEST_SKIP() << "tmpfs cannot be mounted here";
        mounted = true;
    }
    void TearDown() override {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {dir.path()});
    }
    QTemporaryDir dir;
    bool mounted = false;
};

TEST_F(FullDisk, TheReasonReachesTheCallerAndTheOldFileStaysWhole) {
    const QString path = dir.filePath(QStringLiteral("giro.json"));
    ASSERT_EQ(write_file_atomically(path, "old roadbook"), std::nullopt);
    const auto failure = write_file_atomically(path, std::string(1 << 20, 'x'));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, QStringLiteral("No space left on device"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old roadbook"));
}

} // namespace
} // namespace marvane
