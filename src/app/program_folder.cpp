/*
 * Looks for the folder that holds mappa.html, trying two places in order.
 */
#include "app/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace marvane {

QString find_program_folder(const QString& exe_dir) {
    const QDir exe(exe_dir);
    const auto has_page = [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QStringLiteral("mappa.html"))).isFile();
    };
    if (has_page(exe_dir))
        return exe_dir;
    // cleanPath works on the text alone: from /opt/x/bin the result is /opt/x/share/marvane.
    const QString installed = QDir::cleanPath(exe.filePath(QStringLiteral("../share/marvane")));
    return has_page(installed) ? installed : exe_dir;
}

} // namespace marvane
