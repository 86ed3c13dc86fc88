#pragma once

#include "track/track_point.h"

#include <QString>

namespace marvane {

// Lenient reading of one member of a JSON object: a value that is no object, or lacks the member,
// reads as absent rather than as a fault.

// The member key of record; null when record is no object or has no such member.
const Json* find_member(const Json& record, const char* key);
// The member key as text: strings as they are, anything else (or nothing) empty.
QString text_member(const Json& record, const char* key);

} // namespace marvane
