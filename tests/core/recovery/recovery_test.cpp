/*
 * Exercises the recovery copy from its text to a killed process. The document tests turn a
 * roadbook plus its info into text and back, and list what has to be refused. The file tests
 * decide by lock files which copies in a folder belong to instances that have ended. The writer
 * tests wait, with events being processed, for work done on another thread, and one of them starts
 * this same program as a child and kills it in the middle of writing.
 */
#include "recovery/recovery_document.h"
#include "recovery/recovery_files.h"
#include "recovery/recovery_schedule.h"
#include "recovery/recovery_snapshot.h"
#include "recovery/recovery_writer.h"
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "track/metrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace marvane {
namespace {

// The file is closed on return, so the bytes are there for the next reader. A failed ASSERT leaves
// only this helper and the test goes on.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The reports of a writer, in order.
struct Reports {
    // One entry for each report, also for a success, which comes as an empty string.
    std::vector<QString> failures;
    // The connection captures this, so the object has to stay where it is while the writer can
    // still report.
    explicit Reports(RecoveryWriter& writer) {
        QObject::connect(&writer, &RecoveryWriter::written,
                         [this](const QString& f) { failures.push_back(f); });
    }
    int count() const { return static_cast<int>(failures.size()); }
};

// Processes events between the checks so that work queued for this thread gets its turn; sleeping
// alone could wait in vain. The condition is asked once more at the end, so success at the very
// last moment still counts.
bool wait_for(const std::function<bool()>& done, int timeout_ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeout_ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// It returns a value, so only EXPECT can be used here; after a failed read the caller goes on with
// whatever content there is.
RoadbookContent tricky_roadbook() {
    RoadbookRead r = read_roadbook_file(QDir(test::fixtures_dir()).filePath("roadbook_tricky.json"), {});
    EXPECT_EQ(r.outcome, RoadbookRead::Outcome::opened) << r.error.toStdString();
    return std::move(r.content);
}

// The yardstick for "the same work": two tracks count as equal when a save of each gives the same
// text. The metrics are computed afresh from the track, and 12.5 is the same fixed value on both
// sides.
std::string saved_text(const TrackDb& db, const QString& title, const QString& logo) {
    return json_text(roadbook_document(db, compute_waypoint_metrics(db), {title.trimmed(), 12.5, logo}));
}

TEST(RecoveryDocument, RoundTripGivesTheSameSaveAndInfo) {
    const RoadbookContent original = tricky_roadbook();
    // The title has outer spaces and characters beyond ASCII, and the time has milliseconds. The
    // roadbook part gets the trimmed title, while the info must give the title back with its
    // spaces.
    const RecoveryInfo info{QStringLiteral("  Prova è 😀 "), QStringLiteral("/giri/prova.json"),
                            QStringLiteral("traccia.gpx"), true,
                            QDateTime(QDate(2026, 12, 21), QTime(3, 4, 5, 678), Qt::UTC)};
    const QString logo = QStringLiteral("/percorso/con spazi/logó.png");
    const std::string text =
        recovery_text(roadbook_document(original.track, compute_waypoint_metrics(original.track),
                                        {info.title.trimmed(), 12.5, logo}),
                      info);
    EXPECT_EQ(text.find('\r'), std::string::npos);

    const RecoveryRead back =
        parse_recovery(QByteArray::fromStdString(text), QStringLiteral("/r/recovery-1-2.json"), {});
    ASSERT_FALSE(back.failure) << back.failure->toStdString();
    EXPECT_EQ(back.info.title, info.title);
    EXPECT_EQ(back.info.roadbook_path, info.roadbook_path);
    EXPECT_EQ(back.info.gpx_name, info.gpx_name);
    EXPECT_EQ(back.info.roadbook_loaded, true);
    EXPECT_EQ(back.info.saved_at, info.saved_at);
    EXPECT_EQ(back.content.logo_path, logo);
    // What a save of the recovered work writes is what a save of the original would have written.
    EXPECT_EQ(saved_text(back.content.track, back.info.title, back.content.logo_path),
              saved_text(original.track, info.title, logo));
}

TEST(RecoveryDocument, WhatIsNoRecoveryCopyFailsWithAReason) {
    const TrackDb db = tricky_roadbook().track;
    // A sound roadbook without the recovery member. It is refused too, so an ordinary save isn't
    // taken for a recovery copy.
    const Json plain = roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("x"), 0.0, {}});
    Json bad_info = plain;
    bad_info["recovery"] = "text";
    Json no_track = plain;
    // Here the recovery member is an object, so the empty track is the one thing left to refuse.
    no_track["track"] = Json::array();
    no_track["recovery"] = Json::object();
    // The first text isn't JSON and the second is JSON but no object; the other three are roadbook
    // documents with one thing wrong each. All have to give a reason that isn't empty.
    for (const std::string& text : {std::string("{ broken"), std::string("[]"), json_text(plain),
                                    json_text(bad_info), json_text(no_track)}) {
        const RecoveryRead r =
            parse_recovery(QByteArray::fromStdString(text), QStringLiteral("/r/x.json"), {});
        ASSERT_TRUE(r.failure) << text.substr(0, 40);
        EXPECT_FALSE(r.failure->isEmpty());
    }
}

// Only a regular file of a sensible size is a copy: a link is not followed (it may lead to any
// file of the user's), a pipe is not waited on, a huge file is refused before it is read.
TEST(RecoveryDocument, OnlyRegularFilesOfASensibleSizeAreRead) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const auto copy = [&dir](const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); };
    const TrackDb db = tricky_roadbook().track;
    const std::string text = recovery_text(
        roadbook_document(db, compute_waypoint_metrics(db), {QStringLiteral("giro"), 0.0, {}}), {});
    // The link's target is a valid copy, so the refusal below can only be due to the link itself.
    const QString real = copy("elsewhere.json");
    write_bytes(real, QByteArray::fromStdString(text));
    ASSERT_TRUE(QFile::link(real, copy("recovery-1-1.json")));
    // Opening a pipe for reading normally blocks until somebody writes to it. A reader that tried
    // would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(copy("recovery-2-2.json")).constData(), 0600), 0);
    {
        QFile huge(copy("recovery-3-3.json"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that has to be refused.
        ASSERT_TRUE(huge.resize(kMaxRecoveryFileBytes + 1)); // sparse: nothing is written
    }
    const struct {
        const char* name;
        RegularFileRead::Failure failure;
    } cases[] = {
        {"recovery-1-1.json", RegularFileRead::Failure::not_regular},
        {"recovery-2-2.json", RegularFileRead::Failure::not_regular},
        {"recovery-3-3.json", RegularFileRead::Failure::too_large},
    };
    for (const auto& c : cases) {
        const RecoveryRead r = read_recovery_file(copy(c.name), {});
        ASSERT_TRUE(r.failure) << c.name;
        EXPECT_EQ(r.file_failure, c.failure) << c.name;
        EXPECT_TRUE(r.content.track.empty()) << c.name;
    }
    EXPECT_FALSE(read_recovery_file(real, {}).failure) << "the file the link names is a sound copy";
    EXPECT_FALSE(stale_recovery_files(dir).contains(copy("recovery-1-1.json"))) << "a link is no copy";
}

// The recovery member comes from the one reading of the copy: what that reading repairs, the
// copy's info survives too.
TEST(RecoveryDocument, ACopyWithALoneSurrogateKeepsItsInfo) {
    // In a raw string the backslashes stay, so the parser sees the JSON escapes. Each is half of a
    // surrogate pair without its partner, one in a note and one in the recovery title, and each
    // must come back as U+FFFD while the text around it stays.
    const QByteArray text =
        R"({"meta": {"titolo": "giro"}, "notes": [{"num": 1, "idx": 0, "testo": "\ud800"}],)"
        R"( "track": [{"lat": 45.0, "lon": 9.0}],)"
        R"( "recovery": {"title": "Giro \udc00", "gpx_name": "giro.gpx"}})";
    const RecoveryRead r = parse_recovery(text, QStringLiteral("/r/x.json"), {});
    ASSERT_FALSE(r.failure) << r.failure->toStdString();
    EXPECT_EQ(r.info.title, QStringLiteral("Giro ") + QChar(0xFFFD));
    EXPECT_EQ(r.info.gpx_name, QStringLiteral("giro.gpx"));
    EXPECT_EQ(r.content.track.front().testo(), QString(QChar(0xFFFD)));
}

TEST(RecoverySnapshot, CopySharesNoRecordTheDiagramsEdit) {
    TrackDb db = tricky_roadbook().track;
    // Gives the second point a record of its own, so that the copy is tested on both the fixture's
    // records and one made here.
    db[1].note().bivio = Bivio::of(make_ref({{"pivot", {0, 0}}, {"punta", {1, 1}}}));
    const TrackDb copy = detached_copy(db);
    // Taken before the edits, as the measure for the copy afterwards. The edits change records in
    // place instead of replacing them, so a copy that still shared one would change with it.
    const std::string before = saved_text(copy, QStringLiteral("t"), {});
    EXPECT_EQ(before, saved_text(db, QStringLiteral("t"), {}));
    // The window goes on editing its records in place.
    (*db[0].icone())[0]->operator[]("angle") = 90.0;
    (*db[0].bivio()->single)["th"] = 1.0;
    (*db[1].bivio()->single)["punta"] = {5, 5};
    db[2].note().testo = QStringLiteral("changed");
    EXPECT_EQ(saved_text(copy, QStringLiteral("t"), {}), before);
    // Shows that the edits do reach a save; otherwise the unchanged copy would prove nothing.
    EXPECT_NE(saved_text(db, QStringLiteral("t"), {}), before);
}

// A lock left by a process that ended without unlocking, as a killed instance leaves it.
void leave_lock_of_dead_process(const QString& lock_path) {
    // A second process is needed because the lock file names its owner, and only the end of that
    // owner makes the lock a dead one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(lock_path);
        const bool locked = lock.tryLock(0);
        // _exit runs no destructors, so QLockFile can't unlock and its file stays behind. The exit
        // code tells the parent whether the lock was taken.
        _exit(locked ? 0 : 1); // never unlocks
    }
    int status = 0;
    // Collecting the child matters: until then it remains as a zombie and its process id still
    // exists, so the lock could seem to have a living owner.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lock_path));
}

TEST(RecoveryFiles, StaleCopiesAreThoseOfInstancesNoLongerRunning) {
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const auto copy = [&dir](const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); };
    // Each name stands for one case: 1-1 has no lock, 2-2 gets a lock held by this process, 3-3 a
    // lock of a dead one, and 4-4 is passed in as the caller's own. The last two names don't have
    // the form of a copy.
    for (const char* name : {"recovery-1-1.json", "recovery-2-2.json", "recovery-3-3.json",
                             "recovery-4-4.json", "other.json", "recovery-5-5.txt"})
        write_bytes(copy(name), "{}");
    write_bytes(copy("recovery-2-2.json.Ab12Cd"), "half"); // a write under way
    write_bytes(copy("recovery-3-3.json.Xy34Zw"), "half"); // cut short by the end of its process
    QLockFile running(recovery_lock_path(copy("recovery-2-2.json")));
    ASSERT_TRUE(running.tryLock(0));
    leave_lock_of_dead_process(recovery_lock_path(copy("recovery-3-3.json")));

    // Besides listing, the call tidies up: the dead lock and the cut-short write of 3-3 disappear,
    // while the lock and the unfinished write of 2-2 stay because their owner is running.
    const QStringList stale = stale_recovery_files(dir, copy("recovery-4-4.json"));
    QStringList sorted = stale;
    // Sorted so that the comparison doesn't depend on the order of the listing.
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({copy("recovery-1-1.json"), copy("recovery-3-3.json")}));
    EXPECT_FALSE(QFile::exists(recovery_lock_path(copy("recovery-3-3.json")))); // the dead lock is cleared
    EXPECT_TRUE(QFile::exists(recovery_lock_path(copy("recovery-2-2.json"))));
    EXPECT_TRUE(QFile::exists(copy("recovery-2-2.json.Ab12Cd")));
    EXPECT_FALSE(QFile::exists(copy("recovery-3-3.json.Xy34Zw")));

    running.unlock();
    // Once unlocked, 2-2 counts as stale as well, which makes three with 1-1 and 3-3; 4-4 is still
    // left out by the argument.
    EXPECT_EQ(stale_recovery_files(dir, copy("recovery-4-4.json")).size(), 3);
}

TEST(RecoveryFiles, EachSlotHasItsOwnNameAndLock) {
    QTemporaryDir tmp;
    // This folder doesn't exist yet. The write after claim() needs it, so claim() has to create
    // it.
    const QString dir = tmp.filePath("nested/recovery");
    RecoverySlot a(dir);
    // Puts the two slots of this one process at different times, so that their names can differ.
    QThread::msleep(2);
    RecoverySlot b(dir);
    EXPECT_NE(a.file_path(), b.file_path());
    EXPECT_TRUE(a.file_path().startsWith(dir + "/recovery-"));
    // A result that tests as false means success; a second claim of a slot already held succeeds
    // as well.
    ASSERT_FALSE(a.claim());
    EXPECT_FALSE(a.claim()); // once is enough
    write_bytes(a.file_path(), "{}");
    // The copy isn't named as the caller's own here: the lock taken by claim() alone keeps it off
    // the list.
    EXPECT_TRUE(stale_recovery_files(dir).isEmpty());
}

TEST(RecoverySchedule, IntervalAndDelays) {
    // Outer spaces are accepted and 0 is a valid setting. An empty, negative, fractional or
    // non-numeric text gives the usual 60.
    const std::pair<const char*, int> settings[] = {{"", 60},   {"0", 0},    {"5", 5},   {" 7 ", 7},
                                                    {"-3", 60}, {"abc", 60}, {"2.5", 60}};
    for (const auto& [setting, seconds] : settings)
        EXPECT_EQ(autosave_interval_seconds(QByteArray(setting)), seconds) << setting;
    struct Case {
        std::optional<long long> since;
        int interval;
        int delay;
    };
    // The delay is what remains of the interval since the last copy, at least 2000 ms and at most
    // the interval; for a shorter interval the lower limit is the interval itself. With 60 s,
    // 10000 ms ago leaves 50000, and 59000 would leave 1000 and is raised to 2000. A time of -5000
    // would give 65000 and is cut to 60000. With 1 s, 300 leaves 700, raised to 1000. With no copy
    // so far the lower limit applies.
    const Case cases[] = {{std::nullopt, 60, 2000}, {std::nullopt, 1, 1000}, {10000, 60, 50000},
                          {59000, 60, 2000},        {70000, 60, 2000},       {0, 60, 60000},
                          {-5000, 60, 60000},       {300, 1, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(autosave_delay_ms(c.since, c.interval), c.delay)
            << c.since.value_or(-1) << " " << c.interval;
}

TEST(RecoveryWriter, WritesOffThreadAndCleanEndsDeleteTheCopy) {
    QTemporaryDir tmp;
    // Declared outside the block so that the path can still be checked once the writer is gone.
    QString path;
    {
        RecoveryWriter writer(std::make_unique<RecoverySlot>(tmp.filePath("rec")));
        path = writer.file_path();
        Reports reports(writer);
        writer.write("first");
        ASSERT_TRUE(wait_for([&reports] { return reports.count() >= 1; }));
        EXPECT_EQ(reports.failures[0], QString());
        EXPECT_EQ(test::file_bytes(path), QByteArray("first"));

        // The copy has to be gone when discard() returns, so the check follows without waiting.
        writer.discard();
        EXPECT_FALSE(QFile::exists(path));
        // Many texts queued and dropped at once: none of them brings the copy back.
        for (int i = 0; i < 50; ++i) {
            writer.write(std::string(100000, 'x'));
            writer.discard();
        }
        // Gives the writer's thread time for a late write; checking at once could miss a copy that
        // comes back a moment later.
        QThread::msleep(50);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QFile::exists(path));

        writer.write("again");
        // Waits for the content rather than for a number of reports, since how many of the dropped
        // writes were reported isn't fixed.
        ASSERT_TRUE(wait_for([&path] { return test::file_bytes(path) == "again"; }));
    }
    EXPECT_FALSE(QFile::exists(path)); // the writer's end is a clean end
    EXPECT_FALSE(QFile::exists(recovery_lock_path(path)));
}

TEST(RecoveryWriter, FailureIsReportedAndTheNextWriteRetries) {
    QTemporaryDir tmp;
    // A plain file stands where the folder should be, so the folder can't be created. This blocks
    // root too, which permissions wouldn't.
    write_bytes(tmp.filePath("blocked"), "a file where the folder belongs");
    RecoveryWriter writer(std::make_unique<RecoverySlot>(tmp.filePath("blocked")));
    Reports reports(writer);
    writer.write("text");
    ASSERT_TRUE(wait_for([&reports] { return reports.count() >= 1; }));
    EXPECT_TRUE(reports.failures[0].contains(tmp.filePath("blocked"))) << reports.failures[0].toStdString();

    // The same writer goes on once the obstacle is gone: a failure must not be final, and the next
    // write has to try the folder again.
    QFile::remove(tmp.filePath("blocked"));
    writer.write("text");
    ASSERT_TRUE(wait_for([&reports] { return reports.count() >= 2; }));
    EXPECT_EQ(reports.failures[1], QString());
    EXPECT_EQ(test::file_bytes(writer.file_path()), QByteArray("text"));
}

// Run as a child process by the test below: writes copies of growing size until it is killed.
TEST(RecoveryWriterChild, WritesUntilKilled) {
    // The variable is set only by the parent test, so in an ordinary run this test skips itself
    // and its endless loop is never entered.
    const QString dir = qEnvironmentVariable("MARVANE_RECOVERY_CHILD_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "runs only as the child of RecoveryWriter.KilledWriterLeavesAWholeCopy";
    RecoveryWriter writer(std::make_unique<RecoverySlot>(dir));
    for (int i = 1;; ++i) {
        // Length and letter both follow from i, so the parent can work out the whole body from "n"
        // alone. For i = 1 it is 300000 times 'b', for i = 7 it is 200000 times 'h'. A cut or
        // mixed copy can't match.
        const std::string body(static_cast<std::size_t>(200000 + (i % 7) * 100000),
                               static_cast<char>('a' + i % 26));
        writer.write(json_text(Json::object({{"n", i}, {"body", body}}), "\n"));
        // A short pause keeps the child writing nearly all the time, which makes a kill in the
        // middle of a write likely.
        QThread::msleep(3);
    }
}

TEST(RecoveryWriter, KilledWriterLeavesAWholeCopyThatCountsAsStale) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("rec");
    for (int round = 0; round < 5; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MARVANE_RECOVERY_CHILD_DIR", dir);
        child.setProcessEnvironment(env);
        // Starts this test program again, with the filter reduced to the child's test.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RecoveryWriterChild.WritesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        // The copies of the earlier rounds stay in the folder, so round r begins with r of them
        // and waits for one more. In round 2 that means a third file.
        ASSERT_TRUE(wait_for(
            [&dir, round] { return QDir(dir).entryList({"recovery-*.json"}, QDir::Files).size() > round; },
            60000));                                                  // this child's first copy is there
        // The wait grows from 20 ms in the first round to 168 ms in the fifth, so the kills fall
        // at different points of the writing.
        QThread::msleep(static_cast<unsigned long>(20 + round * 37)); // somewhere in the middle of a write
        child.kill();                                                 // SIGKILL: no clean end
        ASSERT_TRUE(child.waitForFinished());
    }
    // All five owners are dead, so each copy must be listed. The call also removes their
    // unfinished files, so it has to come before the folder is counted at the end; that count
    // matches ".json" anywhere in a name and would include them.
    const QStringList stale = stale_recovery_files(dir);
    ASSERT_EQ(stale.size(), 5);
    for (const QString& file : stale) {
        const QByteArray text = test::file_bytes(file);
        Json doc;
        ASSERT_NO_THROW(doc = Json::parse(text.toStdString())) << file.toStdString();
        // The number inside the copy gives the body it must have, by the same formula as in the
        // child. Whichever write was the last to finish, the copy has to be whole.
        const int n = doc.at("n").get<int>();
        EXPECT_EQ(doc.at("body").get<std::string>(),
                  std::string(static_cast<std::size_t>(200000 + (n % 7) * 100000),
                              static_cast<char>('a' + n % 26)));
    }
    // Nothing half-written is left beside them.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).filter(QStringLiteral(".json")).size(), 5)
        << QDir(dir).entryList(QDir::Files).join(u' ').toStdString();
}

} // namespace
} // namespace marvane
