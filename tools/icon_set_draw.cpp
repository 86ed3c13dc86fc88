/*
 * Gives the drawn icons their shared pen, shapes and lettering. The drawing helpers set the
 * painter's pen, brush or font as they need and leave them set, so a caller has to choose its own
 * again before it draws on. The triangle and the arrow's shaft are stroked with the round-ended
 * pen made here, while the polygon helper only computes corners and touches no painter.
 */
#include "icon_set.h"

#include <QFont>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace icon_set {

QPen ink(double width, const QColor& color) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void warning_triangle(QPainter& p, const QRectF& box, double border) {
    // A pen paints half its width on each side of the line, so the corners move in by half the
    // border. For a box from 2 to 94 and a border of 9, the base runs from 6.5 to 89.5 and its
    // stroke ends at the box edge.
    const QPolygonF triangle{QPointF(box.center().x(), box.top() + border / 2),
                             QPointF(box.right() - border / 2, box.bottom() - border / 2),
                             QPointF(box.left() + border / 2, box.bottom() - border / 2)};
    p.setPen(ink(border, QColor(211, 32, 39)));
    p.setBrush(Qt::white);
    p.drawPolygon(triangle);
}

void exclamation(QPainter& p, double cx, double top, double bottom, double width) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(17, 17, 17));
    const double dot = width * 1.05;
    // Leaves room for the dot and a gap above it. With width 8 and bottom 44, the dot takes 8.4
    // and the gap 5.6, so the bar ends at 30.
    const double bar_bottom = bottom - dot - width * 0.7;
    QPainterPath bar;
    bar.moveTo(cx - width / 2, top);
    bar.lineTo(cx + width / 2, top);
    bar.lineTo(cx + width * 0.32, bar_bottom);
    bar.lineTo(cx - width * 0.32, bar_bottom);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(cx, bottom - dot / 2), dot / 2, dot / 2);
}

void bold_text(QPainter& p, const QRectF& box, const QString& text, double pixel_size, const QColor& color) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(pixel_size));
    font.setStretch(text.size() > 2 ? QFont::Condensed : QFont::Unstretched);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

void arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& color, double head) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // `from` and `to` must differ, since this divides by the distance between them.
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    // The shaft stops at the base of the head, 17.6 px before the tip for a head of 16, so that
    // its round end does not show beyond the point.
    const QPointF base = to - u * head * 1.1;
    p.setPen(ink(width, color));
    p.drawLine(from, base);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{to, base + n * head * 0.8, base - n * head * 0.8});
}

QPolygonF regular_polygon(QPointF centre, double radius, int corners, double start_degrees) {
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        // The y axis points down, so angles grow clockwise from the right: a start of -90 puts the
        // first corner at the top.
        const double a = (start_degrees + 360.0 * i / corners) * std::numbers::pi / 180.0;
        polygon << centre + QPointF(std::cos(a), std::sin(a)) * radius;
    }
    return polygon;
}

} // namespace icon_set
