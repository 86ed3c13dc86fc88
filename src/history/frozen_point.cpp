#include "history/frozen_point.h"

namespace marvane {
namespace {

bool small_whole(const Json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= 255;
    return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 255;
}

Json road_json(std::uint8_t code, bool is_unsigned) {
    return is_unsigned ? Json(static_cast<std::uint64_t>(code)) : Json(static_cast<std::int64_t>(code));
}

bool is_plain(const TrackPoint& p) {
    return p.waypoint_nota.is_null() && !p.waypoint() && !p.testo() && !p.cap_hdr() && !p.cap_km() &&
           !p.hide_cap_btm && !p.bivio() && !p.icone() && !p.rally() && small_whole(p.road_type_in) &&
           small_whole(p.road_type_out);
}

// Json equality, but also telling an integer from an unsigned one and from a real (1 from 1.0):
// what is restored must be what was stored.
bool same_json(const Json& a, const Json& b) {
    return a.type() == b.type() && a == b;
}

bool same_ref(const JsonRef& a, const JsonRef& b) {
    if (!a || !b)
        return a == b;
    return a == b || same_json(*a, *b);
}

bool same_list(const SharedList& a, const SharedList& b) {
    if (!a || !b)
        return a == b;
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

FrozenPoint freeze(const TrackPoint& p, const FrozenPoint* previous) {
    FrozenPoint f;
    f.lat = p.lat_trackpoint;
    f.lon = p.lon_trackpoint;
    if (is_plain(p)) {
        f.road_in_unsigned = p.road_type_in.is_number_unsigned();
        f.road_out_unsigned = p.road_type_out.is_number_unsigned();
        f.road_in = static_cast<std::uint8_t>(p.road_type_in.get<std::int64_t>());
        f.road_out = static_cast<std::uint8_t>(p.road_type_out.get<std::int64_t>());
        return f;
    }
    auto rest = std::make_shared<TrackPoint>(p);
    rest->indice = 0;
    const TrackPoint* before = previous ? previous->rest.get() : nullptr;
    rest->note().bivio =
        before && same_bivio(before->bivio(), p.bivio()) ? before->bivio() : copy_bivio(p.bivio());
    rest->note().icone =
        before && same_list(before->icone(), p.icone()) ? before->icone() : copy_list(p.icone());
    f.rest = std::move(rest);
    return f;
}

TrackPoint thaw(const FrozenPoint& f, int indice) {
    if (!f.rest) {
        TrackPoint p = TrackPoint::plain(indice, f.lat, f.lon);
        p.road_type_in = road_json(f.road_in, f.road_in_unsigned);
        p.road_type_out = road_json(f.road_out, f.road_out_unsigned);
        return p;
    }
    TrackPoint p = *f.rest;
    p.indice = indice;
    p.note().bivio = copy_bivio(f.rest->bivio());
    p.note().icone = copy_list(f.rest->icone());
    return p;
}

bool same_record(const FrozenPoint& f, const TrackPoint& p) {
    if (!same_place(f, p))
        return false;
    if (!f.rest) {
        return p.waypoint_nota.is_null() && !p.waypoint() && p.testo().value_or(QString()).isEmpty() &&
               cap_hdr_or_null(p).is_null() && !p.cap_km() && !p.hide_cap_btm.value_or(false) && !p.bivio() &&
               !p.icone() && !p.rally() &&
               same_json(p.road_type_in, road_json(f.road_in, f.road_in_unsigned)) &&
               same_json(p.road_type_out, road_json(f.road_out, f.road_out_unsigned));
    }
    const TrackPoint& q = *f.rest;
    return same_json(q.waypoint_nota, p.waypoint_nota) && same_json(q.road_type_in, p.road_type_in) &&
           same_json(q.road_type_out, p.road_type_out) && same_optional_json(q.waypoint(), p.waypoint()) &&
           q.testo().value_or(QString()) == p.testo().value_or(QString()) &&
           same_json(cap_hdr_or_null(q), cap_hdr_or_null(p)) && same_optional_json(q.cap_km(), p.cap_km()) &&
           q.hide_cap_btm.value_or(false) == p.hide_cap_btm.value_or(false) &&
           same_bivio(q.bivio(), p.bivio()) && same_list(q.icone(), p.icone()) && q.rally() == p.rally();
}

} // namespace marvane
