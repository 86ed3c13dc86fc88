/*
 * Opens a map file with the reader its first bytes call for, and answers the page's requests
 * against the open map. The description given to the page carries a serial, and local_map_answer
 * accepts only paths that begin with the current one.
 */
#include "tiles/local_map.h"

#include "tiles/mbtiles_file.h"
#include "tiles/pmtiles_file.h"

#include <QFile>
#include <QJsonArray>

namespace marvane {

namespace {

// The most the page's archive reader asks at once is a directory: a few megabytes at worst.
constexpr qint64 kMaxRangeBytes = 32 << 20;

QJsonArray array_of(const auto& values) {
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

} // namespace

std::unique_ptr<LocalMap> open_local_map(const QString& path, LocalMapError* error) {
    LocalMapError ignored;
    // From here on error can be written without a null test.
    error = error ? error : &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = LocalMapError::unreadable;
        return nullptr;
    }
    const QByteArray start = file.read(16);
    file.close();
    if (is_pmtiles(start))
        return open_pmtiles(path, error);
    // An SQLite file may still be no map; open_mbtiles decides that from its tables.
    if (!start.startsWith("SQLite format 3")) {
        *error = LocalMapError::not_a_map;
        return nullptr;
    }
    return open_mbtiles(path, error);
}

std::optional<QByteArray> local_map_answer(LocalMap& map, int serial, const QString& path) {
    // Empty parts are skipped, so a leading slash does no harm: "/3/8/132/90" gives serial 3, zoom
    // 8, column 132 and row 90.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 4 || parts[0] != QString::number(serial))
        return std::nullopt;
    bool ok[3] = {};
    if (parts[1] == QLatin1String("bytes")) {
        const qint64 offset = parts[2].toLongLong(&ok[0]);
        const qint64 length = parts[3].toLongLong(&ok[1]);
        // A longer range is refused outright, not shortened.
        if (!ok[0] || !ok[1] || length > kMaxRangeBytes)
            return std::nullopt;
        return map.bytes(offset, length);
    }
    const TileKey key{parts[1].toInt(&ok[0]), parts[2].toInt(&ok[1]), parts[3].toInt(&ok[2])};
    // PMTiles archives are served by byte range only, so a tile request for one is refused.
    if (!ok[0] || !ok[1] || !ok[2] || !key.valid() || map.info().kind != LocalMapInfo::Kind::mbtiles)
        return std::nullopt;
    const auto tile = map.tile(key);
    // An image map keeps nullopt for a missing tile.
    if (!tile && map.info().vector())
        return QByteArray();
    return tile;
}

QJsonObject local_map_page_description(const LocalMapInfo& info, int serial) {
    QJsonObject d;
    d.insert(QStringLiteral("serial"), serial);
    d.insert(QStringLiteral("kind"), info.kind == LocalMapInfo::Kind::pmtiles ? QStringLiteral("pmtiles")
                                                                              : QStringLiteral("mbtiles"));
    d.insert(QStringLiteral("format"), info.format);
    d.insert(QStringLiteral("name"), info.name);
    d.insert(QStringLiteral("url"), QStringLiteral("marvane-tiles://local/%1").arg(serial));
    d.insert(QStringLiteral("minzoom"), info.min_zoom);
    d.insert(QStringLiteral("maxzoom"), info.max_zoom);
    // Bounds and center are left out when the file gives no usable ones, so the page must allow
    // for their absence.
    if (info.bounds)
        d.insert(QStringLiteral("bounds"), array_of(*info.bounds));
    if (info.center)
        d.insert(QStringLiteral("center"), array_of(*info.center));
    return d;
}

} // namespace marvane
