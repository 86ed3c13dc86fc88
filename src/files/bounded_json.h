#pragma once

#include "track/track_point.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvane {

// The deepest nesting of arrays and objects a document may have. No member of a roadbook needs more
// than a handful of levels; deeper documents are refused while they are read, before they can cost
// stack or memory anywhere else.
inline constexpr int kMaxJsonDepth = 64;

// Builds one JSON value from the events of nlohmann's SAX parser, the way the library's own DOM
// parser does (a repeated key replaces the earlier value in its place), without recursion.
class JsonBuilder {
public:
    // True from the first event of a value until the value is complete.
    bool building() const { return !_stack.empty(); }
    // The value built; valid once building() turned false after at least one event.
    Json& value() { return _root; }

    // Each returns true when the value is complete after the event.
    bool scalar(Json v);
    void key(std::string& k) { _key = std::move(k); }
    void start(Json::value_t kind);
    bool end();

private:
    Json* place(Json v);

    Json _root;
    std::vector<Json*> _stack;
    std::string _key;
};

// The scalar events of nlohmann's SAX interface handed on as values to Derived::scalar(Json), which
// returns whether to go on; JSON text holds no binary values.
template <typename Derived> class JsonScalarEvents {
public:
    bool null() { return self().scalar(Json()); }
    bool boolean(bool v) { return self().scalar(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return self().scalar(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return self().scalar(Json(v)); }
    bool number_float(Json::number_float_t v, const std::string&) { return self().scalar(Json(v)); }
    bool string(std::string& v) { return self().scalar(Json(std::move(v))); }
    bool binary(Json::binary_t&) { return true; }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

// What went wrong when a document was not read: the parser's message, or the depth limit.
struct JsonFailure {
    QString message; // the library's text without its "[json.exception...] " prefix
    bool too_deep = false;
};

// A whole document read, or why it was not: a syntax fault, or nesting deeper than kMaxJsonDepth
// (found while reading, before anything deeper is built).
struct BoundedJson {
    Json value;
    std::optional<JsonFailure> failure;
};
// Reads text in one pass of nlohmann's SAX parser into a value, as its own parser would, with the
// depth checked at each container; no callback parser, whose cost grows with the document.
BoundedJson parse_bounded_json(std::string_view text);

// The library's exception text as a user reads it: without the "[json.exception.parse_error.101] ".
QString json_failure_text(const char* what);

} // namespace marvane
