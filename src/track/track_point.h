#pragma once

#include "track/copy_box.h"
#include "track/json_code.h"
#include "track/rally_note.h"

#include <QString>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace marvane {

// Junction and placed-icon records are JSON objects shared between the track database and the
// diagrams that edit them: a diagram holds the very record, never a copy.
using JsonRef = std::shared_ptr<Json>;
using JsonRefList = std::vector<JsonRef>;
using SharedList = std::shared_ptr<JsonRefList>;

inline JsonRef make_ref(Json value) {
    return std::make_shared<Json>(std::move(value));
}

// The value of a record's `bivio` field: no junction (null), one junction record (the older form),
// a list of junction records, or any other JSON value read from a file and kept as read.
struct Bivio {
    JsonRef single;
    SharedList list;
    Json other; // only meaningful when neither single nor list is set

    static Bivio none() { return {}; }
    static Bivio of(JsonRef record) { return Bivio{std::move(record), nullptr, nullptr}; }
    static Bivio of(SharedList records) { return Bivio{nullptr, std::move(records), nullptr}; }
    static Bivio from_json(const Json& value);
    Json to_json() const;
    bool is_null() const { return !single && !list && other.is_null(); }
    // Branches to draw or hit-test, in drawing order (a single record counts as a list of one).
    JsonRefList branches() const;
};

// The fields only a note carries. A plain track point has none of them, so the record keeps them
// apart and makes them the first time one is set.
struct NoteFields {
    std::optional<Json> waypoint; // copy of the waypoint number, present only on waypoints
    std::optional<QString> testo;
    std::optional<Json> cap_hdr; // number or null
    std::optional<Json> cap_km;  // number or null
    std::optional<Bivio> bivio;
    SharedList icone;                 // null: absent
    std::optional<RallyFields> rally; // absent: the note means nothing to a rally reader
};

// One record of the track database. Optional fields are absent until a command adds them. A plain
// point (the bulk of a long track) takes 40 bytes: its note fields live apart, read through the
// accessors below and changed through note(). waypoint_nota, road_type_in and road_type_out are kept
// as read (a file may hold any JSON there); the record holds them as codes (see JsonCode) and keeps
// the rare values no code holds beside the note fields.
struct TrackPoint {
    double lat_trackpoint = 0.0;
    double lon_trackpoint = 0.0;
    int indice = 0;
    std::optional<bool> hide_cap_btm;

    // null for a plain track point; a waypoint's number (a file may hold text)
    Json waypoint_nota() const { return kept(nota_, &Rare::waypoint_nota); }
    // see road_type_code()
    Json road_type_in() const { return kept(road_in_, &Rare::road_type_in); }
    Json road_type_out() const { return kept(road_out_, &Rare::road_type_out); }
    void set_waypoint_nota(Json value) { keep(nota_, &Rare::waypoint_nota, std::move(value)); }
    void set_road_type_in(Json value) { keep(road_in_, &Rare::road_type_in, std::move(value)); }
    void set_road_type_out(Json value) { keep(road_out_, &Rare::road_type_out, std::move(value)); }
    // Their codes: equal codes that are not boxed hold equal values stored the same way.
    JsonCode waypoint_nota_code() const { return nota_; }
    JsonCode road_type_in_code() const { return road_in_; }
    JsonCode road_type_out_code() const { return road_out_; }

    const std::optional<Json>& waypoint() const { return fields().waypoint; }
    const std::optional<QString>& testo() const { return fields().testo; }
    const std::optional<Json>& cap_hdr() const { return fields().cap_hdr; }
    const std::optional<Json>& cap_km() const { return fields().cap_km; }
    const std::optional<Bivio>& bivio() const { return fields().bivio; }
    const SharedList& icone() const { return fields().icone; }
    const std::optional<RallyFields>& rally() const { return fields().rally; }

    // The note fields, to change them; made on first use.
    NoteFields& note() { return rare_.make().note; }
    // Whether the note fields were made, or a value no code holds kept (memory a plain point should
    // not take).
    bool has_note_fields() const { return static_cast<bool>(rare_); }

    static TrackPoint plain(int indice, double lat, double lon);

private:
    // What a plain point leaves unmade: the note fields, and the values kept as read that no code
    // holds (null where the code holds the value).
    struct Rare {
        NoteFields note;
        Json waypoint_nota;
        Json road_type_in;
        Json road_type_out;
    };

    const NoteFields& fields() const { return rare_ ? rare_.get()->note : no_note_fields(); }
    static const NoteFields& no_note_fields();
    Json kept(JsonCode code, Json Rare::*slot) const {
        return code.is_boxed() ? rare_.get()->*slot : code.value();
    }
    void keep(JsonCode& code, Json Rare::*slot, Json value);

    JsonCode nota_;
    JsonCode road_in_ = JsonCode::signed_number(0);
    JsonCode road_out_ = JsonCode::signed_number(0);
    CopyBox<Rare> rare_;
};

using TrackDb = std::vector<TrackPoint>;

// Number of records; a track database that does not exist yet counts as empty.
inline int point_count(const std::optional<TrackDb>& db) {
    return db ? static_cast<int>(db->size()) : 0;
}

// A waypoint is a record whose waypoint_nota is set (0 counts).
bool is_waypoint(const TrackPoint& p);
// A note's number: waypoint_nota, else waypoint, when it converts to a number greater than 0.
std::optional<int> note_number(const TrackPoint& p);
// Lenient integer view of a stored JSON value: integers, integral floats and numeric text.
std::optional<long long> json_to_int(const Json& v);
// Lenient floating-point view: numbers and numeric text.
std::optional<double> json_to_double(const Json& v);
// A flag as stored: true, or a number other than 0; absent (null pointer) and anything else is false.
bool json_truthy(const Json* v);
// Road type as an integer; absent, null or not a number counts as 0.
int road_type_code(const Json& v);
// cap_hdr / cap_km as numbers; nullopt when absent, null or not numeric.
std::optional<double> cap_hdr_value(const TrackPoint& p);
std::optional<double> cap_km_value(const TrackPoint& p);

// Positions of all waypoints, ascending.
std::vector<int> waypoint_indices(const TrackDb& db);
int count_waypoints(const TrackDb& db);
// Gives the k-th waypoint (from 1) waypoint_nota = waypoint = k; other records stay untouched.
void renumber_waypoints(TrackDb& db);
// Writes indice = position on every record.
void reindex(TrackDb& db);
// Turns a waypoint into a plain point: waypoint_nota null, no waypoint field; note fields stay.
void clear_waypoint(TrackPoint& p);
// Makes a point a waypoint with the placeholder number 0 (renumbering gives the real one).
void set_placeholder_waypoint(TrackPoint& p);

// One diagnostic line per record: "i: key=value, ..." in field order.
QString dump_record(const TrackPoint& p);

} // namespace marvane
