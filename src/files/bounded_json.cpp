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
