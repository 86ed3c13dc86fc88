#pragma once

#include "tiles/local_map.h"

namespace marvane {

// Opens an SQLite file laid out as MBTiles, read-only: its metadata (format, bounds, center, zoom
// range, name; what is missing is taken from the tiles) and its tiles, rows counted from the south
// as the layout has them. nullptr with the reason when it is no MBTiles file.
std::unique_ptr<LocalMap> open_mbtiles(const QString& path, LocalMapError* error);

// "png", "jpg", "webp" or "pbf" for a tile's first bytes (a gzip stream is taken for vector
// tiles); empty for anything else.
QString tile_format_of(const QByteArray& data);

} // namespace marvane
