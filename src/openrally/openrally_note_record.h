#pragma once

#include "track/metrics.h"
#include "track/track_point.h"

#include <QString>

#include <optional>

namespace marvane {

// The version of the note record that Marvane's own drawings carry; a record of a later version is
// not read (the drawing is kept as an image instead).
inline constexpr int kNoteRecordVersion = 1;

// A note's own record as the roadbook file writes it (text, CAP, road types, branches, icons and
// whatever else the file keeps for a note), without what follows from the track (number, position,
// distances, bearings), plus "marvane_note" = version and "idx" = the note's track position.
Json openrally_note_record(const TrackDb& db, const NoteMetrics& m);

// The tulip SVG with the record inside it, in a <metadata> element right after the svg start tag;
// the drawing looks the same to every SVG reader. An SVG without an svg start tag is returned as it is.
QString with_note_record(const QString& svg, const Json& record);

// The note record inside a tulip SVG written by with_note_record; nullopt for any other drawing, a
// record that is not a JSON object, nests too deep or has another version.
std::optional<Json> note_record_of_drawing(const QString& drawing);

} // namespace marvane
