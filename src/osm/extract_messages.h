#pragma once

#include "app/i18n.h"
#include "osm/extract_reader.h"

namespace marvane {

// What the user reads when an extract gave no roads; file is the extract's name as shown.
UiText extract_failure_text(const ExtractRead& read, const QString& file);

// The warning for an extract covering only part of the track; nothing when it covers all of it.
std::optional<UiText> partial_cover_text(const RoadIndex& roads);

} // namespace marvane
