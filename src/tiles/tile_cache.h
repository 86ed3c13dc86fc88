#pragma once

#include "tiles/tile_key.h"
#include "tiles/tile_store.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>

namespace marvane {

// The tiles the map has shown, kept on disk so that an area seen once shows again without network:
// one MBTiles file "<source>.mbtiles" per source in one folder. All sources share one size limit;
// past it the least recently used tiles go first, whatever their source.
class TileCache {
public:
    static constexpr qint64 kDefaultLimitBytes = qint64(2048) * 1024 * 1024;

    TileCache(QString folder, qint64 limit_bytes = kDefaultLimitBytes);

    std::optional<QByteArray> get(const QString& source, const TileKey& key);
    // Whether the tile is there, without counting as a use.
    bool contains(const QString& source, const TileKey& key);
    // Keeps a tile, then drops the oldest tiles while the cache is over its limit.
    bool put(const QString& source, const TileKey& key, const QByteArray& data);
    void set_limit(qint64 bytes);
    qint64 limit() const { return _limit; }
    qint64 total_bytes() const;
    // Removes every cached tile of every source; false (with the reason in last_error) when a file
    // could not be emptied.
    bool clear();
    const QString& folder() const { return _folder; }
    const QString& last_error() const { return _error; }

private:
    TileStore* store(const QString& source);
    void open_existing();
    void trim();
    void note_format(const QString& source, TileStore& store, const QByteArray& data);

    QString _folder;
    qint64 _limit;
    qint64 _stamp = 0;
    QString _error;
    std::map<QString, std::unique_ptr<TileStore>> _stores;
    std::map<QString, QString> _formats; // the format each file's metadata gives
};

} // namespace marvane
