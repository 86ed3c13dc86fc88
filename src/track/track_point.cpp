/*
 * Gives track records their lenient reading of JSON values and the operations that keep note
 * numbers and positions consistent. Values of mixed type pass through json_to_double and
 * json_to_int, which give nothing instead of failing when a value does not convert. Whether a
 * point is a waypoint depends on waypoint_nota alone, while note_number may also fall back on the
 * copy in waypoint, so the functions that change one take care of the other.
 */
#include "track/track_point.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace marvane {

// The shape of the value picks the member that holds it: an object goes to single, an array to
// list, anything else unchanged to other. to_json reads them back in the same way, so the original
// shape survives a round trip.
Bivio Bivio::from_json(const Json& value) {
    if (value.is_object())
        return of(make_ref(value));
    if (value.is_array()) {
        auto list = std::make_shared<JsonRefList>();
        list->reserve(value.size());
        for (const auto& entry : value)
            list->push_back(make_ref(entry));
        return of(std::move(list));
    }
    Bivio b;
    b.other = value;
    return b;
}

Json Bivio::to_json() const {
    if (single)
        return *single;
    if (list) {
        Json arr = Json::array();
        // An empty reference is written as null, so the other entries keep their places in the
        // array.
        for (const auto& r : *list)
            arr.push_back(r ? *r : Json());
        return arr;
    }
    return other;
}

// Gives one form for both shapes: a single object becomes a list of one, and a value held in other
// has no branches.
JsonRefList Bivio::branches() const {
    if (list)
        return *list;
    if (single)
        return {single};
    return {};
}

static_assert(sizeof(TrackPoint) <= 40, "a plain track point must stay small: long tracks hold millions");

// A single static instance, so the returned reference stays valid after the call.
const NoteFields& TrackPoint::no_note_fields() {
    static const NoteFields none;
    return none;
}

// Stores a value either inside its small code or, when it does not fit there, in the slot of rare_
// with the code marked as boxed. Code and slot must change together, since the code tells where
// the value is.
void TrackPoint::keep(JsonCode& code, Json Rare::*slot, Json value) {
    if (const auto inline_code = JsonCode::of(value)) {
        code = *inline_code;
        // An earlier boxed value is dropped from the slot; rare_ is not created just to hold a
        // null.
        if (rare_)
            rare_.make().*slot = nullptr;
        return;
    }
    code = JsonCode::boxed();
    rare_.make().*slot = std::move(value);
}

TrackPoint TrackPoint::plain(int indice, double lat, double lon) {
    TrackPoint p;
    p.indice = indice;
    p.lat_trackpoint = lat;
    p.lon_trackpoint = lon;
    return p;
}

bool is_waypoint(const TrackPoint& p) {
    return !p.waypoint_nota_code().is_null(); // a boxed value is never null
}

// Only true and non-zero numbers count; a missing value, null, text, arrays and objects are all
// false, even the text "true".
bool json_truthy(const Json* v) {
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    return v->is_number() && v->get<double>() != 0.0;
}

std::optional<double> json_to_double(const Json& v) {
    if (v.is_number())
        return v.get<double>();
    // Numbers written as text are accepted with spaces around them: " 12.5 " gives 12.5, while "12
    // km" and an empty text give nothing.
    if (v.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

std::optional<long long> json_to_int(const Json& v) {
    // Unsigned values must be tested first, because is_number_integer() is true for them too and a
    // value above the long long maximum would be converted to a wrong number.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(n);
    }
    if (v.is_number_integer())
        return v.get<long long>();
    if (v.is_number_float()) {
        // Only values inside long long's range convert; 2^63 itself is the first one outside.
        const double d = std::trunc(v.get<double>());
        // The fraction is cut toward zero, so -2.7 gives -2. A not-a-number value fails both
        // comparisons and gives nothing.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<long long>(d);
        return std::nullopt;
    }
    if (v.is_string()) {
        bool ok = false;
        // Text must be a whole number: "12" converts but "12.5" does not, although the number 12.5
        // gives 12.
        const long long n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

std::optional<int> note_number(const TrackPoint& p) {
    auto positive = [](const Json& v) -> std::optional<int> {
        // A number too large for an int is no note number at all.
        const auto d = json_to_double(v);
        if (d && *d > 0 && *d < 2147483648.0)
            return static_cast<int>(*d);
        return std::nullopt;
    };
    // The record's own number wins; the copy in waypoint is used only when the own one is null or
    // not a positive number. With waypoint_nota 0 and waypoint 4 the result is 4.
    const auto own = is_waypoint(p) ? positive(p.waypoint_nota()) : std::nullopt;
    if (own)
        return own;
    if (p.waypoint())
        return positive(*p.waypoint());
    return std::nullopt;
}

int road_type_code(const Json& v) {
    const auto n = json_to_int(v);
    // The range is checked before narrowing, so 3000000000 gives 0 like a value that does not
    // convert, and not a wrapped number.
    const bool fits = n && *n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*n) : 0;
}

std::optional<double> cap_hdr_value(const TrackPoint& p) {
    return p.cap_hdr() ? json_to_double(*p.cap_hdr()) : std::nullopt;
}

std::optional<double> cap_km_value(const TrackPoint& p) {
    return p.cap_km() ? json_to_double(*p.cap_km()) : std::nullopt;
}

std::vector<int> waypoint_indices(const TrackDb& db) {
    std::vector<int> out;
    // The results are positions in the track, ascending, and do not depend on the indice of the
    // records.
    for (int i = 0; i < static_cast<int>(db.size()); ++i)
        if (is_waypoint(db[i]))
            out.push_back(i);
    return out;
}

int count_waypoints(const TrackDb& db) {
    int n = 0;
    for (const auto& p : db)
        n += is_waypoint(p) ? 1 : 0;
    return n;
}

// Numbers every waypoint from 1 in track order, placeholders included: 5, 0, 9 become 1, 2, 3.
// Both the number and its copy are written, so they agree afterwards.
void renumber_waypoints(TrackDb& db) {
    int k = 0;
    for (auto& p : db) {
        if (!is_waypoint(p))
            continue;
        ++k;
        p.set_waypoint_nota(k);
        p.note().waypoint = Json(k);
    }
}

void reindex(TrackDb& db) {
    for (int i = 0; i < static_cast<int>(db.size()); ++i)
        db[i].indice = i;
}

void clear_waypoint(TrackPoint& p) {
    p.set_waypoint_nota(nullptr);
    // The copy has to go as well, or note_number would still find a number on a point that is no
    // longer a waypoint. The other note fields stay.
    if (p.waypoint())
        p.note().waypoint.reset();
}

// Zero makes the point a waypoint for is_waypoint, yet note_number gives nothing for it until
// renumber_waypoints assigns a real number.
void set_placeholder_waypoint(TrackPoint& p) {
    p.set_waypoint_nota(0);
    p.note().waypoint = Json(0);
}

// Writes a record as one line of name=value parts. The first six are present for every record, the
// rest only when the record has them; 17 significant digits tell apart any two different
// coordinates.
QString dump_record(const TrackPoint& p) {
    auto j = [](const Json& v) { return QString::fromStdString(v.dump()); };
    QStringList parts;
    parts << QStringLiteral("indice=%1").arg(p.indice)
          << QStringLiteral("waypoint_nota=") + j(p.waypoint_nota())
          << QStringLiteral("lat_trackpoint=") + QString::number(p.lat_trackpoint, 'g', 17)
          << QStringLiteral("lon_trackpoint=") + QString::number(p.lon_trackpoint, 'g', 17)
          << QStringLiteral("road_type_in=") + j(p.road_type_in())
          << QStringLiteral("road_type_out=") + j(p.road_type_out());
    if (p.waypoint())
        parts << QStringLiteral("waypoint=") + j(*p.waypoint());
    // Going through Json quotes the text and escapes line breaks, so the record stays on one line.
    if (p.testo())
        parts << QStringLiteral("testo=") + j(Json(p.testo()->toStdString()));
    if (p.cap_hdr())
        parts << QStringLiteral("cap_hdr=") + j(*p.cap_hdr());
    if (p.cap_km())
        parts << QStringLiteral("cap_km=") + j(*p.cap_km());
    if (p.hide_cap_btm)
        parts << QStringLiteral("hide_cap_btm=") + (*p.hide_cap_btm ? "true" : "false");
    if (p.bivio())
        parts << QStringLiteral("bivio=") + j(p.bivio()->to_json());
    if (p.icone()) {
        Json arr = Json::array();
        for (const auto& r : *p.icone())
            arr.push_back(r ? *r : Json());
        parts << QStringLiteral("icone=") + j(arr);
    }
    // Only the mark is written, so a note whose sole rally field is reset ends in "rally=" with
    // nothing after it.
    if (p.rally())
        parts << QStringLiteral("rally=") + rally_mark(*p.rally());
    return parts.join(QStringLiteral(", "));
}

} // namespace marvane
