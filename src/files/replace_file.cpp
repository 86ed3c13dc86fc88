/*
 * Uses the error_code form of rename, so a failed rename comes back as the system's message rather
 * than as an exception; nullopt means success.
 */
#include "files/replace_file.h"

#include <filesystem>
#include <system_error>

namespace marvane {

std::optional<QString> replace_file(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return std::nullopt;
}

} // namespace marvane
