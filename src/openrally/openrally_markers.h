#pragma once

#include "track/track_point.h"

#include <QString>

#include <optional>
#include <vector>

namespace marvane {

// An OpenRally element that digital roadbook readers act on: the element's local name, its text
// (empty for an empty element) and, for waypoint elements, the open and clear radii in metres.
struct OpenRallyMarker {
    QString element;
    QString value;
    std::optional<int> open = std::nullopt;
    std::optional<int> clear = std::nullopt;
    bool operator==(const OpenRallyMarker&) const = default;
};

// The marker a shipped palette icon stands for, by the icon's file name (case ignored).
std::optional<OpenRallyMarker> openrally_marker(const QString& icon_file_name);
// The file names of the shipped icons that stand for a marker.
std::vector<QString> openrally_marker_icons();
// The markers of a note's placed icons, in icon order, each element once (the first icon of an
// element wins: a note holds one danger level). An icon is known by its file, else by its name.
std::vector<OpenRallyMarker> note_markers(const JsonRefList& icons);

} // namespace marvane
