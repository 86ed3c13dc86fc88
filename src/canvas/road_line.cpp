/*
 * Draws a road as one stroke in the style's colour and, for a style with two lines, a narrower
 * white stroke along the same pixels, which leaves a coloured edge on each side.
 */
#include "canvas/road_line.h"

#include "canvas/diagram_geometry.h"

#include <QPainter>

#include <algorithm>

namespace marvane {

QPen line_style_pen(const LineStyle& style) {
    QPen pen(QColor::fromString(style.color), style.thickness, style.dashed ? Qt::DashLine : Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

double centre_line_width(const LineStyle& style) {
    const double base = style.thickness > 0.0 ? style.thickness : 2.0;
    const double wanted = style.center_thickness.value_or(base / 2.0);
    // Width 12 with centre 5 gives 5. Width 1.5 without a centre wants 0.75, which is raised to 1,
    // and the upper bound max(1, 0.5) is 1 as well.
    return std::min(std::max(wanted, 1.0), std::max(1.0, base - 1.0));
}

void draw_road_line(QPainter& painter, QPointF a, QPointF b, const LineStyle& style, const DiagramInk& ink) {
    const QPoint from = truncated(a);
    const QPoint to = truncated(b);
    QPen pen = line_style_pen(style);
    // A cosmetic pen keeps its width whatever scale the painter has.
    pen.setCosmetic(true);
    painter.setPen(ink.pen(pen));
    painter.drawLine(from, to);
    if (style.lines != 2)
        return;
    QPen centre(QColor(0xff, 0xff, 0xff), centre_line_width(style), Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin);
    centre.setCosmetic(true);
    painter.setPen(ink.pen(centre));
    painter.drawLine(from, to);
}

} // namespace marvane
