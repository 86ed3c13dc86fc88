#pragma once

#include <QString>

#include <optional>

namespace marvane {

// Writes a ZIP archive of folder and everything below it to zip_path. Entry names are relative to
// the folder's parent, so each begins with the folder's own name and "/"; every folder has an entry
// of its own; files are deflated. The archive is made under a temporary name beside zip_path and
// renamed onto it only when complete, so a file already called zip_path stays as it was on any
// failure. Returns the failure's description.
std::optional<QString> zip_folder(const QString& folder, const QString& zip_path);

} // namespace marvane
