// The tile cache on disk: addresses, the MBTiles layout other programs read, the size limit and
// which tiles go first.
#include "support/map_files.h"
#include "tiles/tile_cache.h"
#include "tiles/tile_key.h"
#include "tiles/tile_store.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace marvane {
namespace {

// MBTiles counts rows from the south and TileKey counts y from the north, so the row is 2^z - 1 -
// y. For {3, 1, 2} that is 8 - 1 - 2 = 5, and for {16, 34000, 23000} it is 65536 - 1 - 23000 =
// 42535.
TEST(TileKey, RowsAreCountedFromTheSouthInTheFile) {
    const struct {
        TileKey key;
        int tms_row;
    } cases[] = {{{0, 0, 0}, 0}, {{1, 0, 0}, 1}, {{1, 1, 1}, 0}, {{3, 1, 2}, 5}, {{16, 34000, 23000}, 42535}};
    for (const auto& c : cases)
        EXPECT_EQ(c.key.tms_row(), c.tms_row) << c.key.z << "/" << c.key.x << "/" << c.key.y;
}

// The host of a request names the source and its path gives zoom, x and y, with an extension such
// as .png accepted after y. A case with nullopt must be refused as a whole, whichever part of it
// is wrong.
TEST(TileKey, RequestsFromThePage) {
    const struct {
        const char* host;
        const char* path;
        std::optional<TileKey> key;
    } cases[] = {
        {"satellite", "/5/17/11", TileKey{5, 17, 11}},
        {"outdoor", "/0/0/0.png", TileKey{0, 0, 0}},
        {"labels", "/3/8/0", std::nullopt},  // x outside the 8 x 8 grid
        {"labels", "/25/0/0", std::nullopt}, // zoom too deep
        {"labels", "/3/-1/0", std::nullopt},
        {"labels", "/3/1", std::nullopt},
        {"labels", "/3/1/1/extra", std::nullopt},
        {"..", "/1/0/0", std::nullopt}, // a source name that would leave the cache folder
        {"Sat", "/1/0/0", std::nullopt},
        {"", "/1/0/0", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = parse_tile_request(QString::fromLatin1(c.host), QString::fromLatin1(c.path));
        // A mismatch ends the test here, so inside the if below both optionals hold a value and
        // *c.key can be read.
        ASSERT_EQ(r.has_value(), c.key.has_value()) << c.host << c.path;
        if (r) {
            EXPECT_EQ(r->key, *c.key);
            EXPECT_EQ(r->source, QString::fromLatin1(c.host));
        }
    }
}

// Placeholders are filled by name and not by position: the first template asks for y before x, so
// {7, 65, 46} ends in 7/46/65.
TEST(TileKey, AddressesFillTheTemplate) {
    EXPECT_EQ(tile_address(QStringLiteral("https://h/t/{z}/{y}/{x}"), {7, 65, 46}),
              QStringLiteral("https://h/t/7/46/65"));
    EXPECT_EQ(tile_address(QStringLiteral("http://127.0.0.1:8/{z}/{x}/{y}.png"), {2, 1, 3}),
              QStringLiteral("http://127.0.0.1:8/2/1/3.png"));
}

// Payloads of an exact size keep the sums in the limit tests easy to follow; the fill letter tells
// the tiles apart.
QByteArray bytes(int n, char fill) {
    return QByteArray(n, fill);
}

// The last argument of put and take is a stamp of use. The test writes and reads through
// TileStore, then looks at the same file with plain SQL, then opens it again to see what was kept.
TEST(TileStore, KeepsTilesInTheMbtilesLayout) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("satellite.mbtiles"));
    {
        auto store = TileStore::open(path);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->take({3, 1, 2}, 1));
        ASSERT_TRUE(store->put({3, 1, 2}, QByteArrayLiteral("tile-a"), 1));
        ASSERT_TRUE(store->put({3, 1, 2}, QByteArrayLiteral("tile-b"), 2)); // replaced, not added
        EXPECT_EQ(store->take({3, 1, 2}, 3), QByteArrayLiteral("tile-b"));
        EXPECT_EQ(store->tile_count(), 1);
        // Six bytes is the length of "tile-b" alone; counting the replaced "tile-a" as well would
        // give 12.
        EXPECT_EQ(store->total_bytes(), 6);
    }
    // What another program reading MBTiles finds: the row counted from the south.
    {
        // A connection name of its own keeps this reader apart from other QSQLITE connections. The
        // inner block matters too: db and q must be gone before removeDatabase, or Qt warns that
        // the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);
        EXPECT_EQ(q.value(1).toInt(), 1);
        // Zoom 3 has 8 rows, so y = 2 is stored as 8 - 1 - 2 = 5.
        EXPECT_EQ(q.value(2).toInt(), 5);
        EXPECT_EQ(q.value(3).toByteArray(), QByteArrayLiteral("tile-b"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    auto again = TileStore::open(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->total_bytes(), 6);
    // The 3 comes from the take above, not from the last put, which used 2: reading a tile also
    // moves its stamp, and the new stamp is in the file.
    EXPECT_EQ(again->latest_stamp(), 3);
}

TEST(TileStore, AFileThatIsNotADatabaseIsRefusedWithAReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mbtiles"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes, so that open below meets the full 4096 and not an empty file,
    // which SQLite would accept as a new database.
    f.close();
    QString error;
    EXPECT_FALSE(TileStore::open(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

// One limit covers the sources together. Each tile has 1000 bytes, so three fit into 3000 and
// every further one pushes out the tile that was used longest ago, whichever source it belongs to.
TEST(TileCache, DropsTheLeastRecentlyUsedTilesOfAnySourceFirst) {
    QTemporaryDir dir;
    TileCache cache(dir.path(), 3000);
    ASSERT_TRUE(cache.put(QStringLiteral("satellite"), {1, 0, 0}, bytes(1000, 'a')));
    ASSERT_TRUE(cache.put(QStringLiteral("outdoor"), {1, 0, 0}, bytes(1000, 'b')));
    ASSERT_TRUE(cache.put(QStringLiteral("satellite"), {1, 1, 0}, bytes(1000, 'c')));
    // Exactly at the limit nothing is dropped; only going over it costs a tile.
    EXPECT_EQ(cache.total_bytes(), 3000);
    ASSERT_TRUE(cache.get(QStringLiteral("satellite"), {1, 0, 0})); // a is used again: b is now the oldest
    ASSERT_TRUE(cache.put(QStringLiteral("satellite"), {1, 1, 1}, bytes(1000, 'd')));
    EXPECT_EQ(cache.total_bytes(), 3000);
    EXPECT_FALSE(cache.get(QStringLiteral("outdoor"), {1, 0, 0})) << "b went first";
    // This read is also a use. It changes the order from c, a, d to c, d, a, and the drops
    // expected after reopening depend on that.
    EXPECT_TRUE(cache.get(QStringLiteral("satellite"), {1, 0, 0}));

    // The order of use outlives the program: a cache opened again drops c next, then d.
    TileCache reopened(dir.path(), 3000);
    // The first cache is still alive here, so the sizes and the order of use cannot depend on its
    // destructor having run.
    EXPECT_EQ(reopened.total_bytes(), 3000);
    ASSERT_TRUE(reopened.put(QStringLiteral("outdoor"), {2, 0, 0}, bytes(1000, 'e')));
    EXPECT_FALSE(reopened.get(QStringLiteral("satellite"), {1, 1, 0})) << "c";
    // Lowering the limit has to drop tiles by itself, as no put follows. The order is now d, a, e,
    // so going from 3000 to 2000 bytes costs d alone.
    reopened.set_limit(2000);
    EXPECT_FALSE(reopened.get(QStringLiteral("satellite"), {1, 1, 1})) << "d";
    EXPECT_TRUE(reopened.get(QStringLiteral("satellite"), {1, 0, 0})) << "a";
    EXPECT_TRUE(reopened.get(QStringLiteral("outdoor"), {2, 0, 0})) << "e";
    EXPECT_EQ(reopened.total_bytes(), 2000);
}

TEST(TileCache, ATileLargerThanTheLimitIsNotKept) {
    QTemporaryDir dir;
    TileCache cache(dir.path(), 500);
    // The result of put is left unchecked on purpose of the test's scope: what counts is that 800
    // bytes against a limit of 500 leave neither a size nor a tile behind.
    cache.put(QStringLiteral("satellite"), {0, 0, 0}, bytes(800, 'x'));
    EXPECT_EQ(cache.total_bytes(), 0);
    EXPECT_FALSE(cache.get(QStringLiteral("satellite"), {0, 0, 0}));
}

TEST(TileCache, ClearEmptiesEverySourceAndKeepsWorking) {
    QTemporaryDir dir;
    TileCache cache(dir.path());
    cache.put(QStringLiteral("satellite"), {0, 0, 0}, bytes(10, 'x'));
    cache.put(QStringLiteral("labels"), {0, 0, 0}, bytes(10, 'y'));
    ASSERT_TRUE(cache.clear());
    EXPECT_EQ(cache.total_bytes(), 0);
    EXPECT_FALSE(cache.get(QStringLiteral("satellite"), {0, 0, 0}));
    // A second cache on the same folder counts from what is on disk, so this fails if clear only
    // resets figures held in memory.
    EXPECT_EQ(TileCache(dir.path()).total_bytes(), 0);
    EXPECT_TRUE(cache.put(QStringLiteral("satellite"), {0, 0, 0}, bytes(10, 'z')));
}

// The cache gets a subfolder, so that a name with ../ would land in the temporary folder itself,
// where the test can see it.
TEST(TileCache, SourceNamesNeverReachOutsideTheFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tiles"));
    TileCache cache(folder);
    EXPECT_FALSE(cache.put(QStringLiteral("../escape"), {0, 0, 0}, bytes(10, 'x')));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escape.mbtiles"))));
    // Looks for a file under any other name too, in case the source name was altered before use.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mbtiles")}, QDir::Files).isEmpty());
}

// The files say what their tiles are, so that other map programs draw them: satellite imagery is
// JPEG, a topographic map PNG.
TEST(TileCache, FilesNameTheFormatOfTheirTiles) {
    QTemporaryDir dir;
    {
        TileCache cache(dir.path());
        // put is told no format, only the source, the key and the bytes. These begin with the JPEG
        // marker ff d8 ff; the explicit length of 8 covers the four marker bytes and the four
        // letters.
        ASSERT_TRUE(cache.put(QStringLiteral("satellite"), {1, 0, 0}, QByteArray("\xff\xd8\xff\xe0jpeg", 8)));
        ASSERT_TRUE(cache.put(QStringLiteral("outdoor"), {1, 0, 0}, test::png_tile(Qt::green)));
    }
    const struct {
        const char* source;
        const char* format;
    } cases[] = {{"satellite", "jpg"}, {"outdoor", "png"}};
    for (const auto& c : cases) {
        auto store =
            TileStore::open(dir.filePath(QString::fromLatin1(c.source) + QStringLiteral(".mbtiles")));
        ASSERT_TRUE(store);
        EXPECT_EQ(store->metadata(QStringLiteral("format")), QString::fromLatin1(c.format)) << c.source;
    }
}

} // namespace
} // namespace marvane
