/*
 * Copies the points by value, then swaps the icon and junction lists they still share with the
 * source for new lists of new records.
 */
#include "recovery/recovery_snapshot.h"

namespace marvane {

namespace {

SharedList copy_list(const SharedList& list) {
    // A null list stays null and a null record keeps its place, so positions match the source.
    if (!list)
        return nullptr;
    auto out = std::make_shared<JsonRefList>();
    out->reserve(list->size());
    for (const JsonRef& record : *list)
        out->push_back(record ? make_ref(*record) : nullptr);
    return out;
}

Bivio copy_bivio(const Bivio& bivio) {
    Bivio out;
    out.single = bivio.single ? make_ref(*bivio.single) : nullptr;
    out.list = copy_list(bivio.list);
    out.other = bivio.other;
    return out;
}

} // namespace

TrackDb detached_copy(const TrackDb& db) {
    TrackDb out = db;
    for (TrackPoint& p : out) {
        if (p.icone())
            p.note().icone = copy_list(p.icone());
        if (p.bivio())
            p.note().bivio = copy_bivio(*p.bivio());
    }
    return out;
}

} // namespace marvane
