/*
 * Lets the user keep the tiles around the loaded track on disk. The first method asks for source
 * and zoom, checks both, counts the tiles and asks for consent; only then does it pass the list to
 * the second, which runs a TileDownload inside a local event loop behind a progress dialog. The
 * tiles land in the tile handler's cache, the one that also answers the map page, so the stored
 * area shows there without network.
 */
#include "app/mainwindow.h"
#include "tiles/corridor.h"
#include "tiles/tile_download.h"
#include "tiles/tile_scheme_handler.h"

#include <QEventLoop>
#include <QStatusBar>

namespace marvane {

namespace {

// At the average size below, 50,000 tiles come to about 976 MiB, which fits in the cache's default
// limit of 2048 MiB.
constexpr std::int64_t kMaxAreaTiles = 50'000;
// What a satellite or topographic tile weighs on average, for the estimate before starting.
constexpr std::int64_t kAverageTileBytes = 20 * 1024;

std::vector<LngLat> track_positions(const TrackDb& db) {
    std::vector<LngLat> track;
    track.reserve(db.size());
    for (const TrackPoint& p : db)
        track.push_back({p.lon_trackpoint, p.lat_trackpoint});
    return track;
}

} // namespace

// The tiles of the loaded track's corridor, kept on disk for the field: the source and the deepest
// zoom asked, an estimate to confirm (refused past the limit), then the download with its progress.
void MainWindow::salva_mappa_offline() {
    if (!database_traccia || database_traccia->empty()) {
        statusBar()->showMessage(t(QStringLiteral("area.no_track")), 3000);
        return;
    }
    // pick indexes this list, so its order must match the labels offered to the user.
    const QStringList names{QStringLiteral("satellite"), QStringLiteral("outdoor")};
    const int pick =
        dialogs().choose_among(this, t(QStringLiteral("area.title")), t(QStringLiteral("area.source")),
                               {t(QStringLiteral("area.satellite")), t(QStringLiteral("area.outdoor"))});
    if (pick < 0 || !_tile_handler->has_source(names[pick]))
        return;
    const auto zoom_text = dialogs().ask_text(this, t(QStringLiteral("area.title")),
                                              t(QStringLiteral("area.zoom")), QStringLiteral("16"));
    // A dismissed dialog leaves ok false as well, so it is tested for first and ends quietly
    // instead of being reported as an invalid zoom.
    bool ok = false;
    const int max_zoom = zoom_text ? zoom_text->trimmed().toInt(&ok) : 0;
    if (!zoom_text)
        return;
    if (!ok || max_zoom < 8 || max_zoom > 18) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("area.title")),
                       t(QStringLiteral("area.zoom_invalid")));
        return;
    }
    // The lowest zoom fetched equals the smallest answer accepted above, so the range holds at
    // least one level.
    const CorridorRequest request{2.0, 8, max_zoom};
    const auto track = track_positions(*database_traccia);
    const auto tiles = corridor_tiles(track, request, kMaxAreaTiles);
    if (tiles.empty()) {
        dialogs().tell(this, QMessageBox::Warning, t(QStringLiteral("area.title")),
                       t(QStringLiteral("area.too_many"), {{"max", QString::number(kMaxAreaTiles)}}));
        return;
    }
    // Bytes to whole MiB, rounded down but shown as at least 1: 1000 tiles give 20,480,000 >> 20 =
    // 19, while 51 tiles would give 0.
    const QString mb =
        QString::number(std::max<std::int64_t>(1, std::int64_t(tiles.size()) * kAverageTileBytes >> 20));
    if (!dialogs().choose(
            this, t(QStringLiteral("area.title")),
            t(QStringLiteral("area.confirm"), {{"n", QString::number(tiles.size())}, {"mb", mb}}),
            t(QStringLiteral("area.start")), t(QStringLiteral("tiles.cancel"))))
        return;
    _download_area(names[pick], tiles);
}

// Returns only when the download is over. The callbacks hold references to these locals, which
// works because on_finished comes once no request is in flight.
void MainWindow::_download_area(const QString& source, const std::vector<TileKey>& tiles) {
    auto progress = dialogs().progress(this, t(QStringLiteral("area.title")),
                                       t(QStringLiteral("tiles.cancel")), int(tiles.size()));
    TileDownload download(*_tile_handler, source, tiles, nullptr);
    QEventLoop loop;
    TileDownload::Result result;
    // The cancel button is polled here, so it takes effect at the next progress call, at the
    // latest with the next timer tick.
    download.on_progress = [&](int done) {
        progress->set_progress(done,
                               t(QStringLiteral("area.progress"),
                                 {{"done", QString::number(done)}, {"n", QString::number(tiles.size())}}));
        if (progress->cancelled())
            download.cancel();
    };
    bool over = false;
    download.on_finished = [&](const TileDownload::Result& r) {
        result = r;
        over = true;
        loop.quit();
    };
    // start() runs a first tick itself. When every tile is already cached, the download finishes
    // in that call, and quit() has no effect on a loop not yet running; without the check of over,
    // exec() would then wait forever.
    download.start();
    if (!over)
        loop.exec();
    progress.reset();
    dialogs().tell(
        this, QMessageBox::Information, t(QStringLiteral("area.title")),
        t(result.cancelled ? QStringLiteral("area.report_cancelled") : QStringLiteral("area.report"),
          {{"fetched", QString::number(result.fetched)},
           {"before", QString::number(result.kept_before)},
           {"failed", QString::number(result.failed)}}));
}

} // namespace marvane
