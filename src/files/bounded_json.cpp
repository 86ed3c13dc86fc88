#include "files/bounded_json.h"

namespace marvane {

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

QString json_failure_text(const char* what) {
    const QString text = QString::fromUtf8(what);
    const qsizetype end = text.startsWith(u'[') ? text.indexOf(QLatin1String("] ")) : -1;
    return end < 0 ? text : text.mid(end + 2);
}

} // namespace marvane

namespace marvane {
namespace {

// SAX events into a JsonBuilder, refusing a nesting deeper than the limit.
class BoundedSax {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return scalar(nullptr); }
    bool boolean(bool v) { return scalar(v); }
    bool number_integer(number_integer_t v) { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) { return scalar(v); }
    bool string(string_t& v) { return scalar(std::move(v)); }
    bool binary(binary_t& v) { return scalar(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool key(string_t& k) {
        _builder.key(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        _failure = JsonFailure{json_failure_text(ex.what()), false};
        return false;
    }

    Json& value() { return _builder.value(); }
    std::optional<JsonFailure>& failure() { return _failure; }

private:
    bool scalar(Json v) {
        _builder.scalar(std::move(v));
        return true;
    }
    bool open(Json::value_t kind) {
        if (++_depth > kMaxJsonDepth) {
            _failure = JsonFailure{QString(), true};
            return false;
        }
        _builder.start(kind);
        return true;
    }
    bool close() {
        --_depth;
        _builder.end();
        return true;
    }

    JsonBuilder _builder;
    int _depth = 0;
    std::optional<JsonFailure> _failure;
};

} // namespace

BoundedJsonRead parse_bounded_json(const QByteArray& text) {
    BoundedSax sax;
    const bool read = Json::sax_parse(text.cbegin(), text.cend(), &sax);
    BoundedJsonRead out;
    if (!read) {
        out.failure = sax.failure() ? std::move(sax.failure()) : JsonFailure{QStringLiteral("JSON"), false};
        return out;
    }
    out.value = std::move(sax.value());
    return out;
}

} // namespace marvane
