/*
 * Runs the check command on roadbook files and compares its exit status and output. write_stage()
 * builds a short track and saves it with the roadbook writer, so the command reads a real file.
 * Status 0 means no findings, 1 means findings on standard output, and 2 means wrong arguments or
 * a file that cannot be read, with the message on standard error. Most tests call the command
 * through test::run; the last one starts the built program.
 */
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/command_run.h"
#include "support/test_paths.h"
#include "track/metrics.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// Notes a kilometre apart along a meridian, with the given kinds (a dz gets a 50 km/h limit).
QString write_stage(const QTemporaryDir& dir, const std::vector<std::optional<RallyKind>>& kinds) {
    TrackDb db;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // A degree of latitude is about 111 km, so 0.009 of one is about 1 km.
        TrackPoint p = TrackPoint::plain(static_cast<int>(i), 45.0 + 0.009 * static_cast<double>(i), 9.0);
        set_placeholder_waypoint(p);
        // An empty kind leaves a note without rally fields, which is how a test puts a plain note
        // between others.
        if (kinds[i]) {
            RallyFields f = with_kind({}, kinds[i]);
            if (kinds[i] == RallyKind::dz)
                f.speed = 50;
            p.note().rally = f;
        }
        db.push_back(std::move(p));
    }
    // Comes after the last note is added and before the metrics and the document are made from the
    // list.
    renumber_waypoints(db);
    const QString path = dir.filePath(QStringLiteral("stage.json"));
    // The writer's result tests as false when the file was written.
    EXPECT_FALSE(write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db), {})));
    return path;
}

using Outcome = test::CommandOutcome;

using test::run;

TEST(CheckCommand, PrintsTheFindingsAndExitsByThem) {
    QTemporaryDir dir;
    using K = RallyKind;
    const QString clean = write_stage(dir, {K::dss, K::wpm, K::dz, K::fz, K::ass});
    Outcome r = run({QStringLiteral("check"), clean});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, QStringLiteral("No problems: the roadbook is ready for digital readers.\n"));
    EXPECT_EQ(r.err, QString());

    // The dz is the third note and no fz follows it, so the finding starts with 3.
    const QString open_zone = write_stage(dir, {K::dss, K::wpm, K::dz, std::nullopt, K::ass});
    r = run({QStringLiteral("check"), open_zone});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, QStringLiteral("3: Speed zone opened and never closed (no FZ)\n"));
}

TEST(CheckCommand, WrongArgumentsAndUnreadableFiles) {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("broken.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The JSON breaks off inside the array: the file opens but cannot be parsed, and the message
    // starts as it does for a missing file.
    broken.write("{\"notes\": [");
    broken.close();
    const struct {
        QStringList args;
        const char* err_start;
    } cases[] = {
        {{QStringLiteral("check")}, "Usage: marvane check ROADBOOK.json"},
        {{QStringLiteral("check"), QStringLiteral("a.json"), QStringLiteral("b.json")}, "Usage:"},
        {{QStringLiteral("check"), dir.filePath(QStringLiteral("missing.json"))}, "Cannot read"},
        {{QStringLiteral("check"), broken.fileName()}, "Cannot read"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(c.err_start))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
}

TEST(CheckCommand, OnlyCommandNamesLeaveTheWindowUnstarted) {
    // The first argument must be the exact command name; a bare file name or --check does not
    // count.
    EXPECT_TRUE(is_command({QStringLiteral("check"), QStringLiteral("x.json")}));
    EXPECT_FALSE(is_command({}));
    EXPECT_FALSE(is_command({QStringLiteral("x.json")}));
    EXPECT_FALSE(is_command({QStringLiteral("--check")}));
}

// The program itself answers the command before it makes any window.
TEST(CheckCommand, TheProgramRunsItWithoutAWindow) {
    const QString program = test::program_dir() + QStringLiteral("/marvane");
    if (!QFile::exists(program))
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir dir;
    // With the dss placed second, a finding must be reported at note 2.
    const QString path = write_stage(dir, {RallyKind::wpm, RallyKind::dss});
    QProcess marvane;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    // Qt aborts when a GUI application asks for a platform plugin that does not exist, so a normal
    // exit with findings shows that the command was answered before that point.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal-not-there"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    marvane.setProcessEnvironment(env);
    marvane.start(program, {QStringLiteral("check"), path});
    // The exit code is valid only once the process has finished, so the wait comes first.
    ASSERT_TRUE(marvane.waitForFinished(30000));
    EXPECT_EQ(marvane.exitCode(), 1) << marvane.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(marvane.readAllStandardOutput());
    EXPECT_TRUE(out.startsWith(QLatin1String("2: "))) << out.toStdString();
}

} // namespace
} // namespace marvane
