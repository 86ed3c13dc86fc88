#pragma once

#include "map/map_page.h"

#include <QObject>
#include <QVariant>

namespace marvane {

// The object the map page reaches through the web channel, under the name "marvane": the page
// calls it when its selected point changes and when a click sets the move target.
class PageBridge final : public QObject {
    Q_OBJECT
public:
    PageBridge(const MapPage& page, QObject* parent) : QObject(parent), _page(page) {}

public slots:
    // position: the selected track position, or null when nothing is selected.
    void selectionChanged(const QVariant& position);
    // target: JSON text "[lng, lat]" of the clicked spot.
    void moveTargetSet(const QVariant& target);

private:
    const MapPage& _page;
};

} // namespace marvane
