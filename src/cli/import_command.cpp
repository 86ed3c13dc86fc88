/*
 * Converts another editor's file into a roadbook file. The imported track supplies the waypoint
 * metrics, the total distance and the document built from them, so all three describe the same
 * points. Wrong usage exits 2, a failed import or save exits 1.
 */
#include "cli/import_command.h"

#include "app/i18n.h"
#include "other_editors/editor_import.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "track/geodesy.h"
#include "track/metrics.h"

#include <QCoreApplication>

namespace marvane {

int run_import_command(const QStringList& arguments, CommandIo io) {
    if (arguments.size() != 2) {
        io.err << translate(io.lang, QStringLiteral("cli.import_usage")) << '\n';
        return 2;
    }
    const QString program = QCoreApplication::applicationDirPath();
    // The lambda holds program by reference, so program must stay alive for as long as the
    // importer can call it.
    const EditorImport read = import_editor_file(
        arguments[0], [&program](const QString& name) { return resolve_icon_path(name, program); });
    if (read.error) {
        io.err << translate(
                      io.lang, QStringLiteral("import.failed"),
                      {{QStringLiteral("err"), translate(io.lang, read.error->key, read.error->values)}})
               << '\n';
        return 1;
    }
    // The report is printed before the save, so it is shown even when writing then fails.
    for (const QString& line : import_report_lines(read.report, io.lang))
        io.err << line << '\n';
    const TrackDb& db = read.content.track;
    const Json document =
        roadbook_document(db, compute_waypoint_metrics(db), {read.content.title, total_distance_km(db), {}});
    if (const auto failure = write_roadbook_file(with_json_extension(arguments[1]), document)) {
        io.err << translate(io.lang, QStringLiteral("error.save"), {{QStringLiteral("err"), *failure}})
               << '\n';
        return 1;
    }
    return 0;
}

} // namespace marvane
