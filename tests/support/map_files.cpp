/*
 * Builds small map files and tiles in memory or on disk, so that tests need no stored samples.
 * Vector tiles are written by hand as protobuf messages, from the innermost outwards, through a
 * few helpers that append to a byte array. The PMTiles archive reuses the same varints for its
 * directory, then fills in the header fields that depend on the directory's size. The SQLite
 * writer reports failure through its result.
 */
#include "support/map_files.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <vector>

namespace marvane::test {

// Expects a path without these tables: CREATE TABLE fails on an existing one, and the result is
// then false. After the first failure the remaining statements are skipped.
bool write_mbtiles(const QString& path, const std::map<QString, QString>& metadata,
                   const MbtilesRows& tiles) {
    const QString connection = QStringLiteral("test-mbtiles-") + path;
    bool ok = true;
    {
        // The database and query objects live in this inner block because Qt wants them gone
        // before removeDatabase is called on their connection.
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
        // One transaction for all the rows spares SQLite a commit for each insert.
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
            // The row is stored as the key gives it, with no flip between north-up and south-up
            // numbering.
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

// Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02,
// and 0 still takes one byte.
void varint(QByteArray& out, quint64 v) {
    while (v >= 0x80) {
        out.append(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

// The key holds the field number above three bits of wire type; type 2 means a length and then the
// bytes, so field 3 has key 26.
void field(QByteArray& out, int number, const QByteArray& bytes) {
    varint(out, quint64(number) << 3 | 2);
    varint(out, quint64(bytes.size()));
    out.append(bytes);
}

void number_field(QByteArray& out, int number, quint64 v) {
    varint(out, quint64(number) << 3);
    varint(out, v);
}

// Folds the sign into the lowest bit so that small negatives stay short: -1 gives 1, 1 gives 2 and
// -64 gives 127.
quint32 zigzag(qint32 v) {
    return quint32((v << 1) ^ (v >> 31));
}

} // namespace

QByteArray covering_vector_tile(const char* layer) {
    // A square a little larger than the 4096 units of the tile: move to, three lines, close.
    const qint32 side = 4096 + 128;
    QByteArray geometry;
    // Coordinates are steps from the previous point: from (-64, -64) the ring goes to 4160 on x,
    // then on y, then back to -64 on x, and 15 closes it.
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

QByteArray place_vector_tile(const char* name) {
    QByteArray geometry;
    for (quint32 v : {9u, zigzag(2048), zigzag(2048)})
        varint(geometry, v);
    QByteArray tags;
    // Pairs of key index and value index, so the keys and values must be added to the layer below
    // in this same order.
    for (quint32 v : {0u, 0u, 1u, 1u}) // name = the name, class = "city"
        varint(tags, v);
    QByteArray feature;
    field(feature, 2, tags);
    number_field(feature, 3, 1); // a point
    field(feature, 4, geometry);
    QByteArray named;
    field(named, 1, QByteArray(name)); // a string value
    QByteArray city;
    field(city, 1, QByteArray("city"));
    QByteArray l;
    number_field(l, 15, 2);
    field(l, 1, QByteArray("place"));
    field(l, 2, feature);
    field(l, 3, QByteArray("name"));
    field(l, 3, QByteArray("class"));
    field(l, 4, named);
    field(l, 4, city);
    number_field(l, 5, 4096);
    QByteArray tile;
    field(tile, 3, l);
    return tile;
}

QByteArray gzip(const QByteArray& data) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so the single deflate call can finish; the array is then cut to the
    // bytes written.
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
        // Degrees are stored as whole ten-millionths: 9.5 becomes 95000000, and 180 still fits in
        // 32 signed bits.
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

namespace {

// The archive's tile id: the tiles of the zooms above, then the Hilbert index at this zoom.
quint64 tile_id(int z, quint64 x, quint64 y) {
    // The zooms above hold 1 + 4 + 16 + ... tiles, so zoom 2 starts at id 5 and zoom 0 at id 0.
    quint64 id = ((quint64(1) << z) * (quint64(1) << z) - 1) / 3;
    for (int a = z - 1; a >= 0; --a) {
        const quint64 s = quint64(1) << a;
        const quint64 rx = x & s;
        const quint64 ry = y & s;
        // Each round picks a quadrant, worth s * s ids. At zoom 1 the tiles (0,0), (0,1), (1,1),
        // (1,0) get ids 1, 2, 3, 4.
        id += ((3 * rx) ^ ry) * s;
        if (ry == 0) {
            if (rx != 0) {
                // When x has bits at or above s the subtraction wraps around, but later rounds
                // only read the bits below s, and those are right.
                x = s - 1 - x;
                y = s - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return id;
}

} // namespace

QByteArray pmtiles_archive(int tile_type, int min_zoom, int max_zoom, double west, double south, double east,
                           double north, const XyzTiles& tiles) {
    std::vector<std::pair<quint64, QByteArray>> ordered;
    for (const auto& [key, data] : tiles)
        ordered.emplace_back(tile_id(std::get<0>(key), quint64(std::get<1>(key)), quint64(std::get<2>(key))),
                             data);
    // The directory stores the difference between successive ids as an unsigned number, so they
    // must be ascending.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QByteArray directory;
    QByteArray data;
    // The directory is laid out by column: the count, then all id differences, run lengths, sizes
    // and offsets. Ids 1 and 4 are written as 1 and 3.
    varint(directory, ordered.size());
    quint64 last = 0;
    for (const auto& [id, tile] : ordered) {
        varint(directory, id - last);
        last = id;
    }
    for (std::size_t i = 0; i < ordered.size(); ++i)
        varint(directory, 1); // run length
    for (const auto& [id, tile] : ordered)
        varint(directory, quint64(tile.size()));
    for (std::size_t i = 0; i < ordered.size(); ++i)
        varint(directory, i == 0 ? 1 : 0); // the first at offset 0 (+1), the others right after it
    // Same order as the directory, as its offsets say that each tile follows the one before.
    for (const auto& [id, tile] : ordered)
        data.append(tile);
    QByteArray h = pmtiles_header(tile_type, min_zoom, max_zoom, west, south, east, north);
    // The header came with an empty directory; its size and all that lies after it are filled in
    // now.
    const auto u64 = [&](int at, quint64 v) { qToLittleEndian<quint64>(v, h.data() + at); };
    const quint64 data_at = 127 + quint64(directory.size());
    u64(16, quint64(directory.size()));
    u64(24, data_at); // no metadata
    u64(40, data_at); // no leaf directories
    u64(56, data_at);
    u64(64, quint64(data.size()));
    // The three counts agree because each tile has its own entry and its own copy of the data,
    // even when two are identical.
    u64(72, ordered.size());
    u64(80, ordered.size());
    u64(88, ordered.size());
    h[96] = 1; // clustered
    return h + directory + data;
}

} // namespace marvane::test
