#pragma once

#include "track/track_point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marvane {

// Values a file may hold in a field kept as read, with whether the record codes them in place.
struct KeptValue {
    const char* name;
    Json value;
    bool coded;
};

inline std::vector<KeptValue> kept_values() {
    return {
        {"null", nullptr, true},
        {"signed 0", Json(std::int64_t{0}), true},
        {"unsigned 0", Json(std::uint64_t{0}), true},
        {"small signed", Json(std::int64_t{7}), true},
        {"small unsigned", Json(std::uint64_t{7}), true},
        {"negative", Json(std::int64_t{-3}), true},
        {"lowest coded", Json(std::int64_t{-8192}), true},
        {"below the coded range", Json(std::int64_t{-8193}), false},
        {"highest coded signed", Json(std::int64_t{8191}), true},
        {"above the coded signed range", Json(std::int64_t{8192}), false},
        {"highest coded unsigned", Json(std::uint64_t{16383}), true},
        {"above the coded unsigned range", Json(std::uint64_t{16384}), false},
        {"large signed", Json(std::int64_t{4294967298}), false},
        {"largest unsigned", Json(std::uint64_t{18446744073709551615u}), false},
        {"whole float", Json(2.0), false},
        {"negative float", Json(-0.5), false},
        {"numeric text", Json("3"), false},
        {"text", Json("sterrato"), false},
        {"true", Json(true), false},
        {"false", Json(false), false},
        {"object", Json::parse(R"({"tipo": 2, "nome": "asfalto"})"), false},
        {"array", Json::parse("[1, 2]"), false},
    };
}

// The same value stored the same way: 3, 3u and 3.0 all differ.
inline bool same_kept(const Json& a, const Json& b) {
    return a.type() == b.type() && a == b;
}

// A value with its JSON kind, for failure messages.
inline std::string kept_view(const Json& v) {
    return std::to_string(static_cast<int>(v.type())) + ":" + v.dump();
}

// The three fields kept as read, with what a new record holds in them.
struct KeptField {
    const char* name;
    Json (TrackPoint::*get)() const;
    void (TrackPoint::*set)(Json);
    Json fresh;
};

inline std::vector<KeptField> kept_fields() {
    return {
        {"waypoint_nota", &TrackPoint::waypoint_nota, &TrackPoint::set_waypoint_nota, nullptr},
        {"road_type_in", &TrackPoint::road_type_in, &TrackPoint::set_road_type_in, Json(0)},
        {"road_type_out", &TrackPoint::road_type_out, &TrackPoint::set_road_type_out, Json(0)},
    };
}

} // namespace marvane
