#pragma once

#include "track/track_point.h"

#include <QString>
#include <QStringList>

#include <map>

namespace marvane {

// True when name ends in one of the icon image extensions (.webp, .svg, .png, .jpeg, .jpg, in any
// case). As for Python's os.path.splitext, the leading dots of a name start no extension.
bool has_icon_image_extension(const QString& name);

// The file name a placed icon refers to: its "file" or, when that is empty, its "name", cut after
// the last / or \ and trimmed. Empty for anything but an object with such text.
QString referenced_icon_name(const Json& icon);

// The icon file names a pack needs: every placed icon's referenced name that has an image
// extension, distinct as written (case counts), in code point order.
QStringList requested_icon_names(const Json& document);

// Lower-case file name -> full path of the first icon image found under that name, walking each
// folder in order, the folder itself before its subfolders (missing folders are skipped). Only
// names that resolve to regular files inside the folders count; the path is the resolved one.
using IconIndex = std::map<QString, QString>;
IconIndex build_icon_index(const QStringList& folders);

// Points every placed icon that names a file ("file" or "name" not empty) at "icons/" + its
// lower-case file name; "name" stays. Returns how many references were not in lower case already.
int rewrite_icon_references(Json& document);

} // namespace marvane
