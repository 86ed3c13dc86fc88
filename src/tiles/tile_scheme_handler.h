#pragma once

#include "tiles/local_map.h"
#include "tiles/tile_cache.h"
#include "tiles/tile_key.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <deque>
#include <functional>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QWebEngineProfile;
class QWebEngineUrlRequestJob;

namespace marvane {

// The scheme of the tiles the program serves to the map page: "marvane-tiles://<source>/<z>/<x>/<y>".
inline constexpr char kTileScheme[] = "marvane-tiles";

// Answers the page's tile requests from the cache on disk at once; a tile not there is fetched from its
// source's server (a few at a time, with the program's name as User-Agent), kept and answered. A tile
// the page no longer waits for when its turn comes is not fetched. A failed fetch fails the request:
// the page shows what lies under it (the built-in world map).
class TileSchemeHandler final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static constexpr int kMaxParallel = 4;

    // sources: source name -> address template with {z}, {x}, {y}.
    TileSchemeHandler(std::unique_ptr<TileCache> cache, std::map<QString, QString> sources, QObject* parent);
    ~TileSchemeHandler() override;

    // Serves the scheme to the pages of profile until this handler goes.
    void install(QWebEngineProfile* profile);
    void requestStarted(QWebEngineUrlRequestJob* job) override;
    TileCache& cache() { return *_cache; }
    bool has_source(const QString& source) const { return _sources.count(source) > 0; }
    // Fetches one tile of source into the cache (not through the page's queue); done(true) once it
    // is kept, done(false) when the server gave no image.
    void fetch_into_cache(const QString& source, const TileKey& key, std::function<void(bool)> done);
    int waiting() const { return int(_queue.size()) + _in_flight; }
    // The map file the page shows as its base map, answered at "<scheme>://local/<serial>/..." (see
    // local_map_answer), or none. The serial of its addresses: requests for an earlier file fail.
    int set_local_map(std::unique_ptr<LocalMap> map);
    const LocalMap* local_map() const { return _local.get(); }

private:
    struct Fetch {
        QPointer<QWebEngineUrlRequestJob> job;
        QString source;
        TileKey key;
        QUrl address;
    };
    QNetworkReply* get(const QUrl& address);
    void start_next();
    void finished(QNetworkReply* reply, const Fetch& fetch);
    void answer_local(QWebEngineUrlRequestJob* job, const QString& path);

    QPointer<QWebEngineProfile> _profile;
    std::unique_ptr<TileCache> _cache;
    std::map<QString, QString> _sources;
    QNetworkAccessManager* _network;
    std::deque<Fetch> _queue;
    int _in_flight = 0;
    std::unique_ptr<LocalMap> _local;
    int _local_serial = 0;
};

} // namespace marvane
