/*
 * Passes the page's calls on to the callbacks the window has set, skipping unset ones.
 */
#include "map/page_bridge.h"

namespace marvane {

void PageBridge::selectionChanged(const QVariant& position) {
    if (const auto& cb = _page.events().selection_changed)
        cb(position);
}

void PageBridge::moveTargetSet(const QVariant& target) {
    if (const auto& cb = _page.events().move_target_set)
        cb(target);
}

void PageBridge::trackRead(const QVariant& serial, const QVariant& read) {
    bool whole = false;
    const int value = serial.toInt(&whole);
    // A serial that does not convert to an int is dropped, not reported as 0.
    if (whole && _track_read)
        _track_read(value, read.toBool());
}

} // namespace marvane
