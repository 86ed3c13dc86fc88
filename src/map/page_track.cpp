/*
 * Converts a track to the compact form sent to the page, and back. page_track writes the bytes and
 * the waypoint list in one pass, print_of reduces them to a small value for comparison, and
 * read_page_track reverses the conversion with checks.
 */
#include "map/page_track.h"

#include "map/track_json.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <cstring>

namespace marvane {

namespace {

// Goes through the bit pattern so that the byte order is little-endian on any host; memcpy also
// works at an unaligned address.
void put_double(char* at, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, at);
}

double get_double(const char* at) {
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

PageTrack page_track(const TrackDb& db) {
    // The bytes can start uninitialised because the loop fills all 16 of each point.
    QByteArray raw(static_cast<qsizetype>(db.size() * 16), Qt::Uninitialized);
    QByteArray waypoints("[");
    char* out = raw.data();
    for (std::size_t i = 0; i < db.size(); ++i) {
        const TrackPoint& p = db[i];
        put_double(out, p.lon_trackpoint);
        put_double(out + 8, p.lat_trackpoint);
        out += 16;
        if (page_waypoint_flag(p)) {
            // A size above 1 means something follows the bracket: flags on points 0 and 2 give
            // [0,2], none gives [].
            if (waypoints.size() > 1)
                waypoints.append(',');
            waypoints.append(QByteArray::number(static_cast<qulonglong>(i)));
        }
    }
    waypoints.append(']');
    return {raw, waypoints};
}

// The same bytes are hashed with two different seeds, so a collision under one seed alone does not
// make two tracks look equal. The waypoint list is kept whole and compared exactly.
PageTrackPrint print_of(const PageTrack& track) {
    return {track.coordinates.size(), qHash(track.coordinates, 0x9e3779b97f4a7c15ULL),
            qHash(track.coordinates, 0x51afd7ed558ccd5ULL), track.waypoints_json};
}

std::optional<std::vector<PagePoint>> read_page_track(const QByteArray& coordinates_base64,
                                                      const QByteArray& waypoints_json) {
    const auto decoded =
        QByteArray::fromBase64Encoding(coordinates_base64, QByteArray::AbortOnBase64DecodingErrors);
    const QJsonDocument flags = QJsonDocument::fromJson(waypoints_json);
    if (!decoded || decoded.decoded.size() % 16 != 0 || !flags.isArray())
        return std::nullopt;
    std::vector<PagePoint> points(static_cast<std::size_t>(decoded.decoded.size() / 16));
    const char* in = decoded.decoded.constData();
    for (PagePoint& p : points) {
        p.lon = get_double(in);
        p.lat = get_double(in + 8);
        in += 16;
    }
    for (const QJsonValue& v : flags.array()) {
        const double i = v.toDouble(-1.0);
        // A value that is not a number became -1 and fails here, as does 1.5. The range is tested
        // first, so the cast to qint64 is always defined.
        if (i < 0 || i >= static_cast<double>(points.size()) ||
            i != static_cast<double>(static_cast<qint64>(i)))
            return std::nullopt;
        points[static_cast<std::size_t>(i)].flag = true;
    }
    return points;
}

} // namespace marvane
