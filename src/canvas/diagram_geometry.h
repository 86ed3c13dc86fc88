#pragma once

#include <QPoint>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>

namespace marvane {

// Diagram coordinates: pixels from the canvas centre, x to the right, y downward.

// An angle difference brought into (-180, 180].
double normalize_delta(double degrees);
// The angle of the OUT vector relative to the IN vector. The first and the last note carry the
// bearings 180 / 0; they get a straight diagram (0) instead of an OUT lying on the IN.
double out_delta(double b_in, double b_out);
// Length of the IN and OUT vectors on a canvas of this size.
double vector_length(QSizeF size);
// The unit vector of a relative angle: 0 points up, 90 right, -90 left.
QPointF direction_of(double delta_degrees);
// A point truncated toward zero to whole pixels, as the vector lines are drawn.
QPoint truncated(QPointF p);

// The OUT vector: its tip and the three corners of its arrowhead (tip first, truncated).
struct OutVector {
    QPointF tip;
    QPointF unit;
    std::array<QPoint, 3> arrowhead;
};
OutVector out_vector(double delta_degrees, double length);
// The selection mark: a 12 px bar across the OUT vector at its midpoint.
std::array<QPointF, 2> out_selection_mark(const OutVector& out);

} // namespace marvane
