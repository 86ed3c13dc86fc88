// Map files the user opens: what an MBTiles file says of itself (or, where it is silent, what its
// tiles show), tiles found with their rows counted from the south, vector tiles unpacked, the byte
// ranges of a PMTiles archive, and files refused with their reason.
#include "support/map_files.h"
#include "tiles/gzip.h"
#include "tiles/local_map.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace marvane {
namespace {

using test::write_mbtiles;

// Only the start looks like a JPEG and the rest is filler; that is enough for telling the format.
// The length is given because these are raw bytes and not text.
QByteArray jpeg_bytes() {
    return QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(60, 'j');
}

// True only if every byte was written. The file is closed on return, so it can be opened as a map
// right away.
bool write_file(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The metadata is complete here, so each value must come from it and not from the tiles: it says
// zoom 2 to 14, while the file holds tiles at zoom 2 alone. The blanks after the commas in the
// bounds must not disturb the numbers.
TEST(LocalMap, MbtilesMetadataAndTilesByTheirFlippedRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("valle.mbtiles"));
    const QByteArray north = test::png_tile(Qt::red);
    const QByteArray south = test::png_tile(Qt::blue);
    // At zoom 2 the file's row 3 is the page's row 0 (the northernmost).
    ASSERT_TRUE(write_mbtiles(path,
                              {{QStringLiteral("name"), QStringLiteral("Valle d'Aosta")},
                               {QStringLiteral("format"), QStringLiteral("png")},
                               {QStringLiteral("bounds"), QStringLiteral("6.8, 45.4, 7.9, 46.0")},
                               {QStringLiteral("center"), QStringLiteral("7.3,45.7,11")},
                               {QStringLiteral("minzoom"), QStringLiteral("2")},
                               {QStringLiteral("maxzoom"), QStringLiteral("14")}},
                              {{{2, 1, 3}, north}, {{2, 1, 0}, south}}));
    LocalMapError error{};
    const auto map = open_local_map(path, &error);
    ASSERT_TRUE(map);
    const LocalMapInfo& info = map->info();
    EXPECT_EQ(info.kind, LocalMapInfo::Kind::mbtiles);
    EXPECT_EQ(info.name, QStringLiteral("Valle d'Aosta"));
    EXPECT_EQ(info.format, QStringLiteral("png"));
    EXPECT_FALSE(info.vector());
    ASSERT_TRUE(info.bounds);
    EXPECT_EQ(*info.bounds, (std::array<double, 4>{6.8, 45.4, 7.9, 46.0}));
    ASSERT_TRUE(info.center);
    EXPECT_EQ(*info.center, (std::array<double, 3>{7.3, 45.7, 11}));
    EXPECT_EQ(info.min_zoom, 2);
    EXPECT_EQ(info.max_zoom, 14);

    // The page's row y is the file's row 2^z - 1 - y. At zoom 2, row 0 reads the file's row 3 and
    // row 3 reads its row 0.
    EXPECT_EQ(map->tile({2, 1, 0}), north);
    EXPECT_EQ(map->tile({2, 1, 3}), south);
    EXPECT_FALSE(map->tile({2, 2, 0}));
    // The page asks with the serial of the file it was given.
    EXPECT_EQ(local_map_answer(*map, 4, QStringLiteral("/4/2/1/0")), north);
    EXPECT_FALSE(local_map_answer(*map, 4, QStringLiteral("/3/2/1/0"))) << "an earlier file's address";
    EXPECT_FALSE(local_map_answer(*map, 4, QStringLiteral("/4/2/2/0"))) << "a missing image tile fails";
    // In turn: a column past the last one at zoom 2, which is 3; a part missing; a part that is no
    // number; a byte range, which an MBTiles file does not serve; and a part too many.
    for (const char* bad : {"/4/2/4/0", "/4/2/1", "/4/x/1/0", "/4/bytes/0/10", "/4/2/1/0/1"})
        EXPECT_FALSE(local_map_answer(*map, 4, QString::fromLatin1(bad))) << bad;
}

TEST(LocalMap, WhatTheMetadataLeavesOutComesFromTheTiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("imagery.mbtiles"));
    // Bounds that cannot be read count as absent and do not refuse the file. The format then comes
    // from the tile bytes, the name from the file name, and the zoom range 9 to 12 from the tiles
    // present.
    ASSERT_TRUE(write_mbtiles(path, {{QStringLiteral("bounds"), QStringLiteral("not numbers")}},
                              {{{9, 270, 300}, jpeg_bytes()}, {{12, 2170, 2400}, jpeg_bytes()}}));
    const auto map = open_local_map(path);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->info().format, QStringLiteral("jpg"));
    EXPECT_EQ(map->info().name, QStringLiteral("imagery"));
    EXPECT_EQ(map->info().min_zoom, 9);
    EXPECT_EQ(map->info().max_zoom, 12);
    EXPECT_FALSE(map->info().bounds);
    EXPECT_FALSE(map->info().center);
}

TEST(LocalMap, VectorTilesAreUnpackedAndMissingOnesAreEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("osm.mbtiles"));
    const QByteArray water = test::covering_vector_tile("water");
    QByteArray damaged = test::gzip(water);
    // Cuts off the 8 bytes that end a gzip stream and 4 bytes of the packed data before them, so
    // the stream still starts well but cannot be finished.
    damaged.chop(12);
    ASSERT_TRUE(write_mbtiles(path, {{QStringLiteral("format"), QStringLiteral("pbf")}},
                              {{{1, 0, 1}, test::gzip(water)}, {{1, 1, 1}, water}, {{1, 0, 0}, damaged}}));
    const auto map = open_local_map(path);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->info().vector());
    // At zoom 1 the rows swap: the file's row 1 is asked for as 0, and the damaged tile in row 0
    // as 1.
    EXPECT_EQ(map->tile({1, 0, 0}), water) << "gzip unpacked";
    EXPECT_EQ(map->tile({1, 1, 0}), water) << "kept plain";
    EXPECT_FALSE(map->tile({1, 0, 1})) << "a damaged stream is no tile";
    // Nothing is stored for this tile. A vector map then answers with empty data, which is a
    // value, whereas an image map gives no answer at all.
    const auto missing = local_map_answer(*map, 1, QStringLiteral("/1/1/1/1"));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEmpty());
}

TEST(LocalMap, FilesThatAreNoMapAreRefusedWithTheirReason) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.mbtiles"));
    // About 5000 bytes, far more than a database header, so the file is refused for its content
    // and not for being short.
    ASSERT_TRUE(write_file(text, QByteArray("<gpx>not a database</gpx>").repeated(200)));
    const QString other_db = dir.filePath(QStringLiteral("contacts.mbtiles"));
    {
        // The connection has a name of its own, so it does not replace the default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(other_db);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE people (name TEXT)")));
        db.close();
    }
    // Must come after the block above: Qt wants no QSqlDatabase object to use a connection any
    // more when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QString tiff = dir.filePath(QStringLiteral("scans.mbtiles"));
    // A proper map database whose tiles are of a kind that is not supported, so the reason is the
    // format and not the file. The length 4 is needed because the signature holds a zero byte.
    ASSERT_TRUE(write_mbtiles(tiff, {{QStringLiteral("format"), QStringLiteral("tiff")}},
                              {{{3, 1, 1}, QByteArray("II*\0", 4) + QByteArray(40, 't')}}));
    const QString old_archive = dir.filePath(QStringLiteral("old.pmtiles"));
    ASSERT_TRUE(write_file(old_archive, test::pmtiles_header(2, 0, 5, 6, 45, 8, 46, 2)));
    const QString avif_archive = dir.filePath(QStringLiteral("avif.pmtiles"));
    ASSERT_TRUE(write_file(avif_archive, test::pmtiles_header(5, 0, 5, 6, 45, 8, 46)));
    const QString short_archive = dir.filePath(QStringLiteral("short.pmtiles"));
    // The full header has 127 bytes; with 60 of them the file cannot be taken for an archive.
    ASSERT_TRUE(write_file(short_archive, test::pmtiles_header(2, 0, 5, 6, 45, 8, 46).left(60)));

    const struct {
        QString path;
        LocalMapError error;
    } cases[] = {
        {text, LocalMapError::not_a_map},
        {other_db, LocalMapError::not_a_map},
        {tiff, LocalMapError::unknown_format},
        {old_archive, LocalMapError::unknown_format},
        {avif_archive, LocalMapError::unknown_format},
        {short_archive, LocalMapError::not_a_map},
        {dir.filePath(QStringLiteral("missing.mbtiles")), LocalMapError::unreadable},
    };
    for (const auto& c : cases) {
        // The error starts as something other than the expected one, so the check passes only if
        // open_local_map really sets it.
        LocalMapError error = LocalMapError::unreadable;
        if (c.error == LocalMapError::unreadable)
            error = LocalMapError::not_a_map;
        EXPECT_FALSE(open_local_map(c.path, &error)) << c.path.toStdString();
        EXPECT_EQ(error, c.error) << c.path.toStdString();
    }
}

TEST(LocalMap, PmtilesHeaderAndByteRanges) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alps.pmtiles"));
    // The header carries type, zoom range and bounds; an archive has no name of its own here, so
    // the file name serves.
    const QByteArray header = test::pmtiles_header(1, 4, 13, 6.5, 45.25, 7.75, 46.5);
    const QByteArray body = QByteArray("0123456789");
    ASSERT_TRUE(write_file(path, header + body));
    const auto map = open_local_map(path);
    ASSERT_TRUE(map);
    const LocalMapInfo& info = map->info();
    EXPECT_EQ(info.kind, LocalMapInfo::Kind::pmtiles);
    EXPECT_EQ(info.format, QStringLiteral("pbf"));
    EXPECT_EQ(info.name, QStringLiteral("alps"));
    EXPECT_EQ(info.min_zoom, 4);
    EXPECT_EQ(info.max_zoom, 13);
    ASSERT_TRUE(info.bounds);
    EXPECT_EQ(*info.bounds, (std::array<double, 4>{6.5, 45.25, 7.75, 46.5}));
    ASSERT_TRUE(info.center);
    // Halfway between the west and east bounds: (6.5 + 7.75) / 2 = 7.125.
    EXPECT_DOUBLE_EQ((*info.center)[0], 7.125);

    // The address is the serial, "bytes", the offset and the length. Offset 127 is the first byte
    // after the header, so four bytes from there are the start of the body.
    EXPECT_EQ(local_map_answer(*map, 2, QStringLiteral("/2/bytes/127/4")), QByteArray("0123"));
    EXPECT_EQ(local_map_answer(*map, 2, QStringLiteral("/2/bytes/0/7")), QByteArray("PMTiles"));
    // A range past the end gives what there is, as a server does.
    EXPECT_EQ(local_map_answer(*map, 2, QStringLiteral("/2/bytes/134/16384")), QByteArray("789"));
    // The file has 127 + 10 = 137 bytes, so offset 137 is the first with nothing to give, while
    // 134 still gave three. A negative offset, a length of zero, a huge length and a tile address
    // are refused too.
    for (const char* bad :
         {"/2/bytes/137/4", "/2/bytes/-1/4", "/2/bytes/0/0", "/2/bytes/0/999999999", "/2/1/0/0"})
        EXPECT_FALSE(local_map_answer(*map, 2, QString::fromLatin1(bad))) << bad;
}

TEST(Gzip, UnpacksWhatItIsGivenAndRefusesOversizedOutput) {
    // 9 characters repeated 1000 times make 9000 bytes.
    const QByteArray plain = QByteArray("roadbook ").repeated(1000);
    EXPECT_EQ(gunzip(test::gzip(plain)), plain);
    // The limit is on the unpacked size: 9000 bytes are more than 100, and the result is then
    // nothing at all, not the first 100 bytes.
    EXPECT_FALSE(gunzip(test::gzip(plain), 100)) << "past the limit";
    // The first two bytes are those of gzip, so this gets past a check of the signature and has to
    // fail in the unpacking.
    EXPECT_FALSE(gunzip(QByteArray("\x1f\x8b not really", 14)));
}

} // namespace
} // namespace marvane
