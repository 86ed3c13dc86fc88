#pragma once

#include "tiles/tile_key.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace marvane {

class TileSchemeHandler;

// Fetches a list of tiles into the cache at a polite rate: one request every kIntervalMs (at most 8
// a second), at most kMaxParallel at once. Tiles already kept are skipped, so a download started
// again after Cancel goes on where it stopped.
class TileDownload final : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 125;
    static constexpr int kMaxParallel = 4;
    struct Result {
        int fetched = 0;
        int kept_before = 0;
        int failed = 0;
        bool cancelled = false;
    };

    TileDownload(TileSchemeHandler& handler, QString source, std::vector<TileKey> tiles, QObject* parent);
    void start();
    // No new requests; the ones under way end first, then finished comes.
    void cancel();
    int done() const { return _result.fetched + _result.kept_before + _result.failed; }
    int total() const { return int(_tiles.size()); }

    std::function<void(int done)> on_progress;
    std::function<void(const Result&)> on_finished;

private:
    void tick();
    void end_if_over();

    TileSchemeHandler& _handler;
    QString _source;
    std::vector<TileKey> _tiles;
    std::size_t _next = 0;
    int _in_flight = 0;
    bool _over = false;
    Result _result;
    QTimer _timer;
};

} // namespace marvane
