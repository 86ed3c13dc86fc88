/*
 * Creates icon records and attaches them to a track point, returning the shared list itself so
 * that changes made through it reach the point.
 */
#include "palette/icon_placement.h"

namespace marvane {

JsonRef new_placed_icon(const QString& file) {
    return make_ref(Json{{"file", file.toStdString()}, {"angle", 0.0}, {"size", 28}, {"flipX", false}});
}

SharedList append_placed_icon(TrackPoint& point, JsonRef icon) {
    if (!point.icone())
        point.note().icone = std::make_shared<JsonRefList>();
    point.icone()->push_back(std::move(icon));
    return point.icone();
}

} // namespace marvane
