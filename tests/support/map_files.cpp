#include "support/map_files.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

#include <zlib.h>

#include <cmath>

namespace marvane::test {

bool write_mbtiles(const QString& path, const std::map<QString, QString>& metadata,
                   const MbtilesRows& tiles) {
    const QString connection = QStringLiteral("test-mbtiles-") + path;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("CREATE TABLE metadata (name TEXT, value TEXT)")) &&
             q.exec(QStringLiteral(
                 "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                 "tile_data BLOB)")) &&
             q.exec(QStringLiteral(
                 "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row)"));
        ok = ok && db.transaction();
        for (const auto& [name, value] : metadata) {
            q.prepare(QStringLiteral("INSERT INTO metadata VALUES (?, ?)"));
            q.addBindValue(name);
            q.addBindValue(value);
            ok = ok && q.exec();
        }
        for (const auto& [key, data] : tiles) {
            q.prepare(QStringLiteral("INSERT INTO tiles VALUES (?, ?, ?, ?)"));
            q.addBindValue(std::get<0>(key));
            q.addBindValue(std::get<1>(key));
            q.addBindValue(std::get<2>(key));
            q.addBindValue(data);
            ok = ok && q.exec();
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

QByteArray png_tile(const QColor& colour) {
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

namespace {

void varint(QByteArray& out, quint64 v) {
    while (v >= 0x80) {
        out.append(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

void field(QByteArray& out, int number, const QByteArray& bytes) {
    varint(out, quint64(number) << 3 | 2);
    varint(out, quint64(bytes.size()));
    out.append(bytes);
}

void number_field(QByteArray& out, int number, quint64 v) {
    varint(out, quint64(number) << 3);
    varint(out, v);
}

quint32 zigzag(qint32 v) {
    return quint32((v << 1) ^ (v >> 31));
}

} // namespace

QByteArray covering_vector_tile(const char* layer) {
    // A square a little larger than the 4096 units of the tile: move to, three lines, close.
    const qint32 side = 4096 + 128;
    QByteArray geometry;
    for (quint32 v :
         {9u, zigzag(-64), zigzag(-64), 26u, zigzag(side), 0u, 0u, zigzag(side), zigzag(-side), 0u, 15u})
        varint(geometry, v);
    QByteArray feature;
    number_field(feature, 3, 3); // a polygon
    field(feature, 4, geometry);
    QByteArray l;
    number_field(l, 15, 2);
    field(l, 1, QByteArray(layer));
    field(l, 2, feature);
    number_field(l, 5, 4096);
    QByteArray tile;
    field(tile, 3, l);
    return tile;
}

QByteArray gzip(const QByteArray& data) {
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&s, uLong(data.size()))) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray pmtiles_header(int tile_type, int min_zoom, int max_zoom, double west, double south, double east,
                          double north, int version) {
    QByteArray h(127, '\0');
    h.replace(0, 7, "PMTiles");
    h[7] = char(version);
    const auto u64 = [&](int at, quint64 v) { qToLittleEndian<quint64>(v, h.data() + at); };
    const auto e7 = [&](int at, double v) {
        qToLittleEndian<qint32>(qint32(std::lround(v * 1e7)), h.data() + at);
    };
    u64(8, 127); // the root directory right after the header, empty
    h[97] = 1;   // no compression of the directories
    h[98] = 1;   // nor of the tiles
    h[99] = char(tile_type);
    h[100] = char(min_zoom);
    h[101] = char(max_zoom);
    e7(102, west);
    e7(106, south);
    e7(110, east);
    e7(114, north);
    h[118] = char(min_zoom);
    e7(119, (west + east) / 2);
    e7(123, (south + north) / 2);
    return h;
}

} // namespace marvane::test
