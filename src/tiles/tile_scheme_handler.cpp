/*
 * Answers the map page's tile requests from the local map, the disk cache or the network, in that
 * order of checks. A cache miss joins _queue; start_next sends requests while fewer than
 * kMaxParallel are in flight, and finished stores the image, answers the page and calls start_next
 * again. fetch_into_cache shares the sources and the cache but not the queue, so its caller has to
 * limit its own requests.
 */
#include "tiles/tile_scheme_handler.h"

#include "build_settings.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

namespace marvane {

namespace {

// A stalled transfer ends as an error after this time, which gives its place back to the queue.
constexpr int kTransferTimeoutMs = 20000;

QByteArray user_agent() {
    return QByteArrayLiteral("Marvane/") + build::kAppVersion + QByteArrayLiteral(" (+") +
           build::kProductPage + QByteArrayLiteral(")");
}

// The buffer is a child of the job, so it stays alive while the reply is read and goes with it.
// Data that is no known image is sent as plain bytes.
void answer(QWebEngineUrlRequestJob* job, const QByteArray& data) {
    auto* buffer = new QBuffer(job);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    const QByteArray type = tile_image_type(data);
    job->reply(type.isEmpty() ? QByteArrayLiteral("application/octet-stream") : type, buffer);
}

} // namespace

TileSchemeHandler::TileSchemeHandler(std::unique_ptr<TileCache> cache, std::map<QString, QString> sources,
                                     QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), _cache(std::move(cache)), _sources(std::move(sources)),
      _network(new QNetworkAccessManager(this)) {}

// The profile outlives the window: it must not keep a handler that is gone.
TileSchemeHandler::~TileSchemeHandler() {
    if (_profile)
        _profile->removeUrlSchemeHandler(this);
}

void TileSchemeHandler::install(QWebEngineProfile* profile) {
    _profile = profile;
    profile->installUrlSchemeHandler(kTileScheme, this);
}

void TileSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    // This host is taken before the sources are searched, so a source named "local" could not be
    // reached from the page.
    if (url.host() == QLatin1String("local")) {
        answer_local(job, url.path());
        return;
    }
    const auto request = parse_tile_request(url.host(), url.path());
    // A malformed request and an unknown source both end at end() and fail the same way.
    const auto source = request ? _sources.find(request->source) : _sources.end();
    if (source == _sources.end()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    if (const auto cached = _cache->get(request->source, request->key)) {
        answer(job, *cached);
        return;
    }
    _queue.push_back({job, request->source, request->key, QUrl(tile_address(source->second, request->key))});
    start_next();
}

QNetworkReply* TileSchemeHandler::get(const QUrl& address) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, user_agent());
    request.setTransferTimeout(kTransferTimeoutMs);
    return _network->get(request);
}

// done gets true only when the reply was an image and the cache stored it. For an unknown source
// it is called before this method returns; if the handler is destroyed first, it is not called at
// all.
void TileSchemeHandler::fetch_into_cache(const QString& source, const TileKey& key,
                                         std::function<void(bool)> done) {
    const auto it = _sources.find(source);
    if (it == _sources.end()) {
        done(false);
        return;
    }
    QNetworkReply* reply = get(QUrl(tile_address(it->second, key)));
    connect(reply, &QNetworkReply::finished, this, [this, reply, source, key, done] {
        reply->deleteLater();
        const QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
        done(!tile_image_type(data).isEmpty() && _cache->put(source, key, data));
    });
}

// Requests whose job is gone are dropped without taking a place, so the loop goes on to one still
// wanted.
void TileSchemeHandler::start_next() {
    while (_in_flight < kMaxParallel && !_queue.empty()) {
        const Fetch fetch = _queue.front();
        _queue.pop_front();
        if (!fetch.job)
            continue; // the page stopped waiting for it: the view moved on
        QNetworkReply* reply = get(fetch.address);
        ++_in_flight;
        connect(reply, &QNetworkReply::finished, this, [this, reply, fetch] { finished(reply, fetch); });
    }
}

// Only images are kept: an error page sent with a success code must not stand for a tile.
void TileSchemeHandler::finished(QNetworkReply* reply, const Fetch& fetch) {
    // The count goes down before start_next below; otherwise the queue would stand still after
    // kMaxParallel fetches. An image is stored even if its job is gone, so the next request finds
    // it on disk, and a waiting job gets its image even if storing failed.
    reply->deleteLater();
    --_in_flight;
    const QByteArray data = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    const bool image = !tile_image_type(data).isEmpty();
    if (image)
        _cache->put(fetch.source, fetch.key, data);
    if (fetch.job) {
        if (image)
            answer(fetch.job, data);
        else
            fetch.job->fail(QWebEngineUrlRequestJob::RequestFailed);
    }
    start_next();
}

// The number rises with each call, also when map is null, and answer_local passes the current one
// along with the path.
int TileSchemeHandler::set_local_map(std::unique_ptr<LocalMap> map) {
    _local = std::move(map);
    return ++_local_serial;
}

void TileSchemeHandler::answer_local(QWebEngineUrlRequestJob* job, const QString& path) {
    // Without a local map the request fails just as it does for a path that yields no data.
    const auto data = _local ? local_map_answer(*_local, _local_serial, path) : std::nullopt;
    if (!data)
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    else
        answer(job, *data);
}

} // namespace marvane
