/*
 * Keeps tiles and name/value metadata in an SQLite file, reached through a Qt SQL connection that
 * is looked up by name for each query. Opening creates the tables and sums the bytes column once;
 * storing, dropping and clearing then adjust that running total, so reading the size needs no
 * query. Callers supply the use stamps, and the tile with the smallest one is dropped first. Qt
 * ties a connection to the thread that created it, so a store has to be used on the thread that
 * opened it.
 */
#include "tiles/tile_store.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marvane {

// The atomic increment gives each call its own number, from 1 up, even across threads. Uniqueness
// matters because addDatabase with a name already in use replaces that earlier connection.
QString tile_file_connection_name() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("marvane-tiles-%1").arg(++counter);
}

namespace {

// Runs the statements in order and stops at the first failure. There is no transaction around
// them, so those already run stay in effect.
bool exec_all(QSqlDatabase& db, std::initializer_list<const char*> statements, QString* error) {
    for (const char* sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<TileStore> TileStore::open(const QString& path, QString* error) {
    const QString name = tile_file_connection_name();
    bool ok = false;
    {
        // The handle lives in an inner block so that it is gone before removeDatabase runs below;
        // Qt wants no QSqlDatabase copy or query left on a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            // The unique index is what lets put() replace a tile instead of adding a second row,
            // and tile_use spares a full sort when the oldest stamp is sought. Existing tables are
            // left as they are, so a file whose tiles table has no "used" column fails at the last
            // index and is not opened.
            ok = exec_all(db,
                          {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                           "CREATE TABLE IF NOT EXISTS metadata (name TEXT PRIMARY KEY, value TEXT)",
                           "CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, "
                           "tile_row INTEGER, tile_data BLOB, used INTEGER, bytes INTEGER)",
                           "CREATE UNIQUE INDEX IF NOT EXISTS tile_index ON tiles (zoom_level, tile_column, "
                           "tile_row)",
                           "CREATE INDEX IF NOT EXISTS tile_use ON tiles (used)"},
                          error);
        }
    }
    if (!ok) {
        QSqlDatabase::removeDatabase(name);
        return nullptr;
    }
    std::unique_ptr<TileStore> store(new TileStore(name, path));
    // SUM over an empty table is NULL, which COALESCE turns into 0. From here on _bytes changes
    // only together with a successful write.
    store->_bytes = store->scalar(QStringLiteral("SELECT COALESCE(SUM(bytes), 0) FROM tiles"));
    return store;
}

TileStore::TileStore(QString connection, QString path)
    : _connection(std::move(connection)), _path(std::move(path)) {}

// Each database() call yields a temporary that ends with its statement, so no handle is left when
// the connection is removed. Passing false keeps Qt from reopening the file just to close it.
TileStore::~TileStore() {
    QSqlDatabase::database(_connection, false).close();
    QSqlDatabase::removeDatabase(_connection);
}

// A failed query also gives 0, so callers cannot tell it from a real zero.
qint64 TileStore::scalar(const QString& sql) const {
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : 0;
}

std::optional<QByteArray> stored_tile_data(const QString& connection, const TileKey& key) {
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(QStringLiteral(
        "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
    q.addBindValue(key.z);
    q.addBindValue(key.x);
    q.addBindValue(key.tms_row());
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toByteArray();
}

// Reads first and stamps afterwards. The result of the update is not checked: the tile is returned
// even if its stamp could not be written, and it then keeps its earlier place in the dropping
// order.
std::optional<QByteArray> TileStore::take(const TileKey& key, qint64 stamp) {
    const std::optional<QByteArray> data = stored_tile_data(_connection, key);
    if (!data)
        return std::nullopt;
    QSqlQuery use(QSqlDatabase::database(_connection, false));
    use.prepare(QStringLiteral(
        "UPDATE tiles SET used = ? WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
    use.addBindValue(stamp);
    use.addBindValue(key.z);
    use.addBindValue(key.x);
    use.addBindValue(key.tms_row());
    use.exec();
    return data;
}

// Leaves the stamp alone, so asking about a tile does not postpone its removal.
bool TileStore::contains(const TileKey& key) const {
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(
        QStringLiteral("SELECT 1 FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
    q.addBindValue(key.z);
    q.addBindValue(key.x);
    q.addBindValue(key.tms_row());
    return q.exec() && q.next();
}

bool TileStore::put(const TileKey& key, const QByteArray& data, qint64 stamp) {
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery old(db);
    old.prepare(
        QStringLiteral("SELECT bytes FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
    old.addBindValue(key.z);
    old.addBindValue(key.x);
    old.addBindValue(key.tms_row());
    // The size of the row about to be replaced, 0 for a new tile. Replacing 12000 bytes with 9000
    // must change the total by -3000, not add 9000.
    const qint64 replaced = old.exec() && old.next() ? old.value(0).toLongLong() : 0;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data, used, "
                       "bytes) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(key.z);
    q.addBindValue(key.x);
    q.addBindValue(key.tms_row());
    q.addBindValue(data);
    q.addBindValue(stamp);
    q.addBindValue(qint64(data.size()));
    if (!q.exec())
        return false;
    _bytes += data.size() - replaced;
    return true;
}

// Selects the row by smallest stamp and deletes it by rowid. A failed query or delete also returns
// 0, so a caller that drops tiles in a loop has to stop at 0 or it may never end.
qint64 TileStore::drop_oldest() {
    const QSqlDatabase db = QSqlDatabase::database(_connection, false);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT rowid, bytes FROM tiles ORDER BY used LIMIT 1")) || !q.next())
        return 0;
    const qint64 row = q.value(0).toLongLong();
    const qint64 bytes = q.value(1).toLongLong();
    QSqlQuery drop(db);
    drop.prepare(QStringLiteral("DELETE FROM tiles WHERE rowid = ?"));
    drop.addBindValue(row);
    if (!drop.exec())
        return 0;
    _bytes -= bytes;
    return bytes;
}

// MIN over an empty table still returns one row, holding NULL; the isNull test, not next(), is
// what detects the empty store.
std::optional<qint64> TileStore::oldest_stamp() const {
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    if (!q.exec(QStringLiteral("SELECT MIN(used) FROM tiles")) || !q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

qint64 TileStore::latest_stamp() const {
    return scalar(QStringLiteral("SELECT COALESCE(MAX(used), 0) FROM tiles"));
}

qint64 TileStore::tile_count() const {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM tiles"));
}

bool TileStore::clear() {
    QSqlDatabase db = QSqlDatabase::database(_connection, false);
    if (!exec_all(db, {"DELETE FROM tiles"}, nullptr))
        return false;
    // Reset as soon as the rows are gone; a VACUUM that fails leaves the file large but the store
    // empty, so the result is still true.
    _bytes = 0;
    exec_all(db, {"VACUUM"}, nullptr); // gives the space back to the disk
    return true;
}

QString TileStore::metadata(const QString& name) const {
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("SELECT value FROM metadata WHERE name = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

bool TileStore::set_metadata(const QString& name, const QString& value) {
    QSqlQuery q(QSqlDatabase::database(_connection, false));
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO metadata (name, value) VALUES (?, ?)"));
    q.addBindValue(name);
    q.addBindValue(value);
    return q.exec();
}

} // namespace marvane
