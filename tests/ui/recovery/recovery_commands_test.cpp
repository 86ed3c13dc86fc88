#include "recovery/recovery_document.h"
#include "recovery/recovery_files.h"
#include "roadbook/json_text.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/test_paths.h"
#include "support/window_fixture.h"
#include "track/metrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace marvane {
namespace {

using test::make_track;
using test::TestWindow;

QStringList copies_in(const QString& folder) {
    QStringList out;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("recovery-*.json")}, QDir::Files))
        out << QDir(folder).filePath(name);
    return out;
}

// A roadbook file of eight points with two notes and a title.
QString write_source(const QString& path) {
    TrackDb db = make_track(8);
    db[0].note().testo = QStringLiteral("Partenza è");
    db[7].note().testo = QStringLiteral("Arrivo");
    EXPECT_FALSE(write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db),
                                                             {QStringLiteral("Giro del lago"), 1.0, {}})));
    return path;
}

// Opens path in the window through the Open command, then reverses the track: one change of the roadbook.
void open_and_edit(TestWindow& w, const QString& path) {
    w.dialogs->files.push_back(path);
    w->apri_roadbook();
    ASSERT_EQ(w->last_roadbook_path, path);
    w->inverti_gpx();
    ASSERT_TRUE(w->file_modificato_flag);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : _name(name), _had(qEnvironmentVariableIsSet(name)) {
        _old = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }

private:
    const char* _name;
    bool _had;
    QByteArray _old;
};

class Recovery : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    ScopedEnv data_home{"XDG_DATA_HOME", tmp.filePath("data").toUtf8()};
    ScopedEnv interval{"MARVANE_AUTOSAVE_SECONDS", "1"};
    QString folder = recovery_folder();
    QString source = write_source(tmp.filePath("giro.json"));

    // The bytes the window's own save writes for the edited roadbook.
    QByteArray expected_save() {
        ScopedEnv off("MARVANE_AUTOSAVE_SECONDS", "0");
        TestWindow w;
        open_and_edit(w, source);
        w.dialogs->files.push_back(tmp.filePath("expected.json"));
        EXPECT_TRUE(w->salva_roadbook_con_nome());
        return test::file_bytes(tmp.filePath("expected.json"));
    }
};

TEST_F(Recovery, AnEditIsCopiedSoonAndEveryCleanEndRemovesTheCopy) {
    EXPECT_TRUE(folder.startsWith(tmp.filePath("data")));
    {
        TestWindow w;
        open_and_edit(w, source);
        ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
        const RecoveryRead copy = read_recovery_file(copies_in(folder).front(), {});
        ASSERT_FALSE(copy.failure) << copy.failure->toStdString();
        EXPECT_EQ(copy.info.title, QStringLiteral("Giro del lago"));
        EXPECT_EQ(copy.info.roadbook_path, source);
        EXPECT_TRUE(copy.info.roadbook_loaded);
        EXPECT_EQ(copy.content.track.size(), 8u);
        EXPECT_EQ(copy.content.track[0].testo(), QStringLiteral("Arrivo")); // the reversed track

        // Saving is a clean end.
        w.dialogs->files.push_back(tmp.filePath("saved.json"));
        ASSERT_TRUE(w->salva_roadbook_con_nome());
        EXPECT_TRUE(copies_in(folder).isEmpty());

        // So is opening another roadbook.
        w->inverti_gpx();
        ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
        w.dialogs->answers.push_back(QMessageBox::No); // do not save the changes
        w.dialogs->files.push_back(source);
        w->apri_roadbook();
        EXPECT_TRUE(copies_in(folder).isEmpty());

        // And closing the window.
        w->inverti_gpx();
        ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
    }
    EXPECT_TRUE(copies_in(folder).isEmpty());
}

// Steps that do not go through a command (a finished title edit, an undo) are copied too.
TEST_F(Recovery, TitleEditsAndUndoneStepsAreCopied) {
    TestWindow w;
    w.dialogs->files.push_back(source);
    w->apri_roadbook();
    w->title_edit->setText(QStringLiteral("Giro del lago, variante"));
    emit w->title_edit->editingFinished();
    ASSERT_TRUE(w->file_modificato_flag);
    ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
    EXPECT_EQ(read_recovery_file(copies_in(folder).front(), {}).info.title,
              QStringLiteral("Giro del lago, variante"));

    w->inverti_gpx();
    w->annulla(); // back to the edited title with the track as opened: still unsaved work
    ASSERT_TRUE(w->file_modificato_flag);
    ASSERT_TRUE(TestWindow::wait_until(
        [&] {
            const auto files = copies_in(folder);
            return files.size() == 1 && read_recovery_file(files.front(), {}).content.track.front().testo() !=
                                            QStringLiteral("Arrivo");
        },
        30000));
}

TEST_F(Recovery, NoCopyWithoutChangesOrWithAutosaveOff) {
    {
        TestWindow w;
        w.dialogs->files.push_back(source);
        w->apri_roadbook();
        TestWindow::settle(1500);
        EXPECT_TRUE(copies_in(folder).isEmpty());
    }
    ScopedEnv off("MARVANE_AUTOSAVE_SECONDS", "0");
    TestWindow w;
    open_and_edit(w, source);
    TestWindow::settle(1500);
    EXPECT_TRUE(copies_in(folder).isEmpty());
}

// A copy left by an instance that is gone: no lock file beside it.
QString leave_copy(const QString& folder, const QString& title, const QString& roadbook_path,
                   int age_s = 60) {
    QDir().mkpath(folder);
    TrackDb db = make_track(5);
    const RecoveryInfo info{title, roadbook_path, QStringLiteral("lago.gpx"), false,
                            QDateTime(QDate(2026, 5, 4), QTime(13, 45), Qt::LocalTime)};
    const QString path = QDir(folder).filePath(QStringLiteral("recovery-%1-1.json").arg(title.size()));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string text =
        recovery_text(roadbook_document(db, compute_waypoint_metrics(db), {title.trimmed(), 0.0, {}}), info);
    f.write(text.data(), static_cast<qint64>(text.size()));
    f.flush(); // before the time is set: a later write would set it again
    f.setFileTime(QDateTime::currentDateTime().addSecs(-age_s), QFileDevice::FileModificationTime);
    return path;
}

TEST_F(Recovery, RecoverOpensTheCopyAsUnsavedWorkOfItsRoadbook) {
    const QString copy = leave_copy(folder, QStringLiteral("Giro del lago"), tmp.filePath("giro.json"));
    TestWindow w;
    w.dialogs->picks.push_back(0);
    w->offer_recovery();
    const auto* asked = w.dialogs->last(QStringLiteral("choose_among"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->title, w->t(QStringLiteral("recovery.title")));
    EXPECT_TRUE(asked->text.contains(QStringLiteral("Giro del lago")));
    EXPECT_TRUE(asked->text.contains(
        QLocale().toString(QDateTime(QDate(2026, 5, 4), QTime(13, 45)), QLocale::ShortFormat)))
        << asked->text.toStdString();
    EXPECT_EQ(asked->filter, w->t(QStringLiteral("recovery.recover")) + u'|' +
                                 w->t(QStringLiteral("recovery.discard")) + u'|' +
                                 w->t(QStringLiteral("recovery.later")));
    EXPECT_TRUE(w->file_modificato_flag);
    EXPECT_EQ(w->last_roadbook_path, tmp.filePath("giro.json"));
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro del lago"));
    EXPECT_EQ(w->nome_file_gpx, QStringLiteral("lago.gpx"));
    EXPECT_FALSE(w->roadbook_caricato);
    ASSERT_TRUE(w->database_traccia);
    EXPECT_EQ(w->database_traccia->size(), 5u);
    // The copy is this window's own now: it is not offered again while the window runs.
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(copies_in(folder).size(), 1);
    EXPECT_TRUE(stale_recovery_files(folder).isEmpty());
    // An edit undone again leaves recovered work that was never saved: still to be saved.
    w->title_edit->setText(QStringLiteral("Giro del lago 2"));
    emit w->title_edit->editingFinished();
    w->annulla();
    EXPECT_EQ(w->title_edit->text(), QStringLiteral("Giro del lago"));
    EXPECT_TRUE(w->file_modificato_flag);
    // The next save proposes the roadbook's own folder.
    w->salva_roadbook();
    EXPECT_TRUE(w.dialogs->last(QStringLiteral("save"))->text.startsWith(tmp.path()));
}

TEST_F(Recovery, DiscardLaterAndUnreadableCopies) {
    const QString discarded = leave_copy(folder, QStringLiteral("A"), {}, 300);
    const QString later = leave_copy(folder, QStringLiteral("BB"), {}, 200);
    const QString broken = QDir(folder).filePath(QStringLiteral("recovery-0-0.json"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ half a cop");
    f.close();
    TestWindow w;
    w.dialogs->picks = {1, 2}; // oldest first: A is discarded, BB waits
    w->offer_recovery();
    EXPECT_FALSE(QFile::exists(discarded));
    EXPECT_TRUE(QFile::exists(later));
    EXPECT_TRUE(QFile::exists(broken)); // never deleted silently
    const auto* told = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->text.contains(QDir::toNativeSeparators(broken))) << told->text.toStdString();
    EXPECT_EQ(w.dialogs->count(QStringLiteral("choose_among")), 2);
    EXPECT_FALSE(w->file_modificato_flag);
    EXPECT_FALSE(w->database_traccia);
}

// A copy far larger than any roadbook is refused unread, with the reason, and stays in place.
TEST_F(Recovery, AHugeCopyIsRefusedUnread) {
    QDir().mkpath(folder);
    const QString huge = QDir(folder).filePath(QStringLiteral("recovery-0-0.json"));
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(500) * 1024 * 1024)); // sparse: no disk is used
    f.close();
    TestWindow w;
    w->offer_recovery();
    EXPECT_TRUE(QFile::exists(huge));
    const auto* told = w.dialogs->last(QStringLiteral("tell"));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->text, w->t(QStringLiteral("recovery.unreadable"),
                               {{QStringLiteral("file"), QDir::toNativeSeparators(huge)},
                                {QStringLiteral("err"), w->t(QStringLiteral("file.too_large"))}}));
    EXPECT_EQ(w.dialogs->count(QStringLiteral("choose_among")), 0);
    EXPECT_FALSE(w->database_traccia);
}

TEST_F(Recovery, FailuresShowOnceAndTheNextAttemptRetries) {
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder); // a file where the folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TestWindow w;
    open_and_edit(w, source);
    const QString failed =
        w->t(QStringLiteral("recovery.autosave_failed"), {{QStringLiteral("err"), QString()}});
    ASSERT_TRUE(
        TestWindow::wait_until([&] { return w->statusBar()->currentMessage().startsWith(failed); }, 30000))
        << w->statusBar()->currentMessage().toStdString();
    w->statusBar()->showMessage(QStringLiteral("altro"));
    TestWindow::settle(2500); // two more attempts fail quietly
    EXPECT_EQ(w->statusBar()->currentMessage(), QStringLiteral("altro"));
    QFile::remove(folder);
    ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
    EXPECT_TRUE(w->file_modificato_flag);
}

// The child process of the test below: the same edit, copied, then waiting to be killed.
TEST(RecoveryChild, EditsAndWaitsToBeKilled) {
    const QString data = qEnvironmentVariable("MARVANE_CHILD_DATA_HOME");
    if (data.isEmpty())
        GTEST_SKIP() << "runs only as a child of the crash test";
    qputenv("XDG_DATA_HOME", data.toUtf8());
    TestWindow w;
    open_and_edit(w, qEnvironmentVariable("MARVANE_CHILD_SOURCE"));
    ASSERT_TRUE(TestWindow::wait_until([] { return !copies_in(recovery_folder()).isEmpty(); }, 30000));
    std::printf("COPIED\n");
    std::fflush(stdout);
    TestWindow::wait_until([] { return false; }, 60000);
}

TEST_F(Recovery, AfterAKillTheCopyIsOfferedAndSavesWhatTheEditWouldHave) {
    const QByteArray expected = expected_save();
    ASSERT_FALSE(expected.isEmpty());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MARVANE_CHILD_DATA_HOME", tmp.filePath("data"));
    env.insert("MARVANE_CHILD_SOURCE", source);
    env.insert("MARVANE_AUTOSAVE_SECONDS", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RecoveryChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    ASSERT_TRUE(TestWindow::wait_until(
        [&] {
            out += child.readAllStandardOutput();
            return out.contains("COPIED") || child.state() != QProcess::Running;
        },
        30000));
    ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
    child.kill(); // SIGKILL: the window never closes
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(copies_in(folder).size(), 1);

    {
        TestWindow w; // the next start
        w.dialogs->picks.push_back(0);
        w->offer_recovery();
        ASSERT_EQ(w.dialogs->count(QStringLiteral("choose_among")), 1);
        EXPECT_TRUE(
            w.dialogs->last(QStringLiteral("choose_among"))->text.contains(QStringLiteral("Giro del lago")));
        EXPECT_EQ(w->last_roadbook_path, source);
        w.dialogs->files.push_back(tmp.filePath("recovered.json"));
        ASSERT_TRUE(w->salva_roadbook());
        EXPECT_EQ(test::file_bytes(tmp.filePath("recovered.json")).toStdString(), expected.toStdString());
        EXPECT_TRUE(copies_in(folder).isEmpty()); // saved: the copy went
        w->inverti_gpx();
        ASSERT_TRUE(TestWindow::wait_until([&] { return copies_in(folder).size() == 1; }, 30000));
    }
    // A normal close leaves nothing behind, and the killed instance's lock is gone too.
    EXPECT_TRUE(copies_in(folder).isEmpty());
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

} // namespace
} // namespace marvane
