/*
 * Converts the rally fields of a note to and from the "rally" member of the file. Writing puts out
 * just the members that are set. Reading goes through one Reading object, whose helpers return a
 * usable value or nothing and count what they refuse, so a bad member does not cost the note its
 * other fields.
 */
#include "roadbook/roadbook_rally.h"

#include <cmath>

namespace marvane {

namespace {

// A whole number as written in a file: an integer, or a real without a fraction.
std::optional<long long> whole_number(const Json& v) {
    if (v.is_number_integer() || v.is_number_unsigned())
        return json_to_int(v);
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 50.0 is read as 50, while 50.5 is refused. The size is tested before the cast because
        // converting a real too large for the integer type is undefined.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return static_cast<long long>(d);
    }
    return std::nullopt;
}

// Refers to the JSON object without copying it, so the object must outlive the Reading. refused
// adds up over the calls.
struct Reading {
    const Json& object;
    int refused = 0;

    const Json* find(const char* key) const {
        // A null counts as absent and is not refused.
        const auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    std::optional<int> number(const char* key, bool (*in_range)(int)) {
        const Json* v = find(key);
        if (!v)
            return std::nullopt;
        const auto n = whole_number(*v);
        // The int limits are tested before narrowing: 4294967346 could otherwise wrap to 50 and
        // pass in_range.
        if (n && *n >= -2147483647LL && *n <= 2147483647LL && in_range(static_cast<int>(*n)))
            return static_cast<int>(*n);
        ++refused;
        return std::nullopt;
    }

    // Absent, false and refused members all give false; refused alone tells the last case apart.
    // The number 1 is refused, not taken as true.
    bool flag(const char* key) {
        const Json* v = find(key);
        if (!v)
            return false;
        if (v->is_boolean())
            return v->get<bool>();
        ++refused;
        return false;
    }

    std::optional<RallyKind> kind() {
        const Json* v = find("kind");
        if (!v)
            return std::nullopt;
        // A value that is not a string and a name that is not recognised are treated alike: no
        // kind, and one refusal.
        const auto kind = v->is_string() ? rally_kind_from_name(QString::fromStdString(v->get<std::string>()))
                                         : std::nullopt;
        if (!kind)
            ++refused;
        return kind;
    }
};

} // namespace

Json rally_to_file(const RallyFields& fields) {
    Json out = Json::object();
    if (fields.kind)
        out["kind"] = rally_kind_name(*fields.kind).toStdString();
    // Tests whether the number is present, not whether it is nonzero, so a stored 0 is written.
    if (fields.open)
        out["open"] = *fields.open;
    if (fields.clear)
        out["clear"] = *fields.clear;
    if (fields.speed)
        out["speed"] = *fields.speed;
    // A false flag is left out, and flag() reads its absence back as false.
    if (fields.reset)
        out["reset"] = true;
    if (fields.neutralization)
        out["neutralization"] = *fields.neutralization;
    if (fields.show_coordinates)
        out["show_coordinates"] = true;
    return out;
}

RallyFromFile rally_from_file(const Json& value) {
    RallyFromFile out;
    if (value.is_null())
        return out;
    if (!value.is_object()) {
        out.refused = 1;
        return out;
    }
    Reading r{value};
    RallyFields f;
    f.kind = r.kind();
    f.open = r.number("open", radius_in_range);
    f.clear = r.number("clear", radius_in_range);
    f.speed = r.number("speed", speed_in_range);
    f.reset = r.flag("reset");
    f.neutralization = r.number("neutralization", neutralization_in_range);
    f.show_coordinates = r.flag("show_coordinates");
    out.refused = r.refused;
    // The refusals are reported even when no field is left: {"speed": "fast"} gives no fields and
    // refused 1.
    if (!f.empty())
        out.fields = f;
    return out;
}

} // namespace marvane
