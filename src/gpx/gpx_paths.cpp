/*
 * Derives GPX names and save paths by string work, without checking that a folder or file exists;
 * both save proposals go through one function, so they share its folder choice.
 */
#include "gpx/gpx_paths.h"

#include "files/slug.h"

#include <QDir>
#include <QFileInfo>

namespace marvane {

QString gpx_name_from_path(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    qsizetype start = 0;
    while (start < name.size() && name[start] == u'.')
        ++start;
    // With no dot this is -1, and in ".gpx" it is 0 while start is 1, so both names stay whole.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > start ? name.left(dot) : name;
}

QString gpx_track_name(const QString& nome_file_gpx) {
    return nome_file_gpx.isEmpty() ? QStringLiteral("traccia") : nome_file_gpx;
}

QString proposed_gpx_path(const QString& last_roadbook_path, const QString& working_dir, const QString& title,
                          const QString& nome_file_gpx) {
    const QString folder =
        last_roadbook_path.isEmpty() ? working_dir : QFileInfo(last_roadbook_path).absolutePath();
    // A title of blanks alone counts as empty.
    QString base = title.trimmed();
    if (base.isEmpty())
        base = gpx_track_name(nome_file_gpx);
    return QDir(folder).filePath(slug(base) + QStringLiteral(".gpx"));
}

QString proposed_openrally_path(const QString& last_roadbook_path, const QString& working_dir,
                                const QString& title) {
    // "roadbook" stands in for the GPX name, so a blank title never falls through to "traccia".
    return proposed_gpx_path(last_roadbook_path, working_dir, title, QStringLiteral("roadbook"));
}

QString with_gpx_extension(const QString& path) {
    if (path.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive))
        return path;
    // Another extension is kept: "giro.kml" becomes "giro.kml.gpx".
    return path + QStringLiteral(".gpx");
}

} // namespace marvane
