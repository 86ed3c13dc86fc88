#pragma once

#include "canvas/diagram_ink.h"
#include "track/track_point.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>

#include <optional>
#include <vector>

class QPainter;

namespace marvane {

class IconImageCache;

// Hit geometry of the drawn icons, in widget coordinates, by icon index. Icons that could not be
// drawn have an empty rectangle (or none past the last drawn icon); only the selected icon has a
// rotation handle and a resize handle.
struct IconHits {
    std::vector<QRect> boxes;
    std::vector<QRect> handles;
    std::vector<QRect> resize_handles;
    std::optional<QPointF> selected_anchor; // the selected icon's anchor, which a resize keeps
};

// Draws the placed icons in list order (later ones on top), with the dashed frame, the rotation
// handle and the resize handle of the selected one. The painter is in diagram coordinates; each image is made
// at the ink's image scale and drawn into the icon's box.
IconHits paint_icons(QPainter& painter, const JsonRefList& icons, std::optional<int> selected, QSizeF canvas,
                     IconImageCache& cache, const DiagramInk& ink = {});

} // namespace marvane
