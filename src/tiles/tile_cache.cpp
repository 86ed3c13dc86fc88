/*
 * Spreads the cached tiles over one TileStore per source and ties them together with a single use
 * counter. get and put hand the next value of _stamp to the store, so stamps from different files
 * can be compared and trim can find the oldest tile overall. Stores are opened by store() when
 * first needed and stay open as long as the cache.
 */
#include "tiles/tile_cache.h"

#include "tiles/mbtiles_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace marvane {

TileCache::TileCache(QString folder, qint64 limit_bytes) : _folder(std::move(folder)), _limit(limit_bytes) {
    open_existing();
}

// Every source's file counts against the limit, also those the map has not asked for yet.
void TileCache::open_existing() {
    const QDir dir(_folder);
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.mbtiles")}, QDir::Files)) {
        // The counter resumes from the highest stamp on disk: if that is 500, the next use gets
        // 501. Starting from 0 would make fresh tiles look older than those of earlier runs, and
        // trim would drop them first.
        if (store(f.completeBaseName()))
            _stamp = std::max(_stamp, _stores[f.completeBaseName()]->latest_stamp());
    }
}

// The name is checked before it becomes part of a path. A refused name returns nullptr without
// touching _error; a failed open is not remembered, so the next call tries again.
TileStore* TileCache::store(const QString& source) {
    if (!valid_source_name(source))
        return nullptr;
    auto it = _stores.find(source);
    if (it != _stores.end())
        return it->second.get();
    if (!QDir().mkpath(_folder)) {
        _error = QStringLiteral("cannot create %1").arg(_folder);
        return nullptr;
    }
    auto opened =
        TileStore::open(QDir(_folder).absoluteFilePath(source + QStringLiteral(".mbtiles")), &_error);
    if (!opened)
        return nullptr;
    opened->set_metadata(QStringLiteral("name"), source);
    _formats[source] = opened->metadata(QStringLiteral("format"));
    return _stores.emplace(source, std::move(opened)).first->second.get();
}

// A miss uses up a stamp too, which does no harm since only their order counts.
std::optional<QByteArray> TileCache::get(const QString& source, const TileKey& key) {
    TileStore* s = store(source);
    return s ? s->take(key, ++_stamp) : std::nullopt;
}

bool TileCache::contains(const QString& source, const TileKey& key) {
    TileStore* s = store(source);
    return s && s->contains(key);
}

// True means the tile was stored, even if trim then had to drop it, as can happen under a very
// small limit.
bool TileCache::put(const QString& source, const TileKey& key, const QByteArray& data) {
    TileStore* s = store(source);
    if (!s || !s->put(key, data, ++_stamp))
        return false;
    note_format(source, *s, data);
    trim();
    return true;
}

// The file says what its tiles are (satellite imagery is JPEG, topographic maps PNG), as the
// tiles themselves show.
void TileCache::note_format(const QString& source, TileStore& store, const QByteArray& data) {
    // The format is noted only once the file has taken it, so a failed write is tried again with
    // the next tile.
    const QString format = tile_format_of(data);
    QString& noted = _formats[source];
    if (!format.isEmpty() && format != noted && store.set_metadata(QStringLiteral("format"), format))
        noted = format;
}

void TileCache::set_limit(qint64 bytes) {
    _limit = std::max<qint64>(0, bytes);
    trim();
}

qint64 TileCache::total_bytes() const {
    qint64 total = 0;
    for (const auto& [name, s] : _stores)
        total += s->total_bytes();
    return total;
}

// One tile at a time, always the oldest of all sources, so the order is exact.
void TileCache::trim() {
    // With oldest stamps 7 in one store and 4 in another, the tile stamped 4 goes and the totals
    // are taken afresh. Stores without a stamp are passed over; if nothing can be dropped the loop
    // must leave, or it would never end.
    while (total_bytes() > _limit) {
        TileStore* oldest = nullptr;
        qint64 oldest_stamp = 0;
        for (const auto& [name, s] : _stores) {
            const auto stamp = s->oldest_stamp();
            if (stamp && (!oldest || *stamp < oldest_stamp)) {
                oldest = s.get();
                oldest_stamp = *stamp;
            }
        }
        if (!oldest || oldest->drop_oldest() == 0)
            return;
    }
}

// Goes on past a failure, so the other sources are still emptied; _error then names the last file
// that failed.
bool TileCache::clear() {
    bool ok = true;
    for (const auto& [name, s] : _stores) {
        if (!s->clear()) {
            _error = QStringLiteral("cannot empty %1").arg(s->path());
            ok = false;
        }
    }
    return ok;
}

} // namespace marvane
