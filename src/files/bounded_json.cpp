/*
 * Reads JSON text into a value while limiting how deeply it may nest. The parser sends its events
 * to BoundedHandler, which counts open containers and passes accepted events to JsonBuilder; the
 * builder keeps a stack of pointers to the open containers and places each value in the innermost
 * one.
 */
#include "files/bounded_json.h"

namespace marvane {

// The pointers on the stack stay valid because only the innermost open container grows; its
// parents gain nothing until it is closed.
Json* JsonBuilder::place(Json v) {
    if (_stack.empty()) {
        _root = std::move(v);
        return &_root;
    }
    Json& parent = *_stack.back();
    if (parent.is_array()) {
        parent.push_back(std::move(v));
        return &parent.back();
    }
    // A repeated key finds its existing slot: {"a":1,"a":2} ends with a as 2.
    Json& slot = parent[_key];
    slot = std::move(v);
    return &slot;
}

bool JsonBuilder::scalar(Json v) {
    place(std::move(v));
    return _stack.empty();
}

void JsonBuilder::start(Json::value_t kind) {
    _stack.push_back(place(Json(kind)));
}

bool JsonBuilder::end() {
    _stack.pop_back();
    return _stack.empty();
}

namespace {

// The SAX events of one document into a JsonBuilder, refusing containers past the depth limit.
class BoundedHandler final : public JsonScalarEvents<BoundedHandler> {
public:
    BoundedJson out;

    bool start_object(std::size_t) { return start(Json::value_t::object); }
    bool start_array(std::size_t) { return start(Json::value_t::array); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(std::string& k) {
        _builder.key(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        out.failure = JsonFailure{json_failure_text(e.what()), false};
        return false;
    }
    void finish() { out.value = std::move(_builder.value()); }

    bool scalar(Json v) {
        _builder.scalar(std::move(v));
        return true;
    }

private:
    bool start(Json::value_t kind) {
        // Tested before the container is built: 64 may be open at once, and the 65th stops the
        // parser.
        if (_depth >= kMaxJsonDepth) {
            out.failure = JsonFailure{{}, true};
            return false;
        }
        ++_depth;
        _builder.start(kind);
        return true;
    }
    bool end() {
        --_depth;
        _builder.end();
        return true;
    }

    JsonBuilder _builder;
    int _depth = 0;
};

} // namespace

BoundedJson parse_bounded_json(std::string_view text) {
    BoundedHandler handler;
    // The returned flag is not needed, as a stop leaves its reason in out.failure; the value then
    // stays null.
    Json::sax_parse(text.begin(), text.end(), &handler);
    if (!handler.out.failure)
        handler.finish();
    return std::move(handler.out);
}

QString json_failure_text(const char* what) {
    const QString text = QString::fromUtf8(what);
    const qsizetype end = text.startsWith(u'[') ? text.indexOf(QLatin1String("] ")) : -1;
    return end < 0 ? text : text.mid(end + 2);
}

} // namespace marvane
