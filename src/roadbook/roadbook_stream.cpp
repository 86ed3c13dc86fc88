/*
 * Turns the text of a roadbook document into RoadbookParts in one pass, without building a JSON
 * tree of the whole document. RoadbookHandler receives parse events and uses the nesting depth and
 * the current top-level member to route them: to a JsonBuilder for "meta", "recovery" and notes,
 * to three coordinate slots for track entries, or nowhere. The quick scan drives it first; when
 * that is unsure, the library's parser starts over with a fresh handler. Usable coordinates wait
 * as plain pairs until finish(), which must run after the last event and before out is moved away.
 */
#include "roadbook/roadbook_stream.h"

#include "roadbook/json_event_scan.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace marvane {

namespace {

enum class Member { other, meta, notes, track, recovery };
enum class Slot { none, lat, lon, lng };
enum class Building { none, meta, note, recovery };

Member member_of(std::string_view key) {
    if (key == "track")
        return Member::track;
    if (key == "notes")
        return Member::notes;
    if (key == "meta")
        return Member::meta;
    if (key == "recovery")
        return Member::recovery;
    return Member::other;
}

Slot slot_of(std::string_view key) {
    if (key == "lat")
        return Slot::lat;
    if (key == "lon")
        return Slot::lon;
    if (key == "lng")
        return Slot::lng;
    return Slot::none;
}

// A value that converts to infinity or NaN counts as unusable, just like one that does not
// convert.
std::optional<double> coordinate(const Json& v) {
    const auto d = json_to_double(v);
    return d && std::isfinite(*d) ? d : std::nullopt;
}

// A coordinate member of a track entry as read: what track_point_from_members makes of its value.
struct Coordinate {
    // null is also the state of a member not seen, so absent and null look alike, and lng can
    // stand in for both. other marks a boolean, array or object: present, but no coordinate.
    enum Kind { null, number, numeric_text, other };
    Kind kind = null;
    double number_value = 0.0;
    std::string text;

    // Text is converted only here, when the entry ends, by the same function
    // track_point_from_members uses, so both accept the same texts.
    std::optional<double> value() const {
        if (kind == number)
            return std::isfinite(number_value) ? std::optional<double>(number_value) : std::nullopt;
        if (kind == numeric_text)
            return coordinate(Json(text));
        return std::nullopt;
    }
};

// The events of nlohmann's SAX parser turned into RoadbookParts. Levels: 0 the document, 1 the
// members of the top object, 2 the entries of "notes" and "track", 3 the members of a track entry.
class RoadbookHandler {
public:
    RoadbookStreamRead out;

    // The track points from the coordinates read (kept lean while the text is read).
    void finish();

    // Coordinates of track entries, the bulk of a document, skip the JSON values.
    bool null() { return in_slot() ? slot_is(Coordinate::null) : scalar(Json()); }
    bool boolean(bool v) { return in_slot() ? slot_is(Coordinate::other) : scalar(Json(v)); }
    bool number_integer(Json::number_integer_t v) {
        return in_slot() ? slot_number(static_cast<double>(v)) : scalar(Json(v));
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return in_slot() ? slot_number(static_cast<double>(v)) : scalar(Json(v));
    }
    bool number_float(Json::number_float_t v, const std::string&) {
        return in_slot() ? slot_number(v) : scalar(Json(v));
    }
    bool string(std::string& v) { return in_slot() ? slot_text(v) : scalar(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return true; } // JSON text holds none
    bool start_object(std::size_t) { return start(Json::value_t::object); }
    bool start_array(std::size_t) { return start(Json::value_t::array); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(std::string& k);
    // Returning false ends the parse; what was read before the fault stays in out beside the
    // failure.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        out.failure = JsonFailure{json_failure_text(e.what()), false};
        return false;
    }

private:
    bool scalar(Json v);
    bool start(Json::value_t kind);
    bool end();
    void open_container(Json::value_t kind);
    void select_member(std::string_view key);
    Coordinate* slot_value();
    // The document, the "track" array and the entry are three open containers, so a value directly
    // inside an entry arrives at depth 3. Anything nested deeper is no coordinate.
    bool in_slot() const { return _in_entry && _depth == 3 && !_builder.building(); }
    // Changes the kind alone. A number or text left by an earlier duplicate of the member stays
    // behind, but value() does not look at it under the new kind.
    bool slot_is(Coordinate::Kind kind) {
        if (Coordinate* c = slot_value())
            c->kind = kind;
        return true;
    }
    bool slot_number(double v) {
        if (Coordinate* c = slot_value()) {
            c->kind = Coordinate::number;
            c->number_value = v;
        }
        return true;
    }
    bool slot_text(std::string& v) {
        if (Coordinate* c = slot_value()) {
            c->kind = Coordinate::numeric_text;
            c->text = std::move(v);
        }
        return true;
    }
    void finish_built();
    void finish_entry();

    RoadbookParts& parts() { return out.parts; }

    int _depth = 0; // containers open around the next event
    Member _member = Member::other;
    bool _list_open = false; // inside the array of "notes" or "track"
    bool _in_entry = false;  // inside an object entry of "track"
    Slot _slot = Slot::none;
    Coordinate _lat, _lon, _lng;
    // Latitude first, then longitude.
    std::vector<std::pair<double, double>> _coordinates; // of the usable track entries
    JsonBuilder _builder;
    // Tells finish_built where the value under construction belongs.
    Building _building = Building::none;
};

// The builder comes first, so a key such as "track" inside "meta" goes into that value and does
// not switch the member.
bool RoadbookHandler::key(std::string& k) {
    if (_builder.building())
        _builder.key(k);
    else if (_depth == 1)
        select_member(k);
    else if (_depth == 3 && _in_entry)
        _slot = slot_of(k);
    return true;
}

void RoadbookHandler::select_member(std::string_view key) {
    // A repeated member replaces the earlier one, as in a parsed document.
    _member = member_of(key);
    // The old content goes at the key, before the new value is known. A second "track" holding
    // just a number therefore leaves no points at all.
    switch (_member) {
    case Member::meta:
        parts().meta = Json();
        break;
    case Member::notes:
        parts().notes.clear();
        break;
    case Member::track:
        _coordinates.clear();
        parts().track_entries = 0;
        break;
    case Member::recovery:
        parts().recovery = Json();
        break;
    case Member::other:
        break;
    }
}

// Null for a key that names no coordinate; the callers then drop the value and go on.
Coordinate* RoadbookHandler::slot_value() {
    switch (_slot) {
    case Slot::lat:
        return &_lat;
    case Slot::lon:
        return &_lon;
    case Slot::lng:
        return &_lng;
    case Slot::none:
        break;
    }
    return nullptr;
}

bool RoadbookHandler::scalar(Json v) {
    if (_builder.building()) {
        if (_builder.scalar(std::move(v)))
            finish_built();
        return true;
    }
    if (_depth == 0) {
        // The whole document is a single value, such as a bare number.
        parts().is_object = false;
    } else if (_depth == 1 && _member == Member::meta) {
        parts().meta = std::move(v);
    } else if (_depth == 1 && _member == Member::recovery) {
        parts().recovery = std::move(v);
    } else if (_depth == 2 && _list_open) {
        // A number or text in "track" is counted but gives no point; in "notes" it is kept as it
        // is, for the reader to skip.
        if (_member == Member::track)
            ++parts().track_entries; // not an object: no point
        else
            parts().notes.push_back(std::move(v));
    }
    return true;
}

// The depth is tested before it is raised, so exactly kMaxJsonDepth containers may be open and the
// next one stops the parse. Containers inside ignored members count too.
bool RoadbookHandler::start(Json::value_t kind) {
    if (_depth >= kMaxJsonDepth) {
        out.failure = JsonFailure{{}, true};
        return false;
    }
    if (_builder.building())
        _builder.start(kind);
    else
        open_container(kind);
    ++_depth;
    return true;
}

// Runs before _depth is raised, so the depths tested here are those around the new container: a
// track entry opens at 2 and its members are read at 3.
void RoadbookHandler::open_container(Json::value_t kind) {
    const bool object = kind == Json::value_t::object;
    if (_depth == 0) {
        parts().is_object = object;
    } else if (_depth == 1 && (_member == Member::meta || _member == Member::recovery)) {
        _building = _member == Member::meta ? Building::meta : Building::recovery;
        _builder.start(kind);
    } else if (_depth == 1 && (_member == Member::notes || _member == Member::track)) {
        // "notes" or "track" given as an object is no list, and its members are ignored.
        _list_open = !object;
    } else if (_depth == 2 && _list_open && _member == Member::notes) {
        _building = Building::note;
        _builder.start(kind);
    } else if (_depth == 2 && _list_open) {
        // An array as an entry is counted, but _in_entry stays false and its contents are passed
        // over.
        ++parts().track_entries;
        _in_entry = object;
        _slot = Slot::none;
        // Without this reset an entry lacking "lat" would take the latitude of the entry before
        // it. Old numbers and texts may stay, since they are read only under a matching kind.
        _lat.kind = _lon.kind = _lng.kind = Coordinate::null;
    } else if (_depth == 3 && _in_entry) {
        slot_is(Coordinate::other); // an array or object: no coordinate
    }
}

// The depth is lowered first, so the tests see the same depth at which the container was opened.
// An object nested in a track entry closes at 3 and does not finish the entry.
bool RoadbookHandler::end() {
    --_depth;
    if (_builder.building()) {
        if (_builder.end())
            finish_built();
    } else if (_in_entry && _depth == 2) {
        finish_entry();
    } else if (_list_open && _depth == 1) {
        _list_open = false;
    }
    return true;
}

void RoadbookHandler::finish_built() {
    if (_building == Building::meta)
        parts().meta = std::move(_builder.value());
    else if (_building == Building::note)
        parts().notes.push_back(std::move(_builder.value()));
    else if (_building == Building::recovery)
        parts().recovery = std::move(_builder.value());
    _building = Building::none;
}

// With lat 45.5, lon null and lng "7.25" the pair is (45.5, 7.25). With lon true, lng is not
// consulted and the entry gives no point.
void RoadbookHandler::finish_entry() {
    _in_entry = false;
    const auto lat = _lat.value();
    const auto lon = (_lon.kind == Coordinate::null ? _lng : _lon).value();
    if (lat && lon)
        _coordinates.emplace_back(*lat, *lon);
}

// Positions count usable entries only: if the second of three entries has no coordinates, the
// third gets indice 1, while track_entries is 3. After a failure this still runs, on the points
// read so far.
void RoadbookHandler::finish() {
    // Made in place: a hundred thousand records, each built once.
    TrackDb& track = parts().track;
    track.resize(_coordinates.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        track[i].indice = static_cast<int>(i);
        track[i].lat_trackpoint = _coordinates[i].first;
        track[i].lon_trackpoint = _coordinates[i].second;
    }
}

} // namespace

// Follows the same choice between lon and lng as finish_entry; a change to one must be made in the
// other.
std::optional<TrackPoint> track_point_from_members(const Json& lat, const Json& lon, const Json& lng,
                                                   int indice) {
    const auto lat_value = coordinate(lat);
    const auto lon_value = coordinate(lon.is_null() ? lng : lon);
    if (!lat_value || !lon_value)
        return std::nullopt;
    return TrackPoint::plain(indice, *lat_value, *lon_value);
}

RoadbookStreamRead stream_roadbook(const QByteArray& text) {
    RoadbookHandler quick;
    // When the scan is unsure, quick may hold half a document, so it is dropped and not passed on
    // to the second reading.
    if (scan_json_events(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), quick) !=
        JsonScan::unsure) {
        quick.finish();
        return std::move(quick.out);
    }
    return stream_roadbook_by_library(text);
}

RoadbookStreamRead stream_roadbook_by_library(const QByteArray& text) {
    RoadbookHandler handler;
    const char* begin = text.constData();
    // The returned bool is not needed: wherever the handler stops the parser it has stored
    // out.failure first.
    Json::sax_parse(begin, begin + text.size(), &handler);
    handler.finish();
    return std::move(handler.out);
}

} // namespace marvane
