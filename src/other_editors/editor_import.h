#pragma once

#include "app/i18n.h"
#include "other_editors/import_report.h"
#include "other_editors/imported_roadbook.h"
#include "roadbook/roadbook_icons.h"
#include "roadbook/roadbook_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// The largest file of another editor that is read. Real roadbooks stay far below it; a larger
// file is refused before it is read into memory.
inline constexpr qint64 kMaxEditorFileBytes = 256LL * 1024 * 1024;

// A roadbook of another editor read into a new roadbook, or why it could not be.
// Why nothing was imported: an I18N key and its values.
struct ImportError {
    QString key;
    NamedValues values;
};
struct EditorImport {
    std::optional<ImportError> error; // set when nothing was imported
    RoadbookContent content;
    ImportReport report;
};

// A failed import with its reason.
EditorImport import_failure(const char* key, NamedValues values = {});
// The document of text read within the depth limit; on failure, out gets the reason.
std::optional<Json> parse_editor_document(const QByteArray& text, EditorImport& out);

// Ends an import: the notes numbered, the counts and the stated distances checked into the report,
// the title (the file's own name, else the file name); a file without points fails.
EditorImport finish_import(ImportedRoadbook& book, const std::vector<std::pair<int, double>>& stated_km,
                           const QString& name, const QString& file_path, EditorImport out);
// What another editor marks on a note for rally readers: a distance reset, a waypoint kind by its
// name there, the kind's radii (metres), a time (seconds) and a speed limit (km/h).
struct NoteMarkers {
    bool reset = false;
    QString kind;
    std::optional<double> open, clear, time, speed;
};
// The rally kind a name of another editor stands for: the OpenRally names, and the others' own
// names of the same kinds ("cp", "dsz", "fss"...).
std::optional<RallyKind> rally_kind_from_editor_name(const QString& name);
// Gives the note at pos the markers it has; an unknown kind or a value out of range is reported.
void apply_markers(ImportedRoadbook& book, int pos, int note, const NoteMarkers& markers,
                   ImportReport& report);

// Places the shipped palette icon name (its full path found by lookup) centred at centre in the
// note's diagram; without one, the report names the other editor's icon (source_name) as missing.
void add_palette_icon(ImportedRoadbook& book, int pos, int note, const std::optional<QString>& name,
                      const IconLookup& lookup, QPointF centre, double angle, const QString& source_name,
                      ImportReport& report);

// The importers, one per format: the document's bytes, the file (for the fallback title) and the
// icon lookup of the program (bare file name -> full path).
EditorImport read_rn2(const QByteArray& text, const QString& file_path, const IconLookup& lookup);
EditorImport read_tulip(const QByteArray& text, const QString& file_path, const IconLookup& lookup);

// Reads the file at path with the importer its extension names (.rn2, .tlp), within the size
// limit; an unknown extension, a missing file or one too large fails with the reason.
EditorImport import_editor_file(const QString& path, const IconLookup& lookup);

// The file name without folder and extension, the title when the file names none.
QString title_from_file(const QString& path);

} // namespace marvane
