#pragma once

#include "tiles/tile_key.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace marvane {

// A name for one more Qt SQL connection to a tile file, unique in the program.
QString tile_file_connection_name();

// The tile_data of a tile in the MBTiles file open as connection; nullopt when it has none.
std::optional<QByteArray> stored_tile_data(const QString& connection, const TileKey& key);

// One source's tiles in an SQLite file laid out as MBTiles: the table "tiles" (zoom_level, tile_column,
// tile_row counted from the south, tile_data) and "metadata" (name, value), so other map programs
// can open the file. Two more columns of "tiles" serve the cache: "used", a stamp of the last use
// (larger is later), and "bytes", the size of tile_data.
class TileStore {
public:
    // Opens the file, creating it and its tables when missing; nullptr, with the reason in error,
    // when it cannot.
    static std::unique_ptr<TileStore> open(const QString& path, QString* error = nullptr);
    ~TileStore();
    TileStore(const TileStore&) = delete;
    TileStore& operator=(const TileStore&) = delete;

    // The tile's bytes; a hit takes the stamp as its last use.
    std::optional<QByteArray> take(const TileKey& key, qint64 stamp);
    bool contains(const TileKey& key) const;
    // Stores (or replaces) a tile used at stamp; false when the file refused it.
    bool put(const TileKey& key, const QByteArray& data, qint64 stamp);
    // Drops the least recently used tile; its size, or 0 when the store is empty.
    qint64 drop_oldest();
    // The stamp of the least recently used tile, nullopt when empty.
    std::optional<qint64> oldest_stamp() const;
    qint64 latest_stamp() const;
    qint64 total_bytes() const { return _bytes; }
    qint64 tile_count() const;
    // Removes every tile.
    bool clear();
    QString metadata(const QString& name) const;
    bool set_metadata(const QString& name, const QString& value);
    const QString& path() const { return _path; }

private:
    TileStore(QString connection, QString path);
    qint64 scalar(const QString& sql) const;

    QString _connection;
    QString _path;
    qint64 _bytes = 0;
};

} // namespace marvane
