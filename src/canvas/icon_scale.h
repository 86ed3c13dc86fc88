#pragma once

#include "track/track_point.h"

namespace marvane {

// How much larger or smaller than usual a placed icon is drawn: its record's "scale", from 0.5 to 3;
// a record without one (or with anything else) draws at 1.
inline constexpr double kMinIconScale = 0.5;
inline constexpr double kMaxIconScale = 3.0;
double icon_scale(const Json& record);

// Turns the scale by steps of a tenth (the wheel's notches, up positive), within the bounds, rounded
// to hundredths. Back at 1 the member goes, so the record is as a new icon's. Whether it changed.
bool step_icon_scale(Json& record, int steps);
// Sets the scale, within the bounds and rounded to hundredths; at 1 the member goes. Whether the
// drawn size changed.
bool set_icon_scale(Json& record, double scale);

} // namespace marvane
