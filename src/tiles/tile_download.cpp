/*
 * Works through the tile list on a timer, starting at most one request per tick and counting how
 * each tile ended. Ticks, replies and cancel() all lead to end_if_over, which reports the result
 * once.
 */
#include "tiles/tile_download.h"

#include "tiles/tile_scheme_handler.h"

namespace marvane {

TileDownload::TileDownload(TileSchemeHandler& handler, QString source, std::vector<TileKey> tiles,
                           QObject* parent)
    : QObject(parent), _handler(handler), _source(std::move(source)), _tiles(std::move(tiles)) {
    _timer.setInterval(kIntervalMs);
    connect(&_timer, &QTimer::timeout, this, &TileDownload::tick);
}

// The first tick runs inside this call and may already finish, so the callbacks must be set
// beforehand.
void TileDownload::start() {
    _timer.start();
    tick();
}

void TileDownload::cancel() {
    _result.cancelled = true;
    _timer.stop();
    end_if_over();
}

// Tiles already on disk cost no request: as many of them as come are passed over in one tick.
void TileDownload::tick() {
    while (_next < _tiles.size() && _handler.cache().contains(_source, _tiles[_next])) {
        ++_next;
        ++_result.kept_before;
    }
    if (_next < _tiles.size() && _in_flight < kMaxParallel) {
        ++_in_flight;
        // The counters move before the call because an unknown source answers at once. The lambda
        // uses this object, which must therefore outlive its requests.
        _handler.fetch_into_cache(_source, _tiles[_next++], [this](bool kept) {
            --_in_flight;
            ++(kept ? _result.fetched : _result.failed);
            if (on_progress)
                on_progress(done());
            end_if_over();
        });
    }
    if (on_progress)
        on_progress(done());
    end_if_over();
}

void TileDownload::end_if_over() {
    // _over guards against a second report: on_progress may cancel, and tick then arrives here
    // again.
    if (_over || _in_flight > 0 || (!_result.cancelled && _next < _tiles.size()))
        return;
    _over = true;
    _timer.stop();
    if (on_finished)
        on_finished(_result);
}

} // namespace marvane
