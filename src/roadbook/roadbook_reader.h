#pragma once

#include "roadbook/roadbook_icons.h"
#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace marvane {

// The longest note text kept when a file is read; longer texts are cut to it. No real note comes
// near it, and a row with megabytes of text would stall the window while it is laid out.
inline constexpr qsizetype kMaxNoteTextLength = 10000;

// What a roadbook file gives the window.
struct RoadbookContent {
    TrackDb track;
    QString title;
    QString logo_path;       // as read; empty when absent or not text
    int shortened_texts = 0; // note texts cut to kMaxNoteTextLength
    int refused_rally = 0;   // rally values left out: wrong type or out of range
};

struct RoadbookRead {
    enum class Outcome { opened, no_track, failed };
    Outcome outcome = Outcome::failed;
    QString error;         // the failure's description when failed
    bool too_deep = false; // failed because the document nests deeper than kMaxJsonDepth
    RoadbookContent content;
};

// Reads a roadbook document leniently, in one pass straight into records: track entries without
// usable coordinates and note entries whose idx is no position of the rebuilt track are skipped.
// Documents nested deeper than kMaxJsonDepth fail (too_deep). file_path gives the fallback title.
RoadbookRead parse_roadbook(const QByteArray& text, const QString& file_path, const IconLookup& lookup);

// One "track" entry as a plain track point at position indice: "lat", and "lon" (or "lng" when
// that is absent or null), as numbers or numeric text; nullopt when either does not convert.
std::optional<TrackPoint> track_point_from_entry(const Json& entry, int indice);

// Applies one "notes" entry to the point at its "idx"; entries that are not objects, or whose idx is
// not an integer position of db, change nothing. A text longer than kMaxNoteTextLength is cut to it;
// the result says whether that happened. Rally values left out are added to refused_rally.
bool apply_note_entry(TrackDb& db, const Json& entry, const IconLookup& lookup, int* refused_rally = nullptr);

// A note's "testo" value as text: text as it is, numbers in their JSON form, else empty; cut to
// kMaxNoteTextLength characters (never inside a surrogate pair). shortened tells whether it was cut.
QString note_text(const Json& v, bool* shortened = nullptr);

// "titolo", else "title", else the file name without folder and extension.
QString roadbook_title(const Json& meta, const QString& file_path);

// The note count shown after opening: points whose waypoint_nota is set and not 0.
int count_opened_notes(const TrackDb& db);

} // namespace marvane
