#include "map/web_map_page.h"

#include "app/startup.h"
#include "build_settings.h"
#include "map/page_bridge.h"
#include "map/track_transfer.h"
#include "tiles/tile_scheme_handler.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace marvane {

QUrl map_base_url(const QString& program_dir) {
    const QString configured = QString::fromUtf8(build::kMapBaseUrl);
    if (!configured.isEmpty())
        return QUrl(configured);
    return QUrl::fromLocalFile(QDir(program_dir).absolutePath() + QLatin1Char('/'));
}

WebMapPage::WebMapPage(QWidget* parent, const QString& program_dir) : _view(new QWebEngineView(parent)) {
    _view->setObjectName(QStringLiteral("MapView"));
    open_channel();
    serve_tiles();
    serve_track();
    _loaded = QObject::connect(_view->page(), &QWebEnginePage::loadFinished, _view, [this](bool) {
        // A new document knows nothing of a track on its way: what waited for it goes on.
        _track_on_its_way.reset();
        run_waiting();
        if (events().page_loaded)
            events().page_loaded();
    });
    QFile file(map_page_path(program_dir));
    const QString html = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    _view->setHtml(html, map_base_url(program_dir));
}

// The page finds QWebChannel defined before its own scripts run (Qt's qwebchannel.js, from the
// WebChannel library's resources) and the bridge published on the channel.
void WebMapPage::open_channel() {
    auto* channel = new QWebChannel(_view->page());
    _channel = channel;
    auto track_read = [this](int serial, bool read) { this->track_read(serial, read); };
    channel->registerObject(QStringLiteral("marvane"), new PageBridge(*this, track_read, channel));
    _view->page()->setWebChannel(channel, QWebEngineScript::MainWorld);
    QFile api(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!api.open(QIODevice::ReadOnly))
        return; // no channel: the window's periodic queries still follow the page
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(api.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    _view->page()->scripts().insert(script);
}

// The page asks the program for its tiles (tiles/tile_scheme_handler.h) instead of the servers.
void WebMapPage::serve_tiles() {
    QWebEngineScript script;
    script.setName(QStringLiteral("tile-scheme"));
    script.setSourceCode(
        QStringLiteral("window.MARVANE_TILE_SCHEME = '%1';").arg(QLatin1String(kTileScheme)));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    _view->page()->scripts().insert(script);
}

void WebMapPage::serve_track() {
    auto* transfer = new TrackTransfer(_view);
    if (transfer->install(_view->page()->profile()))
        _transfer = transfer;
    else
        delete transfer; // another page serves the scheme: tracks go as scripts here
    auto* wait = new QTimer(_view);
    wait->setSingleShot(true);
    wait->setInterval(kTrackReadWaitMs);
    QObject::connect(wait, &QTimer::timeout, _view, [this] {
        if (_track_on_its_way)
            track_read(_transfer->serial(), false);
    });
    _track_wait = wait;
}

// The view outlives this object (its Qt parent deletes it): nothing it does may reach here after.
WebMapPage::~WebMapPage() {
    *_alive = false;
    QObject::disconnect(_loaded);
    if (_view)
        _view->page()->setWebChannel(nullptr);
    delete _channel;
    delete _track_wait;
    delete _transfer;
}

QWidget* WebMapPage::view() const {
    return _view;
}

void WebMapPage::run_script(const QString& script, Reply reply) {
    if (_track_on_its_way) {
        _waiting.push_back([this, script, reply = std::move(reply)] { run_now(script, reply); });
        return;
    }
    run_now(script, reply);
}

void WebMapPage::send_track(const PageTrack& track) {
    if (_track_on_its_way) {
        _waiting.push_back([this, track] { send_track(track); });
        return;
    }
    if (!_transfer || !_view) {
        MapPage::send_track(track);
        return;
    }
    const QUrl address = _transfer->offer(track.coordinates);
    run_now(page::load_track_from(address, track.waypoints_json, _transfer->serial()), {});
    _track_on_its_way = track;
    _track_wait->start();
}

void WebMapPage::track_read(int serial, bool read) {
    if (!_track_on_its_way || _transfer->serial() != serial)
        return; // an answer for a track given up on
    const PageTrack track = std::move(*_track_on_its_way);
    _track_on_its_way.reset();
    _track_wait->stop();
    if (!read)
        MapPage::send_track(track);
    run_waiting();
}

// Runs what waited, in order, until a track sent among it is on its way in turn.
void WebMapPage::run_waiting() {
    while (!_track_on_its_way && !_waiting.empty()) {
        const std::function<void()> next = std::move(_waiting.front());
        _waiting.pop_front();
        next();
    }
}

void WebMapPage::run_now(const QString& script, const Reply& reply) {
    if (!_view)
        return;
    if (!reply) {
        _view->page()->runJavaScript(script, QWebEngineScript::MainWorld);
        return;
    }
    _view->page()->runJavaScript(script, QWebEngineScript::MainWorld,
                                 [reply, alive = _alive](const QVariant& result) {
                                     if (*alive)
                                         reply(result);
                                 });
}

} // namespace marvane
