#pragma once

#include "roadbook/roadbook_reader.h"
#include "track/track_point.h"

#include <QString>

#include <optional>

namespace marvane {

// Writes the document's text (json_text, UTF-8) to path, replacing the file only once every byte is
// written; the failure's description, or nullopt on success.
std::optional<QString> write_roadbook_file(const QString& path, const Json& document);

// Reads and parses the roadbook at path; a file that cannot be read fails with the reason.
RoadbookRead read_roadbook_file(const QString& path, const IconLookup& lookup);

// The file the save dialog proposes: slug(title) + ".json" in the folder of the last roadbook, or
// in working_dir when there is none.
QString proposed_roadbook_path(const QString& last_roadbook_path, const QString& working_dir,
                               const QString& title);

// The chosen file name, with ".json" appended unless it already ends so (in any case).
QString with_json_extension(const QString& path);

} // namespace marvane
