#pragma once

#include "gpx/gpx_import.h"
#include "openrally/openrally_drawing_image.h"
#include "roadbook/roadbook_icons.h"
#include "track/track_point.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace marvane {

// A wpt farther than this from every track point gets a point of its own on the nearest segment.
inline constexpr double kNoteSnapMetres = 30.0;

struct OpenRallyImportOptions {
    IconLookup icons;     // the shipped palette icons, by file name
    QString image_folder; // where the caller writes the kept drawings; their records point there
};

// A drawing kept as an image, to be written as image_folder/name.
struct KeptImage {
    QString name;
    QByteArray png;
};

enum class DrawingKind { tulip, notes };
// Why a drawing was left out: the image's own problem, or a notes drawing of a note that has a
// text already (from its SVG, desc or cmt) or a tulip image.
struct DroppedDrawing {
    int note = 0;
    DrawingKind kind = DrawingKind::tulip;
    DrawingProblem problem = DrawingProblem::none; // none: not needed beside the text or tulip
};

struct DistanceMismatch {
    int note = 0;
    double file_km = 0.0;
    double computed_km = 0.0;
};

// What the import did, for the report box.
struct OpenRallyImportReport {
    int notes = 0;
    int rebuilt = 0; // notes of Marvane's own export, rebuilt from their record
    bool track_from_waypoints = false;
    int inserted_points = 0;
    std::vector<std::pair<QString, int>> markers; // recognised element -> wpts carrying it
    int icons_placed = 0;
    std::vector<QString> icons_missing; // palette icons not found, once each
    int drawings_kept = 0;
    std::vector<DroppedDrawing> dropped;
    std::vector<DistanceMismatch> distances; // beyond both 2 % and 50 m
    std::vector<QString> unknown;            // OpenRally elements not understood, once each
    std::vector<QString> rally_not_stored;   // rally elements the notes do not hold, once each
    bool statute = false;
    int shortened_texts = 0;
};

struct OpenRallyImport {
    TrackDb track;
    QString title;
    std::vector<KeptImage> images;
    OpenRallyImportReport report;
    std::optional<GpxReadError> error;

    bool ok() const { return !error.has_value(); }
};

// An OpenRally GPX file as a new roadbook. The track is every trkpt joined, or, without any, the
// wpts in file order; each wpt becomes a note at the nearest track point within kNoteSnapMetres
// (searching on from the previous note first, so a track that passes twice keeps the file's
// order), else at a point inserted on the nearest segment. A tulip written by Marvane rebuilds the
// note's own record; other notes take their text from the notes SVG, else desc, else cmt, their CAP
// from cap, palette icons for their markers, and their drawings as images covering the diagram.
// file_path gives the title when the metadata has no name.
OpenRallyImport import_openrally(const QByteArray& bytes, const QString& file_path,
                                 const OpenRallyImportOptions& options);
// The same for the file at path; a file that cannot be read, or is larger than the reader takes,
// fails with the reason.
OpenRallyImport import_openrally_file(const QString& path, const OpenRallyImportOptions& options);

} // namespace marvane
