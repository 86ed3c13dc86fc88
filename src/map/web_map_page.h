#pragma once

#include "map/map_page.h"

#include <QPointer>
#include <QWebEngineView>

#include <memory>

namespace marvane {

// The map page mappa.html of the program folder, shown in a web view. The page reaches the
// window through a web channel (map/page_bridge.h).
class WebMapPage final : public MapPage {
public:
    WebMapPage(QWidget* parent, const QString& program_dir);
    ~WebMapPage() override;
    QWidget* view() const override;
    void run_script(const QString& script, Reply reply = {}) override;
    QWebEngineView* web_view() const { return _view; }

private:
    void open_channel();
    void serve_tiles();

    QPointer<QWebEngineView> _view;
    QPointer<QObject> _channel; // the web channel and its bridge, which refer to this page
    // False once this page is gone: the view, deleted later with the window, hands its unanswered
    // scripts an empty result then, and no reply may reach a window being taken apart.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QMetaObject::Connection _loaded;
};

// The base URL given with the page: the build-time setting, else the program folder.
QUrl map_base_url(const QString& program_dir);

} // namespace marvane
