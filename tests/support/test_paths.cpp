#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace marvane::test {

QString testdata_dir() {
    const QString dir = QString::fromUtf8(MARVANE_TESTDATA_DIR);
    return QDir(dir).exists() ? QDir(dir).absolutePath() : QString();
}

QString fixtures_dir() {
    return QString::fromUtf8(MARVANE_FIXTURES_DIR);
}

QString program_dir() {
    return QString::fromUtf8(MARVANE_PROGRAM_DIR);
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json read_json(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return Json::parse(f.readAll().toStdString());
}

void use_temporary_home() {
    // Lives for the whole process: settings and user icons of a test run never touch the real home.
    static const auto home = std::make_unique<QTemporaryDir>();
    const QByteArray base = home->path().toUtf8();
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("APPDATA", base + "/appdata");
    qputenv("XDG_DATA_HOME", base + "/data");   // recovery copies
    qputenv("XDG_CACHE_HOME", base + "/cache"); // map tiles
}

} // namespace marvane::test
