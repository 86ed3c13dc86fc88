// `marvane print`: its arguments, the PDF it writes with the rally marks, its failures, and the
// program running it without a window or a change to the user's settings.
#include "cli/print_command.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "support/command_run.h"
#include "support/pdf_tools.h"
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

// Parses each argument list over the same saved choices, so a value that an argument does not
// touch must come from saved.
TEST(PrintCommand, ArgumentsChangeTheSavedChoices) {
    PrintOptions saved;
    saved.paper = Paper::a4;
    saved.rows_per_page = 7;
    saved.roll_output = RollOutput::continuous;
    // The saved 7 rows hold while no paper is named; with --paper a5 or roll150 and no --rows, 5
    // are expected. Giving --rows also turns the expected output from continuous to pages, as in
    // the a4 case with 12 rows. The width is 148 unless the roll name carries another, so roll145
    // gives 145. Refused cases leave the remaining members at their defaults, which are not
    // compared.
    const struct {
        QStringList args;
        bool valid;
        Paper paper = Paper::a5;
        double width = 0;
        int rows = 0;
        RollOutput output = RollOutput::pages;
    } cases[] = {
        {{"rb.json", "out.pdf"}, true, Paper::a4, 148, 7, RollOutput::continuous},
        {{"--paper", "a5", "rb.json", "out.pdf"}, true, Paper::a5, 148, 5, RollOutput::continuous},
        {{"rb.json", "--paper", "roll150", "out.pdf"}, true, Paper::roll, 150, 5, RollOutput::continuous},
        {{"--paper", "roll145", "--rows", "3", "rb.json", "out.pdf"},
         true,
         Paper::roll,
         145,
         3,
         RollOutput::pages},
        {{"--rows", "12", "rb.json", "out.pdf"}, true, Paper::a4, 148, 12, RollOutput::pages},
        {{"--rows", "0", "rb.json", "out.pdf"}, false},
        {{"--rows", "many", "rb.json", "out.pdf"}, false},
        {{"--paper", "letter", "rb.json", "out.pdf"}, false},
        {{"--paper"}, false},
        {{"--colour", "rb.json", "out.pdf"}, false},
        {{"rb.json"}, false},
        {{"rb.json", "out.pdf", "more.pdf"}, false},
    };
    for (const auto& c : cases) {
        const std::optional<PrintJob> job = parse_print_arguments(c.args, saved);
        ASSERT_EQ(job.has_value(), c.valid) << c.args.join(' ').toStdString();
        if (!job)
            continue;
        // The first free argument is the roadbook and the second the PDF, wherever the options
        // stand among them.
        EXPECT_EQ(job->roadbook, QStringLiteral("rb.json"));
        EXPECT_EQ(job->pdf, QStringLiteral("out.pdf"));
        EXPECT_EQ(job->options.paper, c.paper) << c.args.join(' ').toStdString();
        EXPECT_EQ(job->options.roll_width_mm, c.width) << c.args.join(' ').toStdString();
        EXPECT_EQ(job->options.rows_per_page, c.rows) << c.args.join(' ').toStdString();
        EXPECT_EQ(job->options.roll_output, c.output) << c.args.join(' ').toStdString();
    }
}

// A stage of 7 notes 1 km apart: a start, waypoints, a speed zone, and a reset at note 5.
QString write_stage(const QTemporaryDir& dir) {
    // A step of 0.009 degrees of latitude is about 1 km, so the notes lie at 0 to 6 km.
    TrackDb db;
    // The fifth entry has no kind, so that note carries the reset alone.
    const std::optional<RallyKind> kinds[] = {RallyKind::dss, RallyKind::wpm, RallyKind::dz, RallyKind::fz,
                                              std::nullopt,   RallyKind::wpv, RallyKind::ass};
    for (int i = 0; i < 7; ++i) {
        TrackPoint p = TrackPoint::plain(i, 45.0 + 0.009 * i, 9.0);
        // The placeholder only marks the point as a waypoint. The real numbers come from
        // renumber_waypoints once all the points are in the track.
        set_placeholder_waypoint(p);
        p.note().testo = QStringLiteral("bivio %1 tenere destra").arg(i + 1);
        RallyFields f = with_kind({}, kinds[i]);
        if (kinds[i] == RallyKind::dz)
            f.speed = 50;
        // The index counts from 0, so 4 is the fifth note.
        f.reset = i == 4;
        if (!f.empty())
            p.note().rally = f;
        db.push_back(std::move(p));
    }
    renumber_waypoints(db);
    const QString path = dir.filePath(QStringLiteral("stage.json"));
    RoadbookMeta meta;
    meta.titolo = QStringLiteral("Tappa 3");
    // The write returns something that tests as true when it fails. The check is not fatal, so the
    // path is returned in either case.
    EXPECT_FALSE(write_roadbook_file(path, roadbook_document(db, compute_waypoint_metrics(db), meta)));
    return path;
}

using Outcome = test::CommandOutcome;

using test::run;

TEST(PrintCommand, PrintsTheRoadbookWithTheRallyMarks) {
    // The PDF is read back with the poppler tools, and without them there is nothing to check it
    // with.
    if (!test::poppler_available())
        GTEST_SKIP() << "poppler-utils not available";
    QTemporaryDir dir;
    const QString roadbook = write_stage(dir);
    const QString pdf = dir.filePath(QStringLiteral("stage.pdf"));
    // Seven notes at three rows a page fill two pages and leave one note for the third.
    const Outcome r = run({QStringLiteral("print"), QStringLiteral("--paper"), QStringLiteral("roll148"),
                           QStringLiteral("--rows"), QStringLiteral("3"), roadbook, pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Printed %1: 3 pages\n").arg(QDir::toNativeSeparators(pdf)));
    const auto info = test::pdf_info(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 3);
    // 148 mm is 148 × 72 / 25.4 = 419.5 points. The tolerance of just over half a point admits a
    // width rounded to a whole point.
    EXPECT_NEAR(info->page_width_pt, 148 * 72 / 25.4, 0.51);
    const QString text = test::pdf_text(pdf);
    for (const char* mark : {"DSS", "WPM", "DZ 50", "FZ", "WPV", "ASS", "RESET", "Tappa 3"})
        EXPECT_TRUE(text.contains(QLatin1String(mark))) << mark;
    // From the reset at note 5 (4 km) the progressive distance counts again from 0: notes 5 to 7
    // show 0, 1 and 2 km, none the 4 and 5 km from the start.
    // (The header's range counts from the track's start: "km 3.00 – 5.00" on page 2.)
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The list is searched for whole lines, so the 5.00 inside the header's range does not count
    // as a match.
    EXPECT_FALSE(lines.contains(QStringLiteral("4.00")));
    EXPECT_FALSE(lines.contains(QStringLiteral("5.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2.00")));
    // Page 2 holds notes 4 to 6, which lie 3, 4 and 5 km from the start.
    EXPECT_TRUE(text.contains(QStringLiteral("km 3.00 – 5.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("bivio 7")));
}

TEST(PrintCommand, FailuresExitOneWithTheReason) {
    QTemporaryDir dir;
    const QString roadbook = write_stage(dir);
    // The folder none is not created, so the roadbook can be read but the PDF has nowhere to go.
    const QString missing_folder = dir.filePath(QStringLiteral("none/out.pdf"));
    // Wrong arguments, an unreadable roadbook and an unwritable PDF share the exit status 1, so it
    // is the start of the error text that tells them apart.
    const struct {
        QStringList args;
        const char* err_start;
    } cases[] = {
        {{QStringLiteral("print"), roadbook}, "Usage: marvane print"},
        {{QStringLiteral("print"), QStringLiteral("--paper"), QStringLiteral("b5"), roadbook,
          dir.filePath(QStringLiteral("x.pdf"))},
         "Usage: marvane print"},
        {{QStringLiteral("print"), dir.filePath(QStringLiteral("missing.json")),
          dir.filePath(QStringLiteral("x.pdf"))},
         "Cannot read"},
        {{QStringLiteral("print"), roadbook, missing_folder}, "Cannot write the file"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(c.err_start))) << r.err.toStdString();
        // A failure says nothing on standard output.
        EXPECT_EQ(r.out, QString());
    }
    // Two of the cases name x.pdf, one with an unknown paper and one with a missing roadbook, and
    // neither may create it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// Reads the settings file as raw bytes, so that any rewrite that alters it shows up when two
// readings are compared.
QByteArray settings_bytes() {
    return test::file_bytes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Oskel/Marvane.conf"));
}

// The program answers before any window, lists its commands, and leaves the settings as they were.
TEST(PrintCommand, TheProgramPrintsWithoutAWindowAndListsItsCommands) {
    const QString program = test::program_dir() + QStringLiteral("/marvane");
    // The test needs the built executable next to the test program and is skipped without it.
    if (!QFile::exists(program))
        GTEST_SKIP() << "the program is not built";
    QTemporaryDir dir;
    const QString roadbook = write_stage(dir);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QByteArray settings_before = settings_bytes();
    // Starts the program with the xcb platform forced and no DISPLAY, where Qt's window system
    // plugin cannot connect. A command that tried to set up a graphical application would
    // therefore fail here instead of passing unnoticed on a desktop.
    auto start = [&](const QStringList& args) {
        // A QProcess can be neither copied nor moved, and the caller still needs its exit code and
        // output, so it is handed back through a pointer.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
        process->setProcessEnvironment(env);
        process->start(program, args);
        // The exit code and the full output can be relied on only once the process has ended; the
        // wait gives up after 60 seconds.
        EXPECT_TRUE(process->waitForFinished(60000));
        return process;
    };
    const auto printed = start({QStringLiteral("print"), roadbook, pdf});
    EXPECT_EQ(printed->exitCode(), 0) << printed->readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    // Compared before the second start, so a difference can be put down to the print run.
    EXPECT_EQ(settings_bytes(), settings_before);
    const auto help = start({QStringLiteral("--help")});
    EXPECT_EQ(help->exitCode(), 0);
    const QString listed = QString::fromUtf8(help->readAllStandardOutput());
    EXPECT_TRUE(listed.contains(QStringLiteral("marvane print [--paper"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("marvane check"))) << listed.toStdString();
}

} // namespace
} // namespace marvane
