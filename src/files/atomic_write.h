#pragma once

#include <QString>

#include <optional>
#include <string_view>

class QIODevice;

namespace marvane {

// Replaces the file at path with bytes, atomically: the old file stays whole until the new one is
// complete. Returns the reason when it could not be written.
std::optional<QString> write_file_atomically(const QString& path, std::string_view bytes);

// Writes every byte to device, writing the rest again after a short write: a device that fills up
// (a full disk) takes part of the bytes without an error, and gives the system's reason ("No space
// left on device") only on the next write. Returns that reason when a write fails.
std::optional<QString> write_all(QIODevice& device, std::string_view bytes);

} // namespace marvane
