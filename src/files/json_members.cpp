/*
 * Looks up one member, then narrows it to text; the pointer find_member returns points into
 * record, so it is valid only while record lives unchanged.
 */
#include "files/json_members.h"

namespace marvane {

const Json* find_member(const Json& record, const char* key) {
    if (!record.is_object())
        return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

QString text_member(const Json& record, const char* key) {
    const Json* value = find_member(record, key);
    return value && value->is_string() ? QString::fromStdString(value->get_ref<const std::string&>())
                                       : QString();
}

} // namespace marvane
