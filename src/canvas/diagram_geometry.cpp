/*
 * Turns bearings into angles relative to the way in, and those into points around the diagram's
 * centre. Angle 0 points up and positive angles turn clockwise, with y growing downwards.
 */
#include "canvas/diagram_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marvane {

namespace {
constexpr double kArrowLength = 8.0;
constexpr double kArrowHalfBase = 4.0;
constexpr double kMarkHalfLength = 6.0;
constexpr double kStraightTolerance = 1e-06;
} // namespace

double normalize_delta(double degrees) {
    // NaN and infinity would otherwise pass through into the coordinates.
    if (!std::isfinite(degrees))
        return 0.0;
    double d = std::fmod(degrees, 360.0); // exact, and keeps huge values from looping
    // The result lies above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
    while (d > 180.0)
        d -= 360.0;
    while (d <= -180.0)
        d += 360.0;
    return d;
}

double out_delta(double b_in, double b_out) {
    // This pair means straight on; the plain difference would give 180, a vector pointing back.
    if (std::abs(b_in - 180.0) <= kStraightTolerance && std::abs(b_out) <= kStraightTolerance)
        return 0.0;
    return normalize_delta(b_out - b_in);
}

double vector_length(QSizeF size) {
    // The floor of 22 takes over when the shorter side is below about 61.
    return std::max(22.0, 0.36 * std::min(size.width(), size.height()));
}

QPointF direction_of(double delta_degrees) {
    const double r = delta_degrees * std::numbers::pi / 180.0;
    return {std::sin(r), -std::cos(r)};
}

QPoint truncated(QPointF p) {
    // The cast drops the fraction towards zero, so -3.7 becomes -3.
    return {static_cast<int>(p.x()), static_cast<int>(p.y())};
}

OutVector out_vector(double delta_degrees, double length) {
    const QPointF u = direction_of(delta_degrees);
    const QPointF tip = length * u;
    const QPointF base = tip - kArrowLength * u;
    // The unit vector turned by 90 degrees. For angle 0 and length 36 the tip is (0, -36) and the
    // base corners are (4, -28) and (-4, -28).
    const QPointF n(-u.y(), u.x());
    return {
        tip, u, {truncated(tip), truncated(base + kArrowHalfBase * n), truncated(base - kArrowHalfBase * n)}};
}

std::array<QPointF, 2> out_selection_mark(const OutVector& out) {
    // Halfway from the centre to the tip, with the mark crossing the vector at a right angle.
    const QPointF mid = out.tip / 2.0;
    const QPointF n(-out.unit.y(), out.unit.x());
    return {mid - kMarkHalfLength * n, mid + kMarkHalfLength * n};
}

} // namespace marvane
