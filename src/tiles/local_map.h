#pragma once

#include "tiles/tile_key.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace marvane {

// What the program knows of a map file the user opened: enough for the page to draw it and to move
// the view to it.
struct LocalMapInfo {
    enum class Kind { mbtiles, pmtiles };
    Kind kind = Kind::mbtiles;
    QString name;
    // "png", "jpg", "webp" (images) or "pbf" (vector tiles).
    QString format;
    std::optional<std::array<double, 4>> bounds; // west, south, east, north in degrees
    std::optional<std::array<double, 3>> center; // longitude, latitude, zoom
    int min_zoom = 0;
    int max_zoom = 22;

    bool vector() const { return format == QLatin1String("pbf"); }
};

// Why a file could not be opened as a map.
enum class LocalMapError {
    unreadable,    // missing, or the program may not read it
    not_a_map,     // neither an MBTiles database nor a PMTiles archive
    unknown_format // a map, but of tiles the page cannot draw
};

// A map file opened for reading. The page asks the window for its tiles (MBTiles) or for byte
// ranges of it (PMTiles, which the page reads itself).
class LocalMap {
public:
    virtual ~LocalMap() = default;
    const LocalMapInfo& info() const { return _info; }
    const QString& path() const { return _path; }
    // A tile as the page draws it (vector tiles unpacked); nullopt when the file has none there.
    virtual std::optional<QByteArray> tile(const TileKey&) { return std::nullopt; }
    // length bytes of the file from offset; nullopt outside it.
    virtual std::optional<QByteArray> bytes(qint64, qint64) { return std::nullopt; }

protected:
    LocalMap(QString path, LocalMapInfo info) : _path(std::move(path)), _info(std::move(info)) {}

private:
    QString _path;
    LocalMapInfo _info;
};

// Opens an MBTiles or PMTiles file (told apart by its first bytes, not by its name); nullptr with
// the reason in error when it is not a map the program can show.
std::unique_ptr<LocalMap> open_local_map(const QString& path, LocalMapError* error = nullptr);

// The bytes the page asked for with "<serial>/<z>/<x>/<y>" (a tile) or "<serial>/bytes/<offset>/<length>"
// (part of the file), the path of a "marvane-tiles://local/..." address. nullopt when the address is
// not one of these, names another file (an older serial) or the file has nothing there. A vector
// tile missing from the file is an empty tile: land with nothing on it.
std::optional<QByteArray> local_map_answer(LocalMap& map, int serial, const QString& path);

// The page's description of the map ("showLocalMap"): its kind, format, name, extent and the
// address its tiles or bytes come from.
QJsonObject local_map_page_description(const LocalMapInfo& info, int serial);

} // namespace marvane
