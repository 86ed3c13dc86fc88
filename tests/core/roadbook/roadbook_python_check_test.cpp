/*
 * Compares our JSON text with that of a real Python: a file is written, python3 loads it and dumps
 * it again, and both texts must match byte for byte. One test does this for a whole roadbook read
 * from a fixture, the other for a long series of floats. Both write their files to a temporary
 * folder and are skipped when python3 is not found.
 */
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "track/metrics.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// What Python makes of a JSON file: loaded and dumped again with the roadbook's text form.
std::optional<QByteArray> python_redump(const QString& path) {
    // No value means that Python is missing, and the caller skips. A failed run gives an empty
    // text instead, after reporting the error, so it cannot pass for a skip.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess p;
    // The path goes in as an argument of its own and needs no quoting. Output is set to UTF-8 so
    // that the locale cannot change the bytes.
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import json,sys; d=json.load(open(sys.argv[1],encoding='utf-8')); "
                                    "sys.stdout.reconfigure(encoding='utf-8'); "
                                    "sys.stdout.write(json.dumps(d, indent=2, ensure_ascii=False))"),
                     path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

TEST(RoadbookPythonCheck, PythonReadsAndWritesOurRoadbookToTheSameBytes) {
    const RoadbookRead r =
        read_roadbook_file(QDir(test::fixtures_dir()).filePath("roadbook_tricky.json"), {});
    ASSERT_EQ(r.outcome, RoadbookRead::Outcome::opened) << r.error.toStdString();
    const TrackDb& db = r.content.track;
    QTemporaryDir tmp;
    const QString path = tmp.filePath("tricky.json");
    const RoadbookMeta meta{r.content.title, 12.345678, r.content.logo_path};
    ASSERT_FALSE(write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db), meta)));
    const QByteArray ours = test::file_bytes(path);
    const auto python = python_redump(path);
    if (!python)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(python->toStdString(), ours.toStdString());
    // The fixture's awkward values really are in what we wrote.
    for (const char* text :
         {"1e-07", "1e+16", "0.1", "45.123456", "-0.0", "123456789.0", "1000000000000000.0", "5e-324",
          "1.7976931348623157e+308", "-1.5e+20", "\\u0001", "\\u001f", "😀", "è"})
        EXPECT_TRUE(ours.contains(text)) << text;
}

TEST(RoadbookPythonCheck, PythonAgreesOnManyGeneratedFloats) {
    Json values = Json::array();
    // Starts below the smallest normal double, about 2.2e-308, and grows by 3.7 a step to about
    // 1e257, so no value overflows to infinity.
    double v = 1e-310;
    for (int i = 0; i < 1000; ++i, v *= 3.7)
        values.push_back(i % 2 ? -v : v);
    QTemporaryDir tmp;
    const QString path = tmp.filePath("floats.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string text = json_text(Json::object({{"values", values}}), "\n");
    f.write(text.data(), static_cast<qint64>(text.size()));
    // Closing flushes the text to disk before Python opens the file.
    f.close();
    const auto python = python_redump(path);
    if (!python)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(python->toStdString(), text);
}

} // namespace
} // namespace marvane
