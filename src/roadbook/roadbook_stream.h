#pragma once

#include "files/bounded_json.h"
#include "track/track_point.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace marvane {

// The parts of a roadbook document the reader uses, taken in one pass over its text: the track
// entries become track points as they are read, the note entries, "meta" and "recovery" become JSON values
// (a repeated member replaces the earlier one, as in a parsed document); every other member is only
// checked for syntax.
struct RoadbookParts {
    bool is_object = false;        // the top level is an object
    TrackDb track;                 // the usable "track" entries, indice = position
    std::size_t track_entries = 0; // every entry of "track", usable or not
    std::vector<Json> notes;
    Json meta;
    Json recovery; // the member a recovery copy adds
};

// The parts of text, or the failure: the parser's message at the first syntax fault, or the depth
// limit when arrays and objects nest deeper than kMaxJsonDepth.
struct RoadbookStreamRead {
    RoadbookParts parts;
    std::optional<JsonFailure> failure;
};
// A quick scan reads the plain form (the one this program writes); anything else, and every fault,
// is read by the library's parser, whose messages the user sees.
RoadbookStreamRead stream_roadbook(const QByteArray& text);
// The same reading by the library's parser alone.
RoadbookStreamRead stream_roadbook_by_library(const QByteArray& text);

// One "track" entry's coordinate members as read ("lat", "lon", "lng"; null when absent) as a plain
// track point at position indice: "lon", or "lng" when "lon" is null, as numbers or numeric text.
std::optional<TrackPoint> track_point_from_members(const Json& lat, const Json& lon, const Json& lng,
                                                   int indice);

} // namespace marvane
