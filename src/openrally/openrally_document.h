#pragma once

#include "openrally/openrally_drawings.h"
#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace marvane {

class IconImageCache;

inline constexpr const char* OPENRALLY_NAMESPACE = "http://www.openrally.org/xmlschemas/GpxExtensions/v1.0.3";

// Told after each note is drawn, with the notes done and the notes in all; false stops the export.
using ExportProgress = std::function<bool(int done, int total)>;

// The roadbook as a GPX 1.1 document with the OpenRally extensions: the title and total distance in
// the metadata; one wpt per note in note order, named by its number, with its progressive distance,
// its CAP when the row shows one, the reader markers of its icons, its diagram (tulip) and its
// text (notes) as drawings; then the track in one trkseg. Nullopt when progress stopped it. The
// characters XML cannot hold are left out of the title and texts (xml_safe_text); their number goes
// to dropped_characters when given. The creator is this program with its version.
std::optional<QByteArray> openrally_document(const TrackDb& db, const QString& title, DrawingFormat format,
                                             IconImageCache& cache, const ExportProgress& progress = {},
                                             int* dropped_characters = nullptr);

} // namespace marvane
