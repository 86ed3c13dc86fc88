/*
 * Reads one roadbook, runs the check on its track and turns the result into text and an exit
 * status. Findings go to the output stream, while wrong usage or a file that does not open puts a
 * message on the error stream and ends with 2.
 */
#include "cli/check_command.h"

#include "app/i18n.h"
#include "rally/rally_check.h"
#include "roadbook/roadbook_file.h"

namespace marvane {

int run_check_command(const QStringList& arguments, CommandIo io) {
    if (arguments.size() != 1) {
        io.err << translate(io.lang, QStringLiteral("cli.check_usage")) << '\n';
        return 2;
    }
    const QString& path = arguments.front();
    RoadbookRead read = read_roadbook_file(path, {});
    if (read.outcome != RoadbookRead::Outcome::opened) {
        const QString reason = read.outcome == RoadbookRead::Outcome::no_track
                                   ? translate(io.lang, QStringLiteral("cli.no_track"))
                                   : read.error;
        io.err << translate(io.lang, QStringLiteral("cli.cannot_read"),
                            {{QStringLiteral("file"), path}, {QStringLiteral("err"), reason}})
               << '\n';
        return 2;
    }
    const auto findings = check_roadbook(read.content.track);
    for (const RallyFinding& f : findings)
        io.out << finding_line(f, io.lang) << '\n';
    if (findings.empty())
        io.out << translate(io.lang, QStringLiteral("check.empty")) << '\n';
    // The status tells whether there are findings, not how many: three findings still exit 1,
    // which keeps 2 free for runs where no check took place.
    return findings.empty() ? 0 : 1;
}

} // namespace marvane
