#pragma once

#include "map/map_page.h"

#include <QObject>
#include <QVariant>

#include <functional>

namespace marvane {

// The object the map page reaches through the web channel, under the name "marvane": the page
// calls it when its selected point changes, when a click sets the move target and when it has read
// a track sent as bytes.
class PageBridge final : public QObject {
    Q_OBJECT
public:
    using TrackRead = std::function<void(int serial, bool read)>;
    PageBridge(const MapPage& page, TrackRead track_read, QObject* parent)
        : QObject(parent), _page(page), _track_read(std::move(track_read)) {}

public slots:
    // position: the selected track position, or null when nothing is selected.
    void selectionChanged(const QVariant& position);
    // target: JSON text "[lng, lat]" of the clicked spot.
    void moveTargetSet(const QVariant& target);
    // The track of loadTrackFrom's serial is shown (read), or its coordinates could not be read.
    void trackRead(const QVariant& serial, const QVariant& read);

private:
    const MapPage& _page;
    TrackRead _track_read;
};

} // namespace marvane
