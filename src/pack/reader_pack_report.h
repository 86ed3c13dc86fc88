#pragma once

#include "pack/reader_pack_build.h"

#include <QString>

namespace marvane {

// The text of the box that ends an export: the folder and ZIP made, the icon counts and the first
// 15 missing icon names, one item per line.
QString reader_pack_report(const QString& pack_folder, const QString& zip, const PackContents& contents,
                           const QString& lang = QStringLiteral("it"));

} // namespace marvane
