#pragma once

#include "track/metrics.h"
#include "track/track_point.h"

#include <QString>

#include <vector>

namespace marvane {

// What the roadbook header contributes to the file.
struct RoadbookMeta {
    QString titolo; // already trimmed
    double km_totali = 0.0;
    QString logo_path; // written only when not blank
};

// The roadbook document {"meta", "notes", "track"}: one note object per metrics record (a record
// whose idx lies outside the track is left out), then every track point's coordinates.
Json roadbook_document(const TrackDb& db, const std::vector<NoteMetrics>& metrics, const RoadbookMeta& meta);

// One note object of the document, for the note at m.idx (which must lie inside the track).
Json roadbook_note_object(const TrackDb& db, const NoteMetrics& m);

} // namespace marvane
