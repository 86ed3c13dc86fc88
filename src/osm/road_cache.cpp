/*
 * Keeps the roads read from an extract on disk, so that the same extract and track need no second
 * parse. load_roads tries the file road_cache_file names and otherwise calls read_extract and
 * stores its result under that name. Old entries are not removed here: a changed input simply
 * hashes to another name.
 */
#include "osm/road_cache.h"

#include "files/atomic_write.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marvane {

QString road_cache_file(const QString& folder, const QString& extract, const TrackDb& db) {
    const QFileInfo info(extract);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(info.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(info.size()));
    hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    for (const TrackPoint& p : db) {
        // Rounded to 1e-7 degree, so a point moved by less than that can keep its key.
        const std::int64_t at[2] = {std::llround(p.lat_trackpoint * 1e7),
                                    std::llround(p.lon_trackpoint * 1e7)};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(at), sizeof at));
    }
    const QString key = QString::fromLatin1(hash.result().toHex().left(20));
    return QDir(folder).absoluteFilePath(info.fileName() + QLatin1Char('-') + key + QStringLiteral(".roads"));
}

RoadLoad load_roads(const QString& extract, const TrackDb& db, const QString& cache_folder,
                    const ReadControl& control) {
    const QString cached = road_cache_file(cache_folder, extract, db);
    QFile file(cached);
    if (file.open(QIODevice::ReadOnly)) {
        // Bytes that from_bytes refuses count as no cache, and a successful read below writes over
        // them.
        if (auto roads = RoadIndex::from_bytes(file.readAll())) {
            RoadLoad load;
            load.read.roads = std::move(*roads);
            load.from_cache = true;
            return load;
        }
    }
    RoadLoad load{read_extract(extract, db, control), false};
    // Only successful reads are stored, so a failed or cancelled one is tried afresh next time.
    if (load.read.ok() && QDir().mkpath(cache_folder)) {
        const QByteArray bytes = load.read.roads.to_bytes();
        write_file_atomically(cached,
                              std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return load;
}

} // namespace marvane
