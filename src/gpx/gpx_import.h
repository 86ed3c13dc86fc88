#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace marvane {

// One track point as a GPX file gives it: only its position.
struct GpxPoint {
    double lat = 0.0;
    double lon = 0.0;
};

// Why a GPX file could not be read: the reader's message and the line it stopped at (0 when the
// file itself could not be opened).
struct GpxReadError {
    QString message;
    qint64 line = 0;
};

// Where the points of a GPX file came from: its track points, or, in a file without any, the
// points of its first route (route planners write only routes).
enum class GpxPointSource { track, route };

// The track points of a GPX file in document order, or the reason it could not be read. A file
// that holds neither track nor route points reads without error and gives no points.
struct GpxImport {
    std::vector<GpxPoint> points;
    std::optional<GpxReadError> error;
    GpxPointSource source = GpxPointSource::track;
    // What the file's waypoints are read from (read_gpx_waypoints): the file itself, or, when the
    // quick scan read it, the root with only its wpt elements (empty without any), so the track is
    // not read a second time.
    QByteArray waypoints_source;

    bool ok() const { return !error.has_value(); }
};

// Reads every trkpt below the root, at any depth, in document order. The trkpt elements taken are
// those in the root element's namespace (none when the root has none); everything else is skipped.
// Without any such trkpt, the rtept elements of the first rte (in the same namespace) are taken.
// The raw bytes are decoded as the XML declaration says (UTF-8 when it says nothing). External
// entities are never fetched.
GpxImport read_gpx(const QByteArray& bytes);
GpxImport read_gpx_file(const QString& path);
// The same reading done by QXmlStreamReader alone, which read_gpx falls back on for files outside
// the common form (see gpx_fast_scan.h).
GpxImport read_gpx_with_stream_reader(const QByteArray& bytes);

// A coordinate attribute as a finite real number: decimal or exponent form, optional sign, blanks
// (space, tab, line breaks) around it ignored; nullopt for anything else.
std::optional<double> parse_gpx_coordinate(std::string_view text);

} // namespace marvane
