/*
 * Converts track points between their live form and the compact frozen form, and compares the two.
 * Freezing picks one of two shapes: coordinates with packed road type codes, or coordinates with a
 * shared full record. Thawing reverses either shape and puts in the position given by the caller.
 * Junction and icon values sit behind shared pointers, so they are copied on the way in and on the
 * way out, which keeps edits of a live point from reaching its frozen copy.
 */
#include "history/frozen_point.h"

namespace marvane {
namespace {

// Stricter than the comparison in same_record: a text that is present but empty, or a flag set to
// false, already makes the point not plain. Boxed road types are excluded because they do not fit
// the packed word.
bool is_plain(const TrackPoint& p) {
    return p.waypoint_nota_code().is_null() && !p.waypoint() && !p.testo() && !p.cap_hdr() && !p.cap_km() &&
           !p.hide_cap_btm && !p.bivio() && !p.icone() && !p.rally() && !p.road_type_in_code().is_boxed() &&
           !p.road_type_out_code().is_boxed();
}

// Json equality, but also telling an integer from an unsigned one and from a real (1 from 1.0):
// what is restored must be what was stored.
bool same_json(const Json& a, const Json& b) {
    return a.type() == b.type() && a == b;
}

// Two missing values are equal, a missing and a present one are not. The same pointer settles the
// matter without comparing contents.
bool same_ref(const JsonRef& a, const JsonRef& b) {
    if (!a || !b)
        return a == b;
    return a == b || same_json(*a, *b);
}

bool same_list(const SharedList& a, const SharedList& b) {
    if (!a || !b)
        return a == b;
    // Lists shared by two frozen copies end here, without a walk through their elements.
    if (a == b)
        return true;
    if (a->size() != b->size())
        return false;
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!same_ref((*a)[i], (*b)[i]))
            return false;
    return true;
}

bool same_bivio(const std::optional<Bivio>& a, const std::optional<Bivio>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    return same_ref(a->single, b->single) && same_list(a->list, b->list) && same_json(a->other, b->other);
}

JsonRef copy_ref(const JsonRef& r) {
    return r ? make_ref(*r) : nullptr;
}

// Copies the elements too: a new list of the old pointers would still share the values.
SharedList copy_list(const SharedList& list) {
    if (!list)
        return nullptr;
    auto out = std::make_shared<JsonRefList>();
    out->reserve(list->size());
    for (const auto& r : *list)
        out->push_back(copy_ref(r));
    return out;
}

std::optional<Bivio> copy_bivio(const std::optional<Bivio>& b) {
    if (!b)
        return std::nullopt;
    return Bivio{copy_ref(b->single), copy_list(b->list), b->other};
}

template <class T> bool same_optional_json(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    return same_json(*a, *b);
}

Json cap_hdr_or_null(const TrackPoint& p) {
    return p.cap_hdr() ? *p.cap_hdr() : Json(nullptr);
}

} // namespace

// Two 8-byte doubles plus one word of at most 8 bytes make 24; a further field would break this
// for each point of the track.
static_assert(sizeof(FrozenPoint) <= 24, "the undo history holds a frozen copy of every track point");

FrozenPoint freeze(const TrackPoint& p, const FrozenPoint* previous) {
    if (is_plain(p))
        return {p.lat_trackpoint, p.lon_trackpoint,
                FrozenRest::plain(p.road_type_in_code(), p.road_type_out_code())};
    TrackPoint rest = p;
    // Position is not part of the content and is supplied again by thaw.
    rest.indice = 0;
    // Null also when the previous copy was plain; then there is nothing to share and the values
    // are copied.
    const TrackPoint* before = previous ? previous->rest.record() : nullptr;
    // Sharing is possible only with the earlier frozen value, which nobody edits. The live value
    // in p can change in place later, so it is copied instead.
    rest.note().bivio =
        before && same_bivio(before->bivio(), p.bivio()) ? before->bivio() : copy_bivio(p.bivio());
    rest.note().icone =
        before && same_list(before->icone(), p.icone()) ? before->icone() : copy_list(p.icone());
    return {p.lat_trackpoint, p.lon_trackpoint, FrozenRest::shared(std::move(rest))};
}

TrackPoint thaw(const FrozenPoint& f, int indice) {
    const TrackPoint* rest = f.rest.record();
    if (!rest) {
        TrackPoint p = TrackPoint::plain(indice, f.lat, f.lon);
        p.set_road_type_in(f.rest.road_in().value());
        p.set_road_type_out(f.rest.road_out().value());
        return p;
    }
    TrackPoint p = *rest;
    p.indice = indice;
    // The assignment above copied only the pointers; without these two copies, editing the live
    // point would alter the history.
    p.note().bivio = copy_bivio(rest->bivio());
    p.note().icone = copy_list(rest->icone());
    return p;
}

bool same_record(const FrozenPoint& f, const TrackPoint& p) {
    if (!same_place(f, p))
        return false;
    const TrackPoint* rest = f.rest.record();
    // Looser than is_plain: a point frozen as plain that has since gained an empty text, a null
    // heading or a false flag still counts as unchanged, so it causes no undo step.
    if (!rest) {
        // A plain point's codes are never boxed: equal codes are equal values of the same kind.
        return p.waypoint_nota_code().is_null() && !p.waypoint() && p.testo().value_or(QString()).isEmpty() &&
               cap_hdr_or_null(p).is_null() && !p.cap_km() && !p.hide_cap_btm.value_or(false) && !p.bivio() &&
               !p.icone() && !p.rally() && p.road_type_in_code() == f.rest.road_in() &&
               p.road_type_out_code() == f.rest.road_out();
    }
    const TrackPoint& q = *rest;
    return same_json(q.waypoint_nota(), p.waypoint_nota()) && same_json(q.road_type_in(), p.road_type_in()) &&
           same_json(q.road_type_out(), p.road_type_out()) &&
           same_optional_json(q.waypoint(), p.waypoint()) &&
           q.testo().value_or(QString()) == p.testo().value_or(QString()) &&
           same_json(cap_hdr_or_null(q), cap_hdr_or_null(p)) && same_optional_json(q.cap_km(), p.cap_km()) &&
           q.hide_cap_btm.value_or(false) == p.hide_cap_btm.value_or(false) &&
           same_bivio(q.bivio(), p.bivio()) && same_list(q.icone(), p.icone()) && q.rally() == p.rally();
}

} // namespace marvane
