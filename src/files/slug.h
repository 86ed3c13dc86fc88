#pragma once

#include <QString>

namespace marvane {

// File-name form of a title: trimmed, lower case, every run of characters other than a-z and 0-9
// turned into one "-", no "-" at either end; "roadbook" when nothing is left.
QString slug(const QString& text);

} // namespace marvane
