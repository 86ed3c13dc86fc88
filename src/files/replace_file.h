#pragma once

#include <QString>

#include <optional>

namespace marvane {

// Renames from onto to in one step: a file already called to is replaced only by the complete new
// one, never removed first. Both must be on the same file system. Returns the reason on failure.
std::optional<QString> replace_file(const QString& from, const QString& to);

} // namespace marvane
