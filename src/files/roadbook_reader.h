#pragma once

#include "files/roadbook_icons.h"
#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace marvane {

// What a roadbook file gives the window.
struct RoadbookContent {
    TrackDb track;
    QString title;
    QString logo_path; // as read; empty when absent or not text
};

struct RoadbookRead {
    enum class Outcome { opened, no_track, failed };
    Outcome outcome = Outcome::failed;
    QString error; // the failure's description when failed
    RoadbookContent content;
};

// Reads a roadbook document leniently: track entries without usable coordinates and note entries
// whose idx is no position of the rebuilt track are skipped. file_path gives the fallback title.
RoadbookRead parse_roadbook(const QByteArray& text, const QString& file_path, const IconLookup& lookup);

// One "track" entry as a plain track point at position indice: "lat", and "lon" (or "lng" when
// that is absent or null), as numbers or numeric text; nullopt when either does not convert.
std::optional<TrackPoint> track_point_from_entry(const Json& entry, int indice);

// Applies one "notes" entry to the point at its "idx"; entries that are not objects, or whose idx is
// not an integer position of db, change nothing.
void apply_note_entry(TrackDb& db, const Json& entry, const IconLookup& lookup);

// "titolo", else "title", else the file name without folder and extension.
QString roadbook_title(const Json& meta, const QString& file_path);

// The note count shown after opening: points whose waypoint_nota is set and not 0.
int count_opened_notes(const TrackDb& db);

} // namespace marvane
