#pragma once

#include "tiles/local_map.h"

namespace marvane {

// The header of a PMTiles archive (version 3): the kind of tiles, the zoom range, the bounds and
// the center. The page reads the archive's directories and tiles itself, in byte ranges the window
// serves from the file. nullptr with the reason when the file is no PMTiles archive.
std::unique_ptr<LocalMap> open_pmtiles(const QString& path, LocalMapError* error);

// Whether data starts as a PMTiles archive does.
bool is_pmtiles(const QByteArray& data);

} // namespace marvane
