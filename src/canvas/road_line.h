#pragma once

#include "canvas/diagram_ink.h"
#include "canvas/road_types.h"

#include <QPen>
#include <QPointF>

class QPainter;

namespace marvane {

// The pen of a line style: its colour and width, round caps and joins, dashed when asked.
QPen line_style_pen(const LineStyle& style);
// Width of the white centre line of a double line: center_thickness, else half the width;
// kept between 1 px and the width less 1 px so that some colour always shows on both sides.
double centre_line_width(const LineStyle& style);
// One IN or OUT line from a to b (truncated to whole pixels), with its white centre line when
// the style has two lines.
void draw_road_line(QPainter& painter, QPointF a, QPointF b, const LineStyle& style,
                    const DiagramInk& ink = {});

} // namespace marvane
