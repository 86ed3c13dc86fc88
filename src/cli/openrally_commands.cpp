/*
 * Converts between OpenRally GPX and roadbook files, one function for each direction. Both resolve
 * images through icon_lookup, which needs the images folder of the roadbook involved: the output
 * file when importing, the input file when exporting. Failures of any kind, wrong arguments
 * included, go through command_failure and exit 1.
 */
#include "cli/openrally_commands.h"

#include "app/i18n.h"
#include "canvas/icon_geometry.h"
#include "canvas/icon_image_cache.h"
#include "files/atomic_write.h"
#include "openrally/openrally_document.h"
#include "openrally/openrally_import.h"
#include "openrally/openrally_import_report.h"
#include "palette/icon_folders.h"
#include "roadbook/roadbook_document.h"
#include "roadbook/roadbook_file.h"
#include "roadbook/roadbook_images.h"
#include "track/geodesy.h"
#include "track/metrics.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace marvane {

namespace {

int cannot_write(CommandIo& io, const QString& file, const QString& why) {
    return command_failure(io, translate(io.lang, QStringLiteral("openrally.write_failed"),
                                         {{QStringLiteral("file"), file}, {QStringLiteral("err"), why}}));
}

// Sends a name to one of two places: drawing images to the roadbook's own images folder, any other
// name to the icons found from the program's folder. The returned lambda captures both strings by
// value because it outlives this call and its locals.
IconLookup icon_lookup(const QString& images_folder) {
    const QString program = QCoreApplication::applicationDirPath();
    return [program, images_folder](const QString& name) {
        return is_drawing_image(name) ? drawing_image_path(images_folder, name)
                                      : resolve_icon_path(name, program);
    };
}

} // namespace

int run_import_openrally_command(const QStringList& arguments, CommandIo io) {
    if (arguments.size() != 2)
        return command_failure(io, translate(io.lang, QStringLiteral("cli.import_openrally_usage")));
    const QString& in = arguments[0];
    const QString& out = arguments[1];
    const QString images = roadbook_images_folder(out);
    // The folder is passed twice, inside the lookup and on its own, and write_images below gets
    // the same one, so names resolved during the import match where the kept images are stored.
    const OpenRallyImport read = import_openrally_file(in, {icon_lookup(images), images});
    if (!read.ok())
        return command_failure(io, openrally_import_failure(in, *read.error, io.lang));
    std::vector<std::pair<QString, QByteArray>> files;
    for (const KeptImage& image : read.images)
        files.emplace_back(image.name, image.png);
    // Images go first: if they cannot be written, the command stops before it creates a roadbook
    // that names them.
    if (const auto failure = write_images(images, files))
        return cannot_write(io, images, *failure);
    const RoadbookMeta meta{read.title.trimmed(), total_distance_km(read.track), {}};
    if (const auto failure = write_roadbook_file(
            out, roadbook_document(read.track, compute_waypoint_metrics(read.track), meta)))
        return cannot_write(io, out, *failure);
    // Reached only once both the images and the roadbook are written, so a failed run prints its
    // reason without the report.
    io.err << openrally_import_report(read.report, io.lang) << '\n';
    return 0;
}

int run_export_openrally_command(const QStringList& arguments, CommandIo io) {
    if (arguments.size() != 2)
        return command_failure(io, translate(io.lang, QStringLiteral("cli.export_openrally_usage")));
    const QString& in = arguments[0];
    const QString& out = arguments[1];
    const RoadbookRead read = read_roadbook_file(in, icon_lookup(roadbook_images_folder(in)));
    if (read.outcome != RoadbookRead::Outcome::opened) {
        const QString reason = read.outcome == RoadbookRead::Outcome::no_track
                                   ? translate(io.lang, QStringLiteral("cli.no_track"))
                                   : read.error;
        return command_failure(io,
                               translate(io.lang, QStringLiteral("cli.cannot_read"),
                                         {{QStringLiteral("file"), in}, {QStringLiteral("err"), reason}}));
    }
    IconImageCache cache;
    // The cache must know its folders before the document is built, as the drawings are made
    // through it. The roadbook's own folder is added to the icon folders; absolutePath gives the
    // folder that holds the file, not the file itself.
    cache.set_readable_folders(icon_folders(QCoreApplication::applicationDirPath())
                               << QFileInfo(in).absolutePath());
    const auto bytes =
        openrally_document(read.content.track, read.content.title.trimmed(), DrawingFormat::svg, cache);
    if (!bytes)
        return command_failure(io, translate(io.lang, QStringLiteral("openrally.cancelled")));
    // The view takes its length from bytes rather than from a terminating zero, and it points into
    // bytes, which must live until the write returns.
    if (const auto failure = write_file_atomically(
            out, std::string_view(bytes->constData(), static_cast<size_t>(bytes->size()))))
        return cannot_write(io, out, *failure);
    return 0;
}

} // namespace marvane
