#pragma once

#include "map/map_page.h"

#include <QPointer>
#include <QWebEngineView>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace marvane {

class TrackTransfer;

// The map page mappa.html of the program folder, shown in a web view. The page reaches the
// window through a web channel (map/page_bridge.h).
//
// A track goes to the page as bytes (map/track_transfer.h), which the page reads on its own time:
// until it reports the track shown, the scripts that follow wait here, in their order, so that none
// of them meets the track before.
class WebMapPage final : public MapPage {
public:
    // How long the scripts wait for the page to report a track: then it is sent as a script.
    static constexpr int kTrackReadWaitMs = 10000;

    WebMapPage(QWidget* parent, const QString& program_dir);
    ~WebMapPage() override;
    QWidget* view() const override;
    void run_script(const QString& script, Reply reply = {}) override;
    void send_track(const PageTrack& track) override;
    QWebEngineView* web_view() const { return _view; }

private:
    void open_channel();
    void serve_tiles();
    void serve_track();
    void run_now(const QString& script, const Reply& reply);
    void track_read(int serial, bool read);
    void run_waiting();

    QPointer<QWebEngineView> _view;
    QPointer<QObject> _channel; // the web channel and its bridge, which refer to this page
    // False once this page is gone: the view, deleted later with the window, hands its unanswered
    // scripts an empty result then, and no reply may reach a window being taken apart.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    QMetaObject::Connection _loaded;
    QPointer<TrackTransfer> _transfer; // none where another page serves the track's scheme
    // The track the page is reading (the transfer's latest offer), kept to send it as a script when
    // the page cannot read it.
    std::optional<PageTrack> _track_on_its_way;
    std::deque<std::function<void()>> _waiting; // what came after it, in order
    QPointer<QTimer> _track_wait;
};

// The base URL given with the page: the build-time setting, else the program folder.
QUrl map_base_url(const QString& program_dir);

} // namespace marvane
