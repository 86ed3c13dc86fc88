#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace marvane {

// Writes image as a PNG file at path, atomically. Returns the reason when it could not be written.
std::optional<QString> write_png(const QString& path, const QImage& image);

} // namespace marvane
