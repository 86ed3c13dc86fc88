#pragma once

#include "map/page_scripts.h"
#include "map/page_track.h"

#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace marvane {

// What the page tells the window by itself, as soon as it happens. Each value has the form of the
// answer to the matching query script: the selected position (page::selected_index) and the move
// target (page::read_move_target). An unset member is skipped.
struct PageEvents {
    std::function<void(const QVariant&)> selection_changed;
    std::function<void(const QVariant&)> move_target_set;
    // A new document was loaded in the view: it shows no track until one is sent.
    std::function<void()> page_loaded;
};

// The map as the window sees it: a widget to show and a page that runs scripts. The program uses
// the web view with mappa.html; widget tests use a page double that answers the same scripts.
class MapPage {
public:
    using Reply = std::function<void(const QVariant&)>;
    virtual ~MapPage() = default;
    // The widget shown on the left of the window (owned by its Qt parent).
    virtual QWidget* view() const = 0;
    // Runs a script in the page's main world; reply, when given, receives its result later.
    virtual void run_script(const QString& script, Reply reply = {}) = 0;
    // Shows track on the page: as one loadTrackPacked script, unless the page has a better way.
    virtual void send_track(const PageTrack& track) {
        run_script(page::load_track_packed(track.coordinates_base64(), track.waypoints_json));
    }

    void set_events(PageEvents events) { _events = std::move(events); }
    const PageEvents& events() const { return _events; }

private:
    PageEvents _events;
};

} // namespace marvane
