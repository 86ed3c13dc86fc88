/*
 * Opens an MBTiles file, an SQLite database of tiles and name/value metadata, read-only through
 * Qt's SQL module. open_mbtiles checks the tables, builds the LocalMapInfo from the metadata,
 * turning to the tiles themselves where format or zooms are missing, and passes the connection's
 * name to an MbtilesFile. That object then reads tiles through the connection and removes it when
 * destroyed.
 */
#include "tiles/mbtiles_file.h"

#include "tiles/gzip.h"
#include "tiles/tile_key.h"
#include "tiles/tile_store.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <map>

namespace marvane {

namespace {

constexpr double kMaxLatitude = 85.0511;

using Metadata = std::map<QString, QString>;

// One bad part rejects the whole list. A missing metadata value arrives as empty text, which
// splits into a single part and so fails the callers' minimum count.
std::optional<std::vector<double>> numbers(const QString& text, int at_least, int at_most) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < at_least || parts.size() > at_most)
        return std::nullopt;
    std::vector<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        values.push_back(v);
    }
    return values;
}

// The order and range are checked on the values as written, then the latitudes are cut to what the
// map can show: "-180,-90,180,90" becomes -180, -85.0511, 180, 85.0511.
std::optional<std::array<double, 4>> bounds_of(const QString& text) {
    const auto v = numbers(text, 4, 4);
    if (!v || (*v)[0] >= (*v)[2] || (*v)[1] >= (*v)[3] || (*v)[0] < -180 || (*v)[2] > 180 || (*v)[1] < -90 ||
        (*v)[3] > 90)
        return std::nullopt;
    return std::array<double, 4>{(*v)[0], std::max((*v)[1], -kMaxLatitude), (*v)[2],
                                 std::min((*v)[3], kMaxLatitude)};
}

// The zoom may be absent: "9.2,45.5" with min_zoom 6 gives 9.2, 45.5, 6.
std::optional<std::array<double, 3>> center_of(const QString& text, int min_zoom) {
    const auto v = numbers(text, 2, 3);
    if (!v || std::abs((*v)[0]) > 180 || std::abs((*v)[1]) > 90)
        return std::nullopt;
    return std::array<double, 3>{(*v)[0], std::clamp((*v)[1], -kMaxLatitude, kMaxLatitude),
                                 v->size() == 3 ? (*v)[2] : double(min_zoom)};
}

// Empty for a format not listed, which makes describe judge by a stored tile instead.
QString known_format(QString format) {
    format = format.trimmed().toLower();
    if (format == QLatin1String("jpeg"))
        return QStringLiteral("jpg");
    if (format == QLatin1String("mvt"))
        return QStringLiteral("pbf");
    for (const char* known : {"png", "jpg", "webp", "pbf"})
        if (format == QLatin1String(known))
            return format;
    return {};
}

// Owns the named connection from construction on; no one else may remove it while the object
// lives.
class MbtilesFile final : public LocalMap {
public:
    MbtilesFile(QString path, LocalMapInfo info, QString connection)
        : LocalMap(std::move(path), std::move(info)), _connection(std::move(connection)) {}
    ~MbtilesFile() override {
        // The false keeps Qt from reopening a closed connection. The temporary handle is gone by
        // the end of this statement, as removeDatabase needs no handle to be left in use.
        QSqlDatabase::database(_connection, false).close();
        QSqlDatabase::removeDatabase(_connection);
    }

    std::optional<QByteArray> tile(const TileKey& key) override {
        const std::optional<QByteArray> data = stored_tile_data(_connection, key);
        // Only gzip data is unpacked; images and tiles stored plain go out as they are. A damaged
        // tile gives nullopt, the same as a missing one.
        if (!data || !is_gzip(*data))
            return data;
        return gunzip(*data);
    }

private:
    QString _connection;
};

// Reads what the file says of itself; nullopt when it is no MBTiles database.
std::optional<Metadata> read_metadata(const QSqlDatabase& db) {
    QSqlQuery tables(db);
    // Views are accepted because some MBTiles files offer "tiles" as a view over other tables.
    if (!tables.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND "
                                    "name IN ('tiles', 'metadata')")) ||
        !tables.next() || tables.value(0).toInt() != 2)
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name, value FROM metadata")))
        return std::nullopt;
    Metadata metadata;
    while (q.next())
        metadata[q.value(0).toString().trimmed().toLower()] = q.value(1).toString();
    return metadata;
}

// NULL counts as no value: MIN over an empty table still returns a row, holding NULL, and the
// caller's default must apply then.
std::optional<QVariant> first(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0);
}

std::optional<LocalMapInfo> describe(const QSqlDatabase& db, const QString& path, const Metadata& metadata,
                                     LocalMapError* error) {
    const auto value = [&](const char* name) {
        const auto it = metadata.find(QString::fromLatin1(name));
        return it == metadata.end() ? QString() : it->second;
    };
    LocalMapInfo info;
    info.kind = LocalMapInfo::Kind::mbtiles;
    info.name =
        value("name").trimmed().isEmpty() ? QFileInfo(path).completeBaseName() : value("name").trimmed();
    info.format = known_format(value("format"));
    if (info.format.isEmpty()) {
        // One stored tile stands for all when the metadata names no known format.
        const auto sample = first(db, QStringLiteral("SELECT tile_data FROM tiles LIMIT 1"));
        info.format = sample ? tile_format_of(sample->toByteArray()) : QString();
    }
    if (info.format.isEmpty()) {
        *error = LocalMapError::unknown_format;
        return std::nullopt;
    }
    bool min_ok = false;
    bool max_ok = false;
    info.min_zoom = value("minzoom").toInt(&min_ok);
    info.max_zoom = value("maxzoom").toInt(&max_ok);
    if (!min_ok)
        info.min_zoom = first(db, QStringLiteral("SELECT MIN(zoom_level) FROM tiles")).value_or(0).toInt();
    if (!max_ok)
        info.max_zoom = first(db, QStringLiteral("SELECT MAX(zoom_level) FROM tiles")).value_or(22).toInt();
    // The maximum is held at or above the minimum: 10 and 4 become 10 and 10. The center is read
    // after this, since it may take min_zoom as its zoom.
    info.min_zoom = std::clamp(info.min_zoom, 0, 24);
    info.max_zoom = std::clamp(info.max_zoom, info.min_zoom, 24);
    info.bounds = bounds_of(value("bounds"));
    info.center = center_of(value("center"), info.min_zoom);
    return info;
}

} // namespace

QString tile_format_of(const QByteArray& data) {
    const QByteArray type = tile_image_type(data);
    if (type == "image/png")
        return QStringLiteral("png");
    if (type == "image/jpeg")
        return QStringLiteral("jpg");
    if (type == "image/webp")
        return QStringLiteral("webp");
    // Data that is no known image but is gzip is taken for vector tiles.
    return is_gzip(data) ? QStringLiteral("pbf") : QString();
}

std::unique_ptr<LocalMap> open_mbtiles(const QString& path, LocalMapError* error) {
    LocalMapError ignored;
    error = error ? error : &ignored;
    const QString connection = tile_file_connection_name();
    std::optional<LocalMapInfo> info;
    {
        // The handle lives only inside this block, because the connection may be removed below. On
        // success the connection stays open under its name for MbtilesFile.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Connect options take effect only when set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = LocalMapError::unreadable;
        } else if (const auto metadata = read_metadata(db)) {
            info = describe(db, path, *metadata, error);
        } else {
            *error = LocalMapError::not_a_map;
        }
    }
    // Each branch that leaves info empty has already set the error.
    if (!info) {
        QSqlDatabase::removeDatabase(connection);
        return nullptr;
    }
    return std::make_unique<MbtilesFile>(path, std::move(*info), connection);
}

} // namespace marvane
