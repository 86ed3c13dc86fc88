#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// The folder beside a roadbook file that holds the drawings kept from other editors' roadbooks:
// "<file name without extension>_images" (for "/rb/gara.json", "/rb/gara_images").
QString roadbook_images_folder(const QString& roadbook_path);

// The path of a drawing image in folder, when that file exists.
std::optional<QString> drawing_image_path(const QString& folder, const QString& name);

// Writes each (file name, bytes) into folder, made when missing; names come from the program only.
// The failure's description, or nullopt.
std::optional<QString> write_images(const QString& folder,
                                    const std::vector<std::pair<QString, QByteArray>>& images);

// Copies the drawing images the notes place (is_drawing_image names) into folder unless they are
// there already, and points their records at the copies; the records of images that cannot be
// read stay as they are. The failure's description, or nullopt. Nothing is made without images.
std::optional<QString> gather_drawing_images(TrackDb& db, const QString& folder);

// Whether any note places a drawing image.
bool has_drawing_images(const TrackDb& db);

} // namespace marvane
