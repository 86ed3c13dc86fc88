#include "map/web_map_page.h"

#include "app/startup.h"
#include "build_settings.h"
#include "map/page_bridge.h"
#include "tiles/tile_scheme_handler.h"

#include <QDir>
#include <QFile>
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
    _loaded = QObject::connect(_view->page(), &QWebEnginePage::loadFinished, _view, [this](bool) {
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
    channel->registerObject(QStringLiteral("marvane"), new PageBridge(*this, channel));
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

// The view outlives this object (its Qt parent deletes it): nothing it does may reach here after.
WebMapPage::~WebMapPage() {
    *_alive = false;
    QObject::disconnect(_loaded);
    if (_view)
        _view->page()->setWebChannel(nullptr);
    delete _channel;
}

QWidget* WebMapPage::view() const {
    return _view;
}

void WebMapPage::run_script(const QString& script, Reply reply) {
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
