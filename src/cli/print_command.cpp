/*
 * Prints a roadbook to PDF from the command line. The saved print options are the starting point,
 * the arguments override them, and the resulting job drives reading, layout and writing. Each
 * failure, wrong arguments included, exits 1 with a message on the error stream; the success
 * message with the page count goes to the output stream.
 */
#include "cli/print_command.h"

#include "app/i18n.h"
#include "canvas/icon_image_cache.h"
#include "palette/icon_folders.h"
#include "print/print_document.h"
#include "print/roadbook_print.h"
#include "roadbook/roadbook_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>

namespace marvane {

namespace {

// An image file named by the roadbook: read only when it is a regular file.
QImage logo_image(const QString& path) {
    // A blank path, a folder or a missing file gives a null image, and so does a file the reader
    // cannot decode. The caller passes the result on without a check, so a bad logo is not
    // reported as an error.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    return reader.read();
}

} // namespace

// Options and files may be mixed in any order; only the order of the two files matters, roadbook
// first and PDF second. A repeated option overwrites the earlier one, so "--rows 6 --rows 8" ends
// with 8.
std::optional<PrintJob> parse_print_arguments(const QStringList& arguments, const PrintOptions& saved) {
    PrintJob job{QString(), QString(), saved};
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--paper") || a == QLatin1String("--rows")) {
            // Steps onto the option's value, and the loop's own increment then steps past it, so
            // the value is not taken for a file name. An option in last place has no value and is
            // refused.
            if (++i >= arguments.size())
                return std::nullopt;
            if (a == QLatin1String("--paper") && !apply_paper_name(job.options, arguments[i]))
                return std::nullopt;
            if (a == QLatin1String("--rows")) {
                bool ok = false;
                const int rows = arguments[i].toInt(&ok);
                // "--rows 0" fails the range test and "--rows 2.5" fails toInt; both refuse the
                // whole command line.
                if (!ok || rows < 1 || rows > kMaxRowsPerPage)
                    return std::nullopt;
                job.options.rows_per_page = rows;
                // A row count also replaces the saved sizing and roll output. Left alone, a saved
                // choice of another sizing would stay in force beside the new count.
                job.options.sizing = RowSizing::rows_per_page;
                job.options.roll_output = RollOutput::pages;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            files << a;
        }
    }
    if (files.size() != 2)
        return std::nullopt;
    job.roadbook = files[0];
    job.pdf = files[1];
    return job;
}

int run_print_command(const QStringList& arguments, CommandIo io) {
    const QSettings settings(QStringLiteral("Oskel"), QStringLiteral("Marvane"));
    const std::optional<PrintJob> job = parse_print_arguments(arguments, read_print_options(settings));
    if (!job)
        return command_failure(io, translate(io.lang, QStringLiteral("cli.print_usage")));
    const QString program = QCoreApplication::applicationDirPath();
    // Captures program by reference, so the lookup must not be used after this function returns.
    const IconLookup lookup = [&program](const QString& name) { return resolve_icon_path(name, program); };
    const RoadbookRead read = read_roadbook_file(job->roadbook, lookup);
    if (read.outcome != RoadbookRead::Outcome::opened) {
        const QString reason = read.outcome == RoadbookRead::Outcome::no_track
                                   ? translate(io.lang, QStringLiteral("cli.no_track"))
                                   : read.error;
        return command_failure(
            io, translate(io.lang, QStringLiteral("cli.cannot_read"),
                          {{QStringLiteral("file"), job->roadbook}, {QStringLiteral("err"), reason}}));
    }
    PrintDocument doc = print_document(read.content.track, read.content.title,
                                       logo_image(read.content.logo_path), job->options);
    doc.lang = io.lang;
    IconImageCache cache;
    QStringList folders = icon_folders(program);
    // Adds the folder of the roadbook to those the cache may read from; this has to happen before
    // the print is written, which draws its icons through the cache.
    folders << QFileInfo(job->roadbook).absolutePath();
    cache.set_readable_folders(folders);
    const PrintOutcome outcome = write_roadbook_print(job->pdf, doc, job->options, cache);
    if (outcome.kind != PrintOutcome::Kind::written)
        return command_failure(io, translate(io.lang, QStringLiteral("print.write_failed"),
                                             {{QStringLiteral("file"), QDir::toNativeSeparators(job->pdf)},
                                              {QStringLiteral("err"), outcome.reason}}));
    io.out << translate(io.lang, QStringLiteral("cli.print_done"),
                        {{QStringLiteral("file"), QDir::toNativeSeparators(job->pdf)},
                         {QStringLiteral("pages"), QString::number(outcome.pages)}})
           << '\n';
    return 0;
}

} // namespace marvane
