#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <map>
#include <tuple>

namespace marvane::test {

// Map files made by the tests, as other map programs write them.

// tiles: (zoom, column, row counted from the south) -> tile data.
using MbtilesRows = std::map<std::tuple<int, int, int>, QByteArray>;
// An MBTiles file with the given metadata (name -> value) and tiles; false when it could not be written.
bool write_mbtiles(const QString& path, const std::map<QString, QString>& metadata, const MbtilesRows& tiles);
// A 256 px PNG tile of one colour.
QByteArray png_tile(const QColor& colour);
// A vector tile (Mapbox Vector Tile protobuf) with one layer of the given name holding one polygon
// that covers the whole tile.
QByteArray covering_vector_tile(const char* layer);
// A vector tile with a layer "place" holding one point in the middle of the tile, a city of that name.
// (Tiles join as their bytes do: covering_vector_tile(...) + place_vector_tile(...) holds both layers.)
QByteArray place_vector_tile(const char* name);
QByteArray gzip(const QByteArray& data);
// The 127-byte header of a PMTiles version 3 archive: tile type (1 vector, 2 PNG, 3 JPEG, 4 WebP),
// zoom range, bounds and center; the directory offsets point past it.
QByteArray pmtiles_header(int tile_type, int min_zoom, int max_zoom, double west, double south, double east,
                          double north, int version = 3);

// (zoom, column, row counted from the north) -> tile data.
using XyzTiles = std::map<std::tuple<int, int, int>, QByteArray>;
// A whole PMTiles version 3 archive: the header, one root directory (not compressed) and the tiles
// (not compressed either) in the order of their Hilbert tile ids.
QByteArray pmtiles_archive(int tile_type, int min_zoom, int max_zoom, double west, double south, double east,
                           double north, const XyzTiles& tiles);

} // namespace marvane::test
