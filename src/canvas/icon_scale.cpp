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
    const double before = icon_scale(record);
    const double after =
        std::clamp(std::round((before + 0.1 * steps) * 100.0) / 100.0, kMinIconScale, kMaxIconScale);
    if (after == before)
        return false;
    if (after == 1.0)
        record.erase("scale");
    else
        record["scale"] = after;
    return true;
}

} // namespace marvane
