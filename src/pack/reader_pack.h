#pragma once

#include "track/track_point.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace marvane {

// The reader pack: a folder "Pellivo_pack" holding the saved roadbook as "rb.json" and the icon
// images it uses in "icons/", packed into a ZIP archive for the companion reader.
inline constexpr const char* PACK_FOLDER_NAME = "Pellivo_pack";

// A saved roadbook as the pack reads it: the whole document, or why it could not be read.
struct PackSource {
    Json document;
    std::optional<QString> failure;
};
PackSource read_pack_source(const QString& roadbook_path);

// "titolo" of "meta", else "title", trimmed; the file name without folder and extension when that
// gives nothing.
QString reader_pack_title(const Json& document, const QString& roadbook_path);

// The ZIP name the save dialog proposes: slug(title) + "_Pellivo_pack.zip" beside the roadbook.
QString proposed_pack_zip(const QString& roadbook_path, const QString& title);
// The chosen name with ".zip" appended unless it already ends so (in any case).
QString with_zip_extension(const QString& path);
// The pack folder: "Pellivo_pack" in the folder of the ZIP file, whatever the ZIP is called.
QString pack_folder_for(const QString& zip_path);

// Where the pack looks for icon images, in order: the icon folders of the palette, then (on
// Windows) the two fixed install folders.
QStringList pack_icon_folders(const QString& program_dir);

} // namespace marvane
