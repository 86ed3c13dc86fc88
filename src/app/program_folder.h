#pragma once

#include <QString>

namespace marvane {

// The program folder (map page, icons, guides, logo) for the executable in exe_dir: exe_dir itself
// when it holds the map page (the build tree, a folder copied whole), else the installed layout's
// <prefix>/share/marvane beside <prefix>/bin; exe_dir when neither holds it, so that the start
// reports the missing page there.
QString find_program_folder(const QString& exe_dir);

} // namespace marvane
