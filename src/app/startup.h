#pragma once

#include <QString>

namespace marvane {

// Before the application object exists: lets the web engine start (its sandbox is turned off only
// when running as root, where Chromium refuses to start otherwise, or when MARVANE_DISABLE_SANDBOX=1)
// and registers the schemes through which the program serves the map page its tiles
// (tiles/tile_scheme_handler.h) and its track (map/track_transfer.h).
void prepare_web_engine();

// The map page's file in the program folder, and why it cannot be used (empty when it can).
QString map_page_path(const QString& program_dir);
QString map_page_problem(const QString& program_dir);

} // namespace marvane
