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
