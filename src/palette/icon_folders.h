#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace marvane {

// USER_ICONS, the per-user icon folder: Marvane/Icons in the roaming application-data folder named
// by APPDATA, or in AppData/Roaming under the home folder when APPDATA is unset.
QString USER_ICONS();
// Creates USER_ICONS with any missing parents; true when it exists afterwards.
bool ensure_user_icons();
// The icon folders in search order: USER_ICONS, <program>/Icons, <program>/_internal/Icons.
QStringList icon_folders(const QString& program_dir);
// Full path of the first existing file called name in the icon folders; nullopt for an empty name,
// for a name that is not a bare file name (a folder part, "." or ".."), or when none exists.
std::optional<QString> resolve_icon_path(const QString& name, const QString& program_dir);

} // namespace marvane
