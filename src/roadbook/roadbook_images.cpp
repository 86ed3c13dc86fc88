/*
 * Keeps the drawing images placed by notes in a folder beside the roadbook. for_each_drawing picks
 * out the icon records that name a drawing; one caller asks whether there are any, the other
 * copies their files and redirects the records. write_images stores images that are already in
 * memory.
 */
#include "roadbook/roadbook_images.h"

#include "canvas/icon_geometry.h"
#include "files/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marvane {

namespace {

// The const of db does not reach the icon records, which are held by reference: the visitor gets a
// modifiable Json, and a change shows wherever the same record is shared.
template <class Visit> void for_each_drawing(const TrackDb& db, Visit visit) {
    for (const TrackPoint& p : db) {
        if (!p.icone())
            continue;
        for (const JsonRef& icon : *p.icone())
            if (icon && is_drawing_image(icon_file_name(icon_file(*icon))))
                visit(*icon);
    }
}

std::optional<QString> make_folder(const QString& folder) {
    // mkpath creates missing parents too and succeeds when the folder already exists, so callers
    // need no test of their own.
    if (QDir().mkpath(folder))
        return std::nullopt;
    return QStringLiteral("impossibile creare la cartella \"%1\"").arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString roadbook_images_folder(const QString& roadbook_path) {
    const QFileInfo info(roadbook_path);
    // Just the last extension is dropped: "gara.v2.json" gives "gara.v2_images".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_images"));
}

std::optional<QString> drawing_image_path(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    return QFileInfo(path).isFile() ? std::optional<QString>(path) : std::nullopt;
}

std::optional<QString> write_images(const QString& folder,
                                    const std::vector<std::pair<QString, QByteArray>>& images) {
    // Leaves before the folder is made, so no empty one appears.
    if (images.empty())
        return std::nullopt;
    if (auto failure = make_folder(folder))
        return failure;
    for (const auto& [name, bytes] : images) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            continue; // the name is the content's hash: the same image is there
        // The first failure ends the loop. Images written before it stay, and a later attempt
        // skips them.
        if (auto failure = write_file_atomically(
                path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
            return failure;
    }
    return std::nullopt;
}

bool has_drawing_images(const TrackDb& db) {
    bool any = false;
    for_each_drawing(db, [&any](Json&) { any = true; });
    return any;
}

std::optional<QString> gather_drawing_images(TrackDb& db, const QString& folder) {
    std::optional<QString> failure;
    const QString target = QDir(folder).absolutePath();
    for_each_drawing(db, [&](Json& icon) {
        // The walk cannot be stopped from inside, so visits after the first failure do nothing.
        if (failure)
            return;
        const QString file = icon_file(icon);
        const QString name = icon_file_name(file);
        const QString copy = QDir(target).filePath(name);
        // A drawing already in the target folder needs no work. A record whose file is gone keeps
        // its path and does not count as a failure.
        if (QFileInfo(file).absolutePath() == target || !QFileInfo(file).isFile())
            return;
        // Several notes may place the same drawing: the first visit makes the copy, later ones
        // just redirect their record.
        if (!QFileInfo(copy).isFile()) {
            if ((failure = make_folder(target)))
                return;
            QFile source(file);
            if (!source.open(QIODevice::ReadOnly)) {
                failure = source.errorString();
                return;
            }
            const QByteArray bytes = source.readAll();
            if ((failure = write_file_atomically(
                     copy, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))))
                return;
        }
        // Changed last, so the record points at the copy once that file exists.
        icon["file"] = copy.toStdString();
    });
    return failure;
}

} // namespace marvane
