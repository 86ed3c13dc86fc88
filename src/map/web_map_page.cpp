#include "map/web_map_page.h"

#include "app/startup.h"
#include "build_settings.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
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
    QFile file(map_page_path(program_dir));
    const QString html = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    _view->setHtml(html, map_base_url(program_dir));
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
                                 [reply](const QVariant& result) { reply(result); });
}

} // namespace marvane
