#pragma once

#include <QString>

#include <optional>
#include <string_view>

namespace marvane {

// Replaces the file at path with bytes, atomically: the old file stays whole until the new one is
// complete. Returns the reason when it could not be written.
std::optional<QString> write_file_atomically(const QString& path, std::string_view bytes);

} // namespace marvane
