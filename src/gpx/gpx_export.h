#pragma once

#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace marvane {

// The creator named in every GPX file the program writes.
inline constexpr const char* GPX_CREATOR = "Tarnel";

// The GPX 1.1 text of a track: one wpt per waypoint, named by its number, then one trk named
// track_name with every point in one trkseg. Coordinates have six decimals in every locale; the
// declaration is followed by one line break and the whole tree stands on one line.
QByteArray gpx_document(const TrackDb& db, const QString& track_name);

// Writes the document atomically, replacing any existing file. Returns the reason on failure.
std::optional<QString> write_gpx_file(const QString& path, const TrackDb& db, const QString& track_name);

} // namespace marvane
