#pragma once

#include "canvas/diagram_ink.h"
#include "canvas/icon_painter.h"
#include "canvas/road_types.h"
#include "track/track_point.h"

#include <QSizeF>

#include <optional>

class QPainter;

namespace marvane {

class IconImageCache;

// Everything one direction diagram shows.
struct DiagramScene {
    std::optional<double> b_in;
    std::optional<double> b_out;
    const LineStyle* style_in = &default_line_style();
    const LineStyle* style_out = &default_line_style();
    bool out_selected = false;
    JsonRefList branches; // drawing order
    JsonRef current_branch;
    bool branch_selected = false;
    JsonRefList icons;
    std::optional<int> selected_icon;
};

// What a paint produced: the icon hit rectangles, and whether icons were there to draw (only
// then are the rotation-handle rectangles rewritten).
struct DiagramPaint {
    IconHits icons;
    bool had_icons = false;
};

// Paints the diagram on a canvas of the given size, the painter in widget coordinates (for print,
// a transform that scales the canvas onto its box, with the ink to match). Paints nothing at all
// and returns nullopt when both bearings are unset.
std::optional<DiagramPaint> paint_diagram(QPainter& painter, const DiagramScene& scene, QSizeF size,
                                          IconImageCache& cache, const DiagramInk& ink = {});

} // namespace marvane
