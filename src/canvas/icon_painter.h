#pragma once

#include "track/track_point.h"

#include <QRect>
#include <QSizeF>

#include <optional>
#include <vector>

class QPainter;

namespace marvane {

class IconImageCache;

// Hit geometry of the drawn icons, in widget coordinates, by icon index. Icons that could not be
// drawn have an empty rectangle (or none past the last drawn icon); only the selected icon has a
// rotation handle.
struct IconHits {
    std::vector<QRect> boxes;
    std::vector<QRect> handles;
};

// Draws the placed icons in list order (later ones on top), with the dashed frame and rotation
// handle of the selected one. The painter is in diagram coordinates.
IconHits paint_icons(QPainter& painter, const JsonRefList& icons, std::optional<int> selected, QSizeF canvas,
                     IconImageCache& cache);

} // namespace marvane
