#pragma once

#include "track/track_point.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace marvane {

// What filling a pack folder found and did.
struct PackContents {
    std::optional<QString> failure; // set when the folder could not be filled; what was made stays
    QStringList requested;          // the icon names asked for, sorted
    int copied = 0;
    QStringList missing; // requested names not found in the icon folders, sorted
    int rewritten = 0;   // icon references that were not in lower case
};

// Creates pack_folder and its "icons" subfolder, copies every requested icon found in
// icon_folders into "icons" under its lower-case name, and writes the document, its icon
// references pointed at those copies (in the document given, which is taken to spare a copy), as "rb.json"
// (line feeds, written atomically, synced).
PackContents fill_pack_folder(Json document, const QString& pack_folder, const QStringList& icon_folders);

// Where the archive of a pack ended up, or why it could not be made.
struct PackArchive {
    QString zip;
    std::optional<QString> failure;
};

// Archives pack_folder as "Pellivo_pack.zip" beside it and moves that onto chosen_zip unless it is
// that very file (paths compared without regard to case). A file of either name is replaced only by
// a complete archive. When the move fails the archive keeps its own name, which zip then names.
PackArchive archive_pack_folder(const QString& pack_folder, const QString& chosen_zip);

} // namespace marvane
