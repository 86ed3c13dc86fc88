#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace marvane {

// One map tile in the XYZ scheme the map page uses: row 0 is the northernmost.
struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;

    bool operator==(const TileKey&) const = default;
    auto operator<=>(const TileKey&) const = default;
    // Zoom 0 to 24 and x, y inside the 2^z by 2^z grid.
    bool valid() const;
    // The row as MBTiles stores it (TMS: row 0 is the southernmost).
    int tms_row() const { return (1 << z) - 1 - y; }
};

// A tile source name as the program uses it in addresses and cache file names: 1 to 32 of a-z, 0-9, '-'
// and '_'. Anything else could reach outside the cache folder.
bool valid_source_name(const QString& name);

// The address of a tile in a source's template with {z}, {x} and {y}.
QString tile_address(const QString& url_template, const TileKey& key);

// A tile as the page asks the program for it: "<scheme>://<source>/<z>/<x>/<y>" (what follows a '?'
// or '.' after y is ignored). nullopt for anything else.
struct TileRequest {
    QString source;
    TileKey key;
};
std::optional<TileRequest> parse_tile_request(const QString& host, const QString& path);

// The type of an image tile from its first bytes (PNG, JPEG, WebP, GIF); empty for anything else.
QByteArray tile_image_type(const QByteArray& data);

} // namespace marvane
