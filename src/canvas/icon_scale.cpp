/*
 * Reads and changes the scale in an icon record, with stepping routed through the setter so that
 * rounding, clamping and the removal of a plain 1 happen in one place.
 */
#include "canvas/icon_scale.h"

#include <algorithm>
#include <cmath>

namespace marvane {

double icon_scale(const Json& record) {
    if (!record.is_object())
        return 1.0;
    const auto it = record.find("scale");
    if (it == record.end() || !it->is_number())
        return 1.0;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::clamp(v, kMinIconScale, kMaxIconScale) : 1.0;
}

bool step_icon_scale(Json& record, int steps) {
    if (!record.is_object() || steps == 0)
        return false;
    // Starts from the clamped reading: 2.95 plus one step makes 3.05, which the setter holds to 3.
    return set_icon_scale(record, icon_scale(record) + 0.1 * steps);
}

bool set_icon_scale(Json& record, double scale) {
    if (!record.is_object() || !std::isfinite(scale))
        return false;
    const double after = std::clamp(std::round(scale * 100.0) / 100.0, kMinIconScale, kMaxIconScale);
    if (after == icon_scale(record))
        return false;
    if (after == 1.0)
        record.erase("scale");
    else
        record["scale"] = after;
    return true;
}

} // namespace marvane
