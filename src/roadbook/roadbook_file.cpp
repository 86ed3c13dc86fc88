/*
 * Connects the roadbook document with the disk and works out its file names. Writing turns the
 * document into text for the atomic writer, and reading loads the whole file and leaves its
 * meaning to parse_roadbook.
 */
#include "roadbook/roadbook_file.h"

#include "files/atomic_write.h"
#include "files/slug.h"
#include "roadbook/json_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marvane {

std::optional<QString> write_roadbook_file(const QString& path, const Json& document) {
    return write_file_atomically(path, json_text(document));
}

RoadbookRead read_roadbook_file(const QString& path, const IconLookup& lookup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Just the error is filled in; the outcome keeps its initial value, as it does for the
        // failures in parse_roadbook.
        RoadbookRead failed;
        failed.error = file.errorString();
        return failed;
    }
    return parse_roadbook(file.readAll(), path, lookup);
}

QString proposed_roadbook_path(const QString& last_roadbook_path, const QString& working_dir,
                               const QString& title) {
    const QString folder =
        last_roadbook_path.isEmpty() ? working_dir : QFileInfo(last_roadbook_path).absolutePath();
    return QDir(folder).filePath(slug(title) + QStringLiteral(".json"));
}

QString with_json_extension(const QString& path) {
    // "gara.JSON" stays as it is, while "gara.txt" becomes "gara.txt.json".
    return path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".json");
}

} // namespace marvane
