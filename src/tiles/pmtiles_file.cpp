/*
 * Opens a PMTiles archive by its fixed header and then serves raw byte ranges of the file.
 * open_pmtiles checks length, magic, version and tile type, and only an archive that passes them
 * all becomes a PmtilesFile carrying the LocalMapInfo read by describe.
 */
#include "tiles/pmtiles_file.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>

namespace marvane {

namespace {

// The last field read, center_lat at 123, takes four bytes and so ends exactly here.
constexpr qsizetype kHeaderBytes = 127;

// The byte offsets of the version 3 header's fields used here.
enum Field {
    tile_type = 99,
    min_zoom = 100,
    max_zoom = 101,
    min_lon = 102,
    min_lat = 106,
    max_lon = 110,
    max_lat = 114,
    center_zoom = 118,
    center_lon = 119,
    center_lat = 123
};

// Coordinates are signed 32-bit little-endian counts of 1e-7 degree: 123456789 reads as
// 12.3456789.
double degrees(const QByteArray& header, int at) {
    return qFromLittleEndian<qint32>(header.constData() + at) / 1e7;
}

// An empty result makes open_pmtiles refuse the archive as unknown_format.
QString format_of(int tile_type) {
    switch (tile_type) {
    case 1:
        return QStringLiteral("pbf");
    case 2:
        return QStringLiteral("png");
    case 3:
        return QStringLiteral("jpg");
    case 4:
        return QStringLiteral("webp");
    default:
        return {};
    }
}

class PmtilesFile final : public LocalMap {
public:
    PmtilesFile(QString path, LocalMapInfo info) : LocalMap(path, std::move(info)), _file(path) {
        _file.open(QIODevice::ReadOnly);
    }

    // In a file of 1000 bytes, offset 990 with length 50 gives 10 bytes, while offset 1000 gives
    // nullopt.
    std::optional<QByteArray> bytes(qint64 offset, qint64 length) override {
        if (offset < 0 || length <= 0 || offset >= _file.size() || !_file.seek(offset))
            return std::nullopt;
        return _file.read(length); // shorter at the end of the file, as an HTTP range would be
    }

private:
    QFile _file;
};

LocalMapInfo describe(const QString& path, const QByteArray& header) {
    LocalMapInfo info;
    info.kind = LocalMapInfo::Kind::pmtiles;
    info.name = QFileInfo(path).completeBaseName();
    info.format = format_of(uchar(header[tile_type]));
    // The uchar casts keep bytes above 127 from turning negative where char is signed. The minimum
    // is capped first because clamp needs its lower bound at or below 24; a header saying 10 to 6
    // becomes 10 to 10.
    info.min_zoom = std::min(int(uchar(header[min_zoom])), 24);
    info.max_zoom = std::clamp(int(uchar(header[max_zoom])), info.min_zoom, 24);
    const double w = degrees(header, min_lon), s = degrees(header, min_lat);
    const double e = degrees(header, max_lon), n = degrees(header, max_lat);
    // Implausible bounds stay unset, as do those crossing the 180th meridian, where west exceeds
    // east. Latitudes are cut to the edge of the Web Mercator square.
    if (w < e && s < n && w >= -180 && e <= 180 && s >= -90 && n <= 90)
        info.bounds = std::array<double, 4>{w, std::max(s, -85.0511), e, std::min(n, 85.0511)};
    const double lng = degrees(header, center_lon), lat = degrees(header, center_lat);
    // A center of exactly 0, 0 counts as not given.
    if (std::abs(lng) <= 180 && std::abs(lat) <= 85.0511 && (lng != 0 || lat != 0))
        info.center = std::array<double, 3>{lng, lat, double(uchar(header[center_zoom]))};
    return info;
}

} // namespace

bool is_pmtiles(const QByteArray& data) {
    return data.startsWith("PMTiles");
}

std::unique_ptr<LocalMap> open_pmtiles(const QString& path, LocalMapError* error) {
    LocalMapError ignored;
    error = error ? error : &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = LocalMapError::unreadable;
        return nullptr;
    }
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !is_pmtiles(header)) {
        *error = LocalMapError::not_a_map;
        return nullptr;
    }
    LocalMapInfo info = describe(path, header);
    // The version byte follows the seven magic bytes that is_pmtiles compares.
    if (uchar(header[7]) != 3 || info.format.isEmpty()) {
        *error = LocalMapError::unknown_format;
        return nullptr;
    }
    return std::make_unique<PmtilesFile>(path, std::move(info));
}

} // namespace marvane
