#pragma once

#include <QSettings>

namespace marvane {

// The program's own settings of this user (the splitter, the map, the print, the last folders...).
QSettings program_settings();

} // namespace marvane
