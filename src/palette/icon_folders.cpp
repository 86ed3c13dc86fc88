/*
 * Finds icon files in the per-user folder and in two folders under the program's. The search stops
 * at the first hit, so a user's file hides a program file of the same name. A folder that does not
 * exist simply yields no match.
 */
#include "palette/icon_folders.h"

#include <QDir>
#include <QFileInfo>

namespace marvane {

namespace {

bool is_bare_file_name(const QString& name) {
    // QDir::filePath returns an absolute path unchanged, so a name with separators could lead out
    // of the icon folders.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace

QString USER_ICONS() {
    const QString appdata = qEnvironmentVariable("APPDATA");
    const QString roaming =
        appdata.isEmpty() ? QDir(QDir::homePath()).filePath(QStringLiteral("AppData/Roaming")) : appdata;
    return QDir(roaming).filePath(QStringLiteral("Marvane/Icons"));
}

bool ensure_user_icons() {
    return QDir().mkpath(USER_ICONS());
}

QStringList icon_folders(const QString& program_dir) {
    const QDir program(program_dir);
    return {USER_ICONS(), program.filePath(QStringLiteral("Icons")),
            program.filePath(QStringLiteral("_internal/Icons"))};
}

std::optional<QString> resolve_icon_path(const QString& name, const QString& program_dir) {
    if (!is_bare_file_name(name))
        return std::nullopt;
    for (const QString& folder : icon_folders(program_dir)) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        // A folder bearing the name does not end the search.
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace marvane
