/*
 * Drafts notes for a track and saves the result as a roadbook. The input is a GPX file or a
 * roadbook, brought into one Input so that later steps need not care which it was. All steps then
 * work on that one track in a fixed order: find proposals, accept them, draw road junctions if an
 * extract was given, compute metrics, save. Wrong usage exits 2, later failures exit 1.
 */
#include "cli/propose_command.h"

#include "app/i18n.h"
#include "draft/proposal_acceptance.h"
#include "gpx/gpx_import.h"
#include "gpx/gpx_paths.h"
#include "gpx/gpx_track.h"
#include "osm/extract_messages.h"
#include "osm/junction_branches.h"
#include "osm/road_proposals.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "track/geodesy.h"
#include "track/metrics.h"

#include <QFileInfo>

namespace marvane {

namespace {

// Without options the settings keep their defaults, 30 degrees for the turn and 150 m for the
// spacing; the other settings cannot be changed from the command line.
struct ProposeArguments {
    QString in, out, osm;
    ProposalSettings settings;
};

// The two files and the options; nothing when they do not read as such.
std::optional<ProposeArguments> parse_arguments(const QStringList& args) {
    ProposeArguments a;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--min-turn") || arg == QLatin1String("--spacing")) {
            bool ok = false;
            // With no value left, ok stays false and the arguments are refused. Writing the test
            // below as !(v > 0.0) also refuses "nan", for which v <= 0.0 would be false.
            const double v = i + 1 < args.size() ? args[++i].toDouble(&ok) : 0.0;
            if (!ok || !(v > 0.0) || v > 10000.0)
                return std::nullopt;
            (arg == QLatin1String("--min-turn") ? a.settings.min_turn_deg : a.settings.spacing_m) = v;
        } else if (arg == QLatin1String("--osm")) {
            // A second --osm is refused, whereas a repeated --min-turn or --spacing replaces the
            // earlier value.
            if (i + 1 >= args.size() || !a.osm.isEmpty())
                return std::nullopt;
            a.osm = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            files << arg;
        }
    }
    if (files.size() != 2)
        return std::nullopt;
    a.in = files[0];
    a.out = files[1];
    return a;
}

struct Input {
    TrackDb track;
    QString title;
    QString error; // set when the input could not be read
};

// Picks the reader by file suffix, ignoring case, so "ROUTE.GPX" is read as GPX and any other
// suffix as a roadbook. The track and title are filled in even after a failure, so callers must
// test error before using them.
Input read_input(const QString& path, const QString& lang) {
    Input in;
    if (QFileInfo(path).suffix().compare(QLatin1String("gpx"), Qt::CaseInsensitive) == 0) {
        const GpxImport gpx = read_gpx_file(path);
        if (!gpx.ok())
            in.error = gpx.error->message;
        in.track = track_from_gpx(gpx.points);
        in.title = gpx_name_from_path(path);
        return in;
    }
    RoadbookRead read = read_roadbook_file(path, {});
    if (read.outcome == RoadbookRead::Outcome::failed)
        in.error = read.error;
    else if (read.outcome == RoadbookRead::Outcome::no_track)
        in.error = translate(lang, QStringLiteral("cli.no_track"));
    in.track = std::move(read.content.track);
    in.title = read.content.title;
    return in;
}

} // namespace

int run_propose_command(const QStringList& arguments, CommandIo io) {
    const std::optional<ProposeArguments> args = parse_arguments(arguments);
    if (!args) {
        io.err << translate(io.lang, QStringLiteral("cli.propose_usage")) << '\n';
        return 2;
    }
    Input in = read_input(args->in, io.lang);
    if (!in.error.isEmpty()) {
        io.err << translate(io.lang, QStringLiteral("cli.cannot_read"),
                            {{QStringLiteral("file"), args->in}, {QStringLiteral("err"), in.error}})
               << '\n';
        return 1;
    }
    std::optional<RoadJunctions> roads;
    if (!args->osm.isEmpty()) {
        const ExtractRead read = read_extract(args->osm, in.track);
        if (!read.ok()) {
            io.err << translate(io.lang, extract_failure_text(read, args->osm)) << '\n';
            return 1;
        }
        // Partial cover is only a warning: the message is printed and the run goes on with the
        // roads that were read.
        if (const auto partial = partial_cover_text(read.roads))
            io.err << translate(io.lang, *partial) << '\n';
        roads.emplace(read.roads, in.track);
    }
    const std::vector<Proposal> proposals =
        draft_proposals(in.track, args->settings, roads ? &*roads : nullptr, RoadClass::trail);
    accept_proposals(in.track, proposals, {});
    // The waypoint indices are taken after the proposals are accepted, so the new notes get their
    // junctions drawn too. Swapping the two steps would leave them out.
    if (roads)
        draw_road_junctions(in.track, waypoint_indices(in.track), *roads);
    for (const Proposal& p : proposals)
        io.out << proposal_line(p, io.lang) << '\n';
    // Metrics are computed here, not earlier, because accepting proposals changes which points are
    // notes.
    const Json document = roadbook_document(in.track, compute_waypoint_metrics(in.track),
                                            {in.title.trimmed(), total_distance_km(in.track), {}});
    if (const auto failure = write_roadbook_file(with_json_extension(args->out), document)) {
        io.err << translate(io.lang, QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}})
               << '\n';
        return 1;
    }
    return 0;
}

} // namespace marvane
